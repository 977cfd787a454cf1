#include "VelGalleryCommand.h"

#include "VelItemRenderer.h"
#include "VelItemSession.h"
#include "VelTemplateDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

VelGalleryCommand::VelGalleryCommand()
    : VelToolCommand(QStringLiteral("gallery")),
      outputOption({QStringLiteral("o"), QStringLiteral("output")},
                   QStringLiteral("The folder to write into (created if missing)."), QStringLiteral("DIR")),
      zoomOption(QStringLiteral("zoom"), QStringLiteral("Pixels per item unit (default 1)."), QStringLiteral("factor")),
      backgroundOption(QStringLiteral("background"), QStringLiteral("Background colour (default transparent)."),
                       QStringLiteral("COLOR"))
{}

QString VelGalleryCommand::description() const
{
    return QStringLiteral("Paint every type of a template collection to a PNG, with its control points, and write "
                          "an index.html that shows them with their type ids and control-point names.");
}

QVector<VelToolCommand::Positional> VelGalleryCommand::positionals() const
{
    return {{QStringLiteral("collection"), QStringLiteral("Template collection (XML)."), QStringLiteral("COLLECTION")}};
}

void VelGalleryCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(outputOption);
    parser.addOption(zoomOption);
    parser.addOption(backgroundOption);
    addScaleOptions(parser);
}

QString VelGalleryCommand::fileNameFor(const QString& type, QStringList& taken)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    QString base = type;
    base.replace(unsafe, QStringLiteral("_"));
    if (base.isEmpty())
        base = QStringLiteral("type");
    QString name = base + QStringLiteral(".png");
    for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n)
        name = QStringLiteral("%1-%2.png").arg(base).arg(n);
    taken.append(name);
    return name;
}

int VelGalleryCommand::run(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QString output = parser.value(outputOption);
    if (output.isEmpty())
        return usageError(QStringLiteral("missing -o DIR"));
    VelItemRenderer renderer;
    if (parser.isSet(zoomOption) && (!readNumber(parser.value(zoomOption), renderer.zoom) || renderer.zoom <= 0.0))
        return usageError(QStringLiteral("--zoom needs a positive number, not \"%1\"").arg(parser.value(zoomOption)));
    if (parser.isSet(backgroundOption)) {
        renderer.background = QColor(parser.value(backgroundOption));
        if (!renderer.background.isValid())
            return usageError(QStringLiteral("unknown colour \"%1\"").arg(parser.value(backgroundOption)));
    }

    VelTemplateDocument document;
    if (!loadDocument(arguments.at(0), document))
        return Failure;
    QDir dir(output);
    if (!dir.mkpath(QStringLiteral(".")))
        return inputError(QStringLiteral("veltemplate: cannot create the folder %1").arg(output));

    QString rows;
    QStringList taken{QStringLiteral("index.html")};
    for (const QString& type : document.typeIds()) {
        VelItemSession session(document.collection(), type);
        session.setMode(1);
        const QString fileName = fileNameFor(type, taken);
        QString error;
        if (!renderer.render(session, dir.filePath(fileName), VelItemRenderer::Format::Png, error))
            return inputError(error);
        const QStringList names = session.controlPointNames();
        QStringList escaped;
        for (const QString& n : names)
            escaped.append(n.toHtmlEscaped());
        rows += QStringLiteral("<figure>\n  <img src=\"%1\" alt=\"%2\">\n  <figcaption><code>%2</code><br>%3"
                               "</figcaption>\n</figure>\n")
                    .arg(fileName.toHtmlEscaped(), type.toHtmlEscaped(),
                         escaped.isEmpty() ? QStringLiteral("no control points")
                                           : QStringLiteral("control points: ") + escaped.join(QStringLiteral(", ")));
    }

    const QString title = QFileInfo(document.path()).fileName().toHtmlEscaped();
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\nbody { font-family: sans-serif; margin: 2em; }\n"
                       "figure { display: inline-block; vertical-align: top; margin: 1em; padding: 1em; "
                       "border: 1px solid #ccc; }\n"
                       "img { display: block; margin-bottom: 0.5em; background: repeating-conic-gradient(#eee 0 "
                       "25%, #fff 0 50%) 0 0 / 16px 16px; }\n</style>\n</head>\n<body>\n<h1>%1</h1>\n%2</body>\n"
                       "</html>\n")
            .arg(title, rows);
    QFile index(dir.filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate) || index.write(html.toUtf8()) < 0)
        return inputError(
            QStringLiteral("veltemplate: cannot write %1: %2").arg(index.fileName(), index.errorString()));
    return Success;
}
