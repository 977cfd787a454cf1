#pragma once

#include <QString>

#include <cmath>

// Whether QString::toFloat could read anything from `text`: it skips
// leading blanks and reads nothing unless the next character is a digit, a
// sign (U+2212 included), a decimal point or the start of "nan" or "inf".
// Characters outside ASCII are left to the conversion.
inline bool velMayBeNumber(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        const ushort u = c.unicode();
        if (u >= 0x80)
            return true;
        return (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.' || u == 'n' || u == 'N' || u == 'i' ||
               u == 'I' || u == 'e' || u == 'E';
    }
    return false;
}

// The template's number reading: QString::toFloat, with anything that does
// not read as a finite float giving 0, so that no NaN or infinity is stored.
// Most arguments are element ids, which the quick test turns down without
// the full conversion.
inline float velToFloat(const QString& text)
{
    if (!velMayBeNumber(text))
        return 0.0f;
    const float v = text.toFloat();
    return std::isfinite(v) ? v : 0.0f;
}

inline bool velFinite(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}
