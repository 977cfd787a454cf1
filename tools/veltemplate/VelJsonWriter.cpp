/*
 * Writes a JSON object as UTF-8 text with its own line breaking and number format, in place of
 * those of QJsonDocument. The functions call each other down the tree and append to one shared
 * buffer, passing along the depth for indenting and a flag that says to stay on the current line.
 * Once that flag is set it stays set for everything below, so a line is never broken inside an
 * inline value.
 */
#include "VelJsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

void writeText(const QString& text, QByteArray& out)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            escaped += QLatin1String("\\\"");
            break;
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    escaped += QLatin1Char('"');
    out += escaped.toUtf8();
}

// Declared ahead because arrays and objects write their entries through it, and it writes nested
// arrays and objects through them.
void writeValue(const QJsonValue& value, QByteArray& out, int depth, VelJsonWriter::Layout layout, bool inline_);

void newline(QByteArray& out, int depth)
{
    out += '\n';
    out += QByteArray(depth * 4, ' ');
}

// In the compact layout the type of the first entry decides for the whole array: objects get a
// line each, numbers or nested arrays stay on one line. The entries themselves are then written
// inline.
void writeArray(const QJsonArray& array, QByteArray& out, int depth, VelJsonWriter::Layout layout, bool inline_)
{
    if (array.isEmpty()) {
        out += "[]";
        return;
    }
    // Compact: a top-level array of objects puts each object on a line.
    const bool linePerEntry = !inline_ && (layout == VelJsonWriter::Layout::Indented || array.first().isObject());
    out += '[';
    for (int i = 0; i < array.size(); ++i) {
        // When a line break follows, the comma stands alone, which avoids trailing spaces.
        if (i > 0)
            out += linePerEntry ? "," : ", ";
        if (linePerEntry)
            newline(out, depth + 1);
        writeValue(array.at(i), out, depth + 1, layout, inline_ || layout == VelJsonWriter::Layout::Compact);
    }
    if (linePerEntry)
        newline(out, depth);
    out += ']';
}

// In the compact layout only the outermost object arrives here with `inline_` false. So {"a": [1,
// 2], "b": [{...}, {...}]} puts each key on a line, keeps the numbers of "a" together and gives
// each object of "b" its own line.
void writeObject(const QJsonObject& object, QByteArray& out, int depth, VelJsonWriter::Layout layout, bool inline_)
{
    if (object.isEmpty()) {
        out += "{}";
        return;
    }
    const bool linePerKey = !inline_;
    out += '{';
    bool first = true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!first)
            out += linePerKey ? "," : ", ";
        first = false;
        if (linePerKey)
            newline(out, depth + 1);
        writeText(it.key(), out);
        out += ": ";
        // Compact: only the top level and its arrays of objects break lines.
        const bool nextInline =
            inline_ || (layout == VelJsonWriter::Layout::Compact && (depth > 0 || !it.value().isArray()));
        writeValue(it.value(), out, depth + 1, layout, nextInline);
    }
    if (linePerKey)
        newline(out, depth);
    out += '}';
}

void writeValue(const QJsonValue& value, QByteArray& out, int depth, VelJsonWriter::Layout layout, bool inline_)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out += "null";
        break;
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
        out += VelJsonWriter::number(value.toDouble());
        break;
    case QJsonValue::String:
        writeText(value.toString(), out);
        break;
    case QJsonValue::Array:
        writeArray(value.toArray(), out, depth, layout, inline_);
        break;
    case QJsonValue::Object:
        writeObject(value.toObject(), out, depth, layout, inline_);
        break;
    }
}

} // namespace

// Writes the shortest text that reads back as the same float, which hides the noise of double
// arithmetic: 0.30000000000000004 comes out as 0.3. Infinity and NaN have no JSON form and become
// null.
QByteArray VelJsonWriter::number(double value)
{
    if (!std::isfinite(value))
        return QByteArrayLiteral("null");
    char buffer[64];
    std::to_chars_result result;
    // Beyond the float range the conversion would overflow, so such values are written as doubles.
    if (std::fabs(value) > double(std::numeric_limits<float>::max())) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    } else {
        const float f = float(value);
        // Whole numbers as integers: exact for every float below 2^53.
        if (f == std::trunc(f) && std::fabs(f) < 1e15f)
            return QByteArray::number(qint64(f));
        result = std::to_chars(buffer, buffer + sizeof buffer, f);
    }
    // The shortest form of a float or double is well under 64 characters, so the buffer cannot run
    // out; to_chars adds no terminating zero, hence the explicit length.
    return QByteArray(buffer, int(result.ptr - buffer));
}

// Starts at depth 0 with line breaks allowed and ends the text with a newline; an empty object
// gives "{}" and that newline.
QByteArray VelJsonWriter::write(const QJsonObject& object, Layout layout)
{
    QByteArray out;
    writeObject(object, out, 0, layout, false);
    out += '\n';
    return out;
}
