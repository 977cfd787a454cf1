// Text definitions: anchors, the font from family, size and the screen
// scale, colours, parameters, boxes and painting.

#include "definetestutil.h"
#include "testutil.h"

#include "VelGeometry.h"
#include "VelSVGDefineText.h"
#include "VelSVGTool.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <limits>

using definetest::logic;
using definetest::movablePoint;
using testutil::makeItem;

namespace {

// Gives null when the id is unknown or names something other than a text. The pointer is borrowed,
// so callers keep their item alive while they use it.
VelSVGDefineText* textOf(testutil::TestItem& item, const QString& id = QStringLiteral("T"))
{
    return dynamic_cast<VelSVGDefineText*>(item.engine()->getObj(id, true));
}

// Every argument present: anchor (10, 20), Hello, red, size 24.
const char* const fullNull = R"(<define id="T" type="text" method="null" para1="10" para2="20" para3="Hello"
    para4="DejaVu Sans" para5="unused" para6="ff0000" para7="24"/>)";

// Anchored at the custom point "P".
const char* const fullSamePoint = R"(<define id="P" type="customizePoint"/>
    <define id="T" type="text" method="samePoint" para1="P" para2="Label" para3="DejaVu Sans" para4="unused"
    para5="00ff00" para6="unused" para7="30"/>)";

// An item that only supplies a data matrix to painting.
class MatrixItem : public VelDisciplineItem
{
public:
    // An empty element and a placeholder name are enough, because painting asks this item for its
    // matrix.
    explicit MatrixItem(const QMatrix& m) : VelDisciplineItem(QDomElement(), QStringLiteral("none")), matrix(m) {}
    // The odd spelling must match the base class, or this would not override the virtual method.
    QMatrix getDataMatirx() const override { return matrix; }

private:
    QMatrix matrix;
};

// The box of the pixels that are clearly of `color` (antialiased edges
// blend with the white ground).
QRect pixelsOf(const QImage& image, const QColor& color)
{
    // The box starts as a null rectangle, which uniting ignores, so it stays empty if no pixel
    // matches. For red, a pixel needs a red value above 195 and green and blue below 60; a
    // half-blended edge such as (255, 128, 128) is left out.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 60 && std::abs(c.green() - color.green()) < 60 &&
                std::abs(c.blue() - color.blue()) < 60)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Returns a null image if the pen was changed, since QVERIFY contains a plain return and cannot be
// used in a function with a result. Callers must check for null before they look at pixels.
QImage paintText(VelSVGDefineText* text, VelDisciplineItem* item)
{
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Cyan is none of the text colours used here, so a pen left over from the text would show as a
    // difference.
    const QPen pen(Qt::cyan);
    painter.setPen(pen);
    text->paint(&painter, false, item);
    // The painter's own pen comes back after the text.
    const bool penRestored = painter.pen() == pen;
    // Painting has to end before the image is handed out, because the painter is still active on
    // it until then.
    painter.end();
    return penRestored ? image : QImage();
}

} // namespace

// Font sizes depend on the application property "scaleDpi", which the tests share. It is set to 1
// before the first test and again after each one, so a test may change it freely but must do so
// before it builds its item.
class tst_DefineText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void nullText();
    void screenScale_data();
    void screenScale();
    void sizes_data();
    void sizes();
    void omittedOptionalArguments_data();
    void omittedOptionalArguments();
    void samePointFollowsItsPoint();
    void pointUntilReevaluation();
    void setText_data();
    void setText();
    void setColor_data();
    void setColor();
    void textSize();
    void boundingBoxes();
    void allowScaleParameter();
    void offMethod();
    void paintsNearItsAnchor_data();
    void paintsNearItsAnchor();
    void rotatedItem_data();
    void rotatedItem();
};

void tst_DefineText::initTestCase()
{
    qApp->setProperty("scaleDpi", 1.0);
}

// Qt Test calls this after each data row, even a failed one, so a scale from one row does not leak
// into the next.
void tst_DefineText::cleanup()
{
    qApp->setProperty("scaleDpi", 1.0);
}

// Pins down what each position of the "null" method means, with the scale at 1 so that the point
// size equals the argument. The two "unused" arguments still count in the list of seven.
void tst_DefineText::nullText()
{
    auto t = makeItem(logic(fullNull));
    VelSVGDefineText* text = textOf(*t);
    QVERIFY(text);
    QCOMPARE(text->getParas().size(), 7);
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(10, 20));
    QCOMPARE(text->getParameters("Text").toString(), QStringLiteral("Hello"));
    QCOMPARE(text->getColor(), QColor(255, 0, 0));
    QCOMPARE(text->getFont().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(text->getFont().pointSize(), 24);
    QVERIFY(!text->getFont().italic());
    QCOMPARE(text->getFont().weight(), int(QFont::Normal));
    QVERIFY(text->getParameters("Visible").toBool());
    QVERIFY(text->getParameters("bAllowScale").toBool());
    QCOMPARE(VelSVGTool::getPosition(t->engine(), QStringLiteral("T")), QPointF(10, 20));
}

// The point size is 24 divided by the scale, cut to a whole number: 24 / 1.5 = 16, and 24 / 7 =
// 3.43 becomes 3. A scale that is missing, unreadable, zero, negative or not a number counts as 1.
void tst_DefineText::screenScale_data()
{
    QTest::addColumn<QVariant>("scale");
    QTest::addColumn<int>("pointSize");

    QTest::newRow("1") << QVariant(1.0) << 24;
    QTest::newRow("1.5") << QVariant(1.5) << 16;
    QTest::newRow("7: truncated") << QVariant(7) << 3;
    QTest::newRow("as text") << QVariant(QStringLiteral("2")) << 12;
    // Setting a dynamic property to an invalid variant removes it, so this row tests an
    // application without the property.
    QTest::newRow("absent: 1") << QVariant() << 24;
    QTest::newRow("0: 1") << QVariant(0) << 24;
    QTest::newRow("negative: 1") << QVariant(-2.0) << 24;
    QTest::newRow("not a number: 1") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 24;
    QTest::newRow("unreadable: 1") << QVariant(QStringLiteral("large")) << 24;
    // 24 / 100 is cut to 0, a size QFont does not accept, which leaves the font at 12. The next
    // row is the limit that still works: 24 / 24 = 1.
    QTest::newRow("so large that the size truncates to 0: Qt's 12") << QVariant(100.0) << 12;
    QTest::newRow("large, the size still 1 point") << QVariant(24.0) << 1;
}

void tst_DefineText::screenScale()
{
    QFETCH(QVariant, scale);
    QFETCH(int, pointSize);

    // Set before the item is built, so the scale is already in force whenever the font is made.
    qApp->setProperty("scaleDpi", scale);
    auto t = makeItem(logic(fullNull));
    QCOMPARE(textOf(*t)->getFont().pointSize(), pointSize);
}

// The same size rules through the "samePoint" method, now varying the argument. A missing para7
// counts as 12 and is then scaled like a given one: 12 / 1.5 = 8.
void tst_DefineText::sizes_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("pointSize");

    QTest::newRow("para7") << R"(para7="30")" << 1.0 << 30;
    QTest::newRow("para7 with scale 1.5") << R"(para7="30")" << 1.5 << 20;
    QTest::newRow("no para7: 12") << QString() << 1.0 << 12;
    QTest::newRow("no para7 with scale 1.5: 8") << QString() << 1.5 << 8;
    // Below one point Qt's QFont falls back to 12 points: a readable label.
    QTest::newRow("para7 0: Qt's 12") << R"(para7="0")" << 1.0 << 12;
    QTest::newRow("negative para7: Qt's 12") << R"(para7="-24")" << 1.0 << 12;
    // The text must be a whole number; "24.5" is not cut to 24 but treated as unreadable.
    QTest::newRow("para7 not an integer: Qt's 12") << R"(para7="24.5")" << 1.0 << 12;
    // 1 / 1.5 is cut to 0, so the result jumps up to 12 instead of becoming a tiny label.
    QTest::newRow("para7 below one point after the scale: Qt's 12") << R"(para7="1")" << 1.5 << 12;
    QTest::newRow("para7 1: 1") << R"(para7="1")" << 1.0 << 1;
    QTest::newRow("para7 1000: 1000") << R"(para7="1000")" << 1.0 << 1000;
    // Sizes are capped at 1000 as long as the number can be read; one too large for an int, as in
    // the next row, is unreadable and ends at 12 instead.
    QTest::newRow("para7 beyond 1000: 1000") << R"(para7="5000")" << 1.0 << 1000;
    QTest::newRow("para7 beyond int: Qt's 12") << R"(para7="99999999999")" << 1.0 << 12;
}

// The placeholder takes a whole attribute, so an empty string leaves para7 out altogether instead
// of giving it an empty value.
void tst_DefineText::sizes()
{
    QFETCH(QString, size);
    QFETCH(double, scale);
    QFETCH(int, pointSize);

    qApp->setProperty("scaleDpi", scale);
    auto t = makeItem(logic(QStringLiteral(R"(<define id="P" type="customizePoint"/>
        <define id="T" type="text" method="samePoint" para1="P" para2="Label" para3="DejaVu Sans" para4="unused"
        para5="00ff00" para6="unused" %1/>)")
                                .arg(size)));
    QCOMPARE(textOf(*t)->getFont().pointSize(), pointSize);
}

// Shows the defaults: family "times", black and 12 points, each applying separately to the
// argument that is missing.
void tst_DefineText::omittedOptionalArguments_data()
{
    QTest::addColumn<QString>("define");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("pointSize");

    QTest::newRow("null, three arguments")
        << R"(<define id="T" type="text" method="null" para1="1" para2="2" para3="x"/>)"
        << "times" << QColor(Qt::black) << 12;
    QTest::newRow("null, family only")
        << R"(<define id="T" type="text" method="null" para1="1" para2="2" para3="x" para4="DejaVu Serif"/>)"
        << "DejaVu Serif" << QColor(Qt::black) << 12;
    // Missing numbers leave no gap: the list becomes 1, 2, x, DejaVu Serif, unused, 0000ff. The
    // family is thus read from the fourth place and the colour from the sixth, although they were
    // written as para5 and para7.
    QTest::newRow("null, para4 absent shifts the colour forward")
        << R"(<define id="T" type="text" method="null" para1="1" para2="2" para3="x" para5="DejaVu Serif"
              para6="unused" para7="0000ff"/>)"
        << "DejaVu Serif" << QColor(Qt::blue) << 12;
    QTest::newRow("samePoint, empty family") << R"(<define id="T" type="text" method="samePoint" para1="P" para2="x"/>)"
                                             << "times" << QColor(Qt::black) << 12;
    // Colours are read as six hexadecimal digits; a colour name is unreadable and gives black.
    QTest::newRow("samePoint, unreadable colour")
        << R"(<define id="T" type="text" method="samePoint" para1="P" para2="x" para3="DejaVu Sans" para4="u"
              para5="red"/>)"
        << "DejaVu Sans" << QColor(Qt::black) << 12;
    // "Null" is not "null": none of the arguments is used, not even the valid family, colour and
    // size.
    QTest::newRow("unknown method")
        << R"(<define id="T" type="text" method="Null" para1="1" para2="2" para3="x" para4="DejaVu Serif"
              para5="u" para6="ff0000" para7="40"/>)"
        << "times" << QColor(Qt::black) << 12;
}

void tst_DefineText::omittedOptionalArguments()
{
    QFETCH(QString, define);
    QFETCH(QString, family);
    QFETCH(QColor, color);
    QFETCH(int, pointSize);

    auto t = makeItem(logic(R"(<define id="P" type="customizePoint"/>)" + define));
    VelSVGDefineText* text = textOf(*t);
    QCOMPARE(text->getFont().family(), family);
    QCOMPARE(text->getColor(), color);
    QCOMPARE(text->getFont().pointSize(), pointSize);
}

// Three things make the text fetch its anchor again: rebuilding the drawing, and setting either
// matrix parameter, even to an invalid value. The point moves to a new place before each one, so a
// stale anchor cannot pass.
void tst_DefineText::samePointFollowsItsPoint()
{
    auto t = makeItem(logic(fullSamePoint));
    VelSVGDefineText* text = textOf(*t);
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(0, 0));
    QCOMPARE(text->getParameters("Text").toString(), QStringLiteral("Label"));
    QCOMPARE(text->getColor(), QColor(0, 255, 0));
    QCOMPARE(text->getFont().pointSize(), 30);

    VelSVGTool::setPosition(t->engine(), QStringLiteral("P"), QPointF(5, 5));
    t->engine()->buildSVG();
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(5, 5));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("P"), QPointF(-3, 8));
    text->setParameters("Matrix", QVariant());
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(-3, 8));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("P"), QPointF(1, 1));
    text->setParameters("GroupMatrix", QVariant());
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(1, 1));
}

// A point set from outside lasts until the next build, when "null" reads its arguments again and
// returns to (10, 20). A non-finite point is ignored as a whole, so the earlier (1, 2) stays.
void tst_DefineText::pointUntilReevaluation()
{
    auto t = makeItem(logic(fullNull));
    VelSVGDefineText* text = textOf(*t);
    text->setParameters("Point", QPointF(1, 2));
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(1, 2));
    text->setParameters("Point", QPointF(std::numeric_limits<double>::infinity(), 2));
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(1, 2));
    t->engine()->buildSVG();
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(10, 20));
}

// "index" counts from 0 in the argument list, so para2 is 1 and para3 is 2. With -1 the list must
// stay as it was and the shown text stays empty.
void tst_DefineText::setText_data()
{
    QTest::addColumn<QString>("define");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");

    QTest::newRow("samePoint: the argument from para2") << fullSamePoint << 1 << "A";
    QTest::newRow("null: the argument from para3") << fullNull << 2 << "A";
    QTest::newRow("unknown method: nothing to replace")
        << R"(<define id="T" type="text" method="other" para1="1" para2="2" para3="x"/>)" << -1 << "";
}

void tst_DefineText::setText()
{
    QFETCH(QString, define);
    QFETCH(int, index);
    QFETCH(QString, shown);

    auto t = makeItem(logic(R"(<define id="P" type="customizePoint"/>)" + define));
    VelSVGDefineText* text = textOf(*t);
    // A copy taken before the change; comparing the whole list afterwards also proves that no
    // neighbouring argument was touched.
    const QStringList before = text->getParas();
    text->setParameters("Text", QStringLiteral("A"));
    QCOMPARE(text->getParameters("Text").toString(), shown);
    QStringList expected = before;
    if (index >= 0)
        expected[index] = QStringLiteral("A");
    QCOMPARE(text->getParas(), expected);
}

// The colour has a different place in each method: index 4 is para5 for "samePoint", index 5 is
// para6 for "null". In the last row the list has three entries and must grow to reach index 5.
void tst_DefineText::setColor_data()
{
    QTest::addColumn<QString>("define");
    QTest::addColumn<int>("index");

    QTest::newRow("samePoint: position 4") << fullSamePoint << 4;
    QTest::newRow("null: position 5") << fullNull << 5;
    QTest::newRow("null without optional arguments: the list grows")
        << R"(<define id="T" type="text" method="null" para1="1" para2="2" para3="x"/>)" << 5;
}

void tst_DefineText::setColor()
{
    QFETCH(QString, define);
    QFETCH(int, index);

    auto t = makeItem(logic(R"(<define id="P" type="customizePoint"/>)" + define));
    VelSVGDefineText* text = textOf(*t);
    text->setParameters("Color", QStringLiteral("123456"));
    // value() gives an empty string past the end of the list, so a list that did not grow fails
    // the comparison instead of crashing.
    QCOMPARE(text->getParas().value(index), QStringLiteral("123456"));
    QCOMPARE(text->getColor(), QColor(0x12, 0x34, 0x56));
}

// The size is the advance width of the text by ascent plus descent, taken from the text's own
// font. Hidden or empty text measures 0 by 0.
void tst_DefineText::textSize()
{
    auto t = makeItem(logic(fullNull));
    VelSVGDefineText* text = textOf(*t);
    const QFontMetrics metrics(text->getFont());
    QCOMPARE(text->getParameters("text_size").toSize(),
             QSize(metrics.horizontalAdvance(QStringLiteral("Hello")), metrics.ascent() + metrics.descent()));
    // Without this, a font that yields no widths would let the comparison above pass with 0 on
    // both sides.
    QVERIFY(text->getParameters("text_size").toSize().width() > 0);

    text->setParameters("Visible", false);
    QVERIFY(!text->getParameters("Visible").toBool());
    QCOMPARE(text->getParameters("text_size").toSize(), QSize(0, 0));
    // Shown again before the text is emptied, so the second zero comes from the empty text and not
    // from being hidden.
    text->setParameters("Visible", true);
    text->setParameters("Text", QString());
    QCOMPARE(text->getParameters("text_size").toSize(), QSize(0, 0));
}

// Covers the two ways a text is drawn, chosen by "bAllowScale": as an outline path, whose box fits
// the ink, or as glyphs, whose box comes from the font metrics. The anchor sits differently in
// each.
void tst_DefineText::boundingBoxes()
{
    auto t = makeItem(logic(fullNull));
    VelSVGDefineText* text = textOf(*t);
    const QFont font = text->getFont();
    const QFontMetrics metrics(font);
    const int height = metrics.ascent() + metrics.descent();

    // As an outline: the glyphs with their baseline origin half an ascent
    // left of and below the anchor.
    QPainterPath expectedPath;
    // Integer division, so an odd ascent is rounded down: 23 would give 11. The expected path must
    // use the same rounding to match within the tolerance.
    const int half = metrics.ascent() / 2;
    expectedPath.addText(QPointF(10 - half, 20 + half), font, QStringLiteral("Hello"));
    const QRectF outline = text->getBoundingBox();
    QVERIFY2(testutil::fuzzyEqual(outline, expectedPath.boundingRect(), 1e-3),
             qPrintable(QStringLiteral("outline box %1,%2 %3x%4")
                            .arg(outline.x())
                            .arg(outline.y())
                            .arg(outline.width())
                            .arg(outline.height())));
    // These two bounds do not depend on the path built above. Ink is a little narrower than the
    // advance width, and "Hello" has no descender, so it is lower than ascent plus descent.
    QVERIFY(outline.width() > metrics.horizontalAdvance(QStringLiteral("Hello")) * 0.7);
    QVERIFY(outline.height() < height);

    // As glyphs: the anchor is the bottom-left corner of the metrics box.
    text->setParameters("bAllowScale", false);
    QCOMPARE(text->getBoundingBox(),
             QRectF(10, 20 - height, metrics.horizontalAdvance(QStringLiteral("Hello")), height));

    // Hidden or empty text still reports a box of 5 by 5 at the anchor, although its text size is
    // 0 by 0.
    text->setParameters("Visible", false);
    QCOMPARE(text->getBoundingBox(), QRectF(10, 20, 5, 5));
    text->setParameters("Visible", true);
    text->setParameters("Text", QString());
    QCOMPARE(text->getBoundingBox(), QRectF(10, 20, 5, 5));
}

void tst_DefineText::allowScaleParameter()
{
    auto t = makeItem(logic(fullNull));
    VelSVGDefineText* text = textOf(*t);
    text->setParameters("bAllowScale", false);
    QVERIFY(!text->getParameters("bAllowScale").toBool());
    text->setParameters("bAllowScale", true);
    QVERIFY(text->getParameters("bAllowScale").toBool());
    QCOMPARE(text->getParameters("ID").toString(), QStringLiteral("T"));
    // An unknown parameter name gives an invalid variant.
    QVERIFY(!text->getParameters("Radius").isValid());
}

// The argument is an offset added to the anchor, not a new position: 10 + 3 = 13 and 20 - 4 = 16.
void tst_DefineText::offMethod()
{
    auto t = makeItem(logic(fullNull));
    VelSVGDefineText* text = textOf(*t);
    text->offMethod(QPoint(3, -4));
    QCOMPARE(text->getParameters("Point").toPointF(), QPointF(13, 16));
}

void tst_DefineText::paintsNearItsAnchor_data()
{
    QTest::addColumn<bool>("allowScale");

    QTest::newRow("as an outline") << true;
    QTest::newRow("as glyphs") << false;
}

// Ties the reported box to the pixels actually painted, for both ways of drawing. The anchor (100,
// 200) leaves room on all sides of the 400 by 400 image.
void tst_DefineText::paintsNearItsAnchor()
{
    QFETCH(bool, allowScale);

    auto t = makeItem(logic(R"(<define id="T" type="text" method="null" para1="100" para2="200" para3="Hello"
        para4="DejaVu Sans" para5="unused" para6="ff0000" para7="24"/>)"));
    VelSVGDefineText* text = textOf(*t);
    text->setParameters("bAllowScale", allowScale);
    const QImage image = paintText(text, t->item.get());
    QVERIFY2(!image.isNull(), "the painter's pen was not restored");

    const QRect red = pixelsOf(image, Qt::red);
    QVERIFY(!red.isEmpty());
    const QRectF box = text->getBoundingBox();
    // Image and screen may differ slightly in resolution: allow a margin.
    const QRectF near = box.adjusted(-box.height() / 2, -box.height() / 2, box.height() / 2, box.height() / 2);
    QVERIFY2(
        near.contains(QRectF(red)),
        qPrintable(
            QStringLiteral("red pixels at %1,%2 %3x%4").arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())));
    // Being inside the box is not enough, as a single red dot would pass too; the ink must also
    // cover more than half of its width.
    QVERIFY(red.width() > box.width() / 2);

    // The colour is read at every paint.
    text->setParameters("Color", QStringLiteral("0000ff"));
    const QImage blue = paintText(text, t->item.get());
    QVERIFY(pixelsOf(blue, Qt::red).isEmpty());
    QVERIFY(!pixelsOf(blue, Qt::blue).isEmpty());
}

// Drawn as an outline, the text goes through the item's whole matrix. Drawn as glyphs, only its
// anchor does, and the letters stay horizontal.
void tst_DefineText::rotatedItem_data()
{
    QTest::addColumn<bool>("allowScale");
    QTest::addColumn<bool>("upright");

    QTest::newRow("outline turns with the item") << true << false;
    QTest::newRow("glyphs stay upright") << false << true;
}

void tst_DefineText::rotatedItem()
{
    QFETCH(bool, allowScale);
    QFETCH(bool, upright);

    auto t = makeItem(logic(R"(<define id="T" type="text" method="null" para1="100" para2="0" para3="HelloHello"
        para4="DejaVu Sans" para5="unused" para6="ff0000" para7="20"/>)"));
    VelSVGDefineText* text = textOf(*t);
    text->setParameters("bAllowScale", allowScale);
    // A quarter turn clockwise on the screen about (200, 200), after which
    // the anchor (100, 0) lies at (400, 100).
    const QMatrix turn = VelGeometry::rotationAbout(90, QPointF(200, 200));
    // The anchor lies at (-100, -200) from the turning centre; a clockwise quarter turn makes that
    // (200, -100), which is (400, 100) on the page.
    QCOMPARE(turn.map(QPointF(100, 0)), QPointF(400, 100));
    // The left factor applies first: turn, then move by (-150, 50). That brings the anchor from
    // the image's right edge at x = 400 to (250, 150), where there is room to paint.
    MatrixItem item(turn * QMatrix().translate(-150, 50));
    const QPointF anchor = item.getDataMatirx().map(QPointF(100, 0));
    const QImage image = paintText(text, &item);
    QVERIFY(!image.isNull());

    const QRect red = pixelsOf(image, Qt::red);
    QVERIFY(!red.isEmpty());
    // The long word makes the shape tell the direction: wider than tall means upright, taller than
    // wide means turned.
    QCOMPARE(red.width() > red.height(), upright);
    // The text's length plus a margin, allowed in all directions around the anchor, so this bound
    // holds whichever way the text runs.
    const double reach = QFontMetrics(text->getFont()).horizontalAdvance(QStringLiteral("HelloHello")) + 10;
    QVERIFY(QRectF(anchor - QPointF(reach, reach), anchor + QPointF(reach, reach)).contains(QRectF(red)));
    if (upright) {
        // Glyphs start at the mapped anchor and run to the right along its baseline.
        QVERIFY(std::abs(red.left() - anchor.x()) < 5);
        // The letters must stand on the baseline: the ink begins above the anchor and ends no more
        // than about 5 pixels above it.
        QVERIFY(red.top() < anchor.y() && red.bottom() > anchor.y() - 5);
    }
}

// QTEST_MAIN creates a GUI application, which fonts and text painting need, before it runs the
// tests.
QTEST_MAIN(tst_DefineText)
#include "tst_definetext.moc"
