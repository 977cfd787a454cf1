// Matrix definitions: the identity at creation, the change since creation
// after their points move, "concat" order, and chains that are refused or
// must stay cheap.

#include "definetestutil.h"
#include "testutil.h"

#include "VelGeometry.h"
#include "VelSVGDefineMatrix.h"
#include "VelSVGTool.h"

using definetest::logic;
using definetest::movablePoint;
using testutil::makeItem;

namespace {

// Leaving out para2 gives a null string, which is how a definition with a missing argument is
// built. An empty but non-null string would still write the attribute.
QString matrixDefine(const QString& id, const QString& method, const QString& para1, const QString& para2 = QString())
{
    // The three-argument arg() fills the places in one pass, so a "%" sequence inside an id would
    // not be replaced by a later value.
    QString xml = QStringLiteral(R"(<define id="%1" type="matrix" method="%2" para1="%3")").arg(id, method, para1);
    if (!para2.isNull())
        xml += QStringLiteral(R"( para2="%1")").arg(para2);
    return xml + QStringLiteral("/>");
}

// Null when the id names nothing or something that is not a matrix definition. Many callers use
// the result directly, so the id has to exist in the markup they built.
VelSVGDefineMatrix* matrixOf(testutil::TestItem& item, const QString& id)
{
    return qobject_cast<VelSVGDefineMatrix*>(item.engine()->getObj(id, true));
}

// Compares the six values of an affine matrix with a tolerance, because angles and sines leave
// small remainders where the expected matrix holds an exact 0 or 1.
bool fuzzyMatrix(const QMatrix& a, const QMatrix& b)
{
    using testutil::fuzzyEqual;
    return fuzzyEqual(a.m11(), b.m11()) && fuzzyEqual(a.m12(), b.m12()) && fuzzyEqual(a.m21(), b.m21()) &&
           fuzzyEqual(a.m22(), b.m22()) && fuzzyEqual(a.dx(), b.dx()) && fuzzyEqual(a.dy(), b.dy());
}

// The values come in the order of the QMatrix constructor, so a failure message can be set against
// an expected matrix directly.
QString describe(const QMatrix& m)
{
    return QStringLiteral("(%1 %2 %3 %4 %5 %6)")
        .arg(m.m11())
        .arg(m.m12())
        .arg(m.m21())
        .arg(m.m22())
        .arg(m.dx())
        .arg(m.dy());
}

} // namespace

// This has to be a macro: QFAIL returns from the function it stands in and reports that place, so
// a helper function would let the test run on. It fits functions returning void. The arguments are
// evaluated once, into locals, and the do-while makes it a single statement that can follow a for
// without braces.
#define VEL_COMPARE_MATRIX(actual, expected)                                                                           \
    do {                                                                                                               \
        const QMatrix a_ = (actual);                                                                                   \
        const QMatrix e_ = (expected);                                                                                 \
        if (!fuzzyMatrix(a_, e_))                                                                                      \
            QFAIL(qPrintable(describe(a_) + QStringLiteral(" differs from expected ") + describe(e_)));                \
    } while (false)

// Two conventions run through the expected values. QMatrix multiplies from left to right, so in a
// * b the matrix a is applied first. With y pointing down, a positive angle turns clockwise on
// screen. The tests share no state; each one builds its own item.
class tst_DefineMatrix : public QObject
{
    Q_OBJECT

private slots:
    void identityAtCreation_data();
    void identityAtCreation();
    void afterPointsMove_data();
    void afterPointsMove();
    void scaleKeepsItsCentre();
    void concatOrder_data();
    void concatOrder();
    void concatRefreshesLaterArguments();
    void concatWithBadArguments();
    void concatCycleIsRefused_data();
    void concatCycleIsRefused();
    void concatCycleLeavesLastValue();
    void longAndSharedChains();
};

// The second column checks how the method shapes the argument list: one entry for the
// translations, two for the others, an empty entry for a missing argument and an empty list when
// the method is unknown.
void tst_DefineMatrix::identityAtCreation_data()
{
    QTest::addColumn<QString>("define");
    QTest::addColumn<QStringList>("paras");

    QTest::newRow("rotate") << matrixDefine("M", "rotate", "P", "Q") << QStringList{"P", "Q"};
    QTest::newRow("translate") << matrixDefine("M", "translate", "P") << QStringList{"P"};
    QTest::newRow("translateY") << matrixDefine("M", "translateY", "Q") << QStringList{"Q"};
    QTest::newRow("negTranslateY") << matrixDefine("M", "negTranslateY", "Q") << QStringList{"Q"};
    QTest::newRow("scale") << matrixDefine("M", "scale", "P", "Q") << QStringList{"P", "Q"};
    // Q is not named, so there is no second point to measure the size against, and the matrix has
    // to stay the identity.
    QTest::newRow("scale with a missing argument") << matrixDefine("M", "scale", "P") << QStringList{"P", ""};
    QTest::newRow("concat") << matrixDefine("M", "concat", "R", "R") << QStringList{"R", "R"};
    // Method names are case-sensitive, so "Rotate" counts as no method.
    QTest::newRow("unknown method") << matrixDefine("M", "Rotate", "P", "Q") << QStringList{};
    QTest::newRow("no method") << QStringLiteral(R"(<define id="M" type="matrix" para1="P"/>)") << QStringList{};
}

void tst_DefineMatrix::identityAtCreation()
{
    QFETCH(QString, define);
    QFETCH(QStringList, paras);

    // R is there for the "concat" row. It is itself the identity before its points move, so the
    // product of R with R is as well.
    auto t = makeItem(logic(movablePoint("P", QPointF(3, 7)) + movablePoint("Q", QPointF(-2, 11)) +
                            matrixDefine("R", "rotate", "P", "Q") + define));
    VelSVGDefineMatrix* m = matrixOf(*t, "M");
    QVERIFY(m);
    QCOMPARE(m->getParas(), paras);
    VEL_COMPARE_MATRIX(m->getMatrix(), QMatrix());
    // A second evaluation with unmoved points compares the reference with itself. A method that
    // stored its position in place of the change would fail here, as P and Q are not at the
    // origin.
    m->recaculate();
    VEL_COMPARE_MATRIX(m->getMatrix(), QMatrix());
}

// Rows for methods with one argument leave the second point at the default, as its position plays
// no part.
void tst_DefineMatrix::afterPointsMove_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QPointF>("p1Before");
    QTest::addColumn<QPointF>("p2Before");
    QTest::addColumn<QPointF>("p1After");
    QTest::addColumn<QPointF>("p2After");
    QTest::addColumn<QMatrix>("expected");

    // The direction goes from (10, 0) to (0, -10), from pointing right to pointing up, which is
    // -90 degrees.
    QTest::newRow("rotate a quarter turn counter-clockwise on screen")
        << "rotate" << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 0) << QPointF(0, -10) << QMatrix().rotate(-90);
    // The pivot is the first point's position after the move. Measured from there, the direction
    // goes from (10, 0) to (0, 10), a turn of +90 about (5, 5).
    QTest::newRow("rotate about a moved first point")
        << "rotate" << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 5) << QPointF(5, 15)
        << VelGeometry::rotationAbout(90, QPointF(5, 5));
    // The start direction is at -45 degrees and the final one at -135, so the result is -90. The
    // final angle alone would be wrong.
    QTest::newRow("rotate from a sloped start")
        << "rotate" << QPointF(0, 0) << QPointF(10, -10) << QPointF(0, 0) << QPointF(-10, -10) << QMatrix().rotate(-90);
    QTest::newRow("translate") << "translate" << QPointF(5, 5) << QPointF() << QPointF(8, 1) << QPointF()
                               << QMatrix().translate(3, -4);
    QTest::newRow("translateY") << "translateY" << QPointF(5, 5) << QPointF() << QPointF(8, 1) << QPointF()
                                << QMatrix().translate(0, -4);
    // The y change is 1 - 5 = -4 and comes out as +4; the x change of 3 is ignored.
    QTest::newRow("negTranslateY") << "negTranslateY" << QPointF(5, 5) << QPointF() << QPointF(8, 1) << QPointF()
                                   << QMatrix().translate(0, 4);
    // The factors are the new extent over the old one: 20 / 10 = 2 for x and 10 / 20 = 0.5 for y.
    QTest::newRow("scale per axis") << "scale" << QPointF(0, 0) << QPointF(10, 20) << QPointF(0, 0) << QPointF(20, 10)
                                    << QMatrix().scale(2, 0.5);
    // The width at creation is 0, so 30 / 0 has no usable value. That axis keeps the factor 1
    // while the height still gives 40 / 20 = 2.
    QTest::newRow("scale with zero width at creation")
        << "scale" << QPointF(0, 0) << QPointF(0, 20) << QPointF(0, 0) << QPointF(30, 40) << QMatrix().scale(1, 2);
    // The sign survives the division: -5 / 10 = -0.5 mirrors x, and the zero height leaves y at 1.
    QTest::newRow("scale with zero height at creation")
        << "scale" << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 0) << QPointF(-5, 40) << QMatrix().scale(-0.5, 1);
    QTest::newRow("scale mirrors") << "scale" << QPointF(0, 0) << QPointF(10, 20) << QPointF(0, 0) << QPointF(-10, 20)
                                   << QMatrix().scale(-1, 1);
    // From the moved first point the second is at (20, 40), against (10, 20) at creation, so both
    // factors are 2. The product moves (5, 5) to the origin, scales, and moves it back.
    QTest::newRow("scale about a moved first point")
        << "scale" << QPointF(0, 0) << QPointF(10, 20) << QPointF(5, 5) << QPointF(25, 45)
        << QMatrix(1, 0, 0, 1, -5, -5) * QMatrix().scale(2, 2) * QMatrix(1, 0, 0, 1, 5, 5);
}

void tst_DefineMatrix::afterPointsMove()
{
    QFETCH(QString, method);
    QFETCH(QPointF, p1Before);
    QFETCH(QPointF, p2Before);
    QFETCH(QPointF, p1After);
    QFETCH(QPointF, p2After);
    QFETCH(QMatrix, expected);

    // "Q" is passed for the one-argument methods too, which have to ignore it.
    auto t = makeItem(
        logic(movablePoint("P", p1Before) + movablePoint("Q", p2Before) + matrixDefine("M", method, "P", "Q")));
    VelSVGDefineMatrix* m = matrixOf(*t, "M");
    VEL_COMPARE_MATRIX(m->getMatrix(), QMatrix());
    VelSVGTool::setPosition(t->engine(), QStringLiteral("P"), p1After);
    VelSVGTool::setPosition(t->engine(), QStringLiteral("Q"), p2After);
    t->engine()->buildSVG();
    VEL_COMPARE_MATRIX(m->getMatrix(), expected);
    // Measured against creation, not against the last evaluation.
    t->engine()->buildSVG();
    VEL_COMPARE_MATRIX(m->getMatrix(), expected);
}

void tst_DefineMatrix::scaleKeepsItsCentre()
{
    auto t = makeItem(logic(movablePoint("P", QPointF(0, 0)) + movablePoint("Q", QPointF(10, 20)) +
                            matrixDefine("M", "scale", "P", "Q") + matrixDefine("R", "rotate", "P", "Q")));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("P"), QPointF(5, 5));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("Q"), QPointF(25, 45));
    t->engine()->buildSVG();
    VEL_COMPARE_POINT(matrixOf(*t, "M")->getMatrix().map(QPointF(5, 5)), QPointF(5, 5));
    // (15, 25) is Q's old position carried along by P's shift of (5, 5). Its distance (10, 20)
    // from the centre doubles to (20, 40), which gives Q's new place. P's own shift is therefore
    // not part of the scale matrix.
    VEL_COMPARE_POINT(matrixOf(*t, "M")->getMatrix().map(QPointF(15, 25)), QPointF(25, 45));
    // The direction has not turned, so the rotation about the moved point is the identity.
    VEL_COMPARE_MATRIX(matrixOf(*t, "R")->getMatrix(), QMatrix());
}

void tst_DefineMatrix::concatOrder_data()
{
    QTest::addColumn<QString>("para1");
    QTest::addColumn<QString>("para2");
    QTest::addColumn<QPointF>("origin");

    // T shifts by (3, 0); R turns by -90 degrees about the origin.
    QTest::newRow("shift, then turn") << "T"
                                      << "R" << QPointF(0, -3);
    // Turning first leaves the origin where it is, so the shift alone remains.
    QTest::newRow("turn, then shift") << "R"
                                      << "T" << QPointF(3, 0);
    QTest::newRow("twice the same") << "T"
                                    << "T" << QPointF(6, 0);
}

void tst_DefineMatrix::concatOrder()
{
    QFETCH(QString, para1);
    QFETCH(QString, para2);
    QFETCH(QPointF, origin);

    auto t = makeItem(logic(movablePoint("O", QPointF(0, 0)) + movablePoint("X", QPointF(10, 0)) +
                            movablePoint("S", QPointF(1, 1)) + matrixDefine("T", "translate", "S") +
                            matrixDefine("R", "rotate", "O", "X") + matrixDefine("C", "concat", para1, para2)));
    // S moves by (3, 0), and X takes the direction from O from 0 to -90 degrees. O stays in place,
    // so R turns about the origin.
    VelSVGTool::setPosition(t->engine(), QStringLiteral("S"), QPointF(4, 1));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("X"), QPointF(0, -10));
    t->engine()->buildSVG();
    // Mapping the origin is enough to tell the orders apart, since the turn has no effect on it
    // unless the shift came first.
    VEL_COMPARE_POINT(matrixOf(*t, "C")->getMatrix().map(QPointF(0, 0)), origin);
}

void tst_DefineMatrix::concatRefreshesLaterArguments()
{
    // C stands before A and B, yet reads their current values in the same pass.
    auto t = makeItem(logic(movablePoint("S", QPointF(0, 0)) + matrixDefine("A", "translate", "S") +
                            matrixDefine("B", "translateY", "S") + matrixDefine("C", "concat", "A", "B") +
                            matrixDefine("D", "concat", "C", "C")));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("S"), QPointF(2, 5));
    // D alone is evaluated, with no buildSVG() since the move. The new position of S can reach it
    // just by D evaluating C, and C evaluating A and B.
    matrixOf(*t, "D")->recaculate();
    // A shifts by (2, 5) and B by (0, 5), so C shifts by (2, 10) and D, which applies C twice, by
    // (4, 20).
    VEL_COMPARE_MATRIX(matrixOf(*t, "D")->getMatrix(), QMatrix().translate(4, 20));
    VEL_COMPARE_MATRIX(matrixOf(*t, "C")->getMatrix(), QMatrix().translate(2, 10));
}

void tst_DefineMatrix::concatWithBadArguments()
{
    // C1 names a point instead of a matrix, C2 names nothing that exists, and C3 lacks its second
    // argument.
    auto t = makeItem(logic(movablePoint("S", QPointF(0, 0)) + matrixDefine("A", "translate", "S") +
                            matrixDefine("C1", "concat", "A", "S") + matrixDefine("C2", "concat", "none", "A") +
                            matrixDefine("C3", "concat", "A") + matrixDefine("C4", "concat", "A:1", "A:x")));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("S"), QPointF(2, 5));
    t->engine()->buildSVG();
    // One bad argument holds back the whole product. If it merely counted as the identity, these
    // would show A's shift of (2, 5).
    for (const char* id : {"C1", "C2", "C3"})
        VEL_COMPARE_MATRIX(matrixOf(*t, id)->getMatrix(), QMatrix());
    // The text from the first ":" on does not count.
    VEL_COMPARE_MATRIX(matrixOf(*t, "C4")->getMatrix(), QMatrix().translate(4, 10));
}

// The second column lists the matrices on the loop. A takes part in each case, so a half-finished
// product would show up as a shift by (2, 5).
void tst_DefineMatrix::concatCycleIsRefused_data()
{
    QTest::addColumn<QString>("defines");
    QTest::addColumn<QStringList>("cycle");

    QTest::newRow("itself") << matrixDefine("C", "concat", "C", "A") << QStringList{"C"};
    // The first argument is readable here, so the refusal has to come before anything from it is
    // stored.
    QTest::newRow("itself second") << matrixDefine("C", "concat", "A", "C") << QStringList{"C"};
    QTest::newRow("two matrices") << matrixDefine("C", "concat", "A", "D") + matrixDefine("D", "concat", "C", "A")
                                  << QStringList{"C", "D"};
    // The loop runs from C to E to D and back to C. E names D twice, so the loop is reached by
    // both arguments.
    QTest::newRow("three matrices") << matrixDefine("C", "concat", "E", "A") + matrixDefine("D", "concat", "A", "C") +
                                           matrixDefine("E", "concat", "D", "D")
                                    << QStringList{"C", "D", "E"};
}

void tst_DefineMatrix::concatCycleIsRefused()
{
    QFETCH(QString, defines);
    QFETCH(QStringList, cycle);

    auto t = makeItem(logic(movablePoint("S", QPointF(0, 0)) + matrixDefine("A", "translate", "S") + defines +
                            matrixDefine("F", "concat", "A", "A")));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("S"), QPointF(2, 5));
    t->engine()->buildSVG();
    for (const QString& id : cycle) {
        // Calling each member directly enters the loop at each of its points, whatever order
        // buildSVG() took.
        matrixOf(*t, id)->recaculate();
        VEL_COMPARE_MATRIX(matrixOf(*t, id)->getMatrix(), QMatrix());
    }
    // Matrices outside the cycle are unaffected.
    VEL_COMPARE_MATRIX(matrixOf(*t, "F")->getMatrix(), QMatrix().translate(4, 10));
}

void tst_DefineMatrix::concatCycleLeavesLastValue()
{
    auto t = makeItem(logic(movablePoint("S", QPointF(0, 0)) + matrixDefine("A", "translate", "S") +
                            matrixDefine("I", "rotate", "S", "S") + matrixDefine("C", "concat", "A", "I")));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("S"), QPointF(2, 5));
    t->engine()->buildSVG();
    VelSVGDefineMatrix* c = matrixOf(*t, "C");
    VEL_COMPARE_MATRIX(c->getMatrix(), QMatrix().translate(2, 5));

    // The loop comes into being after C has a value, so the check cannot be limited to creation.
    c->changeValue("Para2", QStringLiteral("C"));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("S"), QPointF(7, 7));
    t->engine()->buildSVG();
    // C keeps the (2, 5) from before the loop: it is neither reset to the identity nor moved on to
    // (7, 7), which A reaches as usual.
    VEL_COMPARE_MATRIX(c->getMatrix(), QMatrix().translate(2, 5));
    VEL_COMPARE_MATRIX(matrixOf(*t, "A")->getMatrix(), QMatrix().translate(7, 7));
}

void tst_DefineMatrix::longAndSharedChains()
{
    // A chain of thousands of "concat"s must not exhaust the stack, and a
    // chain in which every link names its predecessor twice must not take
    // time exponential in its length.
    QString chain = movablePoint("O", QPointF(0, 0)) + movablePoint("X", QPointF(10, 0)) +
                    movablePoint("S", QPointF(0, 0)) + matrixDefine("R", "rotate", "O", "X") +
                    matrixDefine("L0", "translate", "S") + matrixDefine("D0", "concat", "R", "R");
    const int longLength = 5000;
    // Evaluating both arguments separately at each link would double the work 60 times, about 10
    // to the power 18 steps, and the test would not finish.
    const int sharedLength = 60;
    // Each link applies its predecessor and then one more R, so the last one depends on a chain
    // 5000 deep.
    for (int i = 1; i <= longLength; ++i)
        chain += matrixDefine(QStringLiteral("L%1").arg(i), "concat", QStringLiteral("L%1").arg(i - 1), "R");
    for (int i = 1; i <= sharedLength; ++i) {
        const QString previous = QStringLiteral("D%1").arg(i - 1);
        chain += matrixDefine(QStringLiteral("D%1").arg(i), "concat", previous, previous);
    }
    auto t = makeItem(logic(chain));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("S"), QPointF(1, 2));
    VelSVGTool::setPosition(t->engine(), QStringLiteral("X"), QPointF(0, -10));
    t->engine()->buildSVG();

    // R turns a quarter: L_n = shift by (1, 2), then n quarter turns.
    const QMatrix shift = QMatrix().translate(1, 2);
    // 5000 quarter turns are 1250 full ones, which leaves the shift alone.
    VEL_COMPARE_MATRIX(matrixOf(*t, QStringLiteral("L%1").arg(longLength))->getMatrix(), shift);
    // 4999 leaves 3 quarter turns after the full ones, hence -270 degrees. The shift stands on the
    // left because it is applied first.
    VEL_COMPARE_MATRIX(matrixOf(*t, QStringLiteral("L%1").arg(longLength - 1))->getMatrix(),
                       shift * QMatrix().rotate(-270));
    // D0 is a half turn; every further squaring gives the identity.
    VEL_COMPARE_MATRIX(matrixOf(*t, "D0")->getMatrix(), QMatrix().rotate(180));
    VEL_COMPARE_MATRIX(matrixOf(*t, QStringLiteral("D%1").arg(sharedLength))->getMatrix(), QMatrix());
    // Asking for the last link directly has to be as cheap as the full pass, although the
    // evaluation now starts at the far end of the chain.
    matrixOf(*t, QStringLiteral("D%1").arg(sharedLength))->recaculate();
    VEL_COMPARE_MATRIX(matrixOf(*t, QStringLiteral("D%1").arg(sharedLength))->getMatrix(), QMatrix());
}

QTEST_MAIN(tst_DefineMatrix)
#include "tst_definematrix.moc"
