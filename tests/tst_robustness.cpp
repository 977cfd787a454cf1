// Inputs at sizes a fuzzer does not reach: repeated ids, long outlines and
// labels, saved numbers that overflow a float, element caps, and the screen
// that tools and hosts run over template text before QDom parses it.

#include "finitecheck.h"
#include "testutil.h"

#include "VelDocumentScreen.h"
#include "VelInputFile.h"
#include "VelOutlineStroke.h"
#include "VelSVGBuild.h"
#include "VelSVGDefineText.h"
#include "VelSVGPartElement.h"

#include <QImage>
#include <QJsonObject>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

#include <algorithm>

using testutil::makeItem;

namespace {

// Records how many elements each path handed to the device holds: the work
// of Qt's antialiasing rasteriser grows with the square of that number.
class CountingEngine : public QPaintEngine
{
public:
    // With every feature claimed, QPainter need not emulate missing ones, which could change the
    // paths before they are counted.
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // This must return true, or QPainter::begin() fails and nothing gets drawn or counted.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // A cubic curve adds three elements to the count, as QPainterPath stores it.
    void drawPath(const QPainterPath& path) override
    {
        ++paths;
        elements += path.elementCount();
        largest = std::max(largest, path.elementCount());
    }
    // The base class turns lines and other shapes without an override here into polygons or paths,
    // so polygons have to be counted too for the totals to hold.
    void drawPolygon(const QPointF*, int count, PolygonDrawMode) override
    {
        ++paths;
        elements += count;
        largest = std::max(largest, count);
    }
    Type type() const override { return QPaintEngine::User; }

    // elements sums over the calls, while largest keeps the biggest single path. The quadratic
    // cost applies to one path by itself, so a long outline is cheap when largest stays small,
    // even if elements grows.
    int paths = 0;
    qint64 elements = 0;
    int largest = 0;
};

// paintEngine() is const but must hand out an engine that counts, hence the mutable member. The
// counts add up over the life of the device, so a test that needs fresh ones makes a new device.
class CountingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // QPainter takes its window and viewport from the width and height, so these must not be 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 100;
        case PdmDepth:
            return 32;
        // Qt divides this metric by the same scale, so the device pixel ratio comes out as 1.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }
    mutable CountingEngine engine;
};

// A zigzag of `count` segments, each about 480 units long.
QString zigzag(int count)
{
    // x alternates between 480 and 0, while y rises by 1 and starts over after 479:
    // "M0,0L480,1L0,2L480,3". The step from (480, 479) back to (0, 0) is the longest, at about 678
    // units.
    QString d = QStringLiteral("M0,0");
    for (int i = 1; i <= count; ++i)
        d += QStringLiteral("L%1,%2").arg(i % 2 ? 480 : 0).arg(i % 480);
    return d;
}

QString repeated(const QString& piece, int count)
{
    QString out;
    // The final size is known, so one allocation is enough for strings that reach a million
    // characters. The product is an int and has to stay in its range.
    out.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

} // namespace

// Where a limit is tested, the largest input still taken usually stands beside the smallest one
// refused. Some tests guard cost and not a value: there a regression shows as running time or
// memory, or in the counts of CountingDevice.
class TestRobustness : public QObject
{
    Q_OBJECT

private slots:
    void screen_data();
    void screen();
    void screenReadsBytesAsQDomDoes();

    void repeatedIdsLoadInLinearTime();
    void firstMatchSurvivesRemovalAndRenaming();

    void savedNumbersMustFitAFloat_data();
    void savedNumbersMustFitAFloat();
    void hugeFloatTurnKeepsTheMatrixFinite();
    void borderWidthIsBounded();

    void longOutlineReachesTheDeviceInPieces();
    void piecesPaintLikeTheWholeOutline();

    void longLabelIsCut();

    void buildStepsPerBuild();
    void onlyRegularFilesAreRead();
};

void TestRobustness::screen_data()
{
    QTest::addColumn<QString>("text");
    // The verdict is stored as an int, so the enum needs no registration as a metatype.
    QTest::addColumn<int>("verdict");
    // Depth must still be tracked after the prefix x, which no namespace declares: the verdict is
    // TooDeep and not Malformed. With c around them, the g elements reach level 601.
    const QString deep = QStringLiteral("<c><x:y/>") + repeated(QStringLiteral("<g>"), 600) +
                         repeated(QStringLiteral("</g>"), 600) + QStringLiteral("</c>");
    QTest::newRow("nesting after an undeclared prefix") << deep << int(VelDocumentScreen::TooDeep);
    // The root counts as a level: 500 elements inside each other pass, 501 do not.
    QTest::newRow("at the nesting limit")
        << repeated(QStringLiteral("<g>"), 500) + repeated(QStringLiteral("</g>"), 500)
        << int(VelDocumentScreen::Accepted);
    QTest::newRow("one level beyond") << repeated(QStringLiteral("<g>"), 501) + repeated(QStringLiteral("</g>"), 501)
                                      << int(VelDocumentScreen::TooDeep);
    QTest::newRow("unclosed") << QStringLiteral(R"(<c><t id="T"></c>)") << int(VelDocumentScreen::Malformed);
    QTest::newRow("empty") << QString() << int(VelDocumentScreen::Malformed);

    // The entity holds 4,000 characters, so 300 references stand for 1,200,000 of them in a text
    // of about 5,000.
    const QString entity =
        QStringLiteral(R"(<!DOCTYPE c [<!ENTITY e "%1">]>)").arg(repeated(QStringLiteral("x"), 4000));
    QTest::newRow("one short entity, many references")
        << entity + QStringLiteral(R"(<c a=")") + repeated(QStringLiteral("&e;"), 300) + QStringLiteral(R"("/>)")
        << int(VelDocumentScreen::EntityExpansion);
    // The total is the same, but each attribute expands to just 4,000 characters. No single value
    // is long, so the expansion has to be summed over the document.
    QTest::newRow("references spread over elements")
        << entity + QStringLiteral("<c>") + repeated(QStringLiteral(R"(<t a="&e;"/>)"), 300) + QStringLiteral("</c>")
        << int(VelDocumentScreen::EntityExpansion);
    // Three references make 12,000 characters; using an entity is not refused as such.
    QTest::newRow("a few references") << entity + QStringLiteral(R"(<c a="&e;&e;">&e;</c>)")
                                      << int(VelDocumentScreen::Accepted);
    // a holds 250 characters, b four times that and d four times b, which is 4,000. 300 references
    // to d again make 1,200,000, although the declaration of d is 12 characters long: its size has
    // to be worked out through b and a.
    QTest::newRow("nested entities") << QStringLiteral(R"(<!DOCTYPE c [<!ENTITY a "%1"><!ENTITY b "&a;&a;&a;&a;">)"
                                                       R"(<!ENTITY d "&b;&b;&b;&b;">]><c a="%2"/>)")
                                            .arg(repeated(QStringLiteral("y"), 250),
                                                 repeated(QStringLiteral("&d;"), 300))
                                     << int(VelDocumentScreen::EntityExpansion);
    // Expanding a leads to b and back to a without end. The screen has to give a verdict instead
    // of following them.
    QTest::newRow("entities that name each other")
        << QStringLiteral(R"(<!DOCTYPE c [<!ENTITY a "&b;"><!ENTITY b "&a;">]><c a="&a;"/>)")
        << int(VelDocumentScreen::EntityExpansion);
    // These are 400,000 references, but each stands for a single character, so decoding makes the
    // text shorter and not longer.
    QTest::newRow("character references are no entities")
        << QStringLiteral(R"(<c a=")") + repeated(QStringLiteral("&#65;&amp;"), 200000) + QStringLiteral(R"("/>)")
        << int(VelDocumentScreen::Accepted);

    const QString rects = repeated(QStringLiteral("<rect/>"), VelDocumentScreen::maxTypeElements);
    // Cutting 7 characters removes one "<rect/>". The t element counts towards its own entry, so
    // one rect less than maxTypeElements fills it.
    QTest::newRow("a type entry at the element cap")
        << QStringLiteral(R"(<c><t id="T">)") + rects.left(rects.size() - 7) + QStringLiteral("</t></c>")
        << int(VelDocumentScreen::Accepted);
    QTest::newRow("a type entry beyond it") << QStringLiteral(R"(<c><t id="T">)") + rects + QStringLiteral("</t></c>")
                                            << int(VelDocumentScreen::TooManyElementsInType);
    // The root c is not a type: one t more than maxTypes is refused, while exactly maxTypes of
    // them inside c pass below.
    QTest::newRow("too many types") << QStringLiteral("<c>") +
                                           repeated(QStringLiteral("<t/>"), VelDocumentScreen::maxTypes + 1) +
                                           QStringLiteral("</c>")
                                    << int(VelDocumentScreen::TooManyTypes);
    QTest::newRow("as many types as allowed")
        << QStringLiteral("<c>") + repeated(QStringLiteral("<t/>"), VelDocumentScreen::maxTypes) +
               QStringLiteral("</c>")
        << int(VelDocumentScreen::Accepted);
    // 250,001 times four characters make a value of 1,000,004, written out in full without an
    // entity.
    QTest::newRow("an over-long attribute")
        << QStringLiteral(R"(<c><t id="T"><path d=")") + repeated(QStringLiteral("L1,1"), 250001) +
               QStringLiteral(R"("/></t></c>)")
        << int(VelDocumentScreen::ValueTooLong);

    // The reader checks each attribute of a tag against those before it: a
    // tag of 80,000 attributes took 20 s to read, and QDom as long again.
    QString attributes;
    // The names differ (a0, a1 and so on), because a repeated attribute name would make the
    // document malformed and hide the count.
    for (int i = 0; i < VelDocumentScreen::maxElementAttributes; ++i)
        attributes += QStringLiteral(R"( a%1="")").arg(i);
    QTest::newRow("as many attributes on one element as allowed")
        << QStringLiteral("<c><rect") + attributes + QStringLiteral("/></c>") << int(VelDocumentScreen::Accepted);
    QTest::newRow("one attribute more") << QStringLiteral(R"(<c><rect b="1")") + attributes + QStringLiteral("/></c>")
                                        << int(VelDocumentScreen::TooManyAttributes);
    // %1 is replaced in six places by 1,000 equals signs, while the element has two attributes. A
    // count that went by the signs alone would refuse this.
    QTest::newRow("equals signs in values, comments and texts are no attributes")
        << QStringLiteral(R"(<c a='%1' b="%1"><!--%1-->%1<?p %1?><![CDATA[%1]]></c>)")
               .arg(repeated(QStringLiteral("="), 1000))
        << int(VelDocumentScreen::Accepted);
    // 64 MB of comments or instructions once took 2 to 2.6 GB in QDom.
    QTest::newRow("too many comments") << QStringLiteral("<c>") +
                                              repeated(QStringLiteral("<!---->"), VelDocumentScreen::maxNodes + 1) +
                                              QStringLiteral("</c>")
                                       << int(VelDocumentScreen::TooManyNodes);
    // 32 nodes each: 30 attributes, a text and an instruction.
    QString element = QStringLiteral("<r");
    for (int i = 0; i < 30; ++i)
        element += QStringLiteral(R"( a%1="1")").arg(i);
    element += QStringLiteral("/>x<?p?>");
    // The two rows below need maxNodes to be a multiple of 32: many then holds exactly maxNodes
    // nodes, and one more instruction tips the verdict. The elements themselves are not counted as
    // nodes, but maxNodes / 32 of them and the t must stay within maxTypeElements for the second
    // row to pass.
    const QString many = repeated(element, VelDocumentScreen::maxNodes / 32);
    QTest::newRow("attributes, texts and instructions count together")
        << QStringLiteral("<c><t>") + many + QStringLiteral("<?p?></t></c>") << int(VelDocumentScreen::TooManyNodes);
    QTest::newRow("as many as allowed") << QStringLiteral("<c><t>") + many + QStringLiteral("</t></c>")
                                        << int(VelDocumentScreen::Accepted);
}

void TestRobustness::screen()
{
    QFETCH(QString, text);
    QFETCH(int, verdict);
    const VelDocumentScreen result = VelDocumentScreen::screen(text);
    QCOMPARE(int(result.verdict()), verdict);
    QCOMPARE(result.accepted(), verdict == VelDocumentScreen::Accepted);
    // A refusal carries a message and an acceptance none, so the two can be told apart by the
    // message as well.
    QCOMPARE(result.message().isEmpty(), result.accepted());
    // Lines count from 1, also for the empty text, which has no line to point at.
    if (!result.accepted())
        QVERIFY(result.line() >= 1);
}

void TestRobustness::screenReadsBytesAsQDomDoes()
{
    // toLatin1() writes the accented letter as the single byte 0xE9, which is not valid UTF-8 in
    // front of a quote. The document passes because its declared encoding is followed.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c a=\"\u00e9\"/>");
    QVERIFY(VelDocumentScreen::screen(text.toLatin1()).accepted());
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped and not taken
    // for text in front of the root.
    QVERIFY(VelDocumentScreen::screen(QByteArray("\xef\xbb\xbf<c/>")).accepted());
    // An encoding that is not known is refused by name, and not read with a guessed one.
    const VelDocumentScreen unknown =
        VelDocumentScreen::screen(QByteArray(R"(<?xml version="1.0" encoding="no-such"?><c/>)"));
    QCOMPARE(unknown.verdict(), VelDocumentScreen::Malformed);
    QVERIFY(unknown.message().contains(QStringLiteral("no-such")));
}

// Inserting into a shared id's bucket once searched the registries for
// every entry of the bucket: 4,000 parts without an id took seconds, 40,000
// would take about an hour.
void TestRobustness::repeatedIdsLoadInLinearTime()
{
    // Half of the elements are parts and half are definitions, none with an id, so they share one
    // bucket.
    const int count = 40000;
    QString content = repeated(QStringLiteral(R"(<rect x="1" y="2" width="3" height="4"/>)"), count / 2);
    content += QStringLiteral("<logic>") +
               repeated(QStringLiteral(R"(<define type="point" method="null" para1="5" para2="6"/>)"), count / 2) +
               QStringLiteral("</logic>");
    // These ten parts are loaded after 20,000 definitions but rank ahead of them, so they cannot
    // simply be appended to the bucket. This is the costly case if finding the place means a
    // search.
    content += repeated(QStringLiteral(R"(<rect x="9" y="9" width="1" height="1"/>)"), 10);
    const auto t = makeItem(content);
    VelVectorium* engine = t->engine();
    QCOMPARE(engine->getParts().size(), count / 2 + 10);
    QCOMPARE(engine->getDefines().size(), count / 2);
    // The first rect loaded still answers for the shared id, ahead of the later parts and the
    // definitions.
    QCOMPARE(engine->getObj(QString()), static_cast<VelSVGElement*>(engine->getParts().first()));
}

// Follows one id through a release and a rename, to check that the lookup keeps answering with the
// parts first and then with the definitions in registry order. The para1 values 1 to 4 tell the
// definitions apart.
void TestRobustness::firstMatchSurvivesRemovalAndRenaming()
{
    const auto t = makeItem(QStringLiteral("<logic>"
                                           R"(<define id="a" type="point" method="null" para1="1" para2="0"/>)"
                                           R"(<define id="a" type="point" method="null" para1="2" para2="0"/>)"
                                           R"(<define id="b" type="point" method="null" para1="3" para2="0"/>)"
                                           R"(<define id="a" type="point" method="null" para1="4" para2="0"/>)"
                                           R"(</logic><rect id="a"/><rect id="c"/>)"));
    VelVectorium* engine = t->engine();
    const auto& defines = engine->getDefines();
    // Pointers are kept because the places in the registry shift with a release. They stand for
    // the part and for the definitions with the values 2 and 4.
    VelSVGElement* rect = engine->getParts().at(0);
    VelSVGElement* second = defines.at(1);
    VelSVGElement* fourth = defines.at(3);
    // A part comes before the definitions, though it was loaded after them.
    QCOMPARE(engine->getObj(QStringLiteral("a")), rect);
    // Renaming "b" to "a" puts it at its registry place, after the first two.
    defines.at(2)->setParameters(QStringLiteral("ID"), QStringLiteral("a"));
    // Renaming an element outside the bucket of "a" must leave the order in it alone.
    engine->getParts().at(1)->setParameters(QStringLiteral("ID"), QStringLiteral("x"));
    // The release takes the first definition of that name, the one with the value 1, and not the
    // part, which the lookup still finds afterwards.
    QVERIFY(engine->releaseSvgElement(QStringLiteral("a")));
    QCOMPARE(engine->getObj(QStringLiteral("a")), rect);
    // With the part renamed away, the lookup moves on to the first definition left, the one with
    // the value 2.
    rect->setParameters(QStringLiteral("ID"), QStringLiteral("r"));
    QCOMPARE(engine->getObj(QStringLiteral("a")), second);
    // This removes the definition with the value 2. Next comes the former "b" with 3, ahead of the
    // one with 4, although it took the name last: the registry order decides.
    QVERIFY(engine->releaseSvgElement(QStringLiteral("a")));
    QCOMPARE(engine->getObj(QStringLiteral("a")), static_cast<VelSVGElement*>(engine->getDefines().at(0)));
    QCOMPARE(engine->getDefines().at(0)->getParameters(QStringLiteral("Point")).toPointF(), QPointF(3, 0));
    QVERIFY(engine->releaseSvgElement(QStringLiteral("a")));
    QCOMPARE(engine->getObj(QStringLiteral("a")), fourth);
}

void TestRobustness::savedNumbersMustFitAFloat_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("kept");
    // 1e300 fits a double, which is what JSON numbers are read as, but not the float that holds
    // the angle. A refused value leaves the previous one in place.
    QTest::newRow("angle beyond the float range") << QStringLiteral("Plinth_RotationAngle") << 1e300 << false;
    QTest::newRow("angle just beyond") << QStringLiteral("Plinth_RotationAngle") << 3.5e38 << false;
    QTest::newRow("angle within") << QStringLiteral("Plinth_RotationAngle") << 1.5 << true;
    QTest::newRow("width beyond the float range") << QStringLiteral("Plinth_BorderWidth") << 1e300 << false;
    // 3.4e38 does fit a float, but a width has a much lower limit of its own: 1000 is kept and
    // 1000.5 is not.
    QTest::newRow("width near the float maximum") << QStringLiteral("Plinth_BorderWidth") << 3.4e38 << false;
    QTest::newRow("width beyond the widest") << QStringLiteral("Plinth_BorderWidth") << 1000.5 << false;
    QTest::newRow("widest width") << QStringLiteral("Plinth_BorderWidth") << 1000.0 << true;
}

void TestRobustness::savedNumbersMustFitAFloat()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(bool, kept);
    const auto t = makeItem(QStringLiteral(R"(<rect x="0" y="0" width="10" height="10"/>)"
                                           R"(<logic><build id="b" process="SAME_*"/></logic>)"));
    // Read before loading, since these are the values that a refused number must leave behind.
    const float angle = t->item->getRotationAngle();
    const float width = t->item->getBorderWidth();
    QJsonObject json{{key, value}};
    t->item->fromJSONObj(json);
    // An empty string means that no number in the item was found to be infinite or nan.
    QCOMPARE(finitecheck::firstNonFinite(*t->item), QString());
    if (key == QLatin1String("Plinth_RotationAngle"))
        QCOMPARE(t->item->getRotationAngle(), kept ? float(value) : angle);
    else
        QCOMPARE(t->item->getBorderWidth(), kept ? float(value) : width);
    // JSON has no notation for infinity or nan, so a non-finite number could not be saved and
    // loaded again.
    QJsonObject saved;
    t->item->getJSONObj(saved);
    QVERIFY(saved.value(key).isDouble());
    QVERIFY(std::isfinite(saved.value(key).toDouble()));
}

// 3e38 radians fits a float, but in degrees it did not.
void TestRobustness::hugeFloatTurnKeepsTheMatrixFinite()
{
    const auto t = makeItem(QStringLiteral(R"(<rect x="0" y="0" width="10" height="10"/>)"
                                           R"(<logic><build id="b" process="SAME_*"/></logic>)"));
    // In degrees this is 3e38 times 180 / pi, about 1.7e40, while a float ends at about 3.4e38.
    // The sine and cosine of an infinite angle are nan, which would spoil the matrix.
    QJsonObject json{{QStringLiteral("Plinth_RotationAngle"), 3e38}};
    t->item->fromJSONObj(json);
    // The angle is kept as loaded, neither refused nor reduced to one turn, so code that converts
    // it must cope with this size.
    QCOMPARE(t->item->getRotationAngle(), 3e38f);
    QCOMPARE(finitecheck::firstNonFinite(*t->item), QString());
    QVERIFY(t->item->matrix().isInvertible());
}

void TestRobustness::borderWidthIsBounded()
{
    const auto t = makeItem(QStringLiteral(R"(<rect x="0" y="0" width="10" height="10"/>)"));
    // The setter clamps to the nearest bound, while fromJSONObj() refuses a width that is too
    // large and keeps the old one.
    t->item->setBorderWidth(3.4e38f);
    QCOMPARE(t->item->getBorderWidth(), Plinth::VelPrimitiveItemImpl::maxBorderWidth);
    t->item->setBorderWidth(-1);
    QCOMPARE(t->item->getBorderWidth(), 0.0f);
    // A nan fails the comparison with either bound, so a plain clamp could let it through; it has
    // to end at 0.
    t->item->setBorderWidth(std::nanf(""));
    QCOMPARE(t->item->getBorderWidth(), 0.0f);
}

void TestRobustness::longOutlineReachesTheDeviceInPieces()
{
    const int segments = 15000;
    // b draws the long path. c names a q that does not exist, so both its steps go to (0, 0), and
    // an outline of no length is painted as well.
    const auto t = makeItem(QStringLiteral(R"(<path id="p" d="%1"/><logic><build id="b" process="SAME_p"/>)"
                                           R"(<build id="c" process="M_q L_q"/></logic>)")
                                .arg(zigzag(segments)));
    t->item->getEngine()->buildSVG();
    CountingDevice device;
    QPainter painter(&device);
    QStyleOptionGraphicsItem option;
    t->item->paint(&painter, &option, nullptr);
    painter.end();
    QVERIFY2(device.engine.largest <= VelOutlineStroke::pieceElements + 1,
             qPrintable(QString::number(device.engine.largest)));
    // Every segment reaches the device, split into parts of a quarter piece
    // (480 units make four), with one shared part per piece: linear.
    QVERIFY(device.engine.elements >= segments);
    // Twelve per segment leave three elements for each of the four parts, 180,000 in total for
    // 15,000 segments. A sum that grew with the square of the length would soon pass this.
    QVERIFY2(device.engine.elements <= 12 * qint64(segments), qPrintable(QString::number(device.engine.elements)));
}

// Round joins and caps: a piece boundary draws what the join drew.
void TestRobustness::piecesPaintLikeTheWholeOutline()
{
    QPainterPath outline;
    // The zigzag swings between x = 10 and x = 290 while y goes from 10 to 280, so most of the
    // image is crossed by strokes. The curve at the end adds a part that is not straight.
    outline.moveTo(10, 10);
    for (int i = 1; i <= 600; ++i)
        outline.lineTo(10 + (i % 2) * 280, 10 + i * 0.45);
    outline.cubicTo(100, 400, 200, 100, 290, 290);
    QImage whole(300, 300, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    // The copy shares its pixels until one of the images is written to, so both start white and
    // neither shows what is drawn into the other.
    QImage pieces = whole;
    // No antialiasing is requested, so a pixel is either painted or not. With it, an edge pixel
    // covered by two pieces would be blended twice and differ from the whole outline.
    QPen pen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    {
        // The block ends the painter before its image is compared.
        QPainter p(&whole);
        p.setPen(pen);
        p.drawPath(outline);
    }
    {
        QPainter p(&pieces);
        p.setPen(pen);
        VelOutlineStroke::draw(&p, outline);
    }
    // The differing pixels are counted to the end, so that a failure tells how far the images are
    // apart.
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x)
            differing += whole.pixel(x, y) != pieces.pixel(x, y);
    }
    QCOMPARE(differing, 0);
}

// A label of a million characters took seconds and a gigabyte to lay out.
void TestRobustness::longLabelIsCut()
{
    const QString label = repeated(QStringLiteral("ab"), 500000);
    const auto t = makeItem(QStringLiteral(R"(<logic><define id="t" type="text" method="null" para1="0" )"
                                           R"(para2="0" para3="%1" para4="DejaVu Sans"/></logic>)")
                                .arg(label));
    VelSVGElement* text = t->engine()->getTexts().first();
    // The label keeps its beginning and is not refused as a whole.
    QCOMPARE(text->getParameters(QStringLiteral("Text")).toString(), label.left(VelSVGDefineText::maxTextLength));
    // The lone high surrogate in front shifts the pairs by one: they start at 1, 3, 5 and so on. A
    // plain cut at an even length would then end on the first half of a pair.
    text->setParameters(QStringLiteral("Text"),
                        QString(QChar(0xd83d)).repeated(1) + repeated(QStringLiteral("\U0001F600"), 600));
    const QString cut = text->getParameters(QStringLiteral("Text")).toString();
    // The text may come out shorter than the limit, since half a pair at the end has to go.
    QVERIFY(cut.size() <= VelSVGDefineText::maxTextLength);
    QVERIFY(!cut.back().isHighSurrogate());
    t->item->getEngine()->buildSVG();
    QVERIFY(finitecheck::finite(text->getParameters(QStringLiteral("Point")).toPointF()));
}

void TestRobustness::buildStepsPerBuild()
{
    // One move and steps - 1 lines make a process five steps over the cap.
    const int steps = VelSVGBuild::maxSteps + 5;
    const auto t = makeItem(QStringLiteral(R"(<logic><define id="p" type="point" method="null" para1="1" )"
                                           R"(para2="2"/><build id="b" process="M_p%1"/></logic>)")
                                .arg(repeated(QStringLiteral(" L_p"), steps - 1)));
    VelSVGBuild* build = t->engine()->getBuilds().first();
    // The surplus steps are dropped and the build keeps the rest, which must still evaluate to
    // finite numbers below.
    QCOMPARE(build->getProcesses().size(), VelSVGBuild::maxSteps);
    QCOMPARE(build->getProcesses().last().value(QStringLiteral("action")).toString(), QStringLiteral("L"));
    t->engine()->buildSVG();
    QCOMPARE(finitecheck::firstNonFinite(*t->item), QString());
}

// The zero device once read 2 GB before failing, and a FIFO blocked.
void TestRobustness::onlyRegularFilesAreRead()
{
    QByteArray bytes;
    QString error;
    // The device has no end and reports no useful size, so a check of the size alone would not
    // refuse it.
    QVERIFY(!VelInputFile::read(QStringLiteral("/dev/zero"), VelInputFile::maxTemplateBytes, &bytes, &error));
    QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Opening a FIFO for reading normally blocks until something opens it for writing, which
    // nothing does here. A read() that did not look at the kind of file would hang the test.
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
    QVERIFY(!VelInputFile::read(fifo, VelInputFile::maxTemplateBytes, &bytes, &error));
    QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
    QVERIFY(!VelInputFile::read(dir.path(), VelInputFile::maxTemplateBytes, &bytes, &error));
    // A missing file has its own message, so it is not mistaken for one of the wrong kind.
    QVERIFY(!VelInputFile::read(dir.filePath(QStringLiteral("none")), 10, &bytes, &error));
    QVERIFY2(error.contains(QStringLiteral("no such file")), qPrintable(error));

    const QString file = dir.filePath(QStringLiteral("small.xml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write("<c/>0123456789"), qint64(14));
    // Closing writes out the buffered bytes; before that the file could still look empty to a
    // check of its size.
    out.close();
    // The limit is inclusive: the 14 bytes are refused at 13 and read in full at 14. An oversized
    // file is an error and is not cut to fit.
    QVERIFY(!VelInputFile::read(file, 13, &bytes, &error));
    QVERIFY2(error.contains(QStringLiteral("larger than 13 bytes")), qPrintable(error));
    QVERIFY(VelInputFile::read(file, 14, &bytes, &error));
    QCOMPARE(bytes, QByteArray("<c/>0123456789"));
    const QString link = dir.filePath(QStringLiteral("link"));
    // A link is judged by what it points to, so it is no way around the check for regular files.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), link));
    QVERIFY(!VelInputFile::read(link, VelInputFile::maxTemplateBytes, &bytes, &error));
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
