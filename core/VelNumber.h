#pragma once

#include <QString>

#include <cfloat>
#include <charconv>
#include <cmath>

/// Whether QString::toFloat could read anything from `text`: it skips
/// leading blanks and reads nothing unless the next character is a digit, a
/// sign (U+2212 included), a decimal point or the start of "nan" or "inf".
/// Characters outside ASCII are left to the conversion.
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

/// A plain decimal ("12", "-0.5", "3e-2": ASCII digits, ".", "-", "e"),
/// read to the nearest double as QString::toDouble reads it; false for
/// anything else, which is left to QString.
inline bool velPlainDecimal(const QString& text, double& value)
{
    constexpr int longest = 48;
    const int n = text.size();
    if (n == 0 || n > longest)
        return false;
    char buffer[longest];
    const QChar* data = text.constData();
    for (int i = 0; i < n; ++i) {
        const ushort u = data[i].unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == '-' || u == 'e' || u == 'E'))
            return false;
        buffer[i] = char(u);
    }
    const std::from_chars_result read = std::from_chars(buffer, buffer + n, value);
    return read.ec == std::errc() && read.ptr == buffer + n;
}

/// The template's number reading: QString::toFloat, with anything that does
/// not read as a finite float giving 0, so that no NaN or infinity is stored.
/// Most arguments are element ids, which the quick test turns down without
/// the full conversion; plain decimals take the short way, narrowed as
/// QString::toFloat narrows (beyond the float range: infinity, so 0 here;
/// below it: 0).
inline float velToFloat(const QString& text)
{
    if (!velMayBeNumber(text))
        return 0.0f;
    double d = 0.0;
    if (velPlainDecimal(text, d)) {
        if (!(std::fabs(d) <= double(FLT_MAX)))
            return 0.0f;
        const float f = float(d);
        return d != 0.0 && f == 0.0f ? 0.0f : f;
    }
    const float v = text.toFloat();
    return std::isfinite(v) ? v : 0.0f;
}
