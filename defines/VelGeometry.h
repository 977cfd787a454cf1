#pragma once

// Plane geometry behind the definitions: free functions on plain numbers,
// in template coordinates (x right, y down). Arithmetic is in single
// precision except where noted; the tolerance of every test is 1e-06.
// Degenerate input (equal points, a zero-length line) gives no answer
// rather than NaN or infinity: the caller then keeps its previous value.

#include "VelValue.h"

#include <QMap>
#include <QMatrix>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <optional>

namespace VelGeometry {

/// Tolerance of every geometric test.
constexpr float epsilon = 1e-06f;

/// Whether interTwoLines() takes infinite lines or rays.
enum class LineKind
{
    Line = 1,
    Ray = 2
};

/// The constants an angle of direction is measured with: a quarter, three
/// quarters and a half turn as returned on the axes, and the half and full
/// turn added (in double precision, the sum rounded to float) off them.
struct Turns
{
    float quarter;
    float threeQuarters;
    float half;
    double halfSum;
    double fullSum;
};

/// The exact turns of directionAngle(x1, y1, x2, y2).
constexpr Turns exactTurns{1.5707964f, 4.712389f, float(VelValue::pi), VelValue::pi, 2 * VelValue::pi};
/// The template's rounded turns (its pi is 3.1415926). The sums are taken of
/// the float constants, so they round as float additions would.
constexpr Turns templateTurns{1.5707963f, 4.7123889f, float(VelValue::templatePi), double(float(VelValue::templatePi)),
                              double(float(VelValue::templateTwoPi))};

/// Angle of the direction P1 -> P2, counter-clockwise as seen on the screen,
/// in radians in [0, 2*pi). Straight up on the screen is pi/2. Equal points give 0.
float directionAngle(float x1, float y1, float x2, float y2);
/// The same measured with `turns`; not a number where the quotient of the
/// differences is none (both infinite, or a coordinate not a number).
float directionAngle(float x1, float y1, float x2, float y2, const Turns& turns);

/// The ray from P1 through P2 against the circle (C, r): "near" and "far".
/// A touching line (decided as below) gives its foot point under both keys.
/// A ray that starts inside the circle meets it once ahead: that point is
/// both "near" and "far". A miss, a circle wholly behind the ray or a ray
/// without direction gives the empty map.
QMap<QString, QVariant> interRayAndCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r);

/// The lines (or rays from their first points) P1P2 and P3P4. Parallel
/// lines, and rays that would cross behind a start, give none.
std::optional<QPointF> interTwoLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                     LineKind kind);

/// The whole line P1P2 against the circle: "left" and "right" by side of the
/// centre. A miss, a line without direction and a line through the exact
/// centre (where the crossings have no side) give the empty map.
///
/// Through the centre, touching and missing are decided from the distance of
/// the centre from the line in double precision, and "exact" allows for the
/// coordinates' own rounding to float (a few units in the last place of the
/// largest of them, at least 1e-06); both helpers decide so.
QMap<QString, QVariant> interLineAndCircleLeftRight(float x1, float y1, float x2, float y2, float cx, float cy,
                                                    float r);

/// Two crossings of a line with a circle, as the maps above name them:
/// "near" and "far", or "left" and "right".
struct CircleCrossings
{
    QPointF first;
    QPointF second;
};

/// interRayAndCircle() without the map; false where the map is empty.
bool rayAndCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r, CircleCrossings& out);
/// interLineAndCircleLeftRight() without the map; false where the map is empty.
bool lineAndCircleLeftRight(float x1, float y1, float x2, float y2, float cx, float cy, float r, CircleCrossings& out);

/// The point at distance d from P1 towards P2 (negative: the other way);
/// none when P1 equals P2.
std::optional<QPointF> pointAtDistance(float x1, float y1, float x2, float y2, float d);

/// The point at distance d beyond P2 on the line from P1 (negative: back
/// towards P1); none when P1 equals P2.
std::optional<QPointF> pointBeyondEnd(float x1, float y1, float x2, float y2, float d);

/// Distance of two points; the differences rounded to float first.
float pointDistance(double x1, double y1, double x2, double y2);

/// Rotation by angle degrees about centre: T(-c) * R(angle) * T(c) in Qt's
/// order. A positive angle turns clockwise on the screen.
QMatrix rotationAbout(float angle, const QPointF& centre);

} // namespace VelGeometry
