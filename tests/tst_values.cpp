// The small shared rules: the list grammar's reader, the finite checks, the
// foot of a perpendicular and the angle of a direction under both sets of
// turns.

#include "VelGeometry.h"
#include "VelListReader.h"
#include "VelValue.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The template's "ArcPara" angle as it was computed on its own, kept here to
// check that the shared computation with the template's turns gives the
// same bits.
float arcDirectionReference(float x1, float y1, float x2, float y2)
{
    // Written as a difference of negated values, so the y axis is turned over: this equals y1 - y2
    // and is positive when the second point lies higher on a screen whose y grows downwards. From
    // (0, 0) to (0, 10) it is -10, which takes the three-quarter turn below.
    const float dY = -y2 - -y1;
    // Equal x values are answered before the division by x2 - x1. Two equal points also end here
    // and get 0.
    if (x1 == x2) {
        if (dY < 0)
            return 4.7123889f;
        if (dY > 0)
            return 1.5707963f;
        return 0.0f;
    }
    // The quotient is formed in float, the arctangent in double, and the result is rounded back to
    // float. Each rounding shows in the last bits, which templateTurns compares, so none of these
    // conversions can be moved or widened.
    const float t = float(std::atan(double(dY / (x2 - x1))));
    // A positive arctangent means that both differences have the same sign. Towards (-7, 7) both
    // are -7, so t is about 0.785 and half a turn is added, giving about 3.927.
    if (t > 0)
        return dY > 0 ? t : t + 3.1415926f;
    // Zero covers the horizontal directions, where the sign of x alone tells 0 from half a turn.
    if (t == 0)
        return x1 > x2 ? 3.1415926f : 0.0f;
    // What remains is a negative t, or one that is not a number. Towards (7, 7) dY is -7 and t
    // about -0.785, so a full turn brings it to about 5.498. With NaN every comparison above is
    // false and NaN comes out of the sum.
    return dY < 0 ? t + 6.2831852f : t + 3.1415926f;
}

// One item as "word|arguments|flags" for compact rows: "-" for no arguments,
// "+" when a second "_" ends them.
QString describe(const VelListItem& item)
{
    // Traced for "M_a,b_c": the word gives "M", the arguments give "|a;b" and the second
    // underscore gives "|+", so the row reads "M|a;b|+". The text after the second underscore does
    // not appear, and "M_" ends in a bare bar where "M" ends in "|-".
    QString s = item.word.toString();
    if (item.hasArguments) {
        s += QLatin1Char('|');
        QStringList arguments;
        velReadArguments(item.arguments, [&arguments](const QStringRef& a) { arguments.append(a.toString()); });
        s += arguments.join(QLatin1Char(';'));
    } else {
        s += QStringLiteral("|-");
    }
    if (item.moreParts)
        s += QStringLiteral("|+");
    return s;
}

} // namespace

class tst_Values : public QObject
{
    Q_OBJECT

private slots:
    void listReader_data();
    void listReader();
    void listReaderMatchesSplit();
    void finiteOverloads();
    void perpendicularFoot_data();
    void perpendicularFoot();
    void templateTurns();
    void exactTurnsUndefinedDirection();
};

void tst_Values::listReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("empty text is one empty item") << QString() << QStringList{QStringLiteral("|-")};
    QTest::newRow("word alone") << QStringLiteral("M") << QStringList{QStringLiteral("M|-")};
    QTest::newRow("word and arguments") << QStringLiteral("moveXY_a,b:2 L_p")
                                        << QStringList{QStringLiteral("moveXY|a;b:2"), QStringLiteral("L|p")};
    QTest::newRow("two blanks leave an empty item")
        << QStringLiteral("M_a  L_b")
        << QStringList{QStringLiteral("M|a"), QStringLiteral("|-"), QStringLiteral("L|b")};
    QTest::newRow("trailing blank") << QStringLiteral("M_a ")
                                    << QStringList{QStringLiteral("M|a"), QStringLiteral("|-")};
    QTest::newRow("second underscore ends the arguments")
        << QStringLiteral("M_a,b_c") << QStringList{QStringLiteral("M|a;b|+")};
    QTest::newRow("empty arguments") << QStringLiteral("M_") << QStringList{QStringLiteral("M|")};
    QTest::newRow("empty arguments between commas")
        << QStringLiteral("w_,a,,") << QStringList{QStringLiteral("w|;a;;")};
    QTest::newRow("no word") << QStringLiteral("_a") << QStringList{QStringLiteral("|a")};
}

void tst_Values::listReader()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QStringList read;
    velReadList(text, [&read](const VelListItem& item) { read.append(describe(item)); });
    QCOMPARE(read, items);
}

// Every piece the reader hands out reads as the piece that QString::split
// gives, on a set of awkward texts.
void tst_Values::listReaderMatchesSplit()
{
    // A null string and an empty one both stand here, since each must read as one empty item, as
    // split gives it.
    const QStringList texts{QString(),
                            QStringLiteral(""),
                            QStringLiteral(" "),
                            QStringLiteral("_"),
                            QStringLiteral("__"),
                            QStringLiteral("a_b_c d_,_ e"),
                            QStringLiteral("x_1,2,3 y_ z"),
                            QStringLiteral(",_,")};
    for (const QString& text : texts) {
        const QStringList items = text.split(QLatin1Char(' '));
        int k = 0;
        velReadList(text, [&](const VelListItem& item) {
            // A failed check inside the lambda leaves the lambda alone and not the test. It also
            // skips the ++k, so the count after the reading no longer matches either.
            QVERIFY(k < items.size());
            const QStringList parts = items.at(k).split(QLatin1Char('_'));
            QCOMPARE(item.text.toString(), items.at(k));
            QCOMPARE(item.word.toString(), parts.at(0));
            QCOMPARE(item.hasArguments, parts.size() > 1);
            QCOMPARE(item.moreParts, parts.size() > 2);
            if (item.hasArguments) {
                QCOMPARE(item.arguments.toString(), parts.at(1));
                const QStringList arguments = parts.at(1).split(QLatin1Char(','));
                QStringList read;
                velReadArguments(item.arguments, [&read](const QStringRef& a) { read.append(a.toString()); });
                QCOMPARE(read, arguments);
            }
            ++k;
        });
        // The lambda can notice an item too many, but not one too few; that shows here.
        QCOMPARE(k, items.size());
    }
}

void tst_Values::finiteOverloads()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(VelValue::finite(1.0f));
    QVERIFY(!VelValue::finite(std::numeric_limits<float>::infinity()));
    QVERIFY(!VelValue::finite(nan));
    QVERIFY(VelValue::finite(QPointF(1, -1)));
    QVERIFY(!VelValue::finite(QPointF(1, nan)));
    QVERIFY(!VelValue::finite(QPointF(-inf, 0)));
    QVERIFY(VelValue::finite(QRectF(0, 0, 1e300, 1e300)));
    QVERIFY(!VelValue::finite(QRectF(0, 0, 1, nan)));
    QVERIFY(VelValue::finite(QMatrix(1, 0, 0, 1, 5, 5)));
    QVERIFY(!VelValue::finite(QMatrix(1, 0, 0, 1, inf, 5)));
    QVERIFY(!VelValue::finite(QMatrix(1, 0, nan, 1, 0, 0)));
    // A transform has nine numbers to look at, where a matrix has six. The two rows below put the
    // bad value into the third column, at m33 and m13, which a check of the matrix part alone
    // would pass over.
    QVERIFY(VelValue::finite(QTransform(1, 0, 0, 0, 1, 0, 0, 0, 1)));
    QVERIFY(!VelValue::finite(QTransform(1, 0, 0, 0, 1, 0, 0, 0, nan)));
    QVERIFY(!VelValue::finite(QTransform(1, 0, inf, 0, 1, 0, 0, 0, 1)));
}

void tst_Values::perpendicularFoot_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QPointF>("c");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("foot");
    QTest::addColumn<float>("distance");

    QTest::newRow("horizontal line") << QLineF(0, 0, 10, 0) << QPointF(3, 4) << true << QPointF(3, 0) << 4.0f;
    QTest::newRow("vertical line") << QLineF(2, -5, 2, 5) << QPointF(-1, 1) << true << QPointF(2, 1) << 3.0f;
    QTest::newRow("point on the line") << QLineF(0, 0, 4, 4) << QPointF(1, 1) << true << QPointF(1, 1) << 0.0f;
    // The foot belongs to the endless line and is not held to the segment: below (7, -2) it is (7,
    // 0), though the segment ends at x = 1.
    QTest::newRow("beyond the segment") << QLineF(0, 0, 1, 0) << QPointF(7, -2) << true << QPointF(7, 0) << 2.0f;
    QTest::newRow("line without direction") << QLineF(1, 1, 1, 1) << QPointF(3, 3) << false << QPointF() << 0.0f;
    QTest::newRow("shorter than the tolerance")
        << QLineF(0, 0, 0.0005, 0) << QPointF(3, 3) << false << QPointF() << 0.0f;
    QTest::newRow("not a number") << QLineF(0, 0, qQNaN(), 0) << QPointF(3, 3) << false << QPointF() << 0.0f;
}

void tst_Values::perpendicularFoot()
{
    QFETCH(QLineF, line);
    QFETCH(QPointF, c);
    QFETCH(bool, found);
    QFETCH(QPointF, foot);
    QFETCH(float, distance);
    // Start values that no row expects, so that a refused line can be told from one whose foot is
    // the origin.
    float fx = -99.0f, fy = -99.0f;
    const bool answered = VelValue::perpendicularFoot(float(line.x1()), float(line.y1()), float(line.x2()),
                                                      float(line.y2()), float(c.x()), float(c.y()), fx, fy);
    QCOMPARE(answered, found);
    if (!found) {
        QCOMPARE(fx, -99.0f); // untouched
        QCOMPARE(fy, -99.0f);
        return;
    }
    QCOMPARE(QPointF(fx, fy), foot);
    QCOMPARE(VelValue::distanceInDouble(fx, fy, float(c.x()), float(c.y())), distance);
}

// The template's turns give the bits of the template's own computation, on
// the axes, near them and everywhere around a circle.
void tst_Values::templateTurns()
{
    // Besides the axes and diagonals there are directions a hair off an axis. For (1e-30, 5) the x
    // values differ, so the quotient of about -5e30 goes through the arctangent instead of the
    // branch for equal x.
    const QVector<QPointF> around{{10, 0},     {-10, 0},      {0, 10},    {0, -10}, {0, 0},  {1e-30f, 5}, {-1e-30f, -5},
                                  {3, 1e-20f}, {-3, -1e-20f}, {1e30f, 1}, {7, 7},   {-7, 7}, {7, -7},     {-7, -7}};
    for (const QPointF& p : around) {
        const float a = VelGeometry::directionAngle(0, 0, float(p.x()), float(p.y()), VelGeometry::templateTurns);
        const float b = arcDirectionReference(0, 0, float(p.x()), float(p.y()));
        QCOMPARE(qFloatDistance(a, b), quint32(0));
    }
    // The last angle is 19999 × 0.000314159 × 1.0001, about 6.2835, just past a full turn of
    // 6.2832. The circle of radius 117 is centred on the start point (3, -2), so every quadrant is
    // met with coordinates that are not round.
    for (int i = 0; i < 20000; ++i) {
        const double angle = i * 0.000314159 * 1.0001;
        const float x = float(3 + 117 * std::cos(angle));
        const float y = float(-2 + 117 * std::sin(angle));
        const float a = VelGeometry::directionAngle(3, -2, x, y, VelGeometry::templateTurns);
        const float b = arcDirectionReference(3, -2, x, y);
        QCOMPARE(qFloatDistance(a, b), quint32(0));
    }
    // The exact turns differ from the template's in the last digits.
    QCOMPARE(VelGeometry::directionAngle(0, 0, -1, 0), 3.1415927f);
    QCOMPARE(VelGeometry::directionAngle(0, 0, -1, 0, VelGeometry::templateTurns), 3.1415926f);
}

// Only the exact measure answers 0 where the direction is undefined; the
// template's measure reports it, as "ArcPara" always has.
void tst_Values::exactTurnsUndefinedDirection()
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QCOMPARE(VelGeometry::directionAngle(0, 0, inf, -inf), 0.0f);
    QCOMPARE(VelGeometry::directionAngle(0, 0, 1, nan), 0.0f);
    QVERIFY(std::isnan(VelGeometry::directionAngle(0, 0, 1, nan, VelGeometry::templateTurns)));
    QVERIFY(std::isnan(arcDirectionReference(0, 0, 1, nan)));
}

// Nothing here needs an event loop or a window, so the tests run without an application object.
QTEST_APPLESS_MAIN(tst_Values)
#include "tst_values.moc"
