#include "VelGeometry.h"

#include "VelValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VelGeometry {

namespace {

using VelValue::finite;

// Foot F of the perpendicular from C onto the line P1P2, and the distance h
// of C from that line. A degenerate line gives F = P1.
struct Foot
{
    float fx;
    float fy;
    float h;
    bool degenerate;
};

Foot footOfPerpendicular(float x1, float y1, float x2, float y2, float cx, float cy)
{
    Foot f{x1, y1, 0.0f, false};
    f.degenerate = !VelValue::perpendicularFoot(x1, y1, x2, y2, cx, cy, f.fx, f.fy);
    f.h = VelValue::distanceInDouble(f.fx, f.fy, cx, cy);
    return f;
}

// The decisions about a line and a circle (does it touch, miss, pass
// through the centre?) are taken in double precision, from the distance of
// the centre from the line computed there, so that the rounding of the
// single-precision foot cannot decide them. The coordinates themselves carry
// their rounding to float, about one unit in the last place of the largest
// of them: within a few such units (and never less than epsilon) counts as
// exact.
struct LineAndCircle
{
    double h;               // distance of the centre from the line
    double centreTolerance; // h within this: the line passes through the centre
    double touchTolerance;  // |r - h| within this: the line touches the circle
};

LineAndCircle decide(float x1, float y1, float x2, float y2, float cx, float cy, float r)
{
    const double dx = double(x2) - double(x1);
    const double dy = double(y2) - double(y1);
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? ((double(cx) - x1) * dx + (double(cy) - y1) * dy) / l2 : 0.0;
    const double ex = double(x1) + t * dx - cx;
    const double ey = double(y1) + t * dy - cy;
    const double magnitude = std::max({std::fabs(double(x1)), std::fabs(double(y1)), std::fabs(double(x2)),
                                       std::fabs(double(y2)), std::fabs(double(cx)), std::fabs(double(cy))});
    const double units = 4.0 * double(std::numeric_limits<float>::epsilon());
    LineAndCircle d;
    d.h = std::sqrt(ex * ex + ey * ey);
    d.centreTolerance = std::max(double(epsilon), units * magnitude);
    d.touchTolerance = std::max(double(epsilon), units * std::max(magnitude, std::fabs(double(r))));
    return d;
}

float lengthOf(float x1, float y1, float x2, float y2)
{
    const float ex = x1 - x2;
    const float ey = y1 - y2;
    return float(std::sqrt(double(ex * ex + ey * ey)));
}

std::optional<QPointF> alongLine(float x1, float y1, float x2, float y2, float k)
{
    const float x = x1 + (x2 - x1) * k;
    const float y = y1 + (y2 - y1) * k;
    if (!finite(x, y))
        return std::nullopt;
    return QPointF(x, y);
}

// The map form of two crossings, empty when there are none.
QMap<QString, QVariant> crossingsMap(bool found, const CircleCrossings& c, const QString& first, const QString& second)
{
    QMap<QString, QVariant> result;
    if (found) {
        result.insert(first, c.first);
        result.insert(second, c.second);
    }
    return result;
}

} // namespace

float directionAngle(float x1, float y1, float x2, float y2, const Turns& turns)
{
    const float dY = -y2 - -y1;
    if (x1 == x2) {
        if (dY < 0)
            return turns.threeQuarters;
        if (dY > 0)
            return turns.quarter;
        return 0.0f;
    }
    const float quotient = dY / (x2 - x1);
    const float t = float(std::atan(double(quotient)));
    if (t > 0)
        return dY > 0 ? t : float(t + turns.halfSum);
    if (t == 0)
        return x1 > x2 ? turns.half : 0.0f;
    return dY < 0 ? float(t + turns.fullSum) : float(t + turns.halfSum);
}

// Only a quotient that is not a number leaves the arc tangent undefined.
float directionAngle(float x1, float y1, float x2, float y2)
{
    const float a = directionAngle(x1, y1, x2, y2, exactTurns);
    return std::isnan(a) ? 0.0f : a;
}

bool rayAndCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r, CircleCrossings& out)
{
    const Foot f = footOfPerpendicular(x1, y1, x2, y2, cx, cy);
    if (f.degenerate || !finite(f.fx, f.fy))
        return false;
    const LineAndCircle d = decide(x1, y1, x2, y2, cx, cy, r);
    if (!(d.h <= double(r)))
        return false;
    if (std::fabs(double(r) - d.h) <= d.touchTolerance) {
        out = {QPointF(f.fx, f.fy), QPointF(f.fx, f.fy)};
        return true;
    }
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float len = float(std::sqrt(double(dx * dx + dy * dy)));
    const float s = float(std::sqrt(double(r * r - f.h * f.h)));
    const float ux = dx / len;
    const float uy = dy / len;
    float ax = f.fx - s * ux, ay = f.fy - s * uy; // behind the foot along the ray
    float bx = f.fx + s * ux, by = f.fy + s * uy; // ahead of it
    if (!finite(ax, ay) || !finite(bx, by))
        return false;
    const bool useX = std::fabs(dx) > epsilon;
    const auto param = [&](float px, float py) { return useX ? (px - x1) / dx : (py - y1) / dy; };
    float ta = param(ax, ay);
    float tb = param(bx, by);
    if (ta > tb) {
        std::swap(ax, bx);
        std::swap(ay, by);
        std::swap(ta, tb);
    }
    if (ta >= 0) {
        out = {QPointF(ax, ay), QPointF(bx, by)};
        return true;
    }
    if (tb >= 0) {
        out = {QPointF(bx, by), QPointF(bx, by)};
        return true;
    }
    return false;
}

QMap<QString, QVariant> interRayAndCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r)
{
    CircleCrossings c;
    const bool found = rayAndCircle(x1, y1, x2, y2, cx, cy, r, c);
    return crossingsMap(found, c, QStringLiteral("near"), QStringLiteral("far"));
}

std::optional<QPointF> interTwoLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                     LineKind kind)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float d = (y3 - y4) * dx - dy * (x3 - x4);
    if (!(std::fabs(d) >= epsilon))
        return std::nullopt;
    const float t = ((y3 - y4) * (x3 - x1) - (y3 - y1) * (x3 - x4)) / d;
    const float u = ((y3 - y1) * dx - (x3 - x1) * dy) / d;
    if (kind == LineKind::Ray && (t < 0 || u < 0))
        return std::nullopt;
    const float x = x1 + dx * t;
    const float y = y1 + dy * t;
    if (!finite(x, y))
        return std::nullopt;
    return QPointF(x, y);
}

bool lineAndCircleLeftRight(float x1, float y1, float x2, float y2, float cx, float cy, float r, CircleCrossings& out)
{
    const Foot f = footOfPerpendicular(x1, y1, x2, y2, cx, cy);
    if (f.degenerate || !finite(f.fx, f.fy))
        return false;
    const LineAndCircle d = decide(x1, y1, x2, y2, cx, cy, r);
    if (std::fabs(double(r) - d.h) <= d.touchTolerance) {
        out = {QPointF(f.fx, f.fy), QPointF(f.fx, f.fy)};
        return true;
    }
    // Through the centre the two crossings have no side to name them by.
    if (!(d.h <= double(r)) || d.h <= d.centreTolerance)
        return false;
    const float nx = (f.fx - cx) / f.h;
    const float ny = (f.fy - cy) / f.h;
    const float px = -ny; // n-perp: the unit vector from "right" to "left"
    const float py = nx;
    const float s = float(std::sqrt(double(r * r - f.h * f.h)));
    const float lx = f.fx + s * px, ly = f.fy + s * py;
    const float rx = f.fx - s * px, ry = f.fy - s * py;
    if (!finite(lx, ly) || !finite(rx, ry))
        return false;
    out = {QPointF(lx, ly), QPointF(rx, ry)};
    return true;
}

QMap<QString, QVariant> interLineAndCircleLeftRight(float x1, float y1, float x2, float y2, float cx, float cy, float r)
{
    CircleCrossings c;
    const bool found = lineAndCircleLeftRight(x1, y1, x2, y2, cx, cy, r, c);
    return crossingsMap(found, c, QStringLiteral("left"), QStringLiteral("right"));
}

std::optional<QPointF> pointAtDistance(float x1, float y1, float x2, float y2, float d)
{
    const float len = lengthOf(x1, y1, x2, y2);
    if (!(len > 0))
        return std::nullopt;
    return alongLine(x1, y1, x2, y2, d / len);
}

std::optional<QPointF> pointBeyondEnd(float x1, float y1, float x2, float y2, float d)
{
    const float len = lengthOf(x1, y1, x2, y2);
    if (!(len > 0))
        return std::nullopt;
    return alongLine(x1, y1, x2, y2, (len + d) / len);
}

float pointDistance(double x1, double y1, double x2, double y2)
{
    const float ex = float(x2 - x1);
    const float ey = float(y2 - y1);
    return float(std::sqrt(double(ex * ex + ey * ey)));
}

QMatrix rotationAbout(float angle, const QPointF& centre)
{
    QMatrix rotation;
    rotation.rotate(angle);
    return QMatrix(1, 0, 0, 1, -centre.x(), -centre.y()) * rotation * QMatrix(1, 0, 0, 1, centre.x(), centre.y());
}

} // namespace VelGeometry
