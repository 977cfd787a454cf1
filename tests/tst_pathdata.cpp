// The path part: reading path data, the outline it builds, its point
// parameters; the fast reader against the plain reference reader; the arc
// approximation.

#include "ReferencePathReader.h"
#include "partutil.h"
#include "testutil.h"

#include "VelPathDataReader.h"
#include "VelSVGPartPath.h"
#include "VelSVGTool.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

using partutil::Made;
using partutil::outlineText;

namespace {

using Operations = QList<QMap<QString, QVariant>>;

// "M0 L1 C2,3,4 Z"; an operation whose "data" has the wrong type or is
// missing shows as "?", so a type fault cannot pass as a right answer.
QString operationsText(const Operations& operations)
{
    QStringList words;
    for (const QMap<QString, QVariant>& operation : operations) {
        const QString op = operation.value(QStringLiteral("op")).toString();
        const QVariant data = operation.value(QStringLiteral("data"));
        QString word = op;
        if (op == QLatin1String("M") || op == QLatin1String("L")) {
            // The type is compared exactly because toInt() would also accept the text "0" or a
            // double and print the same word. An index stored in the wrong form therefore prints
            // as "M?" and fails the comparison.
            word += data.userType() == QMetaType::Int ? QString::number(data.toInt()) : QStringLiteral("?");
        } else if (op == QLatin1String("C")) {
            // A list of another type, or no list, would come back from value() as an empty vector
            // and print as a bare "C". The check turns that case into "C?".
            if (data.userType() != qMetaTypeId<QVector<int>>()) {
                word += QLatin1Char('?');
            } else {
                QStringList indices;
                for (int index : data.value<QVector<int>>())
                    indices << QString::number(index);
                word += indices.join(QLatin1Char(','));
            }
        } else if (operation.contains(QStringLiteral("data"))) {
            // Reached by operations other than M, L and C, such as Z. They carry no index, so even
            // an empty "data" entry marks the word.
            word += QLatin1Char('?');
        }
        words << word;
    }
    return words.join(QLatin1Char(' '));
}

// Wraps path data in a one-element XML text for the tests that build a part. The id "p" is what
// parameters() later expects to read back.
QString pathElement(const QString& d)
{
    // The markup characters are escaped first: done afterwards, the ampersand of "&#9;" would
    // itself be escaped. Tabs and line breaks need character references because an XML parser
    // turns literal ones inside an attribute into blanks, and the rows below expect blanks and
    // tabs to read differently.
    QString escaped = d.toHtmlEscaped();
    escaped.replace(QLatin1Char('\t'), QLatin1String("&#9;")).replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    return QStringLiteral(R"(<path id="p" d="%1"/>)").arg(escaped);
}

// Exact comparison, down to the sign of zero: both readers must produce the
// same doubles.
bool sameNumber(double a, double b)
{
    // 0.0 == -0.0 holds, so the sign bits are compared as well. A NaN equals nothing, itself
    // included, so two NaN results count as different.
    return a == b && std::signbit(a) == std::signbit(b);
}

bool samePoints(const QVector<QPointF>& a, const QVector<QPointF>& b)
{
    // Sizes come first because the loop indexes b with a's count.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!sameNumber(a[i].x(), b[i].x()) || !sameNumber(a[i].y(), b[i].y()))
            return false;
    }
    return true;
}

// Prints points for failure messages. Seventeen significant digits are enough to tell any two
// different doubles apart, so even a difference in the last bit shows in the text.
QString pointsText(const QVector<QPointF>& points)
{
    QStringList words;
    for (const QPointF& p : points)
        words << QStringLiteral("%1,%2").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
    return words.join(QLatin1Char(' '));
}

// Works on its own copy of the text, so the caller's path data keeps its real tabs and line breaks
// and only the message shows them as \t and \n.
QString visible(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// Builds the argument of the "PointIndex" parameter. An invalid value leaves the "value1" key out
// altogether, which is how the "missing point" row produces a map without a point.
QMap<QString, QVariant> pointIndexMap(const QVariant& index, const QVariant& value)
{
    QMap<QString, QVariant> map;
    map.insert(QStringLiteral("index"), index);
    if (value.isValid())
        map.insert(QStringLiteral("value1"), value);
    return map;
}

QString randomDigits(QRandomGenerator& random, int most)
{
    QString out;
    // bounded() excludes its limit, hence most + 1: the count runs from 0 to most. An empty result
    // is intended, as it gives numbers such as ".5", "5." or a lone ".".
    const int count = random.bounded(most + 1);
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + random.bounded(10));
    return out;
}

// Random path data over the characters that matter to the grammar, with
// occasional long digit runs (overflowing and underflowing numbers) and
// whole numbers of up to 25 digits and 25 decimals, some behind leading
// zeros, where exact and inexact decimal reading part.
QString generatePathData(QRandomGenerator& random)
{
    // The letters mix commands that are read, commands that are skipped and letters that are no
    // command. In the second list the blank stands twice, so it is drawn twice as often as its
    // neighbours.
    static const QString letters = QStringLiteral("MmLlHhVvCcZzSsQqTtAaeEX");
    static const QString others = QStringLiteral("-.,  \t\n+e");
    QString out;
    // Counts steps, not characters: zero steps give empty data, while a single step may add
    // several hundred digits.
    const int length = random.bounded(60);
    for (int i = 0; i < length; ++i) {
        // Out of 100 steps about 18 add a letter, 42 a digit, 34 a separator or similar character,
        // 4 a long decimal and 2 a long run of zeros.
        const int pick = random.bounded(100);
        if (pick < 18) {
            out += letters.at(random.bounded(letters.size()));
        } else if (pick < 60) {
            out += QChar(u'0' + random.bounded(10));
        } else if (pick < 94) {
            out += others.at(random.bounded(others.size()));
        } else if (pick < 98) {
            // The leading comma starts a new piece, so the long number does not run on from digits
            // already written. With ",-" it becomes negative.
            out += random.bounded(2) ? QStringLiteral(",-") : QStringLiteral(",");
            // One time in four up to 24 zeros come first. They add length but no value, so a
            // reader that counts characters instead of significant digits would differ here.
            out += QString(random.bounded(4) == 0 ? random.bounded(25) : 0, QLatin1Char('0'));
            out += randomDigits(random, 25) + QLatin1Char('.') + randomDigits(random, 25);
        } else {
            // Between 30 and 429 zeros follow. After "1" that spans values a float still holds (30
            // zeros), values only a double holds (39 zeros) and values beyond both (309 zeros).
            // After "0." a closing 1 gives the matching tiny numbers, and without it the value is
            // plain zero.
            out += random.bounded(2) ? QStringLiteral("0.") : QStringLiteral("1");
            out += QString(30 + random.bounded(400), QLatin1Char('0'));
            if (random.bounded(2))
                out += QLatin1Char('1');
        }
    }
    return out;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, which supplies its rows. Some tests call VelPathDataReader directly for exact results,
// others go through VelSVGPartPath to cover the stored points, the outline and the parameters.
class tst_PathData : public QObject
{
    Q_OBJECT

private slots:
    void readsCommands_data();
    void readsCommands();
    void numberReading_data();
    void numberReading();
    void numberReadingNearHalfway();
    void matchesReferenceReader();
    void largeData_data();
    void largeData();
    void outlines_data();
    void outlines();
    void buildReplacesPath();
    void parameters();
    void pointIndex_data();
    void pointIndex();
    void indexPoint();
    void editPosTran();
    void arcQuarterCircle();
    void arcEnds_data();
    void arcEnds();
    void arcWithoutFiniteCurve_data();
    void arcWithoutFiniteCurve();
};

void tst_PathData::readsCommands_data()
{
    // Column names and types must match the QFETCH calls in readsCommands(). In the operations
    // text the numbers are indices into the points, so "C1,2,3" means points 1 to 3, not
    // coordinates.
    QTest::addColumn<QString>("d");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QString>("operations");

    const QString zeros50(50, QLatin1Char('0'));
    QTest::newRow("lines and close") << "M0,0L10,0L10,10Z" << QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}}
                                     << "M0 L1 L2 Z";
    QTest::newRow("relative line, horizontal, vertical")
        << "M10,10l5-5h3v-2" << QVector<QPointF>{{10, 10}, {15, 5}, {18, 5}, {18, 3}} << "M0 L1 L2 L3";
    QTest::newRow("absolute horizontal and vertical")
        << "M1,2H7V9" << QVector<QPointF>{{1, 2}, {7, 2}, {7, 9}} << "M0 L1 L2";
    // Only a capital M yields a move. The offset is taken from (0,0) when nothing came before,
    // which gives (5,5), and the outline later has to start at the origin by itself.
    QTest::newRow("relative move first is a line") << "m5,5" << QVector<QPointF>{{5, 5}} << "L0";
    QTest::newRow("relative move later is a line") << "M1,1m2,2" << QVector<QPointF>{{1, 1}, {3, 3}} << "M0 L1";
    // The pairs of a relative curve are offsets from the point where the curve starts, not from
    // the pair before: from (3,3) the offsets 1, 2 and 3 give x = 4, 5 and 6.
    QTest::newRow("relative curve starts at the curve end")
        << "M0,0C1,1,2,2,3,3c1,0,2,0,3,0" << QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}
        << "M0 C1,2,3 C4,5,6";
    // After six pairs the current point is the third pair, (3,3), not the last one, so l1,1 ends
    // at (4,4) rather than (7,7).
    QTest::newRow("six pairs: one operation, next command from the first curve's end")
        << "M0,0C1,1,2,2,3,3,4,4,5,5,6,6l1,1"
        << QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {4, 4}} << "M0 C1,2,3,4,5,6 L7";
    // The first three pairs count from (10,0) and reach (13,0). The next three count from there:
    // 13+1, 13+2 and 13+3 give (14,1), (15,2) and (16,3).
    QTest::newRow("relative six pairs: later pairs from the first curve's end")
        << "M10,0c1,0,2,0,3,0,1,1,2,2,3,3"
        << QVector<QPointF>{{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 1}, {15, 2}, {16, 3}} << "M0 C1,2,3,4,5,6";
    QTest::newRow("quadratic skipped") << "M0,0Q5,5,10,0" << QVector<QPointF>{{0, 0}} << "M0";
    QTest::newRow("S, T and A skipped, current point kept")
        << "M1,2S3,4,5,6T7,8A1,1,0,0,1,9,9l1,1" << QVector<QPointF>{{1, 2}, {2, 3}} << "M0 L1";
    QTest::newRow("unknown letter skipped") << "M1,1X5,5L2,2" << QVector<QPointF>{{1, 1}, {2, 2}} << "M0 L1";
    QTest::newRow("lower-case close") << "M1,1l1,0z" << QVector<QPointF>{{1, 1}, {2, 1}} << "M0 L1 Z";
    QTest::newRow("move takes only its first pair") << "M1,2,3,4" << QVector<QPointF>{{1, 2}} << "M0";
    QTest::newRow("minus splits numbers") << "M10-5L-1-2" << QVector<QPointF>{{10, -5}, {-1, -2}} << "M0 L1";
    QTest::newRow("empty pieces dropped") << "M,,3,,4," << QVector<QPointF>{{3, 4}} << "M0";
    // With the blank gone the move reads the single number 1020. It has no pair and is dropped, so
    // the line becomes the first operation and its point gets index 0.
    QTest::newRow("blanks vanish: M10 20 is one number") << "M10 20L1,2" << QVector<QPointF>{{1, 2}} << "L0";
    QTest::newRow("blanks around separators") << " M 10 , 20 L 3 -4 " << QVector<QPointF>{{10, 20}, {3, -4}} << "M0 L1";
    QTest::newRow("tab ends the command and hides what follows")
        << "M1,2\t3,4L5,6" << QVector<QPointF>{{1, 2}, {5, 6}} << "M0 L1";
    QTest::newRow("line break ends the command") << "M1,2\n3,4" << QVector<QPointF>{{1, 2}} << "M0";
    // Only "1," is left in front of the plus. One number makes no pair, so the move adds neither a
    // point nor an operation.
    QTest::newRow("plus hides the rest of the command") << "M1,+2L5,6" << QVector<QPointF>{{5, 6}} << "L0";
    // Read as an exponent, the y would be 0.00002. Instead the number ends at 2, and "e-5,7" is
    // skipped like an unknown command.
    QTest::newRow("exponent letter is a command of its own")
        << "M1,2e-5,7L3,4" << QVector<QPointF>{{1, 2}, {3, 4}} << "M0 L1";
    QTest::newRow("non-ASCII letter skipped with its digits")
        << QStringLiteral("M1,1\u00e92L3,3") << QVector<QPointF>{{1, 1}, {3, 3}} << "M0 L1";
    QTest::newRow("horizontal without number is 0") << "M5,5H" << QVector<QPointF>{{5, 5}, {0, 5}} << "M0 L1";
    // "1,2" and "3-4" are not split for H and V. As whole texts they are no numbers and read 0: x
    // goes from 5 to 0 first, then y from 5 to 0.
    QTest::newRow("horizontal reads its whole text as one number")
        << "M5,5H1,2V3-4" << QVector<QPointF>{{5, 5}, {0, 5}, {0, 0}} << "M0 L1 L2";
    // "--5,3" splits into "-", "-5" and "3". The first two form the pair (0,-5) and the 3 is left
    // over.
    QTest::newRow("lone minus is a number 0") << "M-,5L--5,3" << QVector<QPointF>{{0, 5}, {0, -5}} << "M0 L1";
    QTest::newRow("two dots read 0") << "M1.2.3,4" << QVector<QPointF>{{0, 4}} << "M0";
    QTest::newRow("leading and trailing dots") << "M.5,5." << QVector<QPointF>{{0.5, 5}} << "M0";
    // Ten to the power of 50 fits a double easily, so a 0 here shows that coordinates are read
    // with the range of a float. The y after it is still read normally.
    QTest::newRow("beyond float range reads 0") << "M1" + zeros50 + ",7" << QVector<QPointF>{{0, 7}} << "M0";
    QTest::newRow("beyond double range reads 0")
        << "M1" + QString(400, QLatin1Char('0')) + ",-7" << QVector<QPointF>{{0, -7}} << "M0";
    QTest::newRow("below float range reads 0") << "M0." + zeros50 + "1,7" << QVector<QPointF>{{0, 7}} << "M0";
    // The L has no text of its own before the n, so it is skipped for want of a pair, and the
    // letters after it start commands that are skipped too.
    QTest::newRow("nan is letters, not a number") << "M1,1Lnan,2" << QVector<QPointF>{{1, 1}} << "M0";
    QTest::newRow("move with one number skipped") << "M5L1,2" << QVector<QPointF>{{1, 2}} << "L0";
    QTest::newRow("relative line with one number skipped")
        << "M1,1l5l1,0" << QVector<QPointF>{{1, 1}, {2, 1}} << "M0 L1";
    QTest::newRow("curve with two pairs skipped, current point kept")
        << "M1,1C1,1,2,2l1,0" << QVector<QPointF>{{1, 1}, {2, 1}} << "M0 L1";
    QTest::newRow("curve drops a trailing unpaired number")
        << "M0,0C1,1,2,2,3,3,4" << QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}} << "M0 C1,2,3";
    QTest::newRow("curve of five numbers skipped") << "M0,0C1,1,2,2,3" << QVector<QPointF>{{0, 0}} << "M0";
    QTest::newRow("no command letter") << "10,20 30,40" << QVector<QPointF>{} << "";
    QTest::newRow("empty") << "" << QVector<QPointF>{} << "";
    // A close needs no number and adds no point, so it is recorded even when nothing was drawn
    // before it.
    QTest::newRow("close only") << "Z" << QVector<QPointF>{} << "Z";
}

void tst_PathData::readsCommands()
{
    QFETCH(QString, d);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QString, operations);

    const Made<VelSVGPartPath> path(pathElement(d));
    const QVector<QPointF>& read = path->getPoints();
    // The sizes must agree before the loop, since it indexes both lists with the expected count. A
    // missing or extra point fails here with both counts shown.
    QCOMPARE(read.size(), points.size());
    for (int i = 0; i < points.size(); ++i)
        VEL_COMPARE_POINT(read.at(i), points.at(i));
    QCOMPARE(operationsText(path->getOperations()), operations);
}

void tst_PathData::numberReading_data()
{
    QTest::addColumn<QString>("piece");

    // Besides malformed pieces the list holds values on the edge of precision: 16777217 is 2^24 +
    // 1, the first whole number a float cannot hold, and 9007199254740993 is 2^53 + 1, the same
    // for a double. "-0" is there for the sign check in sameNumber().
    const QStringList pieces = {
        "1.2.3", "-", ".", "-.", "--5", "5-", "1-2", "1,5", ",5", "5,", "", "0", "-0", "007", "5.", ".5", "-.5", "-5.",
        "0.1", "3.14159265358979323846", "16777217", "-16777219",
        // Halfway between two floats once read as a double: rounding twice
        // must give what QString::toFloat gives.
        "1.0000000596046447753906250000001", "1.00000005960464477539062", "1.000000059604644776",
        "1.000000059604644775", "1.0000001788139343262", "0.00000000000000000000001", "0.0000000000000000000000015",
        "1234567890123456789", "12345678901234567890", "9007199254740993", "0.9007199254740993",
        // The float range's edge.
        "340282346638528859811704183484516925440", "340282356779733661637539395458142568448",
        "340282366920938463463374607431768211455", "-340282356779733661637539395458142568448",
        "340282350000000000000000000000000000000", "-340282350000000000000000000000000000000.5",
        "0.0000000000000000000000000000000000000000000014", "0.0000000000000000000000000000000000000000000007",
        "-0.00000000000000000000000000000000000000000000000001", "1" + QString(50, QLatin1Char('0')),
        "1" + QString(400, QLatin1Char('0')), "0." + QString(400, QLatin1Char('0')) + "1",
        QString(100, QLatin1Char('9')) + ".5"};
    // The piece is cut to 40 characters in the row name, so its length is added: the 1 followed by
    // 50 zeros and the one followed by 400 look alike otherwise.
    for (const QString& piece : pieces)
        QTest::newRow(qPrintable(QStringLiteral("'%1' (%2 characters)").arg(piece.left(40)).arg(piece.size())))
            << piece;
}

// H reads its whole text as one number, so it shows the reading of any piece.
void tst_PathData::numberReading()
{
    QFETCH(QString, piece);

    // The expected value is a float. Widening it to double is exact, so the comparison below can
    // demand equality instead of a tolerance.
    const float expected = velToFloat(piece);
    QVector<QPointF> points;
    QVector<VelPathDataReader::Operation> operations;
    VelPathDataReader::read(QString(QStringLiteral("H") + piece), points, operations);
    QCOMPARE(points.size(), 1);
    QVERIFY2(sameNumber(points.at(0).x(), double(expected)),
             qPrintable(QStringLiteral("read %1, QString::toFloat %2").arg(points.at(0).x(), 0, 'g', 9).arg(expected)));

    // The same piece as the y of a move, where the pieces are split first.
    points.clear();
    operations.clear();
    VelPathDataReader::read(QString(QStringLiteral("M0,") + piece), points, operations);
    // Here the reference reader decides, not the float above, because splitting changes the
    // outcome: "1,5" gives y = 1 and drops the 5, and an empty piece leaves the move without a
    // pair and so without a point.
    const reference::PathData plain = reference::readPathData(QStringLiteral("M0,") + piece);
    QVERIFY(samePoints(points, plain.points));
}

// Decimals next to the midpoint between two neighbouring floats, written
// with 15 to 21 significant digits: where reading through a double and
// narrowing differs from rounding once, and where a reading that is a double
// ulp off shows.
void tst_PathData::numberReadingNearHalfway()
{
    // A fixed seed repeats the same sequence in each run, so a failing piece can be reproduced.
    QRandomGenerator random(977);
    for (int round = 0; round < 20000; ++round) {
        // A positive float of roughly 2^-10 to 2^20. Being positive, it has its next larger
        // neighbour in the direction of 2 * low, which nextafter() relies on.
        const float low = float(std::ldexp(1.0 + random.generateDouble(), random.bounded(-10, 20)));
        // Exact in a double: the midpoint needs just one bit more than the 24 of a float. For low
        // = 1 it is 1 + 2^-24, or 1.000000059604644775390625.
        const double halfway = (double(low) + double(std::nextafter(low, 2 * low))) / 2;
        // Digits before the decimal point: 1234.5 has a logarithm of about 3.09, which gives 4.
        // Values below 1 would give 0 or less and are raised to 1 for their leading zero.
        const int integerDigits = std::max(1, int(std::floor(std::log10(halfway))) + 1);
        // Spends the rest of 15 to 21 digits on decimals. With 4 digits before the point that
        // leaves 11 to 17.
        const int decimals = std::max(0, 15 + random.bounded(7) - integerDigits);
        // Cutting to this many decimals rounds the text, so it lands slightly above, slightly
        // below or exactly on the midpoint, and the float to expect changes with it.
        QString piece = QString::number(halfway, 'f', decimals);
        if (random.bounded(2))
            piece.prepend(QLatin1Char('-'));
        const float expected = velToFloat(piece);
        QVector<QPointF> points;
        QVector<VelPathDataReader::Operation> operations;
        VelPathDataReader::read(QString(QStringLiteral("H") + piece), points, operations);
        QVERIFY2(sameNumber(points.at(0).x(), double(expected)),
                 qPrintable(QStringLiteral("'%1' read %2, QString::toFloat %3")
                                .arg(piece)
                                .arg(points.at(0).x(), 0, 'g', 9)
                                .arg(double(expected), 0, 'g', 9)));
    }
}

void tst_PathData::matchesReferenceReader()
{
    QRandomGenerator random(20240611);
    for (int round = 0; round < 30000; ++round) {
        const QString d = generatePathData(random);
        QVector<QPointF> points;
        QVector<VelPathDataReader::Operation> operations;
        VelPathDataReader::read(d, points, operations);
        const reference::PathData plain = reference::readPathData(d);
        // The fast reader has its own operation type. Turning it into maps first lets the same
        // text function judge both readers, including the types of their data.
        const QString fastOps = operationsText(VelPathDataReader::operationMaps(operations));
        const QString plainOps = operationsText(plain.operations);
        // Points are compared bit for bit and not as text. The text is only made for the message,
        // which keeps 30000 rounds cheap.
        if (!samePoints(points, plain.points) || fastOps != plainOps) {
            QFAIL(qPrintable(QStringLiteral("data \"%1\"\n  fast:      %2 | %3\n  reference: %4 | %5")
                                 .arg(visible(d), pointsText(points), fastOps, pointsText(plain.points), plainOps)));
        }
    }
}

void tst_PathData::largeData_data()
{
    // Data of this size shows whether reading time and memory stay in proportion to the length. A
    // reader that copied the remaining text for each number would hardly finish.
    QTest::addColumn<QString>("d");
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<int>("operationCount");
    QTest::addColumn<QPointF>("lastPoint");

    const int size = 10 * 1024 * 1024;
    const QString segment = QStringLiteral("L12.5,-3.25");
    // Rounded down to whole segments: 10485760 / 11 = 953250. The opening move adds one more point
    // and one more operation.
    const int segments = size / segment.size();
    QTest::newRow("10 MB of lines") << "M1,2" + segment.repeated(segments) << segments + 1 << segments + 1
                                    << QPointF(12.5, -3.25);
    // A single number makes no pair, so after reading the whole run the move leaves nothing
    // behind.
    QTest::newRow("10 MB of one number") << "M" + QString(size, QLatin1Char('7')) << 0 << 0 << QPointF();
    // A lone minus counts as a number 0, so the run holds 10485760 numbers, hence 5242880 pairs in
    // a single curve operation.
    QTest::newRow("10 MB of minus signs in a curve")
        << "C" + QString(size, QLatin1Char('-')) << size / 2 << 1 << QPointF();
    QTest::newRow("10 MB skipped") << QStringLiteral("+\t").repeated(size / 2) << 0 << 0 << QPointF();
}

void tst_PathData::largeData()
{
    QFETCH(QString, d);
    QFETCH(int, pointCount);
    QFETCH(int, operationCount);
    QFETCH(QPointF, lastPoint);

    // The element is built directly, without going through XML text, so the ten million characters
    // meet only the path reader.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("path"));
    element.setAttribute(QStringLiteral("d"), d);
    VelSVGPartPath path(nullptr, nullptr, element);
    QCOMPARE(path.getPoints().size(), pointCount);
    QCOMPARE(path.getPathOperations().size(), operationCount);
    // last() must not be called on an empty list, and the rows without points have none.
    if (pointCount > 0)
        VEL_COMPARE_POINT(path.getPoints().last(), lastPoint);
}

void tst_PathData::outlines_data()
{
    QTest::addColumn<QString>("d");
    QTest::addColumn<QMatrix>("matrix");
    QTest::addColumn<QString>("outline");

    const QMatrix identity;
    // The six values are m11, m12, m21, m22, dx and dy, so this one adds 100 to x and leaves y
    // alone.
    const QMatrix shift(1, 0, 0, 1, 100, 0);
    QTest::newRow("close is a line back to the move") << "M0,0L10,0L10,10Z" << identity << "M0,0 L10,0 L10,10 L0,0";
    QTest::newRow("close goes back to the last move") << "M0,0L1,0M5,5L6,5Z" << identity << "M0,0 L1,0 M5,5 L6,5 L5,5";
    QTest::newRow("close without a move goes to the origin") << "L5,5Z" << identity << "M0,0 L5,5 L0,0";
    QTest::newRow("relative move first draws from the origin") << "m5,5" << identity << "M0,0 L5,5";
    // All seven points are stored, but drawing takes just the first three indices of the curve
    // operation. The other three stay available for editing without showing in the outline.
    QTest::newRow("only the first curve of a command is drawn")
        << "M0,0C1,1,2,2,3,3,4,4,5,5,6,6" << identity << "M0,0 C1,1 2,2 3,3";
    QTest::newRow("translation moves the outline")
        << "M0,0L10,0C1,1,2,2,3,3" << shift << "M100,0 L110,0 C101,1 102,2 103,3";
    QTest::newRow("close returns to the mapped move") << "M1,1L2,1Z" << shift << "M101,1 L102,1 L101,1";
    QTest::newRow("scale") << "M1,1L2,3" << QMatrix(2, 0, 0, 3, 0, 0) << "M2,3 L4,9";
    // Coordinates scale separately: (2,3) becomes (2*2, 3*3) = (4,9).
    QTest::newRow("non-finite matrix draws nothing")
        << "M1,1L2,3" << QMatrix(std::numeric_limits<qreal>::quiet_NaN(), 0, 0, 1, 0, 0) << "";
    QTest::newRow("empty data") << "" << identity << "";
}

void tst_PathData::outlines()
{
    QFETCH(QString, d);
    QFETCH(QMatrix, matrix);
    QFETCH(QString, outline);

    const Made<VelSVGPartPath> path(pathElement(d));
    // A copy, not a reference, since it must still hold the old values if building changes the
    // points.
    const QVector<QPointF> before = path->getPoints();
    QPainterPath* built = path->buildProcess(matrix);
    QVERIFY(built);
    QCOMPARE(built, path->getPath());
    // Qt keeps a lone move to the origin in a path that only had its fill
    // rule set; such a path is still empty.
    if (outline.isEmpty())
        QVERIFY(built->isEmpty());
    else
        QCOMPARE(outlineText(*built), outline);
    // QPainterPath starts with the odd-even rule, so the winding rule has to be set on the
    // outline, even when nothing is drawn.
    QCOMPARE(built->fillRule(), Qt::WindingFill);
    // The matrix may affect only the outline. If it were applied to the stored points, a second
    // build would map them twice.
    QVERIFY(samePoints(path->getPoints(), before));
}

void tst_PathData::buildReplacesPath()
{
    const Made<VelSVGPartPath> path(pathElement(QStringLiteral("M0,0L10,0")));
    // The first outline is checked before the second build. After that only the second pointer is
    // used, so the test does not depend on the first one staying valid.
    QPainterPath* first = path->buildProcess(QMatrix());
    QCOMPARE(outlineText(*first), QStringLiteral("M0,0 L10,0"));

    path->setParameters(QStringLiteral("PointIndex"), pointIndexMap(1, QPointF(3, 4)));
    QPainterPath* second = path->buildProcess(QMatrix());
    QCOMPARE(second, path->getPath());
    // Rebuilt from the points, not added to the previous outline.
    QCOMPARE(outlineText(*second), QStringLiteral("M0,0 L3,4"));
}

void tst_PathData::parameters()
{
    const Made<VelSVGPartPath> path(pathElement(QStringLiteral("M1,2L3,4")));
    QCOMPARE(path->objectName(), QStringLiteral("VelSVGPartPath"));
    QCOMPARE(path->getParameters(QStringLiteral("Points")).value<QVector<QPointF>>(),
             (QVector<QPointF>{{1, 2}, {3, 4}}));
    QCOMPARE(path->getParameters(QStringLiteral("ID")).toString(), QStringLiteral("p"));
    // "PointIndex" can only be set, and "Point" is no parameter name. Both answer with an invalid
    // QVariant, which callers can tell apart from a real value such as (0,0).
    QVERIFY(!path->getParameters(QStringLiteral("PointIndex")).isValid());
    QVERIFY(!path->getParameters(QStringLiteral("Point")).isValid());

    // "Points" is read-only; "ID" still reaches the element base.
    path->setParameters(QStringLiteral("Points"), QVariant::fromValue(QVector<QPointF>{{9, 9}}));
    QCOMPARE(path->getPoints(), (QVector<QPointF>{{1, 2}, {3, 4}}));
    path->setParameters(QStringLiteral("ID"), QStringLiteral("q"));
    QCOMPARE(path->getId(), QStringLiteral("q"));
}

void tst_PathData::pointIndex_data()
{
    // Index and value are kept as QVariant so that rows can pass the wrong type or nothing at all,
    // just as a caller of setParameters() could.
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVector<QPointF>>("points");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QVector<QPointF> unchanged{{0, 0}, {10, 0}, {10, 10}};
    QTest::newRow("replaces the indexed point")
        << QVariant(1) << QVariant(QPointF(3, 4)) << QVector<QPointF>{{0, 0}, {3, 4}, {10, 10}};
    QTest::newRow("index as text") << QVariant(QStringLiteral("2")) << QVariant(QPointF(5, 6))
                                   << QVector<QPointF>{{0, 0}, {10, 0}, {5, 6}};
    QTest::newRow("integer point accepted")
        << QVariant(0) << QVariant(QPoint(7, 8)) << QVector<QPointF>{{7, 8}, {10, 0}, {10, 10}};
    QTest::newRow("negative index ignored") << QVariant(-1) << QVariant(QPointF(3, 4)) << unchanged;
    // Valid indices run from 0 to 2 here, so 3 is the first one past the end. It must neither
    // write nor append.
    QTest::newRow("index at count ignored") << QVariant(3) << QVariant(QPointF(3, 4)) << unchanged;
    QTest::newRow("huge index ignored") << QVariant(1 << 30) << QVariant(QPointF(3, 4)) << unchanged;
    QTest::newRow("NaN point ignored") << QVariant(1) << QVariant(QPointF(nan, 4)) << unchanged;
    QTest::newRow("infinite point ignored") << QVariant(1) << QVariant(QPointF(3, -inf)) << unchanged;
    QTest::newRow("missing point ignored") << QVariant(1) << QVariant() << unchanged;
    // Converting this text to a point yields (0,0) without an error. The type has to be checked,
    // or the indexed point would jump to the origin.
    QTest::newRow("text point ignored") << QVariant(1) << QVariant(QStringLiteral("3,4")) << unchanged;
}

void tst_PathData::pointIndex()
{
    QFETCH(QVariant, index);
    QFETCH(QVariant, value);
    QFETCH(QVector<QPointF>, points);

    const Made<VelSVGPartPath> path(pathElement(QStringLiteral("M0,0L10,0L10,10Z")));
    // Operations refer to points by index. Replacing a point must change its coordinates only, or
    // the outline would connect different points.
    const QString operations = operationsText(path->getOperations());
    path->setParameters(QStringLiteral("PointIndex"), pointIndexMap(index, value));
    QCOMPARE(path->getPoints(), points);
    QCOMPARE(operationsText(path->getOperations()), operations);
}

void tst_PathData::indexPoint()
{
    const Made<VelSVGPartPath> path(pathElement(QStringLiteral("M1,2L3,4")));
    VEL_COMPARE_POINT(path->getIndexPoint(0), QPointF(1, 2));
    VEL_COMPARE_POINT(path->getIndexPoint(1), QPointF(3, 4));
    // An index outside the list answers with (0,0), which looks like a real point at the origin:
    // callers that need to know the difference must check the count themselves.
    VEL_COMPARE_POINT(path->getIndexPoint(-1), QPointF());
    VEL_COMPARE_POINT(path->getIndexPoint(2), QPointF());
    VEL_COMPARE_POINT(path->getIndexPoint(std::numeric_limits<int>::min()), QPointF());
}

void tst_PathData::editPosTran()
{
    const Made<VelSVGPartPath> path(pathElement(QStringLiteral("M0,0L10,0C1,1,2,2,3,3Z")));
    const QString operations = operationsText(path->getOperations());
    // The offset is added to each stored point, control points included: (10,0) becomes (11,2) and
    // (1,1) becomes (2,3). The shape keeps its form.
    path->editPosTran(QPointF(1, 2));
    QCOMPARE(path->getPoints(), (QVector<QPointF>{{1, 2}, {11, 2}, {2, 3}, {3, 4}, {4, 5}}));
    QCOMPARE(operationsText(path->getOperations()), operations);

    // One non-finite coordinate rejects the whole offset. Adding it would spoil that coordinate in
    // all points for good, as no later offset could bring the values back.
    path->editPosTran(QPointF(std::numeric_limits<double>::quiet_NaN(), 0));
    path->editPosTran(QPointF(0, std::numeric_limits<double>::infinity()));
    QCOMPARE(path->getPoints(), (QVector<QPointF>{{1, 2}, {11, 2}, {2, 3}, {3, 4}, {4, 5}}));
}

void tst_PathData::arcQuarterCircle()
{
    // Centre (0,0), both radii 1, from angle 0 over a quarter turn. The eight floats are x,y
    // pairs: start, two control points, end.
    const QVector<float> q = VelSVGTool::arc_to_bezier(0, 0, 1, 1, 0, float(M_PI / 2));
    QCOMPARE(q.size(), 8);
    // The usual control length is 4/3 * tan(sweep / 4). For a quarter turn the tangent is sqrt(2)
    // - 1, which gives about 0.5523.
    const double k = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0);
    VEL_COMPARE_POINT(QPointF(q[0], q[1]), QPointF(1, 0));
    VEL_COMPARE_POINT(QPointF(q[2], q[3]), QPointF(1, k));
    VEL_COMPARE_POINT(QPointF(q[4], q[5]), QPointF(k, 1));
    VEL_COMPARE_POINT(QPointF(q[6], q[7]), QPointF(0, 1));
}

void tst_PathData::arcEnds_data()
{
    QTest::addColumn<QVector<float>>("arc"); // cx, cy, rx, ry, start, sweep

    QTest::newRow("ellipse off the origin") << QVector<float>{5, -3, 4, 2, float(M_PI / 4), float(M_PI / 3)};
    QTest::newRow("negative sweep") << QVector<float>{0, 0, 3, 3, float(M_PI), float(-M_PI / 2)};
    QTest::newRow("half ellipse") << QVector<float>{1, 1, 2, 5, 0, float(M_PI)};
    // 5π is two and a half turns, so the curve starts at the same place as for π. The start angle
    // need not be reduced beforehand.
    QTest::newRow("start beyond a turn") << QVector<float>{0, 0, 1, 2, float(5 * M_PI), float(M_PI / 6)};
}

// Start and end of the curve lie on the ellipse at the start and end angles.
void tst_PathData::arcEnds()
{
    QFETCH(QVector<float>, arc);

    const float cx = arc[0], cy = arc[1], rx = arc[2], ry = arc[3], start = arc[4], sweep = arc[5];
    const QVector<float> q = VelSVGTool::arc_to_bezier(cx, cy, rx, ry, start, sweep);
    QCOMPARE(q.size(), 8);
    // Works in double, so the expected point is more precise than the float result it is compared
    // with.
    const auto at = [&](double t) { return QPointF(cx + rx * std::cos(t), cy + ry * std::sin(t)); };
    VEL_COMPARE_POINT(QPointF(q[0], q[1]), at(start));
    // Widening start first keeps the sum from being rounded to a float, which would shift the end
    // angle slightly.
    VEL_COMPARE_POINT(QPointF(q[6], q[7]), at(double(start) + sweep));
}

void tst_PathData::arcWithoutFiniteCurve_data()
{
    QTest::addColumn<QVector<float>>("arc");
    QTest::addColumn<QVector<float>>("expected");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    // The start is (1 + 3, 2 + 0) = (4,2). Without a sweep the control points and the end fall on
    // it too, and the result is still a full set of eight values.
    QTest::newRow("zero sweep collapses onto the start")
        << QVector<float>{1, 2, 3, 4, 0, 0} << QVector<float>{4, 2, 4, 2, 4, 2, 4, 2};
    // No curve at all, rather than one to the origin.
    QTest::newRow("NaN radius: none") << QVector<float>{0, 0, nan, 1, 0, 1} << QVector<float>();
    QTest::newRow("infinite sweep: none") << QVector<float>{0, 0, 1, 1, 0, inf} << QVector<float>();
    QTest::newRow("overflowing radius: none") << QVector<float>{big, 0, big, 1, 0, 1} << QVector<float>();
    // The radius fits a float, whose maximum is about 3.4e38, but the control length does not:
    // close to a full turn 4/3 * tan(sweep / 4) runs into the millions, which lifts 1e33 past
    // 1e39.
    QTest::newRow("radius 1e33, nearly a full turn: none")
        << QVector<float>{0, 0, 1e33f, 1e33f, 1e-6f, 6.283184f} << QVector<float>();
    // 3e38 fits a float on its own, but centre plus radius is 6e38 and does not. Checking the
    // arguments alone would miss this.
    QTest::newRow("centre overflows with the radius: none")
        << QVector<float>{3e38f, 0, 3e38f, 1, 0, 1} << QVector<float>();
}

void tst_PathData::arcWithoutFiniteCurve()
{
    QFETCH(QVector<float>, arc);
    QFETCH(QVector<float>, expected);

    const QVector<float> q = VelSVGTool::arc_to_bezier(arc[0], arc[1], arc[2], arc[3], arc[4], arc[5]);
    // For the rows without a curve this is the whole check: the result must be empty, and the loop
    // below does not run.
    QCOMPARE(q.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(testutil::fuzzyEqual(q[i], expected[i]),
                 qPrintable(QStringLiteral("value %1 is %2").arg(i).arg(q[i])));
}

// Supplies main(), which runs the slots above. The generated moc file has to be included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_PathData)
#include "tst_pathdata.moc"
