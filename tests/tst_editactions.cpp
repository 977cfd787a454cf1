// Edit actions: the action words, the vectors they hand on for a drag, the
// radius and axis words, copying, re-evaluating and transforming named
// elements, and the action-list grammar.

#include "testutil.h"

#include "VelSVGPartCircle.h"
#include "VelSVGPartElement.h"
#include "VelSVGPartEllipse.h"
#include "VelSVGTool.h"

using testutil::makeItem;

namespace {

// Reads the stored "Point" afresh on each call, so a test sees the value left by the last edit.
// The object found is used without a null check, so the id must name an element of the drawing.
QPointF pointOf(VelVectorium* engine, const QString& id)
{
    return engine->getObj(id, true)->getParameters(QStringLiteral("Point")).toPointF();
}

// The variant must hold exactly a QVector of QPointF; with another content value() gives an empty
// vector, which is why the caller compares sizes before it compares points.
QVector<QPointF> pointsOf(VelVectorium* engine, const QString& id)
{
    return engine->getObj(id, true)->getParameters(QStringLiteral("Points")).value<QVector<QPointF>>();
}

// Takes the same two steps as a stored action: the word is resolved first, then the result is run.
// The delta is the drag vector that the translation words use; the position is the finger's place,
// which the radius and axis words use. Tests set the one that a word should ignore to a misleading
// value where that matters.
void run(VelVectorium* engine, const QString& word, const QStringList& paras, QPointF delta, QPointF position)
{
    VelSVGTool::runEditAction(engine, VelSVGTool::makeEditAction(word, paras), delta, position);
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus "_data"
// first to fill its rows. Each test builds its own item, so no edit carries over into another test
// or row.
class tst_EditActions : public QObject
{
    Q_OBJECT

private slots:
    void translationVector_data();
    void translationVector();
    void wordsOutsideTheTableDoNothing_data();
    void wordsOutsideTheTableDoNothing();
    void nonFiniteDragDoesNothing();
    void radiusAndAxes_data();
    void radiusAndAxes();
    void translatePathPoints_data();
    void translatePathPoints();
    void translateLineDefinition();
    void assignValue_data();
    void assignValue();
    void recaculateNamed();
    void transformNamed();
    void listGrammar_data();
    void listGrammar();
};

// The expected vector follows from the parts of the word: "swap" exchanges x and y, "neg" turns
// the sign, "Rate" multiplies by the factor, and a final X or Y keeps one axis. For
// swapNegTranRateX the drag (3, 4) becomes (4, 3), then (-4, -3), then (-2, -1.5), and finally
// (-2, 0).
void tst_EditActions::translationVector_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QPointF>("moved");

    // A drag by (3, 4); the rate words run with rate 0.5.
    QTest::newRow("posTran") << "posTran" << QPointF(3, 4);
    QTest::newRow("posTranX") << "posTranX" << QPointF(3, 0);
    QTest::newRow("posTranY") << "posTranY" << QPointF(0, 4);
    QTest::newRow("negTran") << "negTran" << QPointF(-3, -4);
    QTest::newRow("negTranX") << "negTranX" << QPointF(-3, 0);
    QTest::newRow("negTranY") << "negTranY" << QPointF(0, -4);
    QTest::newRow("posTranRate") << "posTranRate" << QPointF(1.5, 2);
    QTest::newRow("posTranRateX") << "posTranRateX" << QPointF(1.5, 0);
    QTest::newRow("posTranRateY") << "posTranRateY" << QPointF(0, 2);
    QTest::newRow("negTranRate") << "negTranRate" << QPointF(-1.5, -2);
    QTest::newRow("negTranRateX") << "negTranRateX" << QPointF(-1.5, 0);
    QTest::newRow("negTranRateY") << "negTranRateY" << QPointF(0, -2);
    QTest::newRow("swapPosTran") << "swapPosTran" << QPointF(4, 3);
    QTest::newRow("swapPosTranX") << "swapPosTranX" << QPointF(4, 0);
    QTest::newRow("swapPosTranY") << "swapPosTranY" << QPointF(0, 3);
    QTest::newRow("swapNegTran") << "swapNegTran" << QPointF(-4, -3);
    QTest::newRow("swapNegTranX") << "swapNegTranX" << QPointF(-4, 0);
    QTest::newRow("swapNegTranY") << "swapNegTranY" << QPointF(0, -3);
    // The swap comes before the axis cut. The drag (3, 4) gives (4, 3), halved (2, 1.5), so the X
    // word keeps 2. Cutting first would keep the 3 and leave (0, 1.5) instead.
    QTest::newRow("swapPosTranRate") << "swapPosTranRate" << QPointF(2, 1.5);
    QTest::newRow("swapPosTranRateX") << "swapPosTranRateX" << QPointF(2, 0);
    QTest::newRow("swapPosTranRateY") << "swapPosTranRateY" << QPointF(0, 1.5);
    QTest::newRow("swapNegTranRate") << "swapNegTranRate" << QPointF(-2, -1.5);
    QTest::newRow("swapNegTranRateX") << "swapNegTranRateX" << QPointF(-2, 0);
    QTest::newRow("swapNegTranRateY") << "swapNegTranRateY" << QPointF(0, -1.5);
}

// Runs each word on two named points and checks a third, unnamed one, so a word that moves too few
// or too many elements is noticed as well as one with a wrong vector.
void tst_EditActions::translationVector()
{
    QFETCH(QString, word);
    QFETCH(QPointF, moved);
    auto t = makeItem(QStringLiteral(R"(<logic><define id="P" type="point" method="null" para1="10" para2="10"/>)"
                                     R"(<define id="Q" type="point" method="null" para1="-5" para2="1"/>)"
                                     R"(<define id="still" type="point" method="null" para1="7" para2="7"/>)"
                                     "</logic>"));
    VelVectorium* engine = t->engine();
    // Rate words read their first argument as the factor and the rest as names, so the factor is
    // put in front for them alone.
    const bool rate = word.contains(QLatin1String("Rate"));
    const QStringList names{"P", "Q"};
    // The position differs from the drag on purpose: a word that used the position would move P by
    // (13, 14) instead of (3, 4).
    run(engine, word, rate ? QStringList{"0.5"} + names : names, QPointF(3, 4), QPointF(13, 14));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(10, 10) + moved);
    VEL_COMPARE_POINT(pointOf(engine, "Q"), QPointF(-5, 1) + moved);
    VEL_COMPARE_POINT(pointOf(engine, "still"), QPointF(7, 7));

    // The public function of the word's family does the same with the vector given.
    const QPointF before = pointOf(engine, "P");
    // The word's sign, swap and axis play no part here; the function applies the vector as it is
    // given, times the factor for the rate form. After posTranRate, P is at (11.5, 12), and (1,
    // -1) with factor 2 takes it to (13.5, 10).
    if (rate)
        VelSVGTool::editPosTranRate(engine, {"2", "P"}, QPointF(1, -1));
    else
        VelSVGTool::editPosTran(engine, {"P"}, QPointF(1, -1));
    VEL_COMPARE_POINT(pointOf(engine, "P"), before + (rate ? QPointF(2, -2) : QPointF(1, -1)));
}

// Words are matched exactly: case counts and blanks are not trimmed, so "PosTran" and "posTran "
// are as unknown as a made-up word.
void tst_EditActions::wordsOutsideTheTableDoNothing_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("wrong case") << "PosTran";
    QTest::newRow("unknown word") << "moveAll";
    QTest::newRow("empty word") << "";
    QTest::newRow("word with trailing blank") << "posTran ";
}

void tst_EditActions::wordsOutsideTheTableDoNothing()
{
    QFETCH(QString, word);
    auto t = makeItem(QStringLiteral(R"(<logic><define id="P" type="point" method="null" para1="10" )"
                                     R"(para2="10"/></logic>)"));
    const VelSVGTool::EditAction action = VelSVGTool::makeEditAction(word, {"P"});
    // A row of -1 marks a word that was not found. The action can still be run, and must then
    // leave P alone although P exists and the drag is not zero.
    QCOMPARE(action.row, -1);
    VelSVGTool::runEditAction(t->engine(), action, QPointF(3, 4), QPointF(13, 14));
    VEL_COMPARE_POINT(pointOf(t->engine(), "P"), QPointF(10, 10));
}

// A NaN or infinity stored in a point or radius would spoil whatever is computed from it later, so
// an edit has to be dropped whole when its result would not be finite.
void tst_EditActions::nonFiniteDragDoesNothing()
{
    auto t = makeItem(QStringLiteral(R"(<circle id="C" cx="0" cy="0" r="1"/><logic>)"
                                     R"(<define id="P" type="point" method="null" para1="10" para2="10"/>)"
                                     "</logic>"));
    VelVectorium* engine = t->engine();
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Only x is NaN here. P must not take the finite y step of 1 either, so both coordinates stay
    // at 10.
    run(engine, "posTran", {"P"}, QPointF(nan, 1), QPointF(0, 0));
    // Factor and drag are both finite, but their product 1e338 is past the double range of about
    // 1.8e308. Checking the inputs alone would let this one through.
    run(engine, "posTranRate", {"1e38", "P"}, QPointF(1e300, 0), QPointF(0, 0));
    VelSVGTool::editPosTran(engine, {"P"}, QPointF(0, inf));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(10, 10));
    auto* circle = qobject_cast<VelSVGPartCircle*>(engine->getObj("C", true));
    run(engine, "posRadius", {"C"}, QPointF(0, 0), QPointF(inf, 0));
    // The product 1e76 is finite as a double, but the radius is a float with a limit of about
    // 3.4e38. The value has to be checked in the range of the type that stores it.
    run(engine, "posRadiusRate", {"1e38", "C"}, QPointF(0, 0), QPointF(1e38, 0));
    QCOMPARE(circle->getRadius(), 1.0f);
}

// Each row gives all three radii, so a word that changes the wrong one fails as well. The new
// radius is the distance from the element's centre to the finger: (3, 4) gives the root of 9 + 16,
// which is 5.
void tst_EditActions::radiusAndAxes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("paras");
    QTest::addColumn<QPointF>("finger");
    QTest::addColumn<float>("radius");
    QTest::addColumn<float>("radiusX");
    QTest::addColumn<float>("radiusY");

    // Circle C: centre (0, 0), r 1. Ellipse E: centre (0, 0), rx 1, ry 2.
    QTest::newRow("posRadius") << "posRadius" << QStringList{"C"} << QPointF(3, 4) << 5.0f << 1.0f << 2.0f;
    // The factor multiplies the distance: 2 times 5 is 10.
    QTest::newRow("posRadiusRate 2") << "posRadiusRate" << QStringList{"2", "C"} << QPointF(3, 4) << 10.0f << 1.0f
                                     << 2.0f;
    // The radius words have no use for a point index, so "C:1" is treated as plain "C".
    QTest::newRow("posRadius, index reference cut")
        << "posRadius" << QStringList{"C:1"} << QPointF(3, 4) << 5.0f << 1.0f << 2.0f;
    // The finger is straight above or below the centre, so its horizontal distance is 0. The x
    // radius still becomes 6, because the whole distance counts and not its part along the axis.
    QTest::newRow("posEllipseA full distance")
        << "posEllipseA" << QStringList{"E"} << QPointF(0, 6) << 1.0f << 6.0f << 2.0f;
    QTest::newRow("posEllipseB") << "posEllipseB" << QStringList{"E"} << QPointF(0, 6) << 1.0f << 1.0f << 6.0f;
    // Distance 5 times 0.5 gives 2.5 for the x radius alone.
    QTest::newRow("posEllipseRateA 0.5") << "posEllipseRateA" << QStringList{"0.5", "E"} << QPointF(3, 4) << 1.0f
                                         << 2.5f << 2.0f;
    QTest::newRow("posEllipseRateB 3") << "posEllipseRateB" << QStringList{"3", "E"} << QPointF(3, 4) << 1.0f << 1.0f
                                       << 15.0f;
    // The radius is set and not added to, so naming C twice still gives 10. The ellipse and the
    // missing name are passed over without ending the list.
    QTest::newRow("several names") << "posRadius" << QStringList{"C", "E", "missing", "C"} << QPointF(6, 8) << 10.0f
                                   << 1.0f << 2.0f;
    QTest::newRow("radius of an ellipse: skipped")
        << "posRadius" << QStringList{"E"} << QPointF(3, 4) << 1.0f << 1.0f << 2.0f;
    // P is a point definition and has no axes. It also has to stay where it is, which the test
    // checks at its end.
    QTest::newRow("axis of a circle: skipped")
        << "posEllipseA" << QStringList{"C", "P"} << QPointF(3, 4) << 1.0f << 1.0f << 2.0f;
    QTest::newRow("missing names: skipped")
        << "posEllipseB" << QStringList{"nothing", ""} << QPointF(3, 4) << 1.0f << 1.0f << 2.0f;
    // The only argument is taken as the factor, which leaves no element to change.
    QTest::newRow("rate without names") << "posRadiusRate" << QStringList{"2"} << QPointF(3, 4) << 1.0f << 1.0f << 2.0f;
    // With an empty list there is not even a factor to read, so the word must look at the count
    // before it takes the first argument.
    QTest::newRow("no arguments") << "posEllipseRateA" << QStringList{} << QPointF(3, 4) << 1.0f << 1.0f << 2.0f;
}

void tst_EditActions::radiusAndAxes()
{
    QFETCH(QString, word);
    QFETCH(QStringList, paras);
    QFETCH(QPointF, finger);
    QFETCH(float, radius);
    QFETCH(float, radiusX);
    QFETCH(float, radiusY);
    auto t = makeItem(QStringLiteral(R"(<circle id="C" cx="0" cy="0" r="1"/>)"
                                     R"(<ellipse id="E" cx="0" cy="0" rx="1" ry="2"/><logic>)"
                                     R"(<define id="P" type="point" method="null" para1="1" para2="1"/>)"
                                     "</logic>"));
    VelVectorium* engine = t->engine();
    auto* circle = qobject_cast<VelSVGPartCircle*>(engine->getObj("C", true));
    auto* ellipse = qobject_cast<VelSVGPartEllipse*>(engine->getObj("E", true));
    // The radii are set directly, so the rows that expect no change compare with 1, 1 and 2
    // whatever the parts took from the markup.
    circle->setRadius(1.0f);
    ellipse->setRadiusX(1.0f);
    ellipse->setRadiusY(2.0f);
    // The drag (1, 1) is a decoy. A word that measured it instead of the finger would give a
    // radius of about 1.41.
    run(engine, word, paras, QPointF(1, 1), finger);
    QVERIFY(testutil::fuzzyEqual(circle->getRadius(), radius));
    QVERIFY(testutil::fuzzyEqual(ellipse->getRadiusX(), radiusX));
    QVERIFY(testutil::fuzzyEqual(ellipse->getRadiusY(), radiusY));
    VEL_COMPARE_POINT(pointOf(engine, "P"), QPointF(1, 1));
}

// A name with ":n" picks one point of the path, counted from 0; a name without it moves every
// point.
void tst_EditActions::translatePathPoints_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<QPointF>>("expected");

    // Four points, so the valid indexes are 0 to 3.
    const QVector<QPointF> unchanged{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    QTest::newRow("third point only") << QStringList{"path:2"} << QVector<QPointF>{{0, 0}, {10, 0}, {13, 14}, {0, 10}};
    QTest::newRow("whole path") << QStringList{"path"} << QVector<QPointF>{{3, 4}, {13, 4}, {13, 14}, {3, 14}};
    QTest::newRow("two single points") << QStringList{"path:0", "path:3"}
                                       << QVector<QPointF>{{3, 4}, {10, 0}, {10, 10}, {3, 14}};
    // Index 4 equals the number of points, the first value past the end. It is skipped and not
    // clamped to the last point.
    QTest::newRow("index past the end") << QStringList{"path:4"} << unchanged;
    QTest::newRow("negative index") << QStringList{"path:-1"} << unchanged;
    // Text that is no number counts as index 0, so the first point moves to (3, 4). This differs
    // from -1, which can be read but is out of range and moves nothing.
    QTest::newRow("unreadable index") << QStringList{"path:x"} << QVector<QPointF>{{3, 4}, {10, 0}, {10, 10}, {0, 10}};
    QTest::newRow("index on a missing element") << QStringList{"none:1"} << unchanged;
    QTest::newRow("missing element") << QStringList{"none", ""} << unchanged;
}

void tst_EditActions::translatePathPoints()
{
    QFETCH(QStringList, names);
    QFETCH(QVector<QPointF>, expected);
    auto t = makeItem(QStringLiteral(R"(<path id="path" d="M0,0 L10,0 L10,10 L0,10"/>)"));
    run(t->engine(), "posTran", names, QPointF(3, 4), QPointF(0, 0));
    const QVector<QPointF> points = pointsOf(t->engine(), "path");
    // The sizes are compared first because QCOMPARE leaves the test on failure, which keeps the
    // loop from indexing past the end of the shorter list.
    QCOMPARE(points.size(), expected.size());
    for (int i = 0; i < points.size(); ++i)
        VEL_COMPARE_POINT(points.at(i), expected.at(i));
}

// L is computed from A and B, yet it can be dragged by its own name. Both ends take the same
// shift, from (0, 0) to (3, 4) and from (10, 0) to (13, 4), so length and direction stay.
void tst_EditActions::translateLineDefinition()
{
    auto t = makeItem(QStringLiteral(R"(<logic><define id="A" type="point" method="null" para1="0" para2="0"/>)"
                                     R"(<define id="B" type="point" method="null" para1="10" para2="0"/>)"
                                     R"(<define id="L" type="line" method="lineWithTwoPt" para1="A" para2="B"/>)"
                                     "</logic>"));
    run(t->engine(), "posTran", {"L"}, QPointF(3, 4), QPointF(0, 0));
    const QVariantMap line = t->engine()->getObj("L", true)->getParameters(QStringLiteral("Line")).toMap();
    VEL_COMPARE_POINT(line.value("start").toPointF(), QPointF(3, 4));
    VEL_COMPARE_POINT(line.value("end").toPointF(), QPointF(13, 4));
}

// The first name is the target and the second the source. A starts at (1, 2), so that value in a
// row means that nothing was assigned.
void tst_EditActions::assignValue_data()
{
    QTest::addColumn<QStringList>("paras");
    QTest::addColumn<QPointF>("expectedA");

    QTest::newRow("target takes the source") << QStringList{"A", "B"} << QPointF(5, 6);
    // C holds (8, 9); if the last name counted as the source, A would end up there.
    QTest::newRow("extra names ignored") << QStringList{"A", "B", "C"} << QPointF(5, 6);
    QTest::newRow("missing source") << QStringList{"A", "none"} << QPointF(1, 2);
    QTest::newRow("missing target") << QStringList{"none", "B"} << QPointF(1, 2);
    // A target without a source is not enough, so A keeps its value.
    QTest::newRow("single name") << QStringList{"A"} << QPointF(1, 2);
    QTest::newRow("no names") << QStringList{} << QPointF(1, 2);
}

void tst_EditActions::assignValue()
{
    QFETCH(QStringList, paras);
    QFETCH(QPointF, expectedA);
    auto t = makeItem(QStringLiteral(R"(<logic><define id="A" type="point" method="null" para1="1" para2="2"/>)"
                                     R"(<define id="B" type="point" method="null" para1="5" para2="6"/>)"
                                     R"(<define id="C" type="point" method="null" para1="8" para2="9"/>)"
                                     "</logic>"));
    // The drag is not zero, to show that the value is copied without it; otherwise A would come
    // out as (6, 7).
    run(t->engine(), "assignValue", paras, QPointF(1, 1), QPointF(0, 0));
    VEL_COMPARE_POINT(pointOf(t->engine(), "A"), expectedA);
    // Assigning goes one way, so the source keeps its value.
    VEL_COMPARE_POINT(pointOf(t->engine(), "B"), QPointF(5, 6));
    VelSVGTool::editAssignValue(t->engine(), {"C", "B"});
    VEL_COMPARE_POINT(pointOf(t->engine(), "C"), QPointF(5, 6));
}

// M and N are defined alike on the same two points, so N shows whether an element that was not
// named gets evaluated too.
void tst_EditActions::recaculateNamed()
{
    auto t = makeItem(QStringLiteral(R"(<logic><define id="A" type="customizePoint"/>)"
                                     R"(<define id="B" type="customizePoint"/>)"
                                     R"(<define id="M" type="point" method="middle" para1="A" para2="B"/>)"
                                     R"(<define id="N" type="point" method="middle" para1="A" para2="B"/>)"
                                     "</logic>"));
    VelVectorium* engine = t->engine();
    engine->getObj("B", true)->setParameters(QStringLiteral("Point"), QPointF(10, 4));
    // Setting a parameter of B does not reach the elements that depend on it. M keeps the middle
    // of the two points as they were at the start until it is evaluated again.
    VEL_COMPARE_POINT(pointOf(engine, "M"), QPointF(0, 0));
    // The unknown and the empty name around M are skipped without stopping the list. M becomes ((0
    // + 10) / 2, (0 + 4) / 2), which is (5, 2).
    run(engine, "recaculate", {"none", "M", ""}, QPointF(1, 1), QPointF(0, 0));
    VEL_COMPARE_POINT(pointOf(engine, "M"), QPointF(5, 2));
    VEL_COMPARE_POINT(pointOf(engine, "N"), QPointF(0, 0));
    // The index behind the colon is dropped here as well, so "N:7" evaluates N.
    VelSVGTool::editRecaculate(engine, {"N:7"});
    VEL_COMPARE_POINT(pointOf(engine, "N"), QPointF(5, 2));
}

// The first name is the matrix definition and the names after it are the parts that receive it.
void tst_EditActions::transformNamed()
{
    auto t = makeItem(QStringLiteral(R"(<rect id="R" x="0" y="0" width="1" height="1"/>)"
                                     R"(<circle id="C" cx="0" cy="0" r="1"/><logic>)"
                                     R"(<define id="S" type="customizePoint"/>)"
                                     R"(<define id="M" type="matrix" method="translate" para1="S"/>)"
                                     "</logic>"));
    VelVectorium* engine = t->engine();
    auto* rect = qobject_cast<VelSVGPartElement*>(engine->getObj("R", true));
    auto* circle = qobject_cast<VelSVGPartElement*>(engine->getObj("C", true));
    // S changes after the item is built, so M still holds its old translation when the action
    // starts.
    engine->getObj("S", true)->setParameters(QStringLiteral("Point"), QPointF(4, 5));

    // The matrix is re-evaluated first, so the new translation is what the parts get.
    run(engine, "transform", {"M", "missing", "R"}, QPointF(1, 1), QPointF(0, 0));
    // The last two values of a QMatrix are the shift, here S at (4, 5), and the first four are
    // those of the identity.
    QCOMPARE(rect->getMatrix(), QMatrix(1, 0, 0, 1, 4, 5));
    // C was not named, so it keeps the identity matrix.
    QCOMPARE(circle->getMatrix(), QMatrix());

    // A first name that is no matrix definition transforms nothing.
    run(engine, "transform", {"R", "C"}, QPointF(1, 1), QPointF(0, 0));
    run(engine, "transform", {"missing", "C"}, QPointF(1, 1), QPointF(0, 0));
    QCOMPARE(circle->getMatrix(), QMatrix());
    // An index behind the matrix name is cut off before the lookup, so "M:0" finds M.
    VelSVGTool::editTransform(engine, {"M:0", "C"});
    QCOMPARE(circle->getMatrix(), QMatrix(1, 0, 0, 1, 4, 5));
}

// Blanks separate the items, the first underscore separates a word from its arguments, and commas
// separate the arguments. The last column holds 1 for a word that is in the table and 0 for one
// that is not.
void tst_EditActions::listGrammar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<QStringList>>("paras");
    QTest::addColumn<QList<int>>("known");

    QTest::newRow("two items") << "posTran_a,b negTranX_c:2" << QStringList{"posTran", "negTranX"}
                               << QList<QStringList>{{"a", "b"}, {"c:2"}} << QList<int>{1, 1};
    // Leading, doubled and trailing blanks would each give an empty item when the text is split,
    // and these must not turn into actions.
    QTest::newRow("empty items skipped") << "  posTran_a   recaculate_b " << QStringList{"posTran", "recaculate"}
                                         << QList<QStringList>{{"a"}, {"b"}} << QList<int>{1, 1};
    // The expected value is one action with an empty argument list. An item that ends in an
    // underscore is different: it has one argument, the empty string.
    QTest::newRow("item without underscore has no arguments")
        << "recaculate" << QStringList{"recaculate"} << QList<QStringList>{{}} << QList<int>{1};
    // What follows the second underscore is lost, so an id that contains an underscore cannot be
    // named in a list: "posTran_my_id" would hand on only "my".
    QTest::newRow("second underscore ends the arguments")
        << "posTran_a_b" << QStringList{"posTran"} << QList<QStringList>{{"a"}} << QList<int>{1};
    // The unknown word keeps its place in the result, so the actions still line up with the items
    // of the text.
    QTest::newRow("unknown word kept, inert") << "shake_a posTranRate_0.5,b" << QStringList{"shake", "posTranRate"}
                                              << QList<QStringList>{{"a"}, {"0.5", "b"}} << QList<int>{0, 1};
    // Arguments count by position, so the gaps stay: ",a,,b," gives five entries, three of them
    // empty.
    QTest::newRow("empty arguments kept") << "posTran_,a,,b, negTranX_" << QStringList{"posTran", "negTranX"}
                                          << QList<QStringList>{{"", "a", "", "b", ""}, {""}} << QList<int>{1, 1};
    QTest::newRow("empty text") << "" << QStringList{} << QList<QStringList>{} << QList<int>{};
}

void tst_EditActions::listGrammar()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QList<QStringList>, paras);
    QFETCH(QList<int>, known);
    const QVector<VelSVGTool::EditAction> actions = VelSVGTool::parseEditActions(text);
    QCOMPARE(actions.size(), words.size());
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions.at(i).word, words.at(i));
        QCOMPARE(actions.at(i).paras, paras.at(i));
        // Only whether the word was found is compared, so the test does not depend on the order of
        // the table.
        QCOMPARE(actions.at(i).row >= 0, known.at(i) == 1);
        // There is one reference for each argument, also for empty arguments and for words that
        // are not in the table, so the two lists can be walked with the same index.
        QCOMPARE(actions.at(i).refs.size(), paras.at(i).size());
    }
}

// Provides main() with an application object. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_EditActions)
#include "tst_editactions.moc"
