/*
 * Turns the command line into the settings of a VelItemRenderer and has it paint one item. run()
 * checks every option before it opens the collection, so a wrong option ends in usageError()
 * without a file being loaded. Only then does openSession() load the document and make the
 * session, whose mode is set before render() writes the output. The option members serve twice:
 * addOptions() registers them and run() reads the values back through them.
 */
#include "VelRenderCommand.h"

#include "VelItemRenderer.h"
#include "VelItemSession.h"
#include "VelTemplateDocument.h"

#include <QFileInfo>

namespace {

// Takes whole numbers from 1 to maxSide. The value is written even when the result is false ("-5"
// leaves -5, "12px" leaves 0), so a caller may use it only after true.
bool readSide(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value > 0 && value <= VelItemRenderer::maxSide;
}

} // namespace

VelRenderCommand::VelRenderCommand()
    : VelToolCommand(QStringLiteral("render")),
      outputOption({QStringLiteral("o"), QStringLiteral("output")},
                   tr("The picture to write; its extension chooses the format."), QStringLiteral("OUT")),
      formatOption(QStringLiteral("format"), tr("png, svg or pdf, whatever OUT's extension says."),
                   QStringLiteral("format")),
      widthOption(QStringLiteral("width"), tr("Width in pixels (the height follows unless given)."),
                  QStringLiteral("pixels")),
      heightOption(QStringLiteral("height"), tr("Height in pixels (the width follows unless given)."),
                   QStringLiteral("pixels")),
      zoomOption(QStringLiteral("zoom"), tr("Pixels per item unit (default 1)."), QStringLiteral("factor")),
      backgroundOption(QStringLiteral("background"), tr("Background colour (default transparent)."),
                       QStringLiteral("COLOR")),
      modeOption(QStringLiteral("mode"), tr("The item's state value: 1 shows the control points."),
                 QStringLiteral("0|1"), QStringLiteral("0"))
{}

QString VelRenderCommand::description() const
{
    return tr("Paint one type of a template collection to PNG, SVG or PDF. The picture shows the "
              "item's box at one pixel per item unit, times --zoom.");
}

QVector<VelToolCommand::Positional> VelRenderCommand::positionals() const
{
    return {{QStringLiteral("collection"), tr("Template collection (XML)."), QStringLiteral("COLLECTION")},
            {QStringLiteral("type"), tr("The type id to paint."), QStringLiteral("TYPE")}};
}

void VelRenderCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(outputOption);
    parser.addOption(formatOption);
    parser.addOption(widthOption);
    parser.addOption(heightOption);
    parser.addOption(zoomOption);
    parser.addOption(backgroundOption);
    parser.addOption(modeOption);
    itemOptions.addOptions(parser);
    addScaleOptions(parser);
}

int VelRenderCommand::run(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QString output = parser.value(outputOption);
    if (output.isEmpty())
        return usageError(tr("missing %1").arg(requiredOptionSyntax()));
    VelItemRenderer::Format format = VelItemRenderer::Format::Png;
    // --format wins over the extension. Otherwise the text after the last dot counts, so "a.b.svg"
    // gives "svg", and a name without a dot gives an empty format name.
    const QString formatName = parser.isSet(formatOption) ? parser.value(formatOption) : QFileInfo(output).suffix();
    if (!VelItemRenderer::formatFromName(formatName, format)) {
        return usageError(parser.isSet(formatOption)
                              ? tr("unknown format \"%1\" (png, svg or pdf)").arg(formatName)
                              : tr("cannot tell the format of \"%1\"; use --format png, svg or pdf").arg(output));
    }

    VelItemRenderer renderer;
    // readSide() writes straight into the renderer; a side that is not given keeps the renderer's
    // own initial value.
    if (parser.isSet(widthOption) && !readSide(parser.value(widthOption), renderer.width))
        return usageError(tr("%1 needs a whole number of pixels from 1 to %2, not \"%3\"")
                              .arg(QStringLiteral("--width"))
                              .arg(VelItemRenderer::maxSide)
                              .arg(parser.value(widthOption)));
    if (parser.isSet(heightOption) && !readSide(parser.value(heightOption), renderer.height))
        return usageError(tr("%1 needs a whole number of pixels from 1 to %2, not \"%3\"")
                              .arg(QStringLiteral("--height"))
                              .arg(VelItemRenderer::maxSide)
                              .arg(parser.value(heightOption)));
    if (parser.isSet(zoomOption)) {
        if (parser.isSet(widthOption) || parser.isSet(heightOption))
            return usageError(
                tr("%1 cannot be combined with %2 or %3")
                    .arg(QStringLiteral("--zoom"), QStringLiteral("--width"), QStringLiteral("--height")));
        // The order of the two tests matters: readNumber() fills renderer.zoom before it is
        // compared with 0.
        if (!readNumber(parser.value(zoomOption), renderer.zoom) || renderer.zoom <= 0.0)
            return usageError(positiveNumberNeeded(QStringLiteral("--zoom"), parser.value(zoomOption)));
    }
    if (parser.isSet(backgroundOption)) {
        // QColor takes names such as "red" and forms such as "#ff8000"; text it cannot read makes
        // an invalid colour, which is caught here.
        renderer.background = QColor(parser.value(backgroundOption));
        if (!renderer.background.isValid())
            return usageError(tr("unknown colour \"%1\"").arg(parser.value(backgroundOption)));
    }
    // The option's default "0" stands in when --mode is not given. The text is compared exactly,
    // so "01" is refused and toInt() below cannot fail.
    const QString mode = parser.value(modeOption);
    if (mode != QLatin1String("0") && mode != QLatin1String("1"))
        return usageError(tr("%1 needs 0 or 1, not \"%2\"").arg(QStringLiteral("--mode"), mode));
    QString error;
    if (!itemOptions.read(parser, error))
        return usageError(error);

    VelTemplateDocument document;
    // The document is declared before the session and therefore destroyed after it; keep this
    // order. A null session ends the run before anything is painted.
    const std::unique_ptr<VelItemSession> session = openSession(arguments, itemOptions, document);
    if (!session)
        return Failure;
    session->setMode(mode.toInt());
    if (!renderer.render(*session, output, format, error))
        return inputError(error);
    return Success;
}
