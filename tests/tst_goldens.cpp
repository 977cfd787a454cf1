// Golden images: every type of the sample collection rendered by veltemplate
// (control points shown) and compared with the committed picture, plus one
// scripted session of drags, rotation and liquid colour.
//
// Regenerate after an intended change of the drawings: scripts/update-goldens.sh
// (runs this test with VEL_UPDATE_GOLDENS=1, which writes instead of comparing).

#include "goldenimage.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compiled in from VEL_SOURCE_DIR, not looked up from the folder the test is started in. The
// collection is read by sampleTypes and handed to the tool; goldenDir is read by a comparing run
// and written by an updating one.
const QString collectionPath = QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml");
const QString goldenDir = QStringLiteral(VEL_SOURCE_DIR "/tests/goldens");

// The value must be exactly 1. qEnvironmentVariableIntValue gives 0 for an unset variable or for
// text such as "yes", so those runs still compare.
bool updating()
{
    return qEnvironmentVariableIntValue("VEL_UPDATE_GOLDENS") == 1;
}

// Returns the ids of the root's child elements in document order. A file that cannot be opened or
// parsed gives an empty list, which initTestCase turns into a failure.
QStringList sampleTypes()
{
    QFile file(collectionPath);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    QStringList types;
    const QDomElement root = document.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        types << e.attribute(QStringLiteral("id"));
    return types;
}

} // namespace

class tst_Goldens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void render_data();
    void render();
    void comparisonMarksDifferences();

private:
    // Holds the renderings while the test object lives; QTemporaryDir removes the folder with its
    // contents when it goes.
    QTemporaryDir scratch;
};

void tst_Goldens::initTestCase()
{
    // A failure in initTestCase stops the other tests. Without the second check an unreadable
    // collection would leave only the "session" row, and the run could pass with no type compared.
    QVERIFY(scratch.isValid());
    QVERIFY2(!sampleTypes().isEmpty(), "the sample collection has no types");
}

void tst_Goldens::render_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");

    // The type serves as row name, picture name and first argument, so its golden image is the
    // type followed by .png.
    for (const QString& type : sampleTypes())
        QTest::newRow(qPrintable(type)) << type << QStringList{type, QStringLiteral("--mode"), QStringLiteral("1")};

    // A beaker after a teacher's session: liquid coloured through the saved
    // state, the level dragged down, the glass widened, then turned.
    const QString state = QStringLiteral(VEL_SOURCE_DIR "/tests/goldens/session-state.json");
    // The prefixed name keeps this picture apart from the plain rendering of the same type, which
    // would otherwise share its file.
    QTest::newRow("session") << QStringLiteral("session-VelChemistryShaobei")
                             << QStringList{QStringLiteral("VelChemistryShaobei"),
                                            QStringLiteral("--mode"),
                                            QStringLiteral("1"),
                                            QStringLiteral("--state"),
                                            state,
                                            QStringLiteral("--drag"),
                                            QStringLiteral("DEP0=0,40"),
                                            QStringLiteral("--drag"),
                                            QStringLiteral("DEP1=96,110"),
                                            QStringLiteral("--rotate"),
                                            QStringLiteral("20")};
}

void tst_Goldens::render()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);

    const QString out = scratch.filePath(name + QStringLiteral(".png"));
    QStringList args{QStringLiteral("render"), collectionPath};
    // The row's own arguments stand between the collection and these shared options. A new zoom or
    // background here would change the size or colours of every golden image.
    args << arguments << QStringLiteral("--zoom") << QStringLiteral("2") << QStringLiteral("--background")
         << QStringLiteral("white") << QStringLiteral("-o") << out;

    QProcess tool;
    // Starts from the caller's environment and replaces two variables: the test's own font
    // configuration makes text independent of the fonts set up on the machine, and the offscreen
    // platform needs no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), QStringLiteral(VEL_SOURCE_DIR "/tests/fonts.conf"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(VEL_TOOL_PATH), args);
    // Also false when the tool could not be started, not only after 60 seconds.
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    // One pixel format for both pictures before they are compared. Converting a null image gives a
    // null image, so the check below still catches a missing file.
    const QImage actual = QImage(out).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!actual.isNull());
    const QString goldenPath = goldenDir + QLatin1Char('/') + name + QStringLiteral(".png");
    // Returns before the golden image is loaded, so an update run can create the picture of a
    // newly added type.
    if (updating()) {
        QVERIFY(actual.save(goldenPath));
        return;
    }
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!golden.isNull(),
             qPrintable(QStringLiteral("no golden image %1; run scripts/update-goldens.sh").arg(goldenPath)));
    // Antialiasing may differ by a shade between machines; a changed drawing
    // moves far more than a few pixels.
    const int allowed = std::max(4, actual.width() * actual.height() / 500);
    const goldenimage::Comparison comparison = goldenimage::compare(actual, golden, 24);
    const int differing = comparison.differing;
    // The pictures are saved before the QVERIFY2 below, which leaves the function when it fails.
    // The marked picture is null when the sizes differ, and then only the rendering is saved.
    if (differing > allowed) {
        actual.save(QDir::current().filePath(name + QStringLiteral("-actual.png")));
        if (!comparison.marked.isNull())
            comparison.marked.save(QDir::current().filePath(name + QStringLiteral("-diff.png")));
    }
    QVERIFY2(differing <= allowed, qPrintable(QStringLiteral("%1 pixels differ (allowed %2); the rendering is saved "
                                                             "as %3-actual.png in the test's working folder, "
                                                             "where it differs as %3-diff.png")
                                                  .arg(differing)
                                                  .arg(allowed)
                                                  .arg(name)));
}

// The picture saved beside a failed rendering shows where it differs.
void tst_Goldens::comparisonMarksDifferences()
{
    QImage golden(8, 6, QImage::Format_ARGB32);
    golden.fill(Qt::white);
    QImage actual = golden;
    actual.setPixel(1, 1, qRgb(0, 0, 0));
    actual.setPixel(6, 4, qRgb(255, 255, 200)); // blue off by 55
    actual.setPixel(3, 2, qRgb(250, 250, 250)); // within the shade allowed
    const goldenimage::Comparison comparison = goldenimage::compare(actual, golden, 24);
    QCOMPARE(comparison.differing, 2);
    QCOMPARE(comparison.marked.size(), golden.size());
    QCOMPARE(comparison.marked.pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(comparison.marked.pixel(6, 4), qRgb(255, 0, 0));
    QCOMPARE(comparison.marked.pixel(3, 2), qRgb(255, 255, 255));

    // A transparent pixel against an opaque one differs too.
    QImage clear = golden;
    // Only the alpha changes; red, green and blue still equal the white of the golden image.
    clear.setPixel(0, 0, qRgba(255, 255, 255, 0));
    QCOMPARE(goldenimage::compare(clear, golden, 24).differing, 1);

    // With unequal sizes the count is the whole of the first picture, 9 x 6 = 54, whatever its
    // unfilled pixels hold.
    const goldenimage::Comparison resized = goldenimage::compare(QImage(9, 6, QImage::Format_ARGB32), golden, 24);
    QCOMPARE(resized.differing, 54);
    QVERIFY(resized.marked.isNull());
}

// No GUI application is needed here: the drawing happens in the tool's process, and this one only
// handles QImage.
QTEST_GUILESS_MAIN(tst_Goldens)
#include "tst_goldens.moc"
