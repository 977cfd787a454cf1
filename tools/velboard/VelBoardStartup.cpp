/*
 * Builds the application and its window from the command line, then hands control to the event
 * loop. The plug-in is given to the window first, then come the samples, the named collections and
 * the board, so a file that fails to load ends the run before show() is reached. Exit code 1 means
 * that the window did not become ready, 2 that a file was refused or more than one board was
 * named.
 */
#include "VelBoardStartup.h"

#include "VelBoardWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The plug-in beside the program, else where the build put it.
QString pluginBeside(const QString& built)
{
    // Only the file name of `built` is kept: "/build/items.so" with the program in "/opt/bin" is
    // looked for as "/opt/bin/items.so". The directory is known only once the QApplication exists.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(built).fileName());
    return QFileInfo::exists(beside) ? beside : built;
}

} // namespace

int VelBoardStartup::run(int argc, char* argv[], const QString& defaultPluginFile,
                         const std::function<void(VelBoardWindow&)>& started)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velboard"));
    QApplication::setOrganizationName(QStringLiteral("VelDiscipline"));
    // What the host application tells the items about the screen.
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));
    // Installed before the parser is set up, because the option texts below are translated as they
    // are built.
    VelBoardWindow::installTranslation(VelBoardWindow::startupLanguage());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("VelBoardStartup", "A board for trying the discipline items."));
    parser.addHelpOption();
    // Qt itself takes -plugin.
    const QCommandLineOption pluginOption(
        QStringLiteral("item-plugin"),
        QCoreApplication::translate("VelBoardStartup", "The discipline plug-in to load."), QStringLiteral("FILE"),
        pluginBeside(defaultPluginFile));
    parser.addOption(pluginOption);
    const QCommandLineOption noRecovery(
        QStringLiteral("no-recovery"),
        QCoreApplication::translate("VelBoardStartup", "Do not offer boards left by a crash."));
    parser.addOption(noRecovery);
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QCoreApplication::translate("VelBoardStartup",
                                    "Template collections (XML) to add after the samples, and a board (JSON) to open."),
        QStringLiteral("[FILE.xml|BOARD.json ...]"));
    // Ends the program by itself on --help or an unknown option.
    parser.process(app);

    QTextStream err(stderr);
    const QStringList files = parser.positionalArguments();
    // Boards are sorted out first, so that two of them are refused before the window is built.
    QStringList boards;
    for (const QString& file : files) {
        if (VelBoardWindow::isBoardFile(file))
            boards.append(file);
    }
    if (boards.size() > 1) {
        err << QCoreApplication::translate("VelBoardStartup", "velboard: one board at a time") << "\n";
        return 2;
    }
    VelBoardWindow window(parser.value(pluginOption));
    if (!window.isReady()) {
        err << "velboard: " << window.startupError() << "\n";
        return 1;
    }
    QString error;
    if (!window.openCollection(VelBoardWindow::samplesPath(), &error)) {
        err << "velboard: " << error << "\n";
        return 2;
    }
    for (const QString& file : files) {
        if (boards.contains(file))
            continue;
        if (!window.addCollection(file, &error)) {
            err << "velboard: " << error << "\n";
            return 2;
        }
    }
    if (!boards.isEmpty() && !window.openBoard(boards.first(), &error)) {
        err << "velboard: " << error << "\n";
        return 2;
    }
    window.resize(1280, 800);
    window.show();
    if (started)
        started(window);
    // A board named on the command line suppresses the offer just as --no-recovery does.
    if (boards.isEmpty() && !parser.isSet(noRecovery))
        window.offerRecovery();
    return app.exec();
}
