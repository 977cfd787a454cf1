// Painting of builds into real pictures: outline and fill colours, liquid
// under its surface and inside the outline, customized builds, order and
// visibility, pens, and the engine's own painting pass.

#include "configurableitem.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

// Paints builds into a small transparent image and checks chosen pixels, so that colours, liquid,
// clipping, order, pens and control markers are judged by what can be seen. A test makes an item
// with makeSquares or from its own XML, sets colours and parameters on it, and hands the image
// from render to checkProbes. Painting uses the geometry of the last evaluation, so a moved point
// needs a rebuild before it shows. One test uses a counting paint device instead of an image,
// because clip changes leave no trace in pixels.
const QColor blue(0, 127, 255);
const QColor red(255, 0, 0);
const QColor green(0, 200, 0);
const QColor none(0, 0, 0, 0);

struct Probe
{
    // In image pixels, which equal template units because render sets no scale. Pixel (50, 20)
    // covers y from 20 to 21.
    QPoint at;
    QColor expected;
};

// Corners of the square (20, 20)-(80, 80) and of one shifted to (50, 50).
QString squareTemplate(const QString& builds)
{
    // This just names the points; makeSquares places them afterwards and has to use the same ids.
    return pointsAnd({"tl", "tr", "br", "bl", "ml", "mr", "s1", "s2", "s3", "s4"}, builds);
}

// M starts at a point and L draws a line to the next one. The last line returns to the start, so
// the outline is closed with a single move, which matters where moves are counted.
const QString squareProcess = QStringLiteral("M_tl L_tr L_br L_bl L_tl");

// Returns an item that is ready to paint: the points are moved first and the rebuild at the end
// turns them into outlines. Besides the two squares there are ml and mr, on the left and right
// side at y = 60, for tests that draw a single line.
std::unique_ptr<ConfigurableTestItem> makeSquares(const QString& builds)
{
    auto t = std::make_unique<ConfigurableTestItem>(squareTemplate(builds));
    const QVector<QPair<QString, QPointF>> points = {
        {"tl", {20, 20}}, {"tr", {80, 20}}, {"br", {80, 80}},  {"bl", {20, 80}},   {"ml", {20, 60}},
        {"mr", {80, 60}}, {"s1", {50, 50}}, {"s2", {110, 50}}, {"s3", {110, 110}}, {"s4", {50, 110}},
    };
    for (const auto& p : points)
        t->setPoint(p.first, p.second);
    t->rebuild();
    return t;
}

// The extra text goes into the tag as it is and must be complete attributes, such as
// customize="1". The three values are put in by one arg call, so a percent sign inside one is not
// taken for a place marker.
QString buildXml(const QString& id, const QString& process, const QString& extra = QString())
{
    return QStringLiteral(R"(<build id="%1" process="%2" %3/>)").arg(id, process, extra);
}

// The mode goes straight to the engine: 0 paints the picture alone, 1 adds the control markers.
// The setup function gets the painter just before the engine does, for example to set a clip.
QImage render(const ConfigurableTestItem& t, int mode = 0, const std::function<void(QPainter&)>& setup = {})
{
    QImage image(120, 120, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it makes alpha 0 mean that nothing was painted
    // there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (setup)
        setup(painter);
    t.engine()->paint(&painter, nullptr, nullptr, mode, false);
    // Ends painting before the image is handed out, so that the painter no longer works on it.
    painter.end();
    return image;
}

// Two fully transparent pixels are equal whatever their other channels say. Otherwise each channel
// may be off by 3, which leaves room for rounding when colours are blended.
bool sameColor(const QColor& a, const QColor& b, int tolerance = 3)
{
    if (a.alpha() == 0 && b.alpha() == 0)
        return true;
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QString colorText(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// QFAIL returns from this function and not from the test that called it: the failure is recorded,
// the remaining probes are skipped, and the test goes on with its next statement.
void checkProbes(const QImage& image, const QVector<Probe>& probes)
{
    for (const Probe& probe : probes) {
        const QColor actual = image.pixelColor(probe.at);
        if (!sameColor(actual, probe.expected))
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                 .arg(probe.at.x())
                                 .arg(probe.at.y())
                                 .arg(colorText(actual), colorText(probe.expected))));
    }
}

// Looks at alpha alone, so a pixel painted in any colour, even faintly, makes the image not blank.
bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// A liquid entry handed to a build as a point would.
struct LiquidEntry
{
    QString pointId;
    // Left null, it means that the test registers the point but never gives it a rectangle.
    QRectF rect;
    QMatrix transform;
};

// A paint device that counts how often the painter hands it a new clip.
class ClipCountingEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating some of them itself, so state changes
    // are passed on to this engine.
    ClipCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // The painter calls this with flags for what has changed since the last call. Several clip
    // flags in one call count once, so the result counts updates and not clip commands; the tests
    // compare it with zero alone.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() &
            (QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipEnabled))
            ++clipChanges;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return QPaintEngine::User; }
    int clipChanges = 0;
};

class ClipCountingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int clipChanges() const { return engine.clipChanges; }

protected:
    // QPainter asks the device for its measures before it paints. The size matches the 120 pixel
    // image of render, and the ratio of 1 adds no scaling; the scaled form of that ratio has to be
    // multiplied by Qt's fixed factor.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 120;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 100;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 120;
        }
    }

private:
    // Mutable because paintEngine is const but has to return a pointer through which the painter
    // changes the engine.
    mutable ClipCountingEngine engine;
};

} // namespace

// QVariant needs this to carry the type in a test column. It has to stand outside the unnamed
// namespace and before the first use.
Q_DECLARE_METATYPE(QVector<Probe>)
Q_DECLARE_METATYPE(QVector<LiquidEntry>)

class tst_Painting : public QObject
{
    Q_OBJECT

private slots:
    void fillAndOutline_data();
    void fillAndOutline();
    void liquid_data();
    void liquid();
    void liquidClip_data();
    void liquidClip();
    void laterBuildsPaintOver_data();
    void laterBuildsPaintOver();
    void invisibleBuildsAreNotPainted();
    void dataMatrixMapsThePicture();
    void eachMovePaintsTheOutline();
    void paintingDoesNotEvaluate();
    void penWidthAndStyle();
    void customized_data();
    void customized();
    void capStyle_data();
    void capStyle();
    void engineLeavesPainterState();
    void onlyLiquidTouchesTheClip();
    void samePaintsPartsWithTheBuildsColours_data();
    void samePaintsPartsWithTheBuildsColours();
    void markers_data();
    void markers();
    void liquidLevelMarker();
    void liquidLevelPoint();
};

void tst_Painting::fillAndOutline_data()
{
    QTest::addColumn<QVariant>("fill");
    QTest::addColumn<QVariant>("draw");
    QTest::addColumn<bool>("needFill");
    QTest::addColumn<QVector<Probe>>("probes");

    // On the top side of the square, where the outline runs.
    const QPoint edge(50, 20);
    const QPoint inside(50, 50);
    const QPoint outside(5, 5);
    QTest::newRow("default: blue outline, no fill")
        << QVariant() << QVariant() << true << QVector<Probe>{{edge, blue}, {inside, none}, {outside, none}};
    QTest::newRow("fill colour set") << QVariant(red) << QVariant() << true
                                     << QVector<Probe>{{edge, blue}, {inside, red}, {outside, none}};
    // An ordinary build fills whenever it has a fill colour. The parameter counts for customized
    // builds, which have their own rows further down.
    QTest::newRow("ordinary build ignores needFill")
        << QVariant(red) << QVariant() << false << QVector<Probe>{{edge, blue}, {inside, red}};
    QTest::newRow("own outline colour") << QVariant() << QVariant(green) << true
                                        << QVector<Probe>{{edge, green}, {inside, none}};
    QTest::newRow("fill colour that does not convert fills nothing")
        << QVariant(QStringLiteral("no colour")) << QVariant() << true << QVector<Probe>{{edge, blue}, {inside, none}};
    // Without a pen the fill itself reaches pixel row 20, the first one inside the square, and row
    // 19 stays empty.
    QTest::newRow("invalid outline colour draws no outline")
        << QVariant(red) << QVariant(QColor()) << true << QVector<Probe>{{edge, red}, {QPoint(50, 19), none}};
}

void tst_Painting::fillAndOutline()
{
    QFETCH(QVariant, fill);
    QFETCH(QVariant, draw);
    QFETCH(bool, needFill);
    QFETCH(QVector<Probe>, probes);
    auto t = makeSquares(buildXml("sq", squareProcess));
    // Tests the variant and not the colour in it: an empty variant keeps the item's default, while
    // an invalid QColor is still passed on to the item.
    if (fill.isValid())
        t->item->setColorValue(QStringLiteral("ArtObj_Color1"), fill);
    if (draw.isValid())
        t->item->setColorValue(QStringLiteral("ArtObj_Color0"), draw);
    t->item->setParameters(QStringLiteral("needFill"), needFill);
    checkProbes(render(*t), probes);
}

void tst_Painting::liquid_data()
{
    QTest::addColumn<bool>("liquidColor");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QVector<LiquidEntry>>("entries");
    QTest::addColumn<QStringList>("withoutColor");
    QTest::addColumn<QVector<Probe>>("probes");

    // Wider and deeper than the square, from y = 50 down to 120. So (50, 35) tests the surface,
    // while (95, 65) and (50, 100) test that the outline holds the liquid in.
    const QVector<LiquidEntry> below{{"p", QRectF(0, 50, 120, 70), QMatrix()}};
    QTest::newRow("inside the outline and below the surface")
        << true << false << below << QStringList()
        << QVector<Probe>{{{50, 65}, green}, {{50, 35}, none}, {{95, 65}, none}, {{50, 100}, none}, {{80, 65}, blue}};
    QTest::newRow("no liquid colour in the item paints nothing")
        << false << false << below << QStringList() << QVector<Probe>{{{50, 65}, none}, {{80, 65}, blue}};
    QTest::newRow("entry without colour info is skipped, the other painted")
        << true << false
        << QVector<LiquidEntry>{{"p1", QRectF(0, 50, 50, 70), QMatrix()}, {"p2", QRectF(50, 50, 70, 70), QMatrix()}}
        << QStringList{"p1"} << QVector<Probe>{{{35, 65}, none}, {{65, 65}, green}};
    QTest::newRow("entry never given a rectangle paints nothing")
        << true << false << QVector<LiquidEntry>{{"p", QRectF(), QMatrix()}} << QStringList()
        << QVector<Probe>{{{50, 65}, none}, {{50, 35}, none}};
    // The rectangle itself starts at y = 0 and the matrix moves it down by 50. Were the matrix
    // ignored, (50, 35) would be green.
    QTest::newRow("entry matrix applies to its rectangle")
        << true << false << QVector<LiquidEntry>{{"p", QRectF(0, 0, 120, 70), QMatrix(1, 0, 0, 1, 0, 50)}}
        << QStringList() << QVector<Probe>{{{50, 65}, green}, {{50, 35}, none}};
    QTest::newRow("fill and outline paint over the liquid")
        << true << true << below << QStringList() << QVector<Probe>{{{50, 65}, red}, {{80, 65}, blue}};
}

void tst_Painting::liquid()
{
    QFETCH(bool, liquidColor);
    QFETCH(bool, fill);
    QFETCH(QVector<LiquidEntry>, entries);
    QFETCH(QStringList, withoutColor);
    QFETCH(QVector<Probe>, probes);
    auto t = makeSquares(buildXml("sq", squareProcess));
    if (liquidColor)
        t->item->setColorValue(QStringLiteral("ArtObj_LiquidColor"), green);
    if (fill)
        t->item->setColorValue(QStringLiteral("ArtObj_Color1"), red);
    // For these point ids the item gives no liquid colour information.
    for (const QString& id : withoutColor)
        t->item->noLiquidFor.insert(id);
    VelSVGBuild* build = t->build("sq");
    for (const LiquidEntry& entry : entries) {
        // The liquid is handed to the build directly, without editors or another evaluation, so
        // that a failure points to the painting.
        build->addLiquidPoint(entry.pointId);
        if (!entry.rect.isNull())
            build->setLiquidInfo(entry.pointId, entry.rect, entry.transform);
    }
    checkProbes(render(*t), probes);
}

void tst_Painting::liquidClip_data()
{
    QTest::addColumn<bool>("coverLayer");
    QTest::addColumn<QVector<Probe>>("probes");

    // The painter is clipped to x < 50 beforehand.
    QTest::newRow("over a cover layer the painter's clip still holds")
        << true << QVector<Probe>{{{35, 65}, green}, {{65, 65}, none}};
    // (65, 65) is outside the painter's clip but inside the square, and it is painted: for the
    // liquid the outline takes the clip's place. (95, 65) lies outside both and stays empty.
    QTest::newRow("otherwise the outline replaces the clip")
        << false << QVector<Probe>{{{35, 65}, green}, {{65, 65}, green}, {{95, 65}, none}};
}

void tst_Painting::liquidClip()
{
    QFETCH(bool, coverLayer);
    QFETCH(QVector<Probe>, probes);
    auto t = makeSquares(buildXml("sq", squareProcess));
    t->item->setColorValue(QStringLiteral("ArtObj_LiquidColor"), green);
    t->item->setParameters(QStringLiteral("ID_ITEM_COVER_LAYER"), coverLayer);
    t->build("sq")->addLiquidPoint(QStringLiteral("p"));
    t->build("sq")->setLiquidInfo(QStringLiteral("p"), QRectF(0, 50, 120, 70), QMatrix());
    // The clip must be there before the engine starts, since the test is about what the engine
    // does with a clip it finds.
    const QImage image = render(*t, 0, [](QPainter& p) { p.setClipRect(QRect(0, 0, 50, 120)); });
    checkProbes(image, probes);
    // The outline is painted under the painter's own clip again.
    checkProbes(image, {{{30, 20}, blue}, {{70, 20}, none}});
}

void tst_Painting::laterBuildsPaintOver_data()
{
    QTest::addColumn<QString>("builds");
    QTest::addColumn<QColor>("overlap");

    const QString back = buildXml("back", squareProcess);
    // The two squares share (50, 50)-(80, 80). The probe (65, 65) lies in that part, while (35,
    // 35) and (95, 95) each lie in one square alone.
    const QString front = buildXml("front", "M_s1 L_s2 L_s3 L_s4 L_s1");
    QTest::newRow("red then green") << back + front << green;
    // The same two builds in the other order: the place in the template decides which lies on top,
    // not the id.
    QTest::newRow("green then red") << front + back << red;
}

void tst_Painting::laterBuildsPaintOver()
{
    QFETCH(QString, builds);
    QFETCH(QColor, overlap);
    auto t = makeSquares(builds);
    // Builds named here take their fill from the key "fill:" plus their id instead of the shared
    // ArtObj_Color1, so the two squares can differ.
    t->item->ownFillKeys = {"back", "front"};
    t->item->setColorValue(QStringLiteral("fill:back"), red);
    t->item->setColorValue(QStringLiteral("fill:front"), green);
    checkProbes(render(*t), {{{65, 65}, overlap}, {{35, 35}, red}, {{95, 95}, green}});
}

void tst_Painting::invisibleBuildsAreNotPainted()
{
    auto t = makeSquares(buildXml("sq", squareProcess));
    t->item->setColorValue(QStringLiteral("ArtObj_Color1"), red);
    t->item->setColorValue(QStringLiteral("ArtObj_LiquidColor"), green);
    t->build("sq")->addLiquidPoint(QStringLiteral("p"));
    t->build("sq")->setLiquidInfo(QStringLiteral("p"), QRectF(0, 50, 120, 70), QMatrix());
    // Shows first that fill, outline and liquid do paint something; otherwise the blank images
    // below would prove nothing.
    QVERIFY(!isBlank(render(*t)));
    t->build("sq")->setParameters(QStringLiteral("Visible"), false);
    QVERIFY(isBlank(render(*t)));
    // The pass with markers has to respect the flag as well.
    QVERIFY(isBlank(render(*t, 1)));
}

void tst_Painting::dataMatrixMapsThePicture()
{
    auto t = makeSquares(buildXml("sq", squareProcess));
    t->item->setColorValue(QStringLiteral("ArtObj_Color1"), red);
    t->item->setDataMatrix(QMatrix(0.5, 0, 0, 0.5, 0, 0));
    // Halved, the top side moves from (50, 20) to (25, 10) and the middle from (50, 50) to (25,
    // 25). The square now ends at 40, so both old places are empty.
    checkProbes(render(*t), {{{25, 10}, blue}, {{25, 25}, red}, {{50, 20}, none}, {{50, 50}, none}});
}

void tst_Painting::eachMovePaintsTheOutline()
{
    // A half-transparent fill shows how often the outline is painted.
    const QColor halfRed(255, 0, 0, 128);
    auto once = makeSquares(buildXml("sq", squareProcess));
    // The extra M adds no line, but it is a second move, and the outline gathered so far is
    // painted once for each of them.
    auto twice = makeSquares(buildXml("sq", squareProcess + " M_tl"));
    for (auto* t : {once.get(), twice.get()})
        t->item->setColorValue(QStringLiteral("ArtObj_Color1"), halfRed);
    QCOMPARE(render(*once).pixelColor(50, 50).alpha(), 128);
    // One layer of alpha 128 covers about half. A second one covers half of the rest: 1 - 0.498 x
    // 0.498 = 0.752, and 0.752 x 255 is about 192.
    QVERIFY(std::abs(render(*twice).pixelColor(50, 50).alpha() - 192) <= 2);
}

void tst_Painting::paintingDoesNotEvaluate()
{
    auto t = makeSquares(buildXml("sq", squareProcess));
    // Changes the point but not the outline, which keeps its top side at y = 20 until the rebuild
    // below. Both modes must still show the old picture.
    t->setPoint(QStringLiteral("tl"), QPointF(0, 0));
    t->setPoint(QStringLiteral("tr"), QPointF(110, 0));
    const QVector<Probe> oldOutline{{{50, 20}, blue}, {{50, 0}, none}};
    checkProbes(render(*t), oldOutline);
    checkProbes(render(*t, 1), oldOutline);
    t->rebuild();
    // After evaluation the top side runs along y = 0, and (50, 20) has become part of the unfilled
    // inside.
    checkProbes(render(*t), {{{50, 20}, none}, {{50, 0}, blue}});
}

void tst_Painting::penWidthAndStyle()
{
    auto t = makeSquares(buildXml("sq", squareProcess));
    QVERIFY(sameColor(render(*t).pixelColor(50, 22), none));
    t->item->setBorderWidth(6.9f); // the width is truncated to 6
    // A pen of 6 centred on y = 20 covers 17 to 23, so pixel row 22 is the last one painted. With
    // the full 6.9 it would reach 23.45 and tint row 23.
    checkProbes(render(*t), {{{50, 22}, blue}, {{50, 23}, none}});

    // Counts empty pixels along the top side. The range from 25 to 74 stays clear of the corners,
    // where the other sides would paint too.
    auto gapsAlongTopEdge = [&t]() {
        const QImage image = render(*t);
        int gaps = 0;
        for (int x = 25; x < 75; ++x)
            gaps += qAlpha(image.pixel(x, 20)) == 0 ? 1 : 0;
        return gaps;
    };
    t->item->setBorderWidth(2);
    QCOMPARE(gapsAlongTopEdge(), 0);
    t->item->penStyle = Qt::DashLine;
    // How many gaps there are depends on the dash pattern and the caps, so the test asks just for
    // some.
    QVERIFY(gapsAlongTopEdge() > 0);
}

void tst_Painting::customized_data()
{
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<bool>("needFill");
    QTest::addColumn<bool>("liquid");
    QTest::addColumn<QVector<Probe>>("probes");

    QTest::newRow("outline with fill when needFill is set")
        << true << true << true << false << QVector<Probe>{{{50, 20}, blue}, {{50, 50}, red}};
    // The same fill colour as in the row above. For a customized build it is not enough by itself;
    // the parameter has to allow it.
    QTest::newRow("no fill when needFill is off")
        << true << true << false << false << QVector<Probe>{{{50, 20}, blue}, {{50, 50}, none}};
    QTest::newRow("no fill without fill colour")
        << true << false << true << false << QVector<Probe>{{{50, 20}, blue}, {{50, 50}, none}};
    QTest::newRow("liquid inside the item's outline")
        << true << false << true << true << QVector<Probe>{{{50, 65}, green}, {{50, 35}, none}, {{95, 65}, none}};
    // The processes would draw the square; a customized build ignores them.
    QTest::newRow("the item's empty outline paints nothing")
        << false << true << true << true << QVector<Probe>{{{50, 20}, none}, {{50, 50}, none}, {{50, 65}, none}};
}

void tst_Painting::customized()
{
    QFETCH(bool, outline);
    QFETCH(bool, fill);
    QFETCH(bool, needFill);
    QFETCH(bool, liquid);
    QFETCH(QVector<Probe>, probes);
    // With this attribute the build takes its outline from the item's customOutline and not from
    // the process.
    auto t = makeSquares(buildXml("sq", squareProcess, R"(customize="1")"));
    if (outline) {
        QPainterPath square;
        square.addRect(20, 20, 60, 60);
        t->item->customOutline = square;
    }
    if (fill)
        t->item->setColorValue(QStringLiteral("ArtObj_Color1"), red);
    if (liquid) {
        t->item->setColorValue(QStringLiteral("ArtObj_LiquidColor"), green);
        t->build("sq")->addLiquidPoint(QStringLiteral("p"));
        t->build("sq")->setLiquidInfo(QStringLiteral("p"), QRectF(0, 50, 120, 70), QMatrix());
    }
    t->item->setParameters(QStringLiteral("needFill"), needFill);
    // makeSquares has already evaluated once, before the item had its outline and parameters, so
    // the build has to be evaluated again.
    t->rebuild();
    const QImage image = render(*t);
    checkProbes(image, probes);
    // Three probes could miss a stray mark, so the whole image is checked when the outline is
    // empty.
    if (!outline)
        QVERIFY(isBlank(image));
}

void tst_Painting::capStyle_data()
{
    QTest::addColumn<bool>("customizedBuild");
    QTest::addColumn<bool>("flatLine");
    QTest::addColumn<QColor>("beyondEnd");

    QTest::newRow("customized, round cap") << true << false << blue;
    QTest::newRow("customized, flat cap with bFlatLine") << true << true << none;
    // The flag is set here too, but it reaches customized builds alone.
    QTest::newRow("ordinary build keeps its round cap") << false << true << blue;
}

void tst_Painting::capStyle()
{
    QFETCH(bool, customizedBuild);
    QFETCH(bool, flatLine);
    QFETCH(QColor, beyondEnd);
    // The process and the custom outline below describe the same line from (20, 60) to (80, 60),
    // so the rows differ in the cap and not in the geometry.
    auto t = makeSquares(buildXml("ln", "M_ml L_mr", customizedBuild ? R"(customize="1")" : ""));
    QPainterPath line;
    line.moveTo(20, 60);
    line.lineTo(80, 60);
    t->item->customOutline = line;
    // Wide enough to tell the caps apart: the probe at x = 83 is 3 units past the end, within the
    // round cap and beyond a flat one.
    t->item->setBorderWidth(10);
    t->item->setParameters(QStringLiteral("bFlatLine"), flatLine);
    t->rebuild();
    // A round cap of a 10-wide pen reaches 5 units past the end.
    checkProbes(render(*t), {{{50, 60}, blue}, {{83, 60}, beyondEnd}});
}

void tst_Painting::engineLeavesPainterState()
{
    auto t = makeSquares(buildXml("sq", squareProcess));
    t->item->setColorValue(QStringLiteral("ArtObj_Color1"), red);
    t->item->setColorValue(QStringLiteral("ArtObj_LiquidColor"), green);
    // Painting liquid makes the engine set a clip, which gives the check for leftover clipping
    // below something to find.
    t->build("sq")->addLiquidPoint(QStringLiteral("p"));
    t->build("sq")->setLiquidInfo(QStringLiteral("p"), QRectF(0, 50, 120, 70), QMatrix());
    for (int mode : {0, 1}) {
        // The pixels are never read, so the image needs no clearing here.
        QImage image(120, 120, QImage::Format_ARGB32);
        QPainter painter(&image);
        // Pen, brush, transform and hint all get values other than the painter's defaults or the
        // ones used in render, so a reset to defaults would be noticed as well.
        const QPen pen(Qt::magenta, 3);
        painter.setPen(pen);
        painter.setBrush(Qt::yellow);
        painter.setTransform(QTransform::fromTranslate(1, 2));
        painter.setRenderHint(QPainter::Antialiasing, false);
        t->engine()->paint(&painter, nullptr, nullptr, mode, false);
        QCOMPARE(painter.pen(), pen);
        QCOMPARE(painter.brush(), QBrush(Qt::yellow));
        QCOMPARE(painter.transform(), QTransform::fromTranslate(1, 2));
        QVERIFY(!painter.hasClipping());
        QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    }
}

void tst_Painting::onlyLiquidTouchesTheClip()
{
    auto t = makeSquares(buildXml("sq", squareProcess));
    t->item->setColorValue(QStringLiteral("ArtObj_Color1"), red);
    t->item->setColorValue(QStringLiteral("ArtObj_LiquidColor"), green);
    // A new device for each call starts the count at zero, so two results can be compared without
    // taking a difference.
    auto clipChanges = [&t]() {
        ClipCountingDevice device;
        QPainter painter(&device);
        t->engine()->paint(&painter, nullptr, nullptr, 1, false);
        painter.end();
        return device.clipChanges();
    };
    // Fill and liquid colour are both set, yet without a liquid point the clip must not be
    // touched.
    QCOMPARE(clipChanges(), 0);
    // The point gets no rectangle and so would paint nothing, but having one is enough to make the
    // build set a clip.
    t->build("sq")->addLiquidPoint(QStringLiteral("p"));
    QVERIFY(clipChanges() > 0);
}

void tst_Painting::samePaintsPartsWithTheBuildsColours_data()
{
    QTest::addColumn<QString>("process");
    QTest::addColumn<QVector<Probe>>("probes");

    const QPoint rectEdge(50, 20);
    const QPoint rectInside(50, 50);
    const QPoint circleInside(100, 100);
    QTest::newRow("one part") << "SAME_r" << QVector<Probe>{{rectEdge, blue}, {rectInside, red}, {circleInside, none}};
    // SvgSegment is not an id in this template. It names all top-level parts at once, so the
    // circle around (100, 100) is painted along with the rectangle.
    QTest::newRow("every top-level part")
        << "SAME_SvgSegment" << QVector<Probe>{{rectEdge, blue}, {rectInside, red}, {circleInside, red}};
    // A reference that matches no part is no error: the build stays empty.
    QTest::newRow("naming nothing paints nothing") << "SAME_nothing" << QVector<Probe>{{rectEdge, none}};
}

void tst_Painting::samePaintsPartsWithTheBuildsColours()
{
    QFETCH(QString, process);
    QFETCH(QVector<Probe>, probes);
    ConfigurableTestItem t(QStringLiteral(R"(<rect id="r" x="20" y="20" width="60" height="60"/>)"
                                          R"(<circle id="c" cx="100" cy="100" r="8"/>)"
                                          R"(<logic><build id="b0" process="%1"/></logic>)")
                               .arg(process));
    // The fill belongs to the build, not to the parts.
    t.item->ownFillKeys = {"b0"};
    t.item->setColorValue(QStringLiteral("fill:b0"), red);
    t.rebuild();
    checkProbes(render(t), probes);
}

namespace {

// Has to equal the colour the engine gives its markers, or each probe that expects a marker fails.
const QColor markerColor(0x5a, 0x9a, 0x0c);

// Control points DEP0, DEP1 and DEP11 at (20, 20), (60, 20) and (100, 20).
const QString markerTemplate =
    QStringLiteral(R"(<logic><define id="DEP0" type="point" method="null" para1="20" para2="20"/>)"
                   R"(<define id="DEP1" type="point" method="null" para1="60" para2="20"/>)"
                   R"(<define id="DEP11" type="point" method="null" para1="100" para2="20"/>)"
                   R"(<editor id="DEP0"/><editor id="DEP1"/><editor id="DEP11"/></logic>)");

} // namespace

void tst_Painting::markers_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("flagValue");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("hidden");
    // In the order DEP0, DEP1, DEP11, which is from left to right in the image.
    QTest::addColumn<QList<bool>>("shown");

    QTest::newRow("mode 0 paints no markers") << "T"
                                              << "" << false << 0 << "" << QList<bool>{false, false, false};
    QTest::newRow("mode 1 paints every marker") << "T"
                                                << "" << false << 1 << "" << QList<bool>{true, true, true};
    QTest::newRow("a hidden control point has none") << "T"
                                                     << "" << false << 1 << "DEP1" << QList<bool>{true, false, true};
    // From here on the type matters: each of three types has one flag that hides one of its
    // control points while it is off.
    QTest::newRow("DianZi without Direct hides DEP1")
        << "VelPhysicsDianZi"
        << "ArtObj_Direct" << false << 1 << "" << QList<bool>{true, false, true};
    QTest::newRow("DianZi with Direct shows all")
        << "VelPhysicsDianZi"
        << "ArtObj_Direct" << true << 1 << "" << QList<bool>{true, true, true};
    QTest::newRow("Tiejiatai without DisplayX hides DEP0")
        << "VelChemistryTiejiatai"
        << "ArtObj_DisplayX" << false << 1 << "" << QList<bool>{false, true, true};
    // DEP1 stays although its name begins like the hidden DEP11's, so the two ids have to be told
    // apart as a whole.
    QTest::newRow("Xiaocizhen without Nog hides DEP11")
        << "VelPhysicsXiaocizhen"
        << "ArtObj_Nog" << false << 1 << "" << QList<bool>{true, true, false};
    QTest::newRow("the flag means nothing to another type")
        << "T"
        << "ArtObj_Direct" << false << 1 << "" << QList<bool>{true, true, true};
}

void tst_Painting::markers()
{
    QFETCH(QString, type);
    QFETCH(QString, flag);
    QFETCH(bool, flagValue);
    QFETCH(int, mode);
    QFETCH(QString, hidden);
    QFETCH(QList<bool>, shown);
    ConfigurableTestItem t(markerTemplate, type);
    // Set in each row, mode 0 included, so that a missing marker there is due to the mode and not
    // to the state.
    t.item->setParameters(QStringLiteral("State"), 1);
    // An empty flag or hidden id in a row means that the item is left as it is.
    if (!flag.isEmpty())
        t.item->setParameters(flag, flagValue);
    if (!hidden.isEmpty())
        t.engine()->getObj(hidden)->setParameters(QStringLiteral("Visible"), false);
    t.rebuild();
    const QImage image = render(t, mode);
    // The template holds points and editors but no build, so whatever appears at these pixels is a
    // marker.
    checkProbes(image, {{{20, 20}, shown.at(0) ? markerColor : none},
                        {{60, 20}, shown.at(1) ? markerColor : none},
                        {{100, 20}, shown.at(2) ? markerColor : none}});
}

void tst_Painting::liquidLevelMarker()
{
    auto t = makeSquares(buildXml("sq", squareProcess) +
                         R"(<define id="lv" type="point" method="null" para1="50" para2="50"/>)"
                         R"(<editor id="lv" special="liquid:sq"/>)");
    t->item->setParameters(QStringLiteral("State"), 1);
    // A level point whose liquid information the item withholds gets no marker, since there is no
    // level to drag.
    t->item->noLiquidFor = {"lv"};
    QVERIFY(sameColor(render(*t, 1).pixelColor(50, 50), none));
    // No rebuild is called between the two pictures: whether the marker shows is decided while
    // painting.
    t->item->noLiquidFor.clear();
    QVERIFY(sameColor(render(*t, 1).pixelColor(50, 50), markerColor));
}

// The whole way: the point registers with its build, evaluation hands the
// build its rectangle, painting fills below the surface.
void tst_Painting::liquidLevelPoint()
{
    // The special attribute names the build that the level point belongs to, here the square sq.
    auto t = makeSquares(buildXml("sq", squareProcess) +
                         R"(<define id="lv" type="point" method="null" para1="50" para2="50"/>)"
                         R"(<editor id="lv" special="liquid:sq"/>)");
    t->item->setColorValue(QStringLiteral("ArtObj_LiquidColor"), green);
    t->rebuild();
    VelSVGBuild* build = t->build("sq");
    QCOMPARE(build->getLiquidPoints().size(), 1);
    // The square spans (20, 20)-(80, 80) and the level is at y = 50, so the part below is 60 wide
    // and 80 - 50 = 30 high.
    QCOMPARE(build->getLiquidPoints().at(0).value("rect").toRectF(), QRectF(20, 50, 60, 30));
    checkProbes(render(*t), {{{50, 65}, green}, {{50, 35}, none}, {{95, 65}, none}});

    // Matrices reach the build's liquid points; other values do not.
    build->setParameters(QStringLiteral("Matrix"), QVariant::fromValue(QMatrix(1, 0, 0, 1, 0, 10)));
    // The shift by 10 moves the rectangle from y = 50 to 60; its size is not cut to the outline
    // here, as painting clips it anyway.
    QCOMPARE(build->getLiquidPoints().at(0).value("rect").toRectF(), QRectF(20, 60, 60, 30));
    build->setParameters(QStringLiteral("GroupMatrix"), QStringLiteral("not a matrix"));
    // An identity held as a QTransform. If it were accepted, the rectangle would go back to y =
    // 50; the 60 below shows that a QMatrix is required.
    build->setParameters(QStringLiteral("DataMatrix"), QTransform());
    QCOMPARE(build->getLiquidPoints().at(0).value("rect").toRectF(), QRectF(20, 60, 60, 30));
    // The identity replaces the earlier shift although it comes under another name, so the last
    // matrix given counts and they do not add up.
    build->setParameters(QStringLiteral("DataMatrix"), QVariant::fromValue(QMatrix()));
    QCOMPARE(build->getLiquidPoints().at(0).value("rect").toRectF(), QRectF(20, 50, 60, 30));
}

QTEST_MAIN(tst_Painting)
#include "tst_painting.moc"
