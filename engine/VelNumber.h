#pragma once

#include <QString>

#include <cmath>

/// The template's number reading: QString::toFloat, with anything that does
/// not read as a finite float giving 0, so that no NaN or infinity is stored.
inline float velToFloat(const QString& text)
{
    const float v = text.toFloat();
    return std::isfinite(v) ? v : 0.0f;
}

/// Whether both coordinates are finite.
inline bool velFinite(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}
