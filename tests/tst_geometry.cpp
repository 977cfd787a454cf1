// The plane-geometry helpers behind the definitions: angles, intersections,
// points along lines, distances and rotations, with their tie-breaks and
// degenerate cases.

#include "testutil.h"

#include "VelGeometry.h"

#include <cmath>
#include <limits>

using VelGeometry::LineKind;
using VelGeometry::pointAtDistance;
using VelGeometry::pointBeyondEnd;

// Checks each geometry helper against hand-worked cases, then feeds them non-finite and extreme
// numbers. Qt Test runs a "_data" slot first to fill a table, then calls the slot of the same name
// once per row, where QFETCH reads the columns by name. Rows share no state, so their order
// carries no meaning. Coordinates follow the screen, with y growing downwards, so "above" means a
// smaller y. A helper without an answer is expected to return an empty map or an empty optional.
// LineKind is declared to the meta-type system here because interTwoLines_data() uses it as a
// column type.
Q_DECLARE_METATYPE(VelGeometry::LineKind)

namespace {

// Kept in double so that the range check in directionAngle() uses a bound finer than float.
// Rounded to float, 2 * pi becomes about 6.2831855, slightly above the double value 6.2831853.
constexpr double pi = 3.141592653589793;

// Rejects NaN and both infinities in either coordinate. hostileNumbers() applies it to the points
// the helpers return.
bool finitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

// The slot names are the wiring: Qt Test finds the table for interTwoLines() by appending "_data"
// to its name. Renaming one slot of a pair without the other leaves the test without its rows.
// hostileNumbers() has no table and builds its inputs itself.
class tst_Geometry : public QObject
{
    Q_OBJECT

private slots:
    void directionAngle_data();
    void directionAngle();
    void interRayAndCircle_data();
    void interRayAndCircle();
    void interLineAndCircleLeftRight_data();
    void interLineAndCircleLeftRight();
    void interTwoLines_data();
    void interTwoLines();
    void alongLine_data();
    void alongLine();
    void pointDistance_data();
    void pointDistance();
    void rotationAbout_data();
    void rotationAbout();
    void hostileNumbers();
};

// Angles start at 0 to the right and grow counterclockwise as seen on screen, so a target above,
// with negative y, gives pi/2 and one below gives 3pi/2. The rows cover the four axes, the four
// diagonals and two uneven slopes, which would expose a swapped or mirrored quadrant.
void tst_Geometry::directionAngle_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("expected");

    QTest::newRow("right") << QPointF(0, 0) << QPointF(1, 0) << 0.0;
    // The axis rows expect the float nearest the exact angle, widened to double because the column
    // is double. Qt Test requires the streamed type to match the column type.
    QTest::newRow("above on screen") << QPointF(0, 0) << QPointF(0, -1) << double(1.5707964f);
    QTest::newRow("left") << QPointF(0, 0) << QPointF(-1, 0) << double(3.1415927f);
    QTest::newRow("below on screen") << QPointF(0, 0) << QPointF(0, 1) << double(4.712389f);
    QTest::newRow("up right") << QPointF(0, 0) << QPointF(1, -1) << pi / 4;
    QTest::newRow("up left") << QPointF(0, 0) << QPointF(-1, -1) << 3 * pi / 4;
    QTest::newRow("down left") << QPointF(0, 0) << QPointF(-1, 1) << 5 * pi / 4;
    QTest::newRow("down right") << QPointF(0, 0) << QPointF(1, 1) << 7 * pi / 4;
    QTest::newRow("steep up right") << QPointF(0, 0) << QPointF(1, -3) << std::atan(3.0);
    // The target lies 3 left and 1 down, so the angle passes pi by atan(1/3), giving about 3.463.
    QTest::newRow("shallow down left") << QPointF(0, 0) << QPointF(-3, 1) << pi + std::atan(1.0 / 3);
    // Equal points have no direction; the agreed answer is 0, not NaN.
    QTest::newRow("same point") << QPointF(4, 4) << QPointF(4, 4) << 0.0;
    QTest::newRow("away from the origin") << QPointF(10, 20) << QPointF(10, 10) << double(1.5707964f);
    QTest::newRow("tiny step left") << QPointF(1, 1) << QPointF(0.999f, 1) << double(3.1415927f);
}

void tst_Geometry::directionAngle()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, expected);
    const float angle = VelGeometry::directionAngle(from.x(), from.y(), to.x(), to.y());
    QVERIFY2(testutil::fuzzyEqual(angle, expected, 1e-6), qPrintable(QString::number(angle, 'g', 9)));
    // The range is half-open, so a direction to the right must come out as 0 and not as a full
    // turn. hostileNumbers() has to relax the upper bound for nearly horizontal directions.
    QVERIFY(angle >= 0 && angle < 2 * pi);
}

// "near" and "far" are ordered along the ray from p1 through p2, so reversing the ray swaps them.
// In the first rows the line passes 3 from the centre of a circle of radius 5, so the half chord
// is sqrt(25 - 9) = 4 and the crossings lie at x = -4 and x = 4.
void tst_Geometry::interRayAndCircle_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<float>("radius");
    QTest::addColumn<bool>("hits");
    QTest::addColumn<QPointF>("nearPoint");
    QTest::addColumn<QPointF>("farPoint");

    const QPointF o(0, 0);
    QTest::newRow("crosses ahead") << QPointF(-10, 3) << QPointF(0, 3) << o << 5.0f << true << QPointF(-4, 3)
                                   << QPointF(4, 3);
    QTest::newRow("reversed ray") << QPointF(10, 3) << QPointF(0, 3) << o << 5.0f << true << QPointF(4, 3)
                                  << QPointF(-4, 3);
    QTest::newRow("circle behind the ray")
        << QPointF(10, 3) << QPointF(20, 3) << o << 5.0f << false << QPointF() << QPointF();
    // The start at x = 0 lies between the crossings at -4 and 4. Only (4, 3) is ahead, and it is
    // expected under both keys, so a caller finds "near" and "far" whenever there is a hit.
    QTest::newRow("ray starts inside: far is near")
        << QPointF(0, 3) << QPointF(1, 3) << o << 5.0f << true << QPointF(4, 3) << QPointF(4, 3);
    // A crossing at distance zero still counts as ahead, so the start itself is "near".
    QTest::newRow("ray starts on the circle")
        << QPointF(-4, 3) << QPointF(0, 3) << o << 5.0f << true << QPointF(-4, 3) << QPointF(4, 3);
    QTest::newRow("through the centre") << QPointF(-10, 0) << QPointF(-9, 0) << o << 5.0f << true << QPointF(-5, 0)
                                        << QPointF(5, 0);
    QTest::newRow("vertical ray down") << QPointF(3, -10) << QPointF(3, 0) << o << 5.0f << true << QPointF(3, -4)
                                       << QPointF(3, 4);
    QTest::newRow("vertical ray up") << QPointF(3, 10) << QPointF(3, 9) << o << 5.0f << true << QPointF(3, 4)
                                     << QPointF(3, -4);
    // The radius is about 7.07 and the centre lies about 14.14 along the diagonal, so the
    // crossings are at about 7.07 and 21.21 from the start: (5, 5) and (15, 15). The cast is
    // needed because the radius column is float.
    QTest::newRow("diagonal, offset circle") << QPointF(0, 0) << QPointF(1, 1) << QPointF(10, 10)
                                             << float(5 * std::sqrt(2.0)) << true << QPointF(5, 5) << QPointF(15, 15);
    QTest::newRow("tangent ahead") << QPointF(-10, 5) << QPointF(0, 5) << o << 5.0f << true << QPointF(0, 5)
                                   << QPointF(0, 5);
    // A tangent point is reported even when it lies behind the start, unlike the two crossings in
    // "circle behind the ray", which give nothing.
    QTest::newRow("tangent behind the start")
        << QPointF(10, 5) << QPointF(20, 5) << o << 5.0f << true << QPointF(0, 5) << QPointF(0, 5);
    QTest::newRow("misses at 5.5") << QPointF(-10, 5.5) << QPointF(0, 5.5) << o << 5.0f << false << QPointF()
                                   << QPointF();
    // The line passes 5e-7 outside the circle and must miss here.
    // interLineAndCircleLeftRight_data() feeds the same numbers and expects a touch, so the two
    // helpers cannot share one tolerance rule.
    QTest::newRow("within epsilon outside misses")
        << QPointF(-1, 0.5000005) << QPointF(1, 0.5000005) << o << 0.5f << false << QPointF() << QPointF();
    QTest::newRow("ray without direction")
        << QPointF(-4, 3) << QPointF(-4, 3) << o << 5.0f << false << QPointF() << QPointF();
    // A tangent moved with its circle: the single-precision foot lands 4e-6
    // outside, the coordinates themselves still touch.
    QTest::newRow("tangent moved by (7.77, 0.13)")
        << QPointF(37.77, 40.13) << QPointF(77.77, 40.13) << QPointF(57.77, 50.13) << 10.0f << true
        << QPointF(57.77, 40.13) << QPointF(57.77, 40.13);
    QTest::newRow("tangent far from the origin")
        << QPointF(1234.5, 2003.7) << QPointF(1300.25, 2003.7) << QPointF(1250.75, 1993.7) << 10.0f << true
        << QPointF(1250.75, 2003.7) << QPointF(1250.75, 2003.7);
    // The sign of the radius must not be dropped: with radius 5 this ray would hit at (-5, 0) and
    // (5, 0).
    QTest::newRow("negative radius") << QPointF(-10, 0) << QPointF(0, 0) << o << -5.0f << false << QPointF()
                                     << QPointF();
}

void tst_Geometry::interRayAndCircle()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QPointF, centre);
    QFETCH(float, radius);
    QFETCH(bool, hits);
    QFETCH(QPointF, nearPoint);
    QFETCH(QPointF, farPoint);
    const QMap<QString, QVariant> m =
        VelGeometry::interRayAndCircle(p1.x(), p1.y(), p2.x(), p2.y(), centre.x(), centre.y(), radius);
    // A miss is an entirely empty map, not a map with null points. The point columns of such rows
    // are placeholders and are not compared.
    if (!hits) {
        QVERIFY(m.isEmpty());
        return;
    }
    // QMap keeps its keys sorted, so "far" comes before "near". Comparing the whole list also
    // catches extra keys.
    QCOMPARE(m.keys(), (QStringList{"far", "near"}));
    // The stored type is checked first because toPointF() would also convert a QPoint, and would
    // turn an unrelated type into (0, 0) without complaint.
    QCOMPARE(m.value("near").userType(), int(QMetaType::QPointF));
    QCOMPARE(m.value("far").userType(), int(QMetaType::QPointF));
    VEL_COMPARE_POINT(m.value("near").toPointF(), nearPoint);
    VEL_COMPARE_POINT(m.value("far").toPointF(), farPoint);
}

// The sides are taken as seen from the centre facing the line, not from the direction p1 to p2, so
// swapping the points changes nothing. "left" is the clockwise side on screen: for a line above
// the centre it has the larger x, for a line below it the smaller x.
void tst_Geometry::interLineAndCircleLeftRight_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<float>("radius");
    QTest::addColumn<bool>("hits");
    QTest::addColumn<QPointF>("left");
    QTest::addColumn<QPointF>("right");

    const QPointF o(0, 0);
    QTest::newRow("line above the centre")
        << QPointF(-10, -3) << QPointF(10, -3) << o << 5.0f << true << QPointF(4, -3) << QPointF(-4, -3);
    QTest::newRow("same line reversed") << QPointF(10, -3) << QPointF(-10, -3) << o << 5.0f << true << QPointF(4, -3)
                                        << QPointF(-4, -3);
    QTest::newRow("line below the centre")
        << QPointF(-10, 3) << QPointF(10, 3) << o << 5.0f << true << QPointF(-4, 3) << QPointF(4, 3);
    QTest::newRow("line right of the centre")
        << QPointF(3, -10) << QPointF(3, 10) << o << 5.0f << true << QPointF(3, 4) << QPointF(3, -4);
    // The line is 6 from the centre and the radius is 10, so the half chord is sqrt(100 - 36) = 8,
    // giving x = 108 and x = 92.
    QTest::newRow("offset circle") << QPointF(0, 94) << QPointF(200, 94) << QPointF(100, 100) << 10.0f << true
                                   << QPointF(108, 94) << QPointF(92, 94);
    QTest::newRow("tangent") << QPointF(-10, -5) << QPointF(10, -5) << o << 5.0f << true << QPointF(0, -5)
                             << QPointF(0, -5);
    QTest::newRow("within epsilon outside touches") << QPointF(-1, 0.5000005) << QPointF(1, 0.5000005) << o << 0.5f
                                                    << true << QPointF(0, 0.5000005) << QPointF(0, 0.5000005);
    QTest::newRow("miss") << QPointF(-10, 6) << QPointF(10, 6) << o << 5.0f << false << QPointF() << QPointF();
    // The line does cut the circle at (-5, 0) and (5, 0), but with no offset from the centre
    // neither point can be called left or right, so the result is empty.
    QTest::newRow("through the exact centre has no side")
        << QPointF(-10, 0) << QPointF(10, 0) << o << 5.0f << false << QPointF() << QPointF();
    QTest::newRow("line without direction")
        << QPointF(1, 1) << QPointF(1, 1) << o << 5.0f << false << QPointF() << QPointF();
    // Lines through the centre of a circle off the origin: in single
    // precision the foot lands about 1e-5 from the centre, which must not
    // pick the sides.
    QTest::newRow("through the centre off the origin, ending there")
        << QPointF(59.1, 105.3) << QPointF(97.7, 97.1) << QPointF(97.7, 97.1) << 5.0f << false << QPointF()
        << QPointF();
    QTest::newRow("through the centre off the origin, starting there")
        << QPointF(97.7, 97.1) << QPointF(59.1, 105.3) << QPointF(97.7, 97.1) << 5.0f << false << QPointF()
        << QPointF();
    // The centre (100, 99) is the midpoint of the two given points, so the line passes through it
    // although neither point lies on it.
    QTest::newRow("through the centre, beyond it")
        << QPointF(12.3, 45.6) << QPointF(187.7, 152.4) << QPointF(100, 99) << 5.0f << false << QPointF() << QPointF();
    QTest::newRow("tangent moved by (7.77, 0.13)")
        << QPointF(37.77, 40.13) << QPointF(77.77, 40.13) << QPointF(57.77, 50.13) << 10.0f << true
        << QPointF(57.77, 40.13) << QPointF(57.77, 40.13);
    QTest::newRow("tangent far from the origin")
        << QPointF(1234.5, 2003.7) << QPointF(1300.25, 2003.7) << QPointF(1250.75, 1993.7) << 10.0f << true
        << QPointF(1250.75, 2003.7) << QPointF(1250.75, 2003.7);
    // Just off the centre and just inside the tangent still have sides.
    QTest::newRow("0.001 beside the centre has sides")
        << QPointF(-10, 0.001) << QPointF(10, 0.001) << o << 5.0f << true << QPointF(-5, 0.001) << QPointF(5, 0.001);
    // The half chord is sqrt(25 - 4.999 * 4.999), about 0.099995, entered as 0.1. The two points
    // must stay apart and not merge into one tangent point.
    QTest::newRow("0.001 inside the tangent crosses twice") << QPointF(-10, 4.999) << QPointF(10, 4.999) << o << 5.0f
                                                            << true << QPointF(-0.1, 4.999) << QPointF(0.1, 4.999);
}

// Checks the returned map first, then rebuilds both expected points with rotationAbout(), which
// ties the meaning of "left" to the turning sense of that helper. A change of sign in either one
// shows up here.
void tst_Geometry::interLineAndCircleLeftRight()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QPointF, centre);
    QFETCH(float, radius);
    QFETCH(bool, hits);
    QFETCH(QPointF, left);
    QFETCH(QPointF, right);
    const QMap<QString, QVariant> m =
        VelGeometry::interLineAndCircleLeftRight(p1.x(), p1.y(), p2.x(), p2.y(), centre.x(), centre.y(), radius);
    if (!hits) {
        QVERIFY(m.isEmpty());
        return;
    }
    QCOMPARE(m.keys(), (QStringList{"left", "right"}));
    VEL_COMPARE_POINT(m.value("left").toPointF(), left);
    VEL_COMPARE_POINT(m.value("right").toPointF(), right);

    // "left" is the circle point nearest the line turned by +beta in the
    // sense of rotationAbout, "right" the one turned by -beta.
    const QPointF towardsLine = (left + right) / 2 - centre;
    // The midpoint of the chord is the foot of the perpendicular from the centre, so h is the
    // distance from the centre to the line.
    const double h = std::hypot(towardsLine.x(), towardsLine.y());
    // h is a divisor below, and a tiny one gives no dependable direction. The row 0.001 beside the
    // centre sits exactly on this limit and is still checked.
    if (h < 1e-3)
        return;
    const QPointF nearest = centre + towardsLine * (radius / h);
    // A line accepted just outside the circle has h greater than the radius, for example 0.5000005
    // / 0.5 = 1.000001, where acos would give NaN; the clamp makes beta 0. For the line y = -3 and
    // radius 5, beta is acos(0.6), about 53.13 degrees, which turns (0, -5) into (4, -3).
    const float beta = float(std::acos(std::min(1.0, h / radius)) * 180 / pi);
    VEL_COMPARE_POINT(VelGeometry::rotationAbout(beta, centre).map(nearest), left);
    VEL_COMPARE_POINT(VelGeometry::rotationAbout(-beta, centre).map(nearest), right);
}

// The same points are used as lines and as rays where the difference matters: a line extends both
// ways, while a ray begins at its first point and runs through its second. Both inputs of a call
// share one kind.
void tst_Geometry::interTwoLines_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QPointF>("p3");
    QTest::addColumn<QPointF>("p4");
    QTest::addColumn<LineKind>("kind");
    QTest::addColumn<bool>("hits");
    QTest::addColumn<QPointF>("expected");

    const LineKind line = LineKind::Line;
    const LineKind ray = LineKind::Ray;
    QTest::newRow("axes as lines") << QPointF(-1, 0) << QPointF(1, 0) << QPointF(0, -1) << QPointF(0, 1) << line << true
                                   << QPointF(0, 0);
    QTest::newRow("axes as rays crossing ahead")
        << QPointF(-1, 0) << QPointF(1, 0) << QPointF(0, -1) << QPointF(0, 1) << ray << true << QPointF(0, 0);
    // The crossing (0, 0) lies behind the first ray, which starts at x = 1 and runs right. The
    // next row uses the same points as lines and does find it.
    QTest::newRow("first ray points away")
        << QPointF(1, 0) << QPointF(2, 0) << QPointF(0, -1) << QPointF(0, 1) << ray << false << QPointF();
    QTest::newRow("same lines as lines") << QPointF(1, 0) << QPointF(2, 0) << QPointF(0, -1) << QPointF(0, 1) << line
                                         << true << QPointF(0, 0);
    QTest::newRow("second ray points away")
        << QPointF(-1, 0) << QPointF(1, 0) << QPointF(0, 1) << QPointF(0, 2) << ray << false << QPointF();
    QTest::newRow("crossing at a ray's start")
        << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, -1) << QPointF(0, 1) << ray << true << QPointF(0, 0);
    QTest::newRow("oblique") << QPointF(0, 0) << QPointF(10, 10) << QPointF(0, 10) << QPointF(10, 0) << line << true
                             << QPointF(5, 5);
    // Neither pair of points spans the crossing, but both rays reach (5, 5) after five of their
    // steps: (1, 1) from (0, 0) and (-1, 1) from (10, 0).
    QTest::newRow("crossing beyond the segments")
        << QPointF(0, 0) << QPointF(1, 1) << QPointF(10, 0) << QPointF(9, 1) << ray << true << QPointF(5, 5);
    QTest::newRow("parallel lines") << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, 1) << QPointF(1, 1) << line << false
                                    << QPointF();
    QTest::newRow("parallel rays") << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, 1) << QPointF(1, 1) << ray << false
                                   << QPointF();
    // Coincident lines share endless points, so they are treated like parallel ones and give no
    // answer.
    QTest::newRow("coincident lines") << QPointF(0, 0) << QPointF(1, 1) << QPointF(2, 2) << QPointF(3, 3) << line
                                      << false << QPointF();
    QTest::newRow("first line without direction")
        << QPointF(2, 2) << QPointF(2, 2) << QPointF(0, -1) << QPointF(0, 1) << line << false << QPointF();
}

void tst_Geometry::interTwoLines()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QPointF, p3);
    QFETCH(QPointF, p4);
    QFETCH(LineKind, kind);
    QFETCH(bool, hits);
    QFETCH(QPointF, expected);
    const std::optional<QPointF> p =
        VelGeometry::interTwoLines(p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y(), p4.x(), p4.y(), kind);
    // QCOMPARE leaves the test function when it fails, so the optional is dereferenced below only
    // when it holds a value.
    QCOMPARE(p.has_value(), hits);
    if (hits)
        VEL_COMPARE_POINT(*p, expected);
}

// One table serves two helpers: beyondEnd false measures from p1 towards p2, true measures from p2
// onwards in the same direction. Negative distances run backwards, so -3 gives x = -3 from the
// start but x = 7 from an end at 10.
void tst_Geometry::alongLine_data()
{
    QTest::addColumn<bool>("beyondEnd");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<float>("distance");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("at 3 from the start") << false << QPointF(0, 0) << QPointF(10, 0) << 3.0f << true << QPointF(3, 0);
    QTest::newRow("at -3: behind the start")
        << false << QPointF(0, 0) << QPointF(10, 0) << -3.0f << true << QPointF(-3, 0);
    // The points are 5 apart, so distance 10 is twice the step (3, 4), giving (6, 8); the second
    // point is no limit.
    QTest::newRow("past the end") << false << QPointF(0, 0) << QPointF(3, 4) << 10.0f << true << QPointF(6, 8);
    QTest::newRow("at 0") << false << QPointF(1, 2) << QPointF(3, 4) << 0.0f << true << QPointF(1, 2);
    QTest::newRow("beyond the end by 3") << true << QPointF(0, 0) << QPointF(10, 0) << 3.0f << true << QPointF(13, 0);
    QTest::newRow("beyond the end by -3") << true << QPointF(0, 0) << QPointF(10, 0) << -3.0f << true << QPointF(7, 0);
    QTest::newRow("beyond, upwards") << true << QPointF(5, 5) << QPointF(5, 1) << 2.0f << true << QPointF(5, -1);
    QTest::newRow("equal points: at distance") << false << QPointF(2, 2) << QPointF(2, 2) << 3.0f << false << QPointF();
    QTest::newRow("equal points: beyond") << true << QPointF(2, 2) << QPointF(2, 2) << 3.0f << false << QPointF();
    // The point (3e38, 0) would itself fit in a float, but distance divided by length is 3e43,
    // which does not. The expected outcome is an empty optional and not an infinite coordinate.
    QTest::newRow("overflow gives nothing")
        << false << QPointF(0, 0) << QPointF(1e-5, 0) << 3e38f << false << QPointF();
}

void tst_Geometry::alongLine()
{
    QFETCH(bool, beyondEnd);
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(float, distance);
    QFETCH(bool, answers);
    QFETCH(QPointF, expected);
    const std::optional<QPointF> p = beyondEnd ? pointBeyondEnd(p1.x(), p1.y(), p2.x(), p2.y(), distance)
                                               : pointAtDistance(p1.x(), p1.y(), p2.x(), p2.y(), distance);
    QCOMPARE(p.has_value(), answers);
    if (answers)
        VEL_COMPARE_POINT(*p, expected);
}

// Near 100000000 neighbouring floats are 8 apart, so in the last row both x values would round to
// the same float and give 0 in place of 1.
void tst_Geometry::pointDistance_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<float>("expected");

    QTest::newRow("3-4-5") << QPointF(0, 0) << QPointF(3, 4) << 5.0f;
    QTest::newRow("reversed, negative coordinates") << QPointF(-3, -4) << QPointF(0, 0) << 5.0f;
    QTest::newRow("same point") << QPointF(7, 7) << QPointF(7, 7) << 0.0f;
    // The difference is taken in double before rounding: rounding the
    // coordinates first would lose the unit step.
    QTest::newRow("difference before rounding") << QPointF(100000000, 0) << QPointF(100000001, 0) << 1.0f;
}

void tst_Geometry::pointDistance()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(float, expected);
    // QCOMPARE on floats allows a small relative difference, which shrinks to nothing at zero, so
    // the "same point" row demands exactly 0.
    QCOMPARE(VelGeometry::pointDistance(p1.x(), p1.y(), p2.x(), p2.y()), expected);
}

// Positive degrees turn clockwise on screen, because y grows downwards: right goes to down. This
// is opposite to the sense in which directionAngle() counts.
void tst_Geometry::rotationAbout_data()
{
    QTest::addColumn<float>("degrees");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("expected");

    // The offset from the centre is (1, 0); a quarter turn makes it (0, 1), and adding the centre
    // back gives (1, 2).
    QTest::newRow("90 about (1, 1)") << 90.0f << QPointF(1, 1) << QPointF(2, 1) << QPointF(1, 2);
    QTest::newRow("90 turns right to down") << 90.0f << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, 1);
    QTest::newRow("-90 turns right to up") << -90.0f << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, -1);
    QTest::newRow("180") << 180.0f << QPointF(0, 0) << QPointF(1, 2) << QPointF(-1, -2);
    QTest::newRow("0 is the identity") << 0.0f << QPointF(5, 5) << QPointF(3, 9) << QPointF(3, 9);
    QTest::newRow("full turn") << 360.0f << QPointF(2, 3) << QPointF(7, -1) << QPointF(7, -1);
    QTest::newRow("45 about (10, 10)") << 45.0f << QPointF(10, 10) << QPointF(11, 10)
                                       << QPointF(10 + std::sqrt(0.5), 10 + std::sqrt(0.5));
    QTest::newRow("centre stays") << 33.0f << QPointF(4, -2) << QPointF(4, -2) << QPointF(4, -2);
}

void tst_Geometry::rotationAbout()
{
    QFETCH(float, degrees);
    QFETCH(QPointF, centre);
    QFETCH(QPointF, point);
    QFETCH(QPointF, expected);
    VEL_COMPARE_POINT(VelGeometry::rotationAbout(degrees, centre).map(point), expected);
}

// NaN, infinity and overflowing magnitudes never come back as coordinates.
void tst_Geometry::hostileNumbers()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 3e38 is close to the float maximum, so doubling or squaring it in single precision
    // overflows, while the square of 1e-30 underflows to zero. The loops pair each value with
    // every value, itself included, for 64 combinations.
    const float values[] = {nan, inf, -inf, 3e38f, -3e38f, 1e-30f, 0.0f, 1.0f};
    for (float a : values) {
        for (float b : values) {
            // A tiny angle below the right rounds up to the float nearest 2 pi.
            const float angle = VelGeometry::directionAngle(0, 0, a, b);
            // Only NaN input is excused; infinite coordinates must still give an angle in range.
            // The bound includes float(2 * pi), needed for instance when a is 1 and b is 1e-30.
            QVERIFY(std::isnan(a) || std::isnan(b) || (angle >= 0 && angle <= float(2 * pi)));
            // Iterating a QMap visits its values, so an empty map passes: having no answer is
            // acceptable, a non-finite point is not. Here a serves as both a coordinate and the
            // radius, so NaN, infinite, negative and zero radii are covered as well.
            for (const QVariant& v : VelGeometry::interRayAndCircle(0, 0, a, b, 1, 1, a))
                QVERIFY(finitePoint(v.toPointF()));
            for (const QVariant& v : VelGeometry::interRayAndCircle(a, 0, 1, b, 0, 0, 5))
                QVERIFY(finitePoint(v.toPointF()));
            for (const QVariant& v : VelGeometry::interLineAndCircleLeftRight(0, 0, a, b, 1, 1, a))
                QVERIFY(finitePoint(v.toPointF()));
            for (const QVariant& v : VelGeometry::interLineAndCircleLeftRight(a, 0, 1, b, 0, 0, 5))
                QVERIFY(finitePoint(v.toPointF()));
            for (LineKind kind : {LineKind::Line, LineKind::Ray}) {
                // The first line runs from (0, 0) to (a, 1) and the second from (0, b) to (1, 1),
                // so each hostile value changes the slope of one of them. An empty optional skips
                // the check.
                if (const auto p = VelGeometry::interTwoLines(0, 0, a, 1, 0, b, 1, 1, kind))
                    QVERIFY(finitePoint(*p));
            }
            if (const auto p = pointAtDistance(0, 0, a, 1, b))
                QVERIFY(finitePoint(*p));
            // The hostile a sits in the start point here, whereas the call above puts it in the
            // second point; b is the distance in both.
            if (const auto p = pointBeyondEnd(a, 0, 1, 1, b))
                QVERIFY(finitePoint(*p));
        }
    }
}

// Starts the tests without an application object, as nothing here needs an event loop or fonts.
// The generated moc file is included after the class because a class with Q_OBJECT defined in a
// source file needs its meta-object code compiled into that same file.
QTEST_APPLESS_MAIN(tst_Geometry)
#include "tst_geometry.moc"
