// The template's number reading, velToFloat, takes short ways for ids and
// plain decimals; it must give, bit for bit, what QString::toFloat gives
// (anything not finite read as 0).

#include "VelNumber.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

// Holds the template's number reader against Qt's own over three kinds of text: a table of named
// edge cases, every possible first character with a few endings, and 200000 random strings. All of
// them take the expected value from reference and compare with sameBits. The two bulk tests stop
// at the first difference and print the text that caused it.
float reference(const QString& text)
{
    // toFloat gives 0 for text it cannot read, so bad input needs no branch of its own; the check
    // below has to catch just infinities and NaN.
    const float v = text.toFloat();
    return std::isfinite(v) ? v : 0.0f;
}

// An ordinary == would take 0.0f and -0.0f for equal and so miss a lost sign in the "-0" row.
// Comparing the bytes does not.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class tst_Numbers : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void everyFirstCharacter();
    void plainDecimalSweep();
};

void tst_Numbers::table_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("integer") << "42";
    QTest::newRow("negative decimal") << "-12.75";
    QTest::newRow("leading point") << ".5";
    QTest::newRow("trailing point") << "5.";
    QTest::newRow("exponent") << "3e-2";
    QTest::newRow("capital exponent") << "1E5";
    QTest::newRow("leading zeros") << "0007";
    QTest::newRow("negative zero keeps its sign") << "-0";
    QTest::newRow("below float range: +0") << "1e-50";
    QTest::newRow("negative, below float range: +0") << "-1e-50";
    QTest::newRow("smallest float denormal") << "1e-45";
    QTest::newRow("just above the largest float") << "3.4028236e38";
    QTest::newRow("beyond float range") << "1e39";
    QTest::newRow("beyond double range") << "1e400";
    QTest::newRow("many digits") << "0.1000000000000000055511151231257827021181583404541015625";
    QTest::newRow("leading plus") << "+5";
    QTest::newRow("blanks around") << " 7.5 ";
    QTest::newRow("unicode minus") << QString(QChar(0x2212)) + QLatin1Char('5');
    QTest::newRow("nan") << "nan";
    QTest::newRow("inf") << "-inf";
    QTest::newRow("element id") << "DEP0";
    QTest::newRow("id starting like a number word") << "interA";
    QTest::newRow("position reference") << "wall:2";
    QTest::newRow("empty") << "";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("unit after the number") << "5px";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("point alone") << ".";
    QTest::newRow("minus alone") << "-";
    QTest::newRow("exponent alone") << "e5";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("two minus signs") << "--1";
    // QChar::isDigit accepts this character and the next one, so a short way built on it could
    // read them as digits; toFloat decides what is right.
    QTest::newRow("fullwidth digit") << QString(QChar(0xff15));
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0665));
}

void tst_Numbers::table()
{
    QFETCH(QString, text);
    const float expected = reference(text);
    const float read = velToFloat(text);
    // Nine significant digits tell any two floats apart, so the message shows even a difference in
    // the last bit.
    QVERIFY2(sameBits(read, expected),
             qPrintable(QStringLiteral("read %1, QString reads %2").arg(read, 0, 'g', 9).arg(expected, 0, 'g', 9)));
}

// Whatever character a text starts with, before a digit or alone.
void tst_Numbers::everyFirstCharacter()
{
    // An int, because a 16-bit counter would wrap to 0 before it reached the limit.
    for (int c = 0; c < 0x10000; ++c) {
        if (QChar(c).isSurrogate())
            continue;
        // After a sign, digit or point, "1" and "5e1" make numbers; "nf" and "an" complete inf and
        // nan when the first character is i or n.
        for (const char* rest : {"", "1", "5e1", "nf", "an"}) {
            const QString text = QString(QChar(c)) + QLatin1String(rest);
            if (!sameBits(velToFloat(text), reference(text)))
                QFAIL(qPrintable(QStringLiteral(R"(U+%1 followed by "%2")").arg(c, 4, 16, QLatin1Char('0')).arg(rest)));
        }
    }
}

// Random texts of the characters that the short way accepts.
void tst_Numbers::plainDecimalSweep()
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(11);
    static const char alphabet[] = "0123456789.-eE";
    for (int k = 0; k < 200000; ++k) {
        QString text;
        const int length = 1 + int(random.bounded(14));
        // sizeof counts the closing zero of the literal, 15 for 14 characters; taking one off
        // keeps that zero out of the texts.
        for (int i = 0; i < length; ++i)
            text += QLatin1Char(alphabet[random.bounded(int(sizeof alphabet) - 1)]);
        if (!sameBits(velToFloat(text), reference(text)))
            QFAIL(qPrintable(QStringLiteral(R"("%1")").arg(text)));
    }
}

QTEST_MAIN(tst_Numbers)
#include "tst_numbers.moc"
