// velboard: a desktop board on which to try the discipline items as a
// teacher would, driven through the library's plug-in and module.

#include "VelBoardWindow.h"
#include "VelCollectionFile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The plug-in beside the program, else where the build put it.
QString defaultPluginFile()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QFileInfo(QStringLiteral(VELBOARD_PLUGIN_FILE)).fileName());
    return QFileInfo::exists(beside) ? beside : QStringLiteral(VELBOARD_PLUGIN_FILE);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velboard"));
    // What the host application tells the items about the screen.
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A board for trying the discipline items."));
    parser.addHelpOption();
    // Qt itself takes -plugin.
    const QCommandLineOption pluginOption(QStringLiteral("item-plugin"),
                                          QStringLiteral("The discipline plug-in to load."), QStringLiteral("FILE"),
                                          defaultPluginFile());
    parser.addOption(pluginOption);
    parser.addPositionalArgument(QStringLiteral("collection"),
                                 QStringLiteral("Template collection (XML); the bundled samples by default."),
                                 QStringLiteral("[FILE.xml]"));
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.size() > 1) {
        err << "usage: velboard [--item-plugin FILE] [FILE.xml]\n";
        return 2;
    }
    VelBoardWindow window(parser.value(pluginOption));
    if (!window.isReady()) {
        err << "velboard: " << window.startupError() << "\n";
        return 1;
    }
    QString error;
    if (!window.openCollection(args.isEmpty() ? VelCollectionFile::bundledPath() : args.first(), &error)) {
        err << "velboard: " << error << "\n";
        return 2;
    }
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
