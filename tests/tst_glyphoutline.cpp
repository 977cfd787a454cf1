// A label's layout is made once and moved to each new anchor; the moved
// outline must be, element for element and bit for bit, what
// QPainterPath::addText makes at that anchor, for every font the machine has
// (TrueType and CFF outlines, synthetic bold and italic, fallback fonts,
// right-to-left runs) and every kind of origin (on the grid, just off it,
// negative, far out).

#include "VelGlyphOutline.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

QString describe(const QPainterPath::Element& e)
{
    return QStringLiteral("%1 (%2, %3)").arg(int(e.type)).arg(e.x, 0, 'g', 17).arg(e.y, 0, 'g', 17);
}

// Empty when the two paths are the same, else where they first differ.
QString difference(const QPainterPath& expected, const QPainterPath& actual)
{
    if (expected.elementCount() != actual.elementCount())
        return QStringLiteral("%1 elements, expected %2").arg(actual.elementCount()).arg(expected.elementCount());
    if (expected.fillRule() != actual.fillRule())
        return QStringLiteral("fill rule");
    for (int i = 0; i < expected.elementCount(); ++i) {
        const QPainterPath::Element a = expected.elementAt(i);
        const QPainterPath::Element b = actual.elementAt(i);
        if (a.type != b.type || std::memcmp(&a.x, &b.x, sizeof a.x) != 0 || std::memcmp(&a.y, &b.y, sizeof a.y) != 0)
            return QStringLiteral("element %1: %2, expected %3").arg(i).arg(describe(b), describe(a));
    }
    if (expected.boundingRect() != actual.boundingRect())
        return QStringLiteral("bounding box");
    return QString();
}

QPainterPath reference(const QPointF& origin, const QFont& font, const QString& text)
{
    QPainterPath path;
    path.addText(origin, font, text);
    return path;
}

QVector<QPointF> origins()
{
    const double step = 1.0 / 64.0;
    QVector<QPointF> list = {
        {0, 0},
        {10, 20},
        {-10.5, -3.25},
        {-0.0, -0.0},
        {0.3 * step, 0.7 * step},
        {-0.3 * step, -0.7 * step},
        {10 + step + 1e-12, 20 - step - 1e-12},
        {10 + step - 1e-12, 20 + step + 1e-12},
        {-200 - step + 1e-11, -3 - 1e-11},
        {123.456789, 987.654321},
        {-5.125001, 7.3},
        {1048575.3, -1048575.7},
        {1048577.3, 5.5},
        {1e7 + 0.3, 1e7 + 0.7},
        {-1e9, 1e9},
    };
    // A hair below a grid line: Qt's sums of the origin and run widths may
    // round up onto the line when they reach a larger binade.
    for (const double base : {3.0, 7.0, 10.0, 15.0, 30.0, 60.0, 100.0, 250.0})
        list.append({std::nextafter(base + step, 0.0), std::nextafter(base + 2 * step, 0.0)});
    QRandomGenerator random(20261222);
    for (int i = 0; i < 24; ++i)
        list.append({random.bounded(1000.0) - 500.0, random.bounded(1000.0) - 500.0});
    for (int i = 0; i < 6; ++i)
        list.append({random.bounded(2e6) - 1e6, random.bounded(2e6) - 1e6});
    return list;
}

// Families of each kind the machine offers, the templates' default first.
QStringList families()
{
    QStringList wanted = {
        QStringLiteral("times"),      QStringLiteral("DejaVu Sans"),         QStringLiteral("Nimbus Roman"),
        QStringLiteral("URW Gothic"), QStringLiteral("Droid Sans Fallback"), QStringLiteral("DejaVu Sans Mono")};
    const QStringList installed = QFontDatabase().families();
    QStringList found;
    for (const QString& family : wanted)
        if (family == QLatin1String("times") || installed.contains(family, Qt::CaseInsensitive))
            found.append(family);
    return found;
}

} // namespace

class tst_GlyphOutline : public QObject
{
    Q_OBJECT

private slots:
    void sameAsAddText_data();
    void sameAsAddText();
    void followsFontAndText();
    void decoratedAndSpacedFontsMatchAddText();
    void nullOutlineIsEmpty();
};

void tst_GlyphOutline::sameAsAddText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("word") << QStringLiteral("Hello");
    QTest::newRow("one letter") << QStringLiteral("V");
    QTest::newRow("label with digits") << QStringLiteral("A1 = 2.5 cm");
    QTest::newRow("kerning and ligatures") << QStringLiteral("AV To fi ffl WA");
    QTest::newRow("symbols") << QString::fromUtf8("\u03a9 \u03bc \u00b0C \u00b1 \u2192");
    QTest::newRow("fallback font") << QString::fromUtf8("\u7535\u538b U/V");
    QTest::newRow("right to left") << QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd abc");
    QTest::newRow("spaces only") << QStringLiteral("   ");
    QTest::newRow("longer than a layout is moved") << QString(300, QLatin1Char('m'));
}

void tst_GlyphOutline::sameAsAddText()
{
    QFETCH(QString, text);
    VelGlyphOutline::clearShared();
    const QVector<QPointF> points = origins();
    for (const QString& family : families()) {
        for (const int size : {8, 12, 37}) {
            for (const bool styled : {false, true}) {
                QFont font(family, size, styled ? QFont::Bold : -1, styled);
                const VelGlyphOutline outline = VelGlyphOutline::forText(font, text);
                for (const QPointF& origin : points) {
                    const QString diff = difference(reference(origin, font, text), outline.at(origin));
                    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1 %2%3 at (%4, %5): %6")
                                                            .arg(family)
                                                            .arg(size)
                                                            .arg(styled ? QStringLiteral(" bold italic") : QString())
                                                            .arg(origin.x(), 0, 'g', 17)
                                                            .arg(origin.y(), 0, 'g', 17)
                                                            .arg(diff)));
                }
            }
        }
    }
}

void tst_GlyphOutline::followsFontAndText()
{
    const QFont serif(QStringLiteral("times"), 12);
    const QFont large(QStringLiteral("times"), 30);
    const VelGlyphOutline a = VelGlyphOutline::forText(serif, QStringLiteral("R1"));
    // A second label of the same font and string shares the layout, and both answer alike.
    const VelGlyphOutline b = VelGlyphOutline::forText(serif, QStringLiteral("R1"));
    const VelGlyphOutline c = VelGlyphOutline::forText(large, QStringLiteral("R1"));
    const VelGlyphOutline d = VelGlyphOutline::forText(serif, QStringLiteral("R2"));
    QVERIFY(a.isFor(serif, QStringLiteral("R1")));
    QVERIFY(!a.isFor(large, QStringLiteral("R1")));
    QVERIFY(!a.isFor(serif, QStringLiteral("R2")));
    const QPointF at(40.3, 17.9);
    QVERIFY(difference(reference(at, serif, QStringLiteral("R1")), b.at(at)).isEmpty());
    QVERIFY(difference(reference(at, large, QStringLiteral("R1")), c.at(at)).isEmpty());
    QVERIFY(difference(reference(at, serif, QStringLiteral("R2")), d.at(at)).isEmpty());
    QVERIFY(c.at(at).boundingRect().height() > 2 * a.at(at).boundingRect().height());
}

void tst_GlyphOutline::decoratedAndSpacedFontsMatchAddText()
{
    // An underline is placed from the unrounded origin: such fonts are laid out each time.
    QFont underlined(QStringLiteral("times"), 14);
    underlined.setUnderline(true);
    QFont spaced(QStringLiteral("times"), 14);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, -1.5);
    for (const QFont& font : {underlined, spaced}) {
        const VelGlyphOutline outline = VelGlyphOutline::forText(font, QStringLiteral("Label"));
        for (const QPointF& origin : {QPointF(3.3, 4.4), QPointF(-7.77, 12.1)})
            QVERIFY(difference(reference(origin, font, QStringLiteral("Label")), outline.at(origin)).isEmpty());
    }
}

void tst_GlyphOutline::nullOutlineIsEmpty()
{
    QVERIFY(VelGlyphOutline().at(QPointF(1, 2)).isEmpty());
    QVERIFY(!VelGlyphOutline().isFor(QFont(), QString()));
    const VelGlyphOutline empty = VelGlyphOutline::forText(QFont(QStringLiteral("times"), 12), QString());
    QVERIFY(empty.at(QPointF(5, 5)).isEmpty());
}

QTEST_MAIN(tst_GlyphOutline)
#include "tst_glyphoutline.moc"
