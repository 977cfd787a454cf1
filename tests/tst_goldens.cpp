// Golden images: every type of the sample collection rendered by veltemplate
// (control points shown) and compared with the committed picture, plus one
// scripted session of drags, rotation and liquid colour.
//
// Regenerate after an intended change of the drawings: scripts/update-goldens.sh
// (runs this test with VEL_UPDATE_GOLDENS=1, which writes instead of comparing).

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString collectionPath = QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml");
const QString goldenDir = QStringLiteral(VEL_SOURCE_DIR "/tests/goldens");

bool updating()
{
    return qEnvironmentVariableIntValue("VEL_UPDATE_GOLDENS") == 1;
}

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

// Pixels whose channels differ by more than `channelTolerance`; a picture of
// another size differs everywhere.
int differingPixels(const QImage& a, const QImage& b, int channelTolerance)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = pa[x];
            const QRgb q = pb[x];
            if (std::abs(qRed(p) - qRed(q)) > channelTolerance || std::abs(qGreen(p) - qGreen(q)) > channelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > channelTolerance || std::abs(qAlpha(p) - qAlpha(q)) > channelTolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

class tst_Goldens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void render_data();
    void render();

private:
    QTemporaryDir scratch;
};

void tst_Goldens::initTestCase()
{
    QVERIFY(scratch.isValid());
    QVERIFY2(!sampleTypes().isEmpty(), "the sample collection has no types");
}

void tst_Goldens::render_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");

    for (const QString& type : sampleTypes())
        QTest::newRow(qPrintable(type)) << type << QStringList{type, QStringLiteral("--mode"), QStringLiteral("1")};

    // A beaker after a teacher's session: liquid coloured through the saved
    // state, the level dragged down, the glass widened, then turned.
    const QString state = QStringLiteral(VEL_SOURCE_DIR "/tests/goldens/session-state.json");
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
    args << arguments << QStringLiteral("--zoom") << QStringLiteral("2") << QStringLiteral("--background")
         << QStringLiteral("white") << QStringLiteral("-o") << out;

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), QStringLiteral(VEL_SOURCE_DIR "/tests/fonts.conf"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(VEL_TOOL_PATH), args);
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    const QImage actual = QImage(out).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!actual.isNull());
    const QString goldenPath = goldenDir + QLatin1Char('/') + name + QStringLiteral(".png");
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
    const int differing = differingPixels(actual, golden, 24);
    if (differing > allowed)
        actual.save(QDir::current().filePath(name + QStringLiteral("-actual.png")));
    QVERIFY2(differing <= allowed, qPrintable(QStringLiteral("%1 pixels differ (allowed %2); the rendering is saved "
                                                             "as %3-actual.png in the test's working folder")
                                                  .arg(differing)
                                                  .arg(allowed)
                                                  .arg(name)));
}

QTEST_GUILESS_MAIN(tst_Goldens)
#include "tst_goldens.moc"
