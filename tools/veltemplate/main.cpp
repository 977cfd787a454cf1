// veltemplate: the command-line tool for template authors. It loads template
// collections headless, lists, renders, dumps and checks their types.

#include "VelCheckCommand.h"
#include "VelDumpCommand.h"
#include "VelGalleryCommand.h"
#include "VelListCommand.h"
#include "VelRenderCommand.h"
#include "VelSummaryCommand.h"
#include "VelWatchCommand.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The table holds a function that makes the command rather than the command itself, so nothing is
// constructed before main() runs and a command exists only while it is needed.
struct CommandEntry
{
    const char* word;
    const char* summary;
    std::unique_ptr<VelToolCommand> (*make)();
};

// Gives every command class a function of one signature, so that its address fits
// CommandEntry::make; the returned pointer converts to the base class.
template <typename T> std::unique_ptr<VelToolCommand> makeCommand()
{
    return std::make_unique<T>();
}

// QT_TRANSLATE_NOOP only marks the summaries for extraction. They are translated when
// generalUsage() looks them up, after the translator is installed. The order here is the order in
// the usage text.
const CommandEntry commands[] = {
    {"list", QT_TRANSLATE_NOOP("veltemplate", "the type ids of the collection"), &makeCommand<VelListCommand>},
    {"render", QT_TRANSLATE_NOOP("veltemplate", "paint one type to PNG, SVG or PDF"), &makeCommand<VelRenderCommand>},
    {"dump", QT_TRANSLATE_NOOP("veltemplate", "the evaluated item as JSON"), &makeCommand<VelDumpCommand>},
    {"check", QT_TRANSLATE_NOOP("veltemplate", "diagnostics for template authors"), &makeCommand<VelCheckCommand>},
    {"gallery", QT_TRANSLATE_NOOP("veltemplate", "one PNG per type and an index.html"),
     &makeCommand<VelGalleryCommand>},
    {"watch", QT_TRANSLATE_NOOP("veltemplate", "check and render again on every save"), &makeCommand<VelWatchCommand>},
    {"summary", QT_TRANSLATE_NOOP("veltemplate", "element counts per type"), &makeCommand<VelSummaryCommand>},
};

QString generalUsage()
{
    QString text = QCoreApplication::translate("veltemplate", "Usage: veltemplate COMMAND [options] ARGUMENTS") +
                   QStringLiteral("\n\n") + QCoreApplication::translate("veltemplate", "Commands:") + QLatin1Char('\n');
    // Makes a temporary command per entry to ask for its synopsis. The width -34 aligns left: a
    // synopsis of 20 characters gets 14 spaces after it, and a longer one is not cut.
    for (const CommandEntry& entry : commands)
        text += QStringLiteral("  %1  %2\n")
                    .arg(entry.make()->synopsis(), -34)
                    .arg(QCoreApplication::translate("veltemplate", entry.summary));
    text +=
        QLatin1Char('\n') +
        QCoreApplication::translate("veltemplate", "Run 'veltemplate COMMAND --help' for the options of a command.") +
        QLatin1Char('\n');
    return text;
}

// The translation of the system's language, from beside the program, the
// installed share folder or the build tree. Qt's own catalogue stays out:
// the document's reader recognises some of Qt's XML messages by their words.
void installTranslation()
{
    // Matches by language alone, so zh_TW gets the zh_CN catalogue as well; other languages keep
    // the source texts.
    if (!QLocale::system().name().startsWith(QLatin1String("zh")))
        return;
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList folders{program + QStringLiteral("/translations"), program,
                              program + QStringLiteral("/../share/VelDiscipline/translations"),
                              QStringLiteral(VELTEMPLATE_BUILD_TRANSLATIONS)};
    // The application owns the translator, which must outlive this function because installing it
    // does not copy it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : folders) {
        // The first folder with a loadable catalogue wins, so the order of the list is the order
        // of preference.
        if (translator->load(QStringLiteral("veltemplate_zh_CN"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

// The caller chooses a platform with QT_QPA_PLATFORM or -platform; otherwise
// the tool runs headless.
bool platformChosen(int argc, char* argv[])
{
    // A variable that is set but empty counts as no choice.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

// Qt's start-up remarks (a missing runtime folder and the like) are noise on
// the tool's stderr; fatal messages still come through.
void quietStartup(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Critical messages pass too; debug, info and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    // Must come before the QApplication below, whose constructor selects the platform plugin.
    if (!platformChosen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The quiet handler covers only the constructor; the previous one is back before any command
    // runs.
    const QtMessageHandler previous = qInstallMessageHandler(quietStartup);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("veltemplate"));
    // Needs the application object for its folder and as the translator's parent, and must precede
    // the first translated text, including the option descriptions that commands build in their
    // constructors.
    installTranslation();
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));

    // QApplication has removed the options it handles itself, so in "veltemplate -platform minimal
    // list FILE" the word at index 1 is "list". Without any argument value(1) gives an empty
    // string.
    const QStringList arguments = QApplication::arguments();
    const QString word = arguments.value(1);
    if (word == QLatin1String("-h") || word == QLatin1String("--help") || word == QLatin1String("-?") ||
        word == QLatin1String("help")) {
        VelToolCommand::out() << generalUsage();
        VelToolCommand::out().flush();
        return VelToolCommand::Success;
    }
    for (const CommandEntry& entry : commands) {
        // The command gets the whole list, program name and command word included, and its result
        // becomes the exit code.
        if (word == QLatin1String(entry.word))
            return entry.make()->execute(arguments);
    }
    // An empty word matches no table entry, so a missing command ends up here together with the
    // unknown ones.
    if (word.isEmpty())
        VelToolCommand::err() << QCoreApplication::translate("veltemplate", "veltemplate: missing command") << "\n";
    else
        VelToolCommand::err()
            << QCoreApplication::translate("veltemplate", "veltemplate: unknown command \"%1\"").arg(word) << "\n";
    // Here the usage follows an error and goes to stderr with a failure code; when asked for with
    // help it goes to stdout and counts as success.
    VelToolCommand::err() << generalUsage();
    VelToolCommand::err().flush();
    return VelToolCommand::Failure;
}
