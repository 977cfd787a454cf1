#include "VelPathDataReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isLetter(char16_t c)
{
    const char16_t lower = c | 0x20;
    return lower >= u'a' && lower <= u'z';
}

bool isRunChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u',' || c == u' ';
}

// QString::toFloat on the characters in [begin, end): the double closest to
// the decimal text, then narrowed to float, where anything beyond the float
// range is infinity and an underflow is +0. Both of those become 0 here.
float parseNumber(const char* begin, const char* end)
{
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end || begin == end)
        return 0.0f;
    if (!(std::fabs(value) <= double(std::numeric_limits<float>::max())))
        return 0.0f;
    const float narrowed = float(value);
    return (value != 0.0 && narrowed == 0.0f) ? 0.0f : narrowed;
}

// The characters of [begin, end) without blanks, read as one number.
float readPiece(const char16_t* begin, const char16_t* end, std::string& spill)
{
    char local[64];
    const std::ptrdiff_t length = end - begin;
    char* out = local;
    if (length > std::ptrdiff_t(sizeof local)) {
        spill.resize(size_t(length));
        out = &spill[0];
    }
    char* last = out;
    for (const char16_t* p = begin; p < end; ++p) {
        if (*p != u' ')
            *last++ = char(*p);
    }
    return parseNumber(out, last);
}

// The numbers of one command's run: pieces split at "," and before "-",
// empty pieces dropped.
class NumberCursor
{
public:
    NumberCursor(const char16_t* begin, const char16_t* end, std::string& spill) : pos(begin), end(end), spill(spill) {}

    bool next(float& value)
    {
        while (pos < end && (*pos == u',' || *pos == u' '))
            ++pos;
        if (pos == end)
            return false;
        const char16_t* begin = pos;
        if (*pos == u'-')
            ++pos;
        while (pos < end && *pos != u',' && *pos != u'-')
            ++pos;
        value = readPiece(begin, pos, spill);
        return true;
    }

private:
    const char16_t* pos;
    const char16_t* end;
    std::string& spill;
};

} // namespace

void VelPathDataReader::read(QStringView data, QVector<QPointF>& points, QVector<Operation>& operations)
{
    using Op = VelPathDataReader::Op;
    const char16_t* p = data.utf16();
    const char16_t* const end = p + data.size();
    std::string spill;
    QPointF current;

    const auto appendCurrent = [&](Op op) {
        operations.append(Operation{op, points.size(), 1});
        points.append(current);
    };

    while (p < end) {
        const char16_t letter = *p++;
        if (!isLetter(letter))
            continue;
        const char16_t* const run = p;
        while (p < end && isRunChar(*p))
            ++p;
        NumberCursor numbers(run, p, spill);

        switch (letter) {
        case u'M':
        case u'L':
        case u'm':
        case u'l': {
            float x = 0.0f;
            float y = 0.0f;
            if (!numbers.next(x) || !numbers.next(y))
                break;
            if (letter == u'm' || letter == u'l')
                current += QPointF(x, y);
            else
                current = QPointF(x, y);
            appendCurrent(letter == u'M' ? Op::Move : Op::Line);
            break;
        }
        case u'H':
            current.setX(readPiece(run, p, spill));
            appendCurrent(Op::Line);
            break;
        case u'h':
            current.rx() += readPiece(run, p, spill);
            appendCurrent(Op::Line);
            break;
        case u'V':
            current.setY(readPiece(run, p, spill));
            appendCurrent(Op::Line);
            break;
        case u'v':
            current.ry() += readPiece(run, p, spill);
            appendCurrent(Op::Line);
            break;
        case u'C':
        case u'c': {
            const bool relative = letter == u'c';
            const int first = points.size();
            int pairs = 0;
            float x = 0.0f;
            float y = 0.0f;
            while (numbers.next(x) && numbers.next(y)) {
                const QPointF point = relative ? current + QPointF(x, y) : QPointF(x, y);
                points.append(point);
                // Later pairs continue from the end of the first curve.
                if (++pairs == 3)
                    current = point;
            }
            if (pairs < 3)
                points.resize(first);
            else
                operations.append(Operation{Op::Curve, first, pairs});
            break;
        }
        case u'Z':
        case u'z':
            operations.append(Operation{Op::Close, -1, 0});
            break;
        default:
            break;
        }
    }
}

QList<QMap<QString, QVariant>> VelPathDataReader::operationMaps(const QVector<Operation>& operations)
{
    const QString opKey = QStringLiteral("op");
    const QString dataKey = QStringLiteral("data");
    QList<QMap<QString, QVariant>> maps;
    maps.reserve(operations.size());
    for (const Operation& operation : operations) {
        QMap<QString, QVariant> map;
        switch (operation.op) {
        case Op::Move:
            map.insert(opKey, QStringLiteral("M"));
            map.insert(dataKey, operation.first);
            break;
        case Op::Line:
            map.insert(opKey, QStringLiteral("L"));
            map.insert(dataKey, operation.first);
            break;
        case Op::Curve: {
            QVector<int> indices(operation.count);
            for (int i = 0; i < operation.count; ++i)
                indices[i] = operation.first + i;
            map.insert(opKey, QStringLiteral("C"));
            map.insert(dataKey, QVariant::fromValue(indices));
            break;
        }
        case Op::Close:
            map.insert(opKey, QStringLiteral("Z"));
            break;
        }
        maps.append(map);
    }
    return maps;
}
