// Saving and restoring an item: the keys it writes, the keys it reads, and
// saved state that is malformed.

#include "testutil.h"

#include "VelGeometry.h"
#include "VelSVGElement.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using testutil::fuzzyEqual;
using testutil::makeItem;
using testutil::TestItem;

namespace {

// Has a build but no control points, so a state saved from it carries no Control key. The item
// starts with the box (0, 0, 40, 20), which the bounding box rows use as their unchanged value.
const QString rectTemplate = QStringLiteral(
    R"(<rect id="r" x="0" y="0" width="40" height="20"/><logic><build id="b" process="SAME_r"/></logic>)");

// Two control points that are set from outside only.
const QString customTemplate = QStringLiteral(R"(<logic>
  <define id="DEP0" type="customizePoint"/><define id="DEP1" type="customizePoint"/>
  <editor id="DEP0"/><editor id="DEP1"/>
</logic>)");

// A 40 x 20 outline with two free control points: DEP0 at the bottom-right
// corner drags that corner, DEP1 starts at (0, 10).
const QString freeTemplate = QStringLiteral(R"(<path id="body" d="M0,0L40,0L40,20L0,20Z"/>
<logic>
  <define id="DEP0" type="point" method="oneOf" para1="body:2"/>
  <define id="DEP1" type="point" method="null" para1="0" para2="10"/>
  <build id="outline" process="SAME_body"/>
  <editor id="DEP0" result="posTran_DEP0"/>
  <editor id="DEP1" result="posTran_DEP1"/>
</logic>)");

// Asks the engine, not the item, so the result is in the template's own coordinates, before the
// data matrix is applied. An item placed at (10, 5) with DEP0 seen from outside at (11, 7) gives
// (1, 2) here.
QPointF pointOf(VelDisciplineItem* item, const QString& name)
{
    return item->getEngine()->getObj(name, true)->getParameters(QStringLiteral("Point")).toPointF();
}

// Collects the points in editor order, which is also the order in which the numbers of Control are
// paired off: the first two belong to the first editor, the next two to the second. Like
// pointOf(), it reads engine coordinates.
QVector<QPointF> controlPoints(VelDisciplineItem* item)
{
    QVector<QPointF> out;
    for (VelSVGElement* editor : item->getEngine()->getEditors())
        out << editor->getParameters(QStringLiteral("Point")).toPointF();
    return out;
}

// std::isfinite() is false for NaN and for both infinities. All four parts are tested because a
// width can overflow while x and y are still ordinary numbers.
bool finiteRect(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// Compares all six entries, the translation included, under one tolerance, so two matrices that
// differ merely in where they put the origin do not match.
bool fuzzyMatrix(const QMatrix& a, const QMatrix& b, double tolerance = 1e-4)
{
    return fuzzyEqual(a.m11(), b.m11(), tolerance) && fuzzyEqual(a.m12(), b.m12(), tolerance) &&
           fuzzyEqual(a.m21(), b.m21(), tolerance) && fuzzyEqual(a.m22(), b.m22(), tolerance) &&
           fuzzyEqual(a.dx(), b.dx(), tolerance) && fuzzyEqual(a.dy(), b.dy(), tolerance);
}

// Gives a null string when the file cannot be opened. Callers have to turn that into a failure
// themselves: sampleRoundTrip() checks for emptiness, and the data function of
// everySampleRoundTrip() fails when the text does not parse as XML.
QString samples()
{
    QFile file(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Writes the object out as JSON text and reads it back, as a host storing it in a file would.
// Values that exist only in memory do not survive this: Qt writes NaN and infinity as null.
QJsonObject viaText(const QJsonObject& json)
{
    return QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
}

} // namespace

// Lets the two vector types serve as test columns, since addColumn() and QFETCH go through Qt's
// meta-type system. The macro belongs at global scope, so it stands after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(QVector<QPointF>)
Q_DECLARE_METATYPE(QVector<double>)

// A class of that name turns its graphics-item matrix when its box is restored.
class VelChemistryItem : public VelDisciplineItem
{
    Q_OBJECT

public:
    using VelDisciplineItem::VelDisciplineItem;
};

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data
// first, to fill the rows for the slot of the same name. The class has no fields: each test builds
// its own items, so a slot can be moved, added or run alone without affecting the others.
class tst_Persistence : public QObject
{
    Q_OBJECT

private slots:
    void savedKeys();
    void controlFormat_data();
    void controlFormat();
    void controlStringBecomesArray();
    void controlStringParsedNumbers_data();
    void controlStringParsedNumbers();
    void controlReplay_data();
    void controlReplay();
    void createOffsets();
    void width_data();
    void width();
    void colourForms_data();
    void colourForms();
    void absentColourKeepsDefault();
    void savedColoursRestore();
    void boundingBox_data();
    void boundingBox();
    void notNeedStartBuild();
    void chemistryItemTurnsToItsBox();
    void ignoreEraser();
    void wrongTypes_data();
    void wrongTypes();
    void placementRoundTrip();
    void sampleRoundTrip();
    void everySampleRoundTrip_data();
    void everySampleRoundTrip();
    void savedIsGetJSONObj();
    void restoreLeavesItsArgument();
    void restoreReports_data();
    void restoreReports();
};

// Control depends on the template: an item without editors leaves the key out altogether instead
// of writing an empty string, while an item with editors writes a string. InitBound is written in
// both cases.
void tst_Persistence::savedKeys()
{
    auto t = makeItem(rectTemplate);
    QJsonObject json;
    t->item->getJSONObj(json);
    QVERIFY(!json.contains(QStringLiteral("Control")));
    QCOMPARE(json.value(QStringLiteral("InitBound")).toString(), QStringLiteral("0,0"));

    auto withPoints = makeItem(customTemplate);
    QJsonObject other;
    withPoints->item->getJSONObj(other);
    QVERIFY(other.value(QStringLiteral("Control")).isString());
    QCOMPARE(other.value(QStringLiteral("InitBound")).toString(), QStringLiteral("0,0"));
}

// Each row gives two points and the one string they must become: x and y of the first editor, then
// x and y of the second, joined by commas without spaces.
void tst_Persistence::controlFormat_data()
{
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain numbers") << QPointF(12.5, 3) << QPointF(100.25, 40.125) << "12.5,3,100.25,40.125";
    // The six digits are counted over the whole number, not after the decimal point: 1.23456789
    // keeps five decimals as 1.23457, but 1234.5678 keeps two as 1234.57.
    QTest::newRow("six significant digits")
        << QPointF(1.23456789, 1234.5678) << QPointF(0, -0.5) << "1.23457,1234.57,0,-0.5";
    // Shows both edges of the exponent form. 999999.4 rounds to 999999 and stays plain, 1234567
    // needs a seventh digit and becomes 1.23457e+06, and a small value such as 0.000012345678
    // becomes 1.23457e-05.
    QTest::newRow("exponent from 1e6") << QPointF(1234567, 999999.4) << QPointF(0.000012345678, -100000)
                                       << "1.23457e+06,999999,1.23457e-05,-100000";
}

// Sets the points directly on the engine objects of a template whose points have no formula, so
// nothing recomputes them before the save and the text can be compared exactly.
void tst_Persistence::controlFormat()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(QString, expected);
    auto t = makeItem(customTemplate);
    t->engine()->getObj(QStringLiteral("DEP0"))->setParameters(QStringLiteral("Point"), first);
    t->engine()->getObj(QStringLiteral("DEP1"))->setParameters(QStringLiteral("Point"), second);
    QJsonObject json;
    t->item->getJSONObj(json);
    QCOMPARE(json.value(QStringLiteral("Control")).toString(), expected);
}

// fromJSONObj() takes the object by reference and changes it: a Control string is replaced by an
// array of its numbers. A caller that still needs the string has to keep a copy or use restore().
void tst_Persistence::controlStringBecomesArray()
{
    auto t = makeItem(freeTemplate);
    QJsonObject json{{QStringLiteral("Control"), QStringLiteral("1,2,3,4")}};
    t->item->fromJSONObj(json);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    QCOMPARE(json.value(QStringLiteral("Control")).toArray(), (QJsonArray{1, 2, 3, 4}));
}

// Rows for what is left in the caller's object. The parsing is lenient here: a part that is no
// number becomes 0, an odd count stays odd, and numbers the item itself will not accept are still
// listed.
void tst_Persistence::controlStringParsedNumbers_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVector<double>>("expected");
    const double nan = qQNaN();
    const double inf = qInf();
    QTest::newRow("odd count") << "1,2,3" << QVector<double>{1, 2, 3};
    QTest::newRow("NaN kept as read") << "5,nan,7,8" << QVector<double>{5, nan, 7, 8};
    QTest::newRow("words read as 0") << "x,2,,4" << QVector<double>{0, 2, 0, 4};
    // 1e400 is larger than a double can hold, so the parsed result is infinity, not 0 and not a
    // missing entry.
    QTest::newRow("overflow reads as infinity") << "1e400,2" << QVector<double>{inf, 2};
    // The point keeps its old x for a number this large, yet the array must show 1e9 all the same.
    // Compare the huge rows of controlReplay_data().
    QTest::newRow("beyond the coordinate limit") << "1e9,-3" << QVector<double>{1e9, -3};
    QTest::newRow("more numbers than points") << "1,2,3,4,5,6" << QVector<double>{1, 2, 3, 4, 5, 6};
    QTest::newRow("empty") << "" << QVector<double>{};
}

// The caller's object holds the numbers as the string gave them, not what
// the replay put in their place.
void tst_Persistence::controlStringParsedNumbers()
{
    QFETCH(QString, control);
    QFETCH(QVector<double>, expected);
    auto t = makeItem(freeTemplate);
    QJsonObject json{{QStringLiteral("Control"), control}};
    t->item->fromJSONObj(json);
    const QJsonArray array = json.value(QStringLiteral("Control")).toArray();
    QVERIFY(json.value(QStringLiteral("Control")).isArray());
    QCOMPARE(array.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY(array.at(i).isDouble());
        const double v = array.at(i).toDouble();
        // NaN is not equal to itself, so a row expecting NaN needs its own test. All other values,
        // infinity included, are compared exactly.
        QVERIFY2(std::isnan(expected.at(i)) ? std::isnan(v) : v == expected.at(i), qPrintable(QString::number(i)));
    }
}

// The expected points are engine coordinates after the replay. Where a number is refused, the
// expected value is the coordinate the template gave: (40, 20) for DEP0 and (0, 10) for DEP1. Each
// coordinate is judged by itself, so one bad number does not discard its neighbours.
void tst_Persistence::controlReplay_data()
{
    QTest::addColumn<QJsonValue>("control");
    QTest::addColumn<QVector<QPointF>>("expected");

    const double nan = qQNaN();
    const double inf = qInf();
    // DEP0 sits on the outline corner at (40, 20) and DEP1 on its fixed start at (0, 10). Rows
    // ending with this value check that the Control value moved neither point.
    const QVector<QPointF> unchanged{{40, 20}, {0, 10}};
    QTest::newRow("string") << QJsonValue(QStringLiteral("1,2,3,4")) << QVector<QPointF>{{1, 2}, {3, 4}};
    QTest::newRow("array") << QJsonValue(QJsonArray{1.5, 2, 3, 4.25}) << QVector<QPointF>{{1.5, 2}, {3, 4.25}};
    QTest::newRow("more numbers than points")
        << QJsonValue(QStringLiteral("1,2,3,4,5,6")) << QVector<QPointF>{{1, 2}, {3, 4}};
    QTest::newRow("fewer numbers than points")
        << QJsonValue(QStringLiteral("1,2")) << QVector<QPointF>{{1, 2}, {0, 10}};
    // The third number is the x of DEP1 and there is no fourth, so x becomes 7 and y stays at 10.
    QTest::newRow("odd count keeps the last y")
        << QJsonValue(QStringLiteral("5,6,7")) << QVector<QPointF>{{5, 6}, {7, 10}};
    // A string or a bool inside an array counts as the number 0 and is applied, unlike NaN or
    // infinity, which leave the coordinate alone. So "a" moves DEP0 to x = 0 instead of keeping
    // 40.
    QTest::newRow("non-numbers read as 0")
        << QJsonValue(QJsonArray{QStringLiteral("a"), 2, true, 4}) << QVector<QPointF>{{0, 2}, {0, 4}};
    QTest::newRow("unreadable parts read as 0")
        << QJsonValue(QStringLiteral("x,2,,4")) << QVector<QPointF>{{0, 2}, {0, 4}};
    // The first number belongs to the x of DEP0, which stays 40, and the fourth to the y of DEP1,
    // which stays 10. The 2 and the 3 between them are still applied.
    QTest::newRow("NaN and infinity keep the coordinate")
        << QJsonValue(QJsonArray{nan, 2, 3, inf}) << QVector<QPointF>{{40, 2}, {3, 10}};
    QTest::newRow("nan and inf in the string")
        << QJsonValue(QStringLiteral("nan,2,3,inf")) << QVector<QPointF>{{40, 2}, {3, 10}};
    // Both values are finite, so a check for NaN and infinity alone would let them through. A
    // limit on the size of a coordinate has to stop them.
    QTest::newRow("huge numbers keep the coordinate")
        << QJsonValue(QStringLiteral("1e30,2,3,-1e300")) << QVector<QPointF>{{40, 2}, {3, 10}};
    QTest::newRow("overflowing number") << QJsonValue(QStringLiteral("1,1e400,3,4"))
                                        << QVector<QPointF>{{1, 20}, {3, 4}};
    // A y of 10000 is far below the sizes refused in the rows above, but it still leaves the y as
    // it was: DEP0 goes to (5, 20) and DEP1 to (7, 10). The x of each pair is applied as usual.
    QTest::newRow("y of 10000 keeps the height")
        << QJsonValue(QStringLiteral("5,10000,7,10001")) << QVector<QPointF>{{5, 20}, {7, 10}};
    QTest::newRow("empty string") << QJsonValue(QString()) << unchanged;
    QTest::newRow("empty array") << QJsonValue(QJsonArray()) << unchanged;
    // From here to the null row, Control is neither a string nor an array. Such a value must not
    // be read as a list of one number, so both points stay where they are.
    QTest::newRow("a number") << QJsonValue(5) << unchanged;
    QTest::newRow("an object") << QJsonValue(QJsonObject{{QStringLiteral("x"), 1}}) << unchanged;
    QTest::newRow("a bool") << QJsonValue(true) << unchanged;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << unchanged;

    QJsonArray huge;
    // There are 200001 numbers for two points: the first four place them, both at (1, 1), and the
    // rest must be passed over without harm.
    for (int i = 0; i < 200001; ++i)
        huge.append(1);
    QTest::newRow("huge array") << QJsonValue(huge) << QVector<QPointF>{{1, 1}, {1, 1}};
}

// Replays one Control value on a fresh item, then looks past the points themselves: the boxes
// derived from them must be finite, and the item must still be able to save itself.
void tst_Persistence::controlReplay()
{
    QFETCH(QJsonValue, control);
    QFETCH(QVector<QPointF>, expected);
    auto t = makeItem(freeTemplate);
    QJsonObject json{{QStringLiteral("Control"), control}};
    t->item->fromJSONObj(json);
    const QVector<QPointF> points = controlPoints(t->item.get());
    // Checked before the loop, which indexes both lists by the size of the first one.
    QCOMPARE(points.size(), expected.size());
    for (int i = 0; i < points.size(); ++i)
        VEL_COMPARE_POINT(points.at(i), expected.at(i));
    QVERIFY(finiteRect(t->item->getBoundingBox()));
    QVERIFY(finiteRect(t->item->boundingRect()));
    // What was applied can be saved again as valid JSON.
    QJsonObject saved;
    t->item->getJSONObj(saved);
    QVERIFY(!QJsonDocument(saved).toJson().isEmpty());
    QCOMPARE(viaText(saved).value(QStringLiteral("Control")), saved.value(QStringLiteral("Control")));
}

// Control holds positions that include the creation offset, so the replay takes the offset away
// before setting the engine's points. With an offset of (10, 5), the pair 11,7 becomes (1, 2) and
// 3,9 becomes (-7, 4). The offset itself ends up as a translation in the data matrix.
void tst_Persistence::createOffsets()
{
    auto t = makeItem(freeTemplate);
    QJsonObject json{{QStringLiteral("Discipline_xCreate"), QStringLiteral("10")},
                     {QStringLiteral("Discipline_yCreate"), QStringLiteral("5")},
                     {QStringLiteral("Control"), QStringLiteral("11,7,3,9")}};
    t->item->fromJSONObj(json);
    QCOMPARE(t->item->getDataMatirx(), QMatrix(1, 0, 0, 1, 10, 5));
    VEL_COMPARE_POINT(pointOf(t->item.get(), QStringLiteral("DEP0")), QPointF(1, 2));
    VEL_COMPARE_POINT(pointOf(t->item.get(), QStringLiteral("DEP1")), QPointF(-7, 4));

    // Unreadable offsets count as none, but their key still shifts by the offsets that are known.
    auto u = makeItem(freeTemplate);
    // One offset is not a number and the other is finite but too large. Neither is used, so the
    // shift is by (0, 0) and the data matrix stays the identity.
    QJsonObject bad{{QStringLiteral("Discipline_xCreate"), QStringLiteral("nan")},
                    {QStringLiteral("Discipline_yCreate"), QStringLiteral("1e30")}};
    u->item->fromJSONObj(bad);
    QVERIFY(u->item->getDataMatirx().isIdentity());

    // A number is no offset, but the key still shifts by the y that was read.
    auto v = makeItem(freeTemplate);
    QJsonObject numeric{{QStringLiteral("Discipline_xCreate"), 10},
                        {QStringLiteral("Discipline_yCreate"), QStringLiteral("5")}};
    v->item->fromJSONObj(numeric);
    QCOMPARE(v->item->getDataMatirx(), QMatrix(1, 0, 0, 1, 0, 5));
    // Just the x key is counted as refused. The y offset was a readable string and was applied, so
    // one bad key does not cost the other.
    QCOMPARE(v->item->refusedOnRestore(), 1);
}

// The item has the width 7 before each restore, so the rows can tell two outcomes apart: 0 means
// the value was taken and read as 0, while 7 means it was refused and the old width stayed.
void tst_Persistence::width_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<float>("expected");
    QTest::newRow("string 2.5") << QJsonValue(QStringLiteral("2.5")) << 2.5f;
    // A JSON number counts here only if it is a whole number within the range of int, which is how
    // QJsonValue::toInt() behaves. So 2.5 gives 0 and 3 gives 3; a fractional width has to be
    // stored as a string.
    QTest::newRow("number 2.5 reads as 0") << QJsonValue(2.5) << 0.0f;
    QTest::newRow("number 3") << QJsonValue(3) << 3.0f;
    QTest::newRow("string 0") << QJsonValue(QStringLiteral("0")) << 0.0f;
    QTest::newRow("a bool reads as 0") << QJsonValue(true) << 0.0f;
    QTest::newRow("an array reads as 0") << QJsonValue(QJsonArray{4}) << 0.0f;
    // Widths with no usable answer keep the width the item had (7).
    QTest::newRow("unreadable string") << QJsonValue(QStringLiteral("wide")) << 7.0f;
    QTest::newRow("negative string") << QJsonValue(QStringLiteral("-1")) << 7.0f;
    QTest::newRow("negative number") << QJsonValue(-4) << 7.0f;
    QTest::newRow("nan") << QJsonValue(QStringLiteral("nan")) << 7.0f;
    QTest::newRow("inf") << QJsonValue(QStringLiteral("inf")) << 7.0f;
    QTest::newRow("huge string") << QJsonValue(QStringLiteral("1e30")) << 7.0f;
    // The same kind of size gives different results by type: as a string, 1e30 is refused and
    // leaves 7, while the number 1e12 does not fit an int and reads as 0.
    QTest::newRow("number beyond int reads as 0") << QJsonValue(1e12) << 0.0f;
}

void tst_Persistence::width()
{
    QFETCH(QJsonValue, value);
    QFETCH(float, expected);
    auto t = makeItem(rectTemplate);
    t->item->setBorderWidth(7);
    QJsonObject json{{QStringLiteral("ArtObj_Width"), value}};
    t->item->fromJSONObj(json);
    QCOMPARE(t->item->getBorderWidth(), expected);
    // The width reported for the build element with id b is a whole number with the fraction cut
    // off, so the row with 2.5 expects 2.
    QCOMPARE(t->item->getWidthInfo(QStringLiteral("b")), int(expected));
}

// The column named stored says whether the key must appear in the colour table afterwards. A
// stored colour can be invalid, which paints nothing, and this differs from an absent key, for
// which the default is used.
void tst_Persistence::colourForms_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QColor>("expected");

    // With four parts, alpha comes first; with three, the colour is opaque. So 255,255,0,0 is
    // opaque red, and 128,0,0,255 in the next row is blue at about half alpha.
    QTest::newRow("a,r,g,b red") << QJsonValue(QStringLiteral("255,255,0,0")) << true << QColor(255, 0, 0);
    QTest::newRow("a,r,g,b half blue") << QJsonValue(QStringLiteral("128,0,0,255")) << true << QColor(0, 0, 255, 128);
    QTest::newRow("r,g,b green") << QJsonValue(QStringLiteral("0,128,0")) << true << QColor(0, 128, 0);
    QTest::newRow("spaces around parts") << QJsonValue(QStringLiteral(" 0, 128 ,0")) << true << QColor(0, 128, 0);
    QTest::newRow("hexadecimal") << QJsonValue(QStringLiteral("#ff8000")) << true << QColor(255, 128, 0);
    QTest::newRow("name") << QJsonValue(QStringLiteral("red")) << true << QColor(255, 0, 0);
    QTest::newRow("solid and alpha") << QJsonValue(QJsonObject{{QStringLiteral("Solid"), double(0xff00ff00u)},
                                                               {QStringLiteral("Alpha"), 0.5}})
                                     << true << QColor(0, 255, 0, 128);
    // Cast to a signed 32-bit integer, 0xff0000ff is -16776961. The bits are the same, so it must
    // give the same blue as the unsigned form.
    QTest::newRow("solid as signed value")
        << QJsonValue(QJsonObject{{QStringLiteral("Solid"), qint32(0xff0000ffu)}, {QStringLiteral("Alpha"), 1}}) << true
        << QColor(0, 0, 255);
    // The top byte of Solid is ff, yet the result is transparent: alpha comes from the Alpha entry
    // alone, and a missing entry counts as 0.
    QTest::newRow("missing alpha is transparent")
        << QJsonValue(QJsonObject{{QStringLiteral("Solid"), double(0xffff0000u)}}) << true << QColor(255, 0, 0, 0);
    QTest::newRow("alpha above 1 is opaque")
        << QJsonValue(QJsonObject{{QStringLiteral("Solid"), double(0xffff0000u)}, {QStringLiteral("Alpha"), 7}}) << true
        << QColor(255, 0, 0);
    // Other part counts are read as colour names: not colours, so they paint nothing.
    QTest::newRow("two parts") << QJsonValue(QStringLiteral("1,2")) << true << QColor();
    QTest::newRow("five parts") << QJsonValue(QStringLiteral("1,2,3,4,5")) << true << QColor();
    QTest::newRow("unknown name") << QJsonValue(QStringLiteral("notacolour")) << true << QColor();
    QTest::newRow("empty string") << QJsonValue(QString()) << true << QColor();
    // Numeric forms with numbers out of range, and values of other kinds,
    // have no colour: the key keeps its default.
    QTest::newRow("channel above 255") << QJsonValue(QStringLiteral("300,0,0")) << false << QColor();
    QTest::newRow("negative channel") << QJsonValue(QStringLiteral("255,-1,0,0")) << false << QColor();
    QTest::newRow("fraction") << QJsonValue(QStringLiteral("0.5,0,0")) << false << QColor();
    QTest::newRow("words in three parts") << QJsonValue(QStringLiteral("a,b,c")) << false << QColor();
    QTest::newRow("empty parts") << QJsonValue(QStringLiteral(",,")) << false << QColor();
    QTest::newRow("a number") << QJsonValue(5) << false << QColor();
    QTest::newRow("an array") << QJsonValue(QJsonArray{255, 0, 0}) << false << QColor();
    QTest::newRow("object without solid") << QJsonValue(QJsonObject{{QStringLiteral("Alpha"), 1}}) << false << QColor();
    QTest::newRow("solid not a number") << QJsonValue(QJsonObject{{QStringLiteral("Solid"), QStringLiteral("x")}})
                                        << false << QColor();
    // 1e20 does not fit 32 bits in either the signed or the unsigned reading, so there is no
    // colour to take and the key is not stored.
    QTest::newRow("solid beyond 32 bits")
        << QJsonValue(QJsonObject{{QStringLiteral("Solid"), 1e20}, {QStringLiteral("Alpha"), 1}}) << false << QColor();
}

// Checks three outcomes: a key that is not stored falls back to the default drawing colour (0,
// 127, 255), a stored non-colour comes back invalid, and a stored colour comes back with its
// channels.
void tst_Persistence::colourForms()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, stored);
    QFETCH(QColor, expected);
    auto t = makeItem(rectTemplate);
    QJsonObject json{{QStringLiteral("ArtObj_Color0"), value}};
    t->item->fromJSONObj(json);
    QCOMPARE(t->item->getColorTable().contains(QStringLiteral("ArtObj_Color0")), stored);
    const QColor got = t->item->getColorInfo(QStringLiteral("draw"), QStringLiteral("ArtObj_Color0"));
    if (!stored) {
        QCOMPARE(got, QColor(0, 127, 255));
        return;
    }
    QCOMPARE(got.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(got.rgb(), expected.rgb());
        // Alpha may be off by one because a fraction such as 0.5 falls between two steps: 0.5
        // times 255 is 127.5, which can be taken as 127 or 128.
        QVERIFY(std::abs(got.alpha() - expected.alpha()) <= 1);
    }
}

// Restoring one colour must not fill in the others. Color0 still answers with its default, the
// liquid colour has no default and stays invalid, and the table lists the one key that was given,
// without the unknown key.
void tst_Persistence::absentColourKeepsDefault()
{
    auto t = makeItem(rectTemplate);
    QJsonObject json{{QStringLiteral("ArtObj_Color1"), QStringLiteral("255,1,2,3")},
                     {QStringLiteral("NotAColourKey"), QStringLiteral("255,4,5,6")}};
    t->item->fromJSONObj(json);
    QCOMPARE(t->item->getColorInfo(QStringLiteral("draw"), QStringLiteral("ArtObj_Color0")), QColor(0, 127, 255));
    QCOMPARE(t->item->getColorInfo(QStringLiteral("fill"), QStringLiteral("ArtObj_Color1")), QColor(1, 2, 3));
    QVERIFY(!t->item->getColorInfo(QStringLiteral("liquid"), QStringLiteral("ArtObj_LiquidColor")).isValid());
    QCOMPARE(t->item->getColorTable().keys(), QStringList{QStringLiteral("ArtObj_Color1")});
}

// Uses three kinds of entry at once: alpha with channels, a name that is no colour, and the object
// form. The invalid entry matters because it must come back as a stored key that paints nothing,
// not vanish and let the default return.
void tst_Persistence::savedColoursRestore()
{
    auto t = makeItem(rectTemplate);
    QJsonObject json{{QStringLiteral("ArtObj_Color0"), QStringLiteral("128,10,20,30")},
                     {QStringLiteral("ArtVectObj_BKColor"), QStringLiteral("notacolour")},
                     {QStringLiteral("ArtObj_LiquidColor"),
                      QJsonObject{{QStringLiteral("Solid"), double(0xff336699u)}, {QStringLiteral("Alpha"), 0.25}}}};
    t->item->fromJSONObj(json);
    QJsonObject saved;
    t->item->getJSONObj(saved);

    auto fresh = makeItem(rectTemplate);
    QJsonObject text = viaText(saved);
    fresh->item->fromJSONObj(text);
    const QMap<QString, QVariant>& before = t->item->getColorTable();
    const QMap<QString, QVariant>& after = fresh->item->getColorTable();
    // QMap returns its keys sorted, so the two lists can be compared directly, whatever order the
    // colours were restored in.
    QCOMPARE(after.keys(), before.keys());
    for (const QString& key : before.keys()) {
        const QColor a = before.value(key).value<QColor>();
        const QColor b = after.value(key).value<QColor>();
        QCOMPARE(b.isValid(), a.isValid());
        QCOMPARE(b.rgba(), a.rgba());
    }
}

// The string lists edges: left, top, right, bottom. So 10,20,110,70 is a box at (10, 20) with
// width 110 - 10 = 100 and height 70 - 20 = 50.
void tst_Persistence::boundingBox_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QRectF>("expected");
    const QRectF unchanged(0, 0, 40, 20);
    QTest::newRow("four parts") << QJsonValue(QStringLiteral("10,20,110,70")) << QRectF(10, 20, 100, 50);
    QTest::newRow("further parts ignored") << QJsonValue(QStringLiteral("10,20,110,70,3")) << QRectF(10, 20, 100, 50);
    // With left equal to right, the item keeps its width of 40 while the position and the height
    // of 50 are taken. Equal edges are therefore not refused, unlike a right edge left of the left
    // one.
    QTest::newRow("no width") << QJsonValue(QStringLiteral("10,20,10,70")) << QRectF(10, 20, 40, 50);
    QTest::newRow("three parts") << QJsonValue(QStringLiteral("10,20,110")) << unchanged;
    QTest::newRow("words") << QJsonValue(QStringLiteral("a,b,c,d")) << unchanged;
    QTest::newRow("right of left") << QJsonValue(QStringLiteral("110,20,10,70")) << unchanged;
    // One bad number rejects the whole box, although the other three are readable. This differs
    // from Control, where each coordinate is judged alone.
    QTest::newRow("nan") << QJsonValue(QStringLiteral("nan,20,110,70")) << unchanged;
    QTest::newRow("huge") << QJsonValue(QStringLiteral("0,0,1e30,70")) << unchanged;
    QTest::newRow("an array") << QJsonValue(QJsonArray{10, 20, 110, 70}) << unchanged;
    QTest::newRow("empty string") << QJsonValue(QString()) << unchanged;
}

// Checks the stored box and the rectangle of the drawn item separately, because a restore that
// changed one without the other would leave the frame and the drawing apart.
void tst_Persistence::boundingBox()
{
    QFETCH(QJsonValue, value);
    QFETCH(QRectF, expected);
    auto t = makeItem(rectTemplate);
    QJsonObject json{{QStringLiteral("BoundingBox"), value}};
    t->item->fromJSONObj(json);
    QVERIFY(fuzzyEqual(t->item->getBoundingBox(), expected));
    QVERIFY(fuzzyEqual(t->item->getItemRect(), expected));
}

// Plinth_BoundingBox holds x, y, width and height, not edges, so 1,2,3,4 is QRectF(1, 2, 3, 4).
// With Not_Need_Start_Build present, that box is kept as stored. Without it, the box ends up equal
// to the item's own rectangle.
void tst_Persistence::notNeedStartBuild()
{
    const QJsonArray stored{1, 2, 3, 4};
    auto t = makeItem(rectTemplate);
    // The value is 0 and the flag still takes effect, so it is the presence of the key that
    // counts, not what it holds.
    QJsonObject json{{QStringLiteral("Plinth_BoundingBox"), stored}, {QStringLiteral("Not_Need_Start_Build"), 0}};
    t->item->fromJSONObj(json);
    QCOMPARE(t->item->getBoundingBox(), QRectF(1, 2, 3, 4));

    auto u = makeItem(rectTemplate);
    QJsonObject built{{QStringLiteral("Plinth_BoundingBox"), stored}};
    u->item->fromJSONObj(built);
    QCOMPARE(u->item->getBoundingBox(), u->item->getItemRect());
}

// The angle is stored in radians, so half of pi is a turn of 90 degrees. The turn goes about the
// centre of the restored box: (10 + 100 / 2, 20 + 50 / 2) = (60, 45). Both items get the same
// state, so the difference in their matrices comes from the class alone.
void tst_Persistence::chemistryItemTurnsToItsBox()
{
    QJsonObject json{{QStringLiteral("Plinth_RotationAngle"), 3.1415926 / 2},
                     {QStringLiteral("BoundingBox"), QStringLiteral("10,20,110,70")}};
    QDomDocument document;
    const QDomElement collection =
        testutil::parseCollection(testutil::collectionOf(QStringLiteral("T"), rectTemplate), document);

    VelChemistryItem chemistry(collection, QStringLiteral("T"));
    // fromJSONObj() may rewrite the object it is given, so the first item works on a copy and the
    // second starts from the untouched state.
    QJsonObject forChemistry = json;
    chemistry.fromJSONObj(forChemistry);
    QVERIFY(fuzzyEqual(chemistry.getBoundingBox(), QRectF(10, 20, 100, 50)));
    QVERIFY(fuzzyMatrix(chemistry.matrix(), VelGeometry::rotationAbout(90, QPointF(60, 45))));

    VelDisciplineItem plain(collection, QStringLiteral("T"));
    plain.fromJSONObj(json);
    QVERIFY(fuzzyEqual(plain.getBoundingBox(), QRectF(10, 20, 100, 50)));
    QVERIFY(plain.matrix().isIdentity());
}

void tst_Persistence::ignoreEraser()
{
    auto t = makeItem(rectTemplate);
    QJsonObject json{{QStringLiteral("IgnoreEraser"), true}};
    t->item->fromJSONObj(json);
    QCOMPARE(t->item->getParameters(QStringLiteral("IgnoreEraser")), QVariant(true));
}

// Each row has a key that restoring knows, with a value it cannot use. The rows cover a wrong JSON
// type, a wrong number of entries, and numbers that have the right type but no usable meaning.
void tst_Persistence::wrongTypes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    const QJsonValue nan(qQNaN());
    QTest::newRow("xCreate as a number") << "Discipline_xCreate" << QJsonValue(5);
    QTest::newRow("yCreate as an object") << "Discipline_yCreate" << QJsonValue(QJsonObject());
    QTest::newRow("colour as a bool") << "ArtObj_Color0" << QJsonValue(false);
    QTest::newRow("control as a bool") << "Control" << QJsonValue(true);
    QTest::newRow("box as an object") << "BoundingBox" << QJsonValue(QJsonObject{{QStringLiteral("left"), 1}});
    QTest::newRow("data matrix as a string") << "Plinth_DataMatrix" << QJsonValue(QStringLiteral("1,0,0,1,5,5"));
    // The linear part is all zeros, so its determinant is 0 and the matrix has no inverse. It
    // would flatten the item to a single point.
    QTest::newRow("singular data matrix") << "Plinth_DataMatrix" << QJsonValue(QJsonArray{0, 0, 0, 0, 5, 5});
    QTest::newRow("short data matrix") << "Plinth_DataMatrix" << QJsonValue(QJsonArray{1, 0, 0, 1});
    QTest::newRow("NaN data matrix") << "Plinth_DataMatrix" << QJsonValue(QJsonArray{nan, 0, 0, 1, 0, 0});
    QTest::newRow("graphics matrix of words") << "Plinth_Matrix" << QJsonValue(QJsonArray{"a", 0, 0, 1, 0, 0});
    QTest::newRow("rotation as a string") << "Plinth_RotationAngle" << QJsonValue(QStringLiteral("1"));
    QTest::newRow("box of two numbers") << "Plinth_BoundingBox" << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("box of negative size") << "Plinth_BoundingBox" << QJsonValue(QJsonArray{0, 0, -1, 5});
    QTest::newRow("state as a string") << "Plinth_State" << QJsonValue(QStringLiteral("1"));
    // 1.5 is not cut down to 1, and 1e12 in the next row is not squeezed into an int. Both are
    // refused and the state stays 0.
    QTest::newRow("state with a fraction") << "Plinth_State" << QJsonValue(1.5);
    QTest::newRow("state beyond int") << "Plinth_State" << QJsonValue(1e12);
}

// Compares against an item restored from an empty object instead of one that was just built. What
// a restore does by itself is then the same on both sides, and a difference can come only from the
// bad key.
void tst_Persistence::wrongTypes()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    auto reference = makeItem(freeTemplate);
    QJsonObject none;
    reference->item->fromJSONObj(none);

    auto t = makeItem(freeTemplate);
    QJsonObject json{{key, value}};
    t->item->fromJSONObj(json);
    VelDisciplineItem* item = t->item.get();
    QCOMPARE(item->getDataMatirx(), reference->item->getDataMatirx());
    QCOMPARE(item->matrix(), reference->item->matrix());
    QCOMPARE(item->getRotationAngle(), reference->item->getRotationAngle());
    QCOMPARE(item->getBoundingBox(), reference->item->getBoundingBox());
    QCOMPARE(item->getState(), 0);
    QCOMPARE(item->getBorderWidth(), reference->item->getBorderWidth());
    QVERIFY(item->getColorTable().isEmpty());
    QCOMPARE(controlPoints(item), controlPoints(reference->item.get()));
    // Every such value is reported as refused.
    auto reported = makeItem(freeTemplate);
    QVERIFY(!reported->item->restore(QJsonObject{{key, value}}));
}

// Mixes moves, a turn and an uneven scale so that the saved placement is a general matrix and not
// a plain translation. The steps do not commute, so their order is part of the placement. No
// control points are involved, which leaves the placement keys, the state and the width to be
// checked.
void tst_Persistence::placementRoundTrip()
{
    auto t = makeItem(rectTemplate);
    VelDisciplineItem* item = t->item.get();
    item->directCreateItem({});
    item->translate(30, 12);
    item->rotate(QPointF(5, 5), 33);
    item->scale(item->getBoundingBox().center(), 1.5f, 0.75f);
    item->translate(-3, 4);
    item->setParameters(QStringLiteral("State"), 1);
    item->setBorderWidth(3.25f);
    QJsonObject saved;
    item->getJSONObj(saved);

    auto fresh = makeItem(rectTemplate);
    QJsonObject text = viaText(saved);
    fresh->item->fromJSONObj(text);
    VelDisciplineItem* copy = fresh->item.get();
    // The tolerance of 1e-9 demands far more than the six digits used for Control: the matrices
    // must not be written in that short form.
    QVERIFY(fuzzyMatrix(copy->getDataMatirx(), item->getDataMatirx(), 1e-9));
    QVERIFY(fuzzyMatrix(copy->matrix(), item->matrix(), 1e-9));
    QCOMPARE(copy->getRotationAngle(), item->getRotationAngle());
    QVERIFY(fuzzyEqual(copy->getBoundingBox(), item->getBoundingBox(), 1e-9));
    QCOMPARE(copy->getState(), 1);
    QCOMPARE(copy->getBorderWidth(), 3.25f);
}

// Alternates drags with turns, moves and scales, so that control points are set under several
// different placements before the save. The copy must then agree in engine coordinates, in outside
// coordinates, and in colours, width and boxes.
void tst_Persistence::sampleRoundTrip()
{
    const QString xml = samples();
    QVERIFY(!xml.isEmpty());
    const QString type = QStringLiteral("VelChemistryShaobei");
    TestItem original(xml, type);
    VelDisciplineItem* item = original.item.get();
    QCOMPARE(item->getEngine()->getEditors().size(), 2);

    QJsonObject colours{{QStringLiteral("ArtObj_Color0"), QStringLiteral("255,10,20,30")},
                        {QStringLiteral("ArtObj_Color1"), QStringLiteral("0,200,0")},
                        {QStringLiteral("ArtObj_LiquidColor"), QStringLiteral("128,0,0,255")},
                        {QStringLiteral("ArtObj_Width"), QStringLiteral("3.5")}};
    item->fromJSONObj(colours);
    item->directCreateItem({});

    // Reads and writes through the item, not the engine, so the step is given in outside
    // coordinates. After a turn or a scale, the same step is a different one in the template's
    // coordinates.
    const auto drag = [item](const QString& name, QPointF by) {
        const QPointF at = item->getParameters(name).toPointF();
        item->setParameters(name, at + by);
    };
    drag(QStringLiteral("DEP1"), QPointF(15, 0));
    item->rotate(item->getBoundingBox().center(), 30);
    drag(QStringLiteral("DEP0"), QPointF(0, 20));
    item->scale(item->getBoundingBox().center(), 1.5f, 1.5f);
    item->translate(40, -7);
    drag(QStringLiteral("DEP1"), QPointF(6, 3));
    item->rotate(QPointF(0, 0), -75);
    item->scale(item->getBoundingBox().topLeft(), 0.8f, 1.25f);
    drag(QStringLiteral("DEP0"), QPointF(-2, -9));

    const QVector<QPointF> before = controlPoints(item);
    // Makes sure the second point is not at (80, 0). Without a check that the drags had an effect,
    // two items left at their common start would match and the test would prove little.
    QVERIFY(!fuzzyEqual(before.at(1), QPointF(80, 0)));
    QJsonObject saved;
    item->getJSONObj(saved);

    TestItem restored(xml, type);
    QJsonObject text = viaText(saved);
    restored.item->fromJSONObj(text);
    VelDisciplineItem* copy = restored.item.get();

    const QVector<QPointF> after = controlPoints(copy);
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QVERIFY2(fuzzyEqual(after.at(i), before.at(i), 1e-5), qPrintable(QString::number(i)));
        // Looks up the point by the editor's id to compare it from outside as well. This passes
        // through the placement, so a matching engine point combined with a wrong matrix would
        // still be caught.
        const QString name = copy->getEngine()->getEditors().at(i)->getId();
        QVERIFY(fuzzyEqual(copy->getParameters(name).toPointF(), item->getParameters(name).toPointF(), 1e-5));
    }
    QCOMPARE(copy->getColorTable().keys(), item->getColorTable().keys());
    for (const QString& key : item->getColorTable().keys())
        QCOMPARE(copy->getColorTable().value(key).value<QColor>().rgba(),
                 item->getColorTable().value(key).value<QColor>().rgba());
    QCOMPARE(copy->getBorderWidth(), 3.5f);
    QVERIFY(fuzzyEqual(copy->getBoundingBox(), item->getBoundingBox(), 1e-5));
    QVERIFY(fuzzyEqual(copy->getItemRect(), item->getItemRect(), 1e-5));
    QVERIFY(fuzzyMatrix(copy->matrix(), item->matrix(), 1e-6));
}

// Adds a row for each element directly under the root, named by its id, so a new sample in the
// file is tested without a change here. A missing file gives a null string, which fails to parse
// and is reported at once.
void tst_Persistence::everySampleRoundTrip_data()
{
    QTest::addColumn<QString>("type");
    QDomDocument document;
    QVERIFY(document.setContent(samples()));
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        QTest::newRow(qPrintable(e.attribute(QStringLiteral("id")))) << e.attribute(QStringLiteral("id"));
}

// Every sample type, its control points dragged and the item turned, comes
// back from its saved text with the same control points, box and placement.
void tst_Persistence::everySampleRoundTrip()
{
    QFETCH(QString, type);
    const QString xml = samples();
    TestItem original(xml, type);
    VelDisciplineItem* item = original.item.get();
    // A sample without editors would make the point loops below run zero times and pass without
    // checking a single point.
    QVERIFY(!item->getEngine()->getEditors().isEmpty());
    item->directCreateItem({});
    for (VelSVGElement* editor : item->getEngine()->getEditors()) {
        // The position is read just before it is set, so a point that was moved by an earlier drag
        // starts from where it is now.
        const QString name = editor->getId();
        item->setParameters(name, item->getParameters(name).toPointF() + QPointF(3, -2));
    }
    item->rotate(item->getBoundingBox().center(), 25);
    const QVector<QPointF> before = controlPoints(item);
    QJsonObject saved;
    item->getJSONObj(saved);

    TestItem restored(xml, type);
    QJsonObject text = viaText(saved);
    restored.item->fromJSONObj(text);
    VelDisciplineItem* copy = restored.item.get();
    const QVector<QPointF> after = controlPoints(copy);
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(fuzzyEqual(after.at(i), before.at(i), 1e-4),
                 qPrintable(copy->getEngine()->getEditors().at(i)->getId()));
    QVERIFY(fuzzyEqual(copy->getBoundingBox(), item->getBoundingBox(), 1e-4));
    QVERIFY(fuzzyMatrix(copy->matrix(), item->matrix(), 1e-6));
}

// Control is saved in engine coordinates, with the placement taken out. After the move by (12, 5),
// setting DEP0 to (60, 40) saves 60 - 12 = 48 and 40 - 5 = 35. DEP1 was not set and stays 0,10,
// which shows that the move itself does not change the saved points.
void tst_Persistence::savedIsGetJSONObj()
{
    auto t = makeItem(freeTemplate);
    VelDisciplineItem* item = t->item.get();
    // The move has to come before the point is set. The other way round, DEP0 would be saved as
    // 60,40, because moving the item leaves the engine's points alone.
    item->translate(12, 5);
    item->setParameters(QStringLiteral("DEP0"), QPointF(60, 40));
    item->setColors(Qt::red, Qt::green, QColor());
    QJsonObject json;
    item->getJSONObj(json);
    QCOMPARE(item->saved(), json);
    QCOMPARE(item->saved().value(QStringLiteral("ArtObj_Color0")).toString(), QStringLiteral("255,255,0,0"));
    QCOMPARE(item->saved().value(QStringLiteral("Control")).toString(), QStringLiteral("48,35,0,10"));
}

// restore() takes a constant object and returns whether all of it was accepted. Unlike
// fromJSONObj(), it leaves a Control string as a string in the caller's object.
void tst_Persistence::restoreLeavesItsArgument()
{
    auto t = makeItem(freeTemplate);
    const QJsonObject state{{QStringLiteral("Control"), QStringLiteral("30,15,2,12")},
                            {QStringLiteral("ArtObj_Color0"), QStringLiteral("0,0,255")}};
    const QJsonObject copy = state;
    QVERIFY(t->item->restore(state));
    QCOMPARE(state, copy);
    QVERIFY(state.value(QStringLiteral("Control")).isString());
    QCOMPARE(controlPoints(t->item.get()), (QVector<QPointF>{{30, 15}, {2, 12}}));
    QCOMPARE(t->item->getColorInfo(QStringLiteral("draw"), QStringLiteral("ArtObj_Color0")), QColor(Qt::blue));

    // What restore() does is what fromJSONObj() does.
    auto other = makeItem(freeTemplate);
    // fromJSONObj() needs an object it may change, so it gets its own copy. The two items are then
    // compared through what they save, which covers the points, colours and placement together.
    QJsonObject mutableCopy = state;
    other->item->fromJSONObj(mutableCopy);
    QCOMPARE(other->item->saved(), t->item->saved());
}

// Rows for the return value. Lenient reading is not a refusal: a word in a Control array becomes
// 0, and unknown keys are passed over, so both report true. A value that had to be left out
// reports false, even if the rest of its key was used.
void tst_Persistence::restoreReports_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<bool>("taken");
    auto saved = makeItem(freeTemplate);
    saved->item->translate(5, 6);
    saved->item->setColors(Qt::red, Qt::yellow, Qt::blue);
    QTest::newRow("a saved state") << saved->item->saved() << true;
    QTest::newRow("nothing") << QJsonObject() << true;
    QTest::newRow("a numeric width without fraction") << QJsonObject{{QStringLiteral("ArtObj_Width"), 3}} << true;
    QTest::newRow("an array Control with a word read as 0")
        << QJsonObject{{QStringLiteral("Control"), QJsonArray{1, QStringLiteral("a"), 3, 4}}} << true;
    QTest::newRow("an unknown key") << QJsonObject{{QStringLiteral("Host_Own"), 7}} << true;
    QTest::newRow("NaN in Control") << QJsonObject{{QStringLiteral("Control"), QStringLiteral("1,nan,3,4")}} << false;
    // One of the four numbers is too large. The other three can be applied, but the restore as a
    // whole must still report that something was left out.
    QTest::newRow("Control beyond the limit")
        << QJsonObject{{QStringLiteral("Control"), QStringLiteral("1,2,3e8,4")}} << false;
    QTest::newRow("colour with a channel of 300")
        << QJsonObject{{QStringLiteral("ArtObj_Color1"), QStringLiteral("300,0,0")}} << false;
    QTest::newRow("width beyond 1000") << QJsonObject{{QStringLiteral("ArtObj_Width"), QStringLiteral("5000")}}
                                       << false;
    QTest::newRow("unreadable box") << QJsonObject{{QStringLiteral("BoundingBox"), QStringLiteral("1,2,x,4")}} << false;
    QTest::newRow("creation offset beyond the limit")
        << QJsonObject{{QStringLiteral("Discipline_xCreate"), QStringLiteral("1e9")}} << false;
    // The fifth number of the matrix is the shift in x. The linear part is a plain identity, so
    // the size of the shift is the sole reason for refusal.
    QTest::newRow("placement beyond the limit")
        << QJsonObject{{QStringLiteral("Plinth_DataMatrix"), QJsonArray{1, 0, 0, 1, 5e7, 0}}} << false;
}

void tst_Persistence::restoreReports()
{
    QFETCH(QJsonObject, state);
    QFETCH(bool, taken);
    auto t = makeItem(freeTemplate);
    QCOMPARE(t->item->restore(state), taken);
    // The count has to agree with the returned flag: it is zero exactly when restore() says that
    // everything was taken.
    QCOMPARE(t->item->refusedOnRestore() == 0, taken);
}

// Supplies main(), which runs the slots of the test class. The .moc file has to be included below
// because classes with Q_OBJECT are defined in this .cpp, and their generated code needs to see
// those definitions.
QTEST_MAIN(tst_Persistence)
#include "tst_persistence.moc"
