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
float readSpelledOut(const char16_t* begin, const char16_t* end, std::string& spill)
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

constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int maxExactFraction = 22;
constexpr quint64 maxExactMantissa = quint64(1) << 53;

// One number from `from`: an optional leading "-", then digits, dots and
// blanks, up to the first other character, where `from` is left.
//
// The usual number (an exact mantissa of at most 2^53 and at most 22
// decimals) is the quotient of two exact doubles, which IEEE division rounds
// correctly, so it equals the correctly rounded double that parseNumber
// finds. Anything else (blanks inside, long numbers) goes the long way.
float scanNumber(const char16_t*& from, const char16_t* end, std::string& spill)
{
    const char16_t* const begin = from;
    const char16_t* p = from;
    const bool negative = p < end && *p == u'-';
    if (negative)
        ++p;
    quint64 mantissa = 0;
    int significant = 0;
    int fraction = 0;
    bool digit = false;
    bool dot = false;
    bool twoDots = false;
    bool longWay = false;
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (c >= u'0' && c <= u'9') {
            digit = true;
            fraction += dot;
            if (mantissa == 0 && c == u'0')
                continue;
            if (significant == 19) {
                longWay = true;
                continue;
            }
            mantissa = mantissa * 10 + (c - u'0');
            ++significant;
        } else if (c == u'.') {
            twoDots |= dot;
            dot = true;
        } else if (c == u' ') {
            longWay = true;
        } else {
            break;
        }
    }
    from = p;
    if (!digit || twoDots)
        return 0.0f;
    if (longWay || mantissa > maxExactMantissa || fraction > maxExactFraction)
        return readSpelledOut(begin, p, spill);
    double exact = double(mantissa);
    if (fraction > 0)
        exact /= powersOfTen[fraction];
    const float value = float(exact);
    return negative ? -value : value;
}

// The characters of the commands, one at a time: a letter, then the numbers
// of its run, read as they are scanned. Whatever a command leaves unread is
// passed over on the way to the next letter.
class Scanner
{
public:
    explicit Scanner(QStringView data) : p(data.utf16()), end(data.utf16() + data.size()) {}

    // The next command letter, skipping what lies between commands; 0 at the end.
    char16_t nextLetter()
    {
        while (p < end) {
            const char16_t c = *p++;
            if (isLetter(c))
                return c;
        }
        return 0;
    }

    // The next number of the current run, whose pieces are split at "," and
    // before "-" (empty pieces dropped); false at the run's end.
    bool nextNumber(float& value)
    {
        while (p < end && (*p == u',' || *p == u' '))
            ++p;
        if (p == end || !(*p == u'-' || *p == u'.' || (*p >= u'0' && *p <= u'9')))
            return false;
        value = scanNumber(p, end, spill);
        return true;
    }

    // The rest of the run as one number: 0 unless it is a single number.
    float restAsNumber()
    {
        while (p < end && *p == u' ')
            ++p;
        const float value = scanNumber(p, end, spill);
        const bool single = p == end || !isRunChar(*p);
        return single ? value : 0.0f;
    }

private:
    const char16_t* p;
    const char16_t* end;
    std::string spill;
};

} // namespace

void VelPathDataReader::read(QStringView data, QVector<QPointF>& points, QVector<Operation>& operations)
{
    using Op = VelPathDataReader::Op;
    Scanner scanner(data);
    QPointF current;
    // Drawing programs write some eight characters per point; a guess that
    // saves most of the regrowing of large lists and commits little memory.
    points.reserve(points.size() + data.size() / 8);
    operations.reserve(operations.size() + data.size() / 16);

    const auto appendCurrent = [&](Op op) {
        operations.append(Operation{op, points.size(), 1});
        points.append(current);
    };

    while (const char16_t letter = scanner.nextLetter()) {
        switch (letter) {
        case u'M':
        case u'L':
        case u'm':
        case u'l': {
            float x = 0.0f;
            float y = 0.0f;
            if (!scanner.nextNumber(x) || !scanner.nextNumber(y))
                break;
            if (letter == u'm' || letter == u'l')
                current += QPointF(x, y);
            else
                current = QPointF(x, y);
            appendCurrent(letter == u'M' ? Op::Move : Op::Line);
            break;
        }
        case u'H':
            current.setX(scanner.restAsNumber());
            appendCurrent(Op::Line);
            break;
        case u'h':
            current.rx() += scanner.restAsNumber();
            appendCurrent(Op::Line);
            break;
        case u'V':
            current.setY(scanner.restAsNumber());
            appendCurrent(Op::Line);
            break;
        case u'v':
            current.ry() += scanner.restAsNumber();
            appendCurrent(Op::Line);
            break;
        case u'C':
        case u'c': {
            const bool relative = letter == u'c';
            const int first = points.size();
            int pairs = 0;
            float x = 0.0f;
            float y = 0.0f;
            while (scanner.nextNumber(x) && scanner.nextNumber(y)) {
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
