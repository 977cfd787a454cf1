#pragma once

// Small rules about values that every folder applies: no NaN or infinity is
// stored, the template's own rounded pi, the foot of a perpendicular.

#include <QMatrix>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <cmath>

namespace VelValue {

/// Pi to double precision.
constexpr double pi = 3.141592653589793;

/// Pi and the full turn as the template language writes them (3.1415926 and
/// 6.2831852, not the exact values). As floats they are the float literals
/// of the same digits.
constexpr double templatePi = 3.1415926;
constexpr double templateTwoPi = 6.2831852;

inline bool finite(float v)
{
    return std::isfinite(v);
}

inline bool finite(double v)
{
    return std::isfinite(v);
}

/// Whether both coordinates are finite.
inline bool finite(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

inline bool finite(const QPointF& p)
{
    return finite(p.x(), p.y());
}

/// Corner and size: a rectangle whose right edge overflows still counts.
inline bool finite(const QRectF& r)
{
    return finite(r.x(), r.y()) && finite(r.width(), r.height());
}

inline bool finite(const QMatrix& m)
{
    return finite(m.m11(), m.m12()) && finite(m.m21(), m.m22()) && finite(m.dx(), m.dy());
}

inline bool finite(const QTransform& t)
{
    return finite(t.m11(), t.m12()) && finite(t.m13(), t.m21()) && finite(t.m22(), t.m23()) &&
           finite(t.m31(), t.m32()) && finite(t.m33());
}

/// The foot F of the perpendicular from C onto the line through P1 and P2,
/// in single precision: with d = P2 - P1, K = dx*y2 - dy*x2 and
/// M = dx*cx + dy*cy, F = ((M*dx - K*dy) / L², (M*dy + K*dx) / L²).
/// False, with F untouched, for a line without direction (L² not above
/// 1e-06, or not a number). F itself may overflow: check it where it is kept.
inline bool perpendicularFoot(float x1, float y1, float x2, float y2, float cx, float cy, float& fx, float& fy)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float l2 = dx * dx + dy * dy;
    if (!(std::fabs(l2) > 1e-06f))
        return false;
    const float k = dx * y2 - dy * x2;
    const float m = dx * cx + dy * cy;
    fx = (m * dx - k * dy) / l2;
    fy = (m * dy + k * dx) / l2;
    return true;
}

/// |F - C| computed in double precision from the float coordinates, rounded to float.
inline float distanceInDouble(float fx, float fy, float cx, float cy)
{
    const double ex = double(fx) - double(cx);
    const double ey = double(fy) - double(cy);
    return float(std::sqrt(ex * ex + ey * ey));
}

} // namespace VelValue
