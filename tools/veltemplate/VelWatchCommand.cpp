/*
 * Keeps the picture of one type in step with its collection file. The options are validated before
 * the first watch is set, and then a local event loop waits for changes. File and folder signals
 * both restart one timer, and its timeout renews the file watch and tries a run. A run compares
 * the file's bytes with those of the previous run before it loads, checks and renders, so signals
 * without a new content cost one read.
 */
#include "VelWatchCommand.h"

#include "VelCheckCommand.h"
#include "VelInputFile.h"
#include "VelItemRenderer.h"
#include "VelItemSession.h"
#include "VelSuggestion.h"
#include "VelTemplateChecker.h"
#include "VelTemplateDocument.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>

namespace {

// Saves come in bursts (truncate, write, rename); one run after the burst.
constexpr int debounceMilliseconds = 150;

} // namespace

VelWatchCommand::VelWatchCommand()
    : VelToolCommand(QStringLiteral("watch")),
      outputOption({QStringLiteral("o"), QStringLiteral("output")},
                   tr("The picture to write; its extension chooses the format."), QStringLiteral("OUT")),
      zoomOption(QStringLiteral("zoom"), tr("Pixels per item unit (default 2)."), QStringLiteral("factor")),
      backgroundOption(QStringLiteral("background"), tr("Background colour (default white)."), QStringLiteral("COLOR")),
      modeOption(QStringLiteral("mode"), tr("The item's state value: 1 (default) shows the control points."),
                 QStringLiteral("0|1"), QStringLiteral("1")),
      runsOption(QStringLiteral("runs"), tr("Stop after N runs (default: watch until interrupted)."),
                 QStringLiteral("N")),
      renderer(std::make_unique<VelItemRenderer>())
{
    // Each signal calls start() again, which restarts the wait: signals at 0, 40 and 90 ms give
    // one timeout at about 240 ms.
    debounce.setSingleShot(true);
    debounce.setInterval(debounceMilliseconds);
}

// Defined here because the header only forward-declares VelItemRenderer, and unique_ptr needs the
// complete type to delete it.
VelWatchCommand::~VelWatchCommand() = default;

QString VelWatchCommand::description() const
{
    return tr("Check and render one type, then again each time the collection file changes: the "
              "diagnostics of check and its summary line go to stdout, the picture to OUT. Stop with "
              "Ctrl+C.");
}

QVector<VelToolCommand::Positional> VelWatchCommand::positionals() const
{
    return {{QStringLiteral("collection"), tr("Template collection (XML)."), QStringLiteral("COLLECTION")},
            {QStringLiteral("type"), tr("The type id to render."), QStringLiteral("TYPE")}};
}

void VelWatchCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(outputOption);
    parser.addOption(zoomOption);
    parser.addOption(backgroundOption);
    parser.addOption(modeOption);
    parser.addOption(runsOption);
    addScaleOptions(parser);
}

int VelWatchCommand::run(const QCommandLineParser& parser, const QStringList& arguments)
{
    // Kept in members because runOnce() reads them again on later timeouts.
    collectionPath = arguments.at(0);
    type = arguments.at(1);
    output = parser.value(outputOption);
    if (output.isEmpty())
        return usageError(tr("missing %1").arg(requiredOptionSyntax()));
    VelItemRenderer::Format format = VelItemRenderer::Format::Png;
    // Refuses unknown extensions as well as known formats other than PNG, since runOnce() passes
    // Format::Png whatever the name says.
    if (!VelItemRenderer::formatFromName(QFileInfo(output).suffix(), format) || format != VelItemRenderer::Format::Png)
        return usageError(tr("OUT must be a .png file, not \"%1\"").arg(output));
    renderer->zoom = 2.0;
    // readNumber() writes straight into the renderer, so the range test after it sees the new
    // value; without the option the 2.0 stays.
    if (parser.isSet(zoomOption) && (!readNumber(parser.value(zoomOption), renderer->zoom) || renderer->zoom <= 0.0))
        return usageError(positiveNumberNeeded(QStringLiteral("--zoom"), parser.value(zoomOption)));
    renderer->background = Qt::white;
    if (parser.isSet(backgroundOption)) {
        renderer->background = QColor(parser.value(backgroundOption));
        if (!renderer->background.isValid())
            return usageError(tr("unknown colour \"%1\"").arg(parser.value(backgroundOption)));
    }
    const QString modeText = parser.value(modeOption);
    // Compares the text, not the number, so that "01" or an empty value is refused too.
    if (modeText != QLatin1String("0") && modeText != QLatin1String("1"))
        return usageError(tr("%1 needs 0 or 1, not \"%2\"").arg(QStringLiteral("--mode"), modeText));
    mode = modeText.toInt();
    // -1 means no limit; a given limit is at least 1, so the two cannot be confused.
    int runs = -1;
    if (parser.isSet(runsOption)) {
        bool ok = false;
        runs = parser.value(runsOption).toInt(&ok);
        if (!ok || runs < 1)
            return usageError(tr("%1 needs a whole number from 1, not \"%2\"")
                                  .arg(QStringLiteral("--runs"), parser.value(runsOption)));
    }
    // A missing file is an error only at the start; later runOnce() treats it as a save in
    // progress and waits.
    if (!QFileInfo::exists(collectionPath))
        return inputError(tr("veltemplate: cannot read %1: no such file").arg(collectionPath));

    // The folder is watched too, because a file that comes back under its old name is noticed
    // there after the watch on the path has ended.
    const QString folder = QFileInfo(collectionPath).absolutePath();
    watcher.addPath(folder);
    rewatch();

    QEventLoop loop;
    int done = 0;
    // The watch is renewed before the file is read, so a change during the run still raises a
    // signal. Only runs that took place count towards the limit, not timeouts that found the same
    // content.
    const auto step = [&] {
        rewatch();
        if (runOnce() && runs > 0 && ++done >= runs)
            loop.quit();
    };
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &debounce, qOverload<>(&QTimer::start));
    // The folder also reports changes to other files, and writing OUT beside the collection can be
    // one of them; the content comparison in runOnce() keeps that from causing an endless cycle.
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &debounce, qOverload<>(&QTimer::start));
    QObject::connect(&debounce, &QTimer::timeout, &loop, step);
    // The first run happens outside the loop, where quit() has no effect. With --runs 1 the limit
    // is already reached here, so the test below must skip exec() or the command would wait on.
    step();
    if (runs < 0 || done < runs)
        loop.exec();
    return Success;
}

void VelWatchCommand::rewatch()
{
    // Qt drops a removed or renamed file from files(), which is how a lost watch is recognised.
    if (QFileInfo::exists(collectionPath) && !watcher.files().contains(collectionPath))
        watcher.addPath(collectionPath);
}

bool VelWatchCommand::runOnce()
{
    if (!QFileInfo::exists(collectionPath))
        return false; // between the removal and the rename of a save
    // The same reader as loading: a device or FIFO in the file's place is not
    // opened, and no more than the limit is read. A refusal stands for the
    // content, so that loading reports it once.
    QByteArray content;
    QString refused;
    if (!VelInputFile::read(collectionPath, VelInputFile::maxTemplateBytes, &content, &refused)) {
        // The file can vanish between the first test and the read; that is no refusal worth
        // reporting.
        if (!QFileInfo::exists(collectionPath))
            return false;
        content = refused.toUtf8();
    }
    // lastContent starts out empty, so without ranBefore an empty file would look unchanged on the
    // first run.
    if (ranBefore && content == lastContent)
        return false;
    // Remembered before loading, so a file that fails to load is not reported again until its
    // content changes.
    ranBefore = true;
    lastContent = content;

    out() << "--- " << QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")) << " " << collectionPath
          << "\n";
    VelTemplateDocument document;
    // Loading takes the path, not the bytes read above, which serve only for the comparison. A
    // failed load still counts as a run.
    if (!document.load(collectionPath)) {
        out() << document.errorMessage() << "\n";
        out().flush();
        return true;
    }
    if (document.typeEntry(type).isNull()) {
        out() << tr("veltemplate: %1 has no type \"%2\"%3")
                     .arg(collectionPath, type, VelSuggestion::didYouMean(type, document.typeIds()))
              << "\n";
        out().flush();
        return true;
    }
    VelTemplateChecker checker(document, nullptr);
    const QVector<VelDiagnostic> diagnostics = checker.checkType(type);
    int errors = 0;
    for (const VelDiagnostic& d : diagnostics) {
        out() << d.format(collectionPath) << "\n";
        // The comparison adds 0 or 1; with five diagnostics of which two are errors, the summary
        // line gets 2 and 3.
        errors += d.severity == VelDiagnostic::Severity::Error;
    }
    out() << VelCheckCommand::summaryLine(collectionPath, 1, errors, int(diagnostics.size()) - errors) << "\n";

    // Errors from the check do not stop the rendering.
    VelItemSession session(document.collection(), type);
    session.setMode(mode);
    QString error;
    if (renderer->render(session, output, VelItemRenderer::Format::Png, error))
        out() << tr("wrote %1").arg(output) << "\n";
    else
        out() << error << "\n";
    // The process goes back to waiting after this, so unflushed text could stay in the buffer
    // until a later run.
    out().flush();
    return true;
}
