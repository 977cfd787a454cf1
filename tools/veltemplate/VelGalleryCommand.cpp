/*
 * Paints the types of a collection to PNG files and binds them into one index.html. The collection
 * is loaded and checked first; then each type that has an id gets a picture as loaded and one for
 * each control point that can be dragged. Each picture comes from a session of its own, which
 * prepare brings to the same start. One renderer serves them all, and its overlay, which draws the
 * markers, is replaced before each render. The HTML is gathered by category along the way and
 * written last, and a picture that cannot be written ends the run.
 */
#include "VelGalleryCommand.h"

#include "VelCheckCommand.h"
#include "VelDisciplineItem.h"
#include "VelItemRenderer.h"
#include "VelItemSession.h"
#include "VelTemplateChecker.h"
#include "VelTemplateDocument.h"
#include "VelTemplateMetadata.h"
#include "VelVectorium.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Put into the state of each item by prepare, so the trial, loaded and dragged sessions of a type
// agree on it.
const char* const VelGalleryCommand::liquidColour = "110,90,160,230";

namespace {

const QColor markerColour(0xe0, 0x56, 0x1b);

QString html(const QString& text)
{
    return text.toHtmlEscaped();
}

// A small ring on the point, which leaves the stroke under it visible, and
// its number beside it.
void drawMarker(QPainter& painter, const QPointF& at, int number, bool filled)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(markerColour, 1.5);
    painter.setPen(pen);
    painter.setBrush(filled ? QBrush(markerColour) : QBrush(Qt::NoBrush));
    painter.drawEllipse(at, 3.5, 3.5);
    // Zero asks for the ring alone, as at the start of a drag, where only the end carries the
    // number.
    if (number <= 0)
        return;
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    QPainterPath label;
    label.addText(at + QPointF(6, -5), font, QString::number(number));
    painter.setBrush(Qt::NoBrush);
    // The white outline is drawn first and the digits are filled over it. Half of the 3 pixel pen
    // falls outside the glyphs, which leaves a rim that keeps the number legible on dark strokes.
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(label);
    painter.fillPath(label, markerColour);
}

// The articles of one category, joined as finished HTML in the order in which the types are read.
// An empty category gathers the types that name none.
struct Section
{
    QString category;
    QString articles;
};

} // namespace

VelGalleryCommand::VelGalleryCommand()
    : VelToolCommand(QStringLiteral("gallery")),
      outputOption({QStringLiteral("o"), QStringLiteral("output")},
                   tr("The folder to write into (created if missing)."), QStringLiteral("DIR")),
      zoomOption(QStringLiteral("zoom"), tr("Pixels per item unit (default 2)."), QStringLiteral("factor")),
      backgroundOption(QStringLiteral("background"), tr("Background colour (default transparent)."),
                       QStringLiteral("COLOR"))
{}

QString VelGalleryCommand::description() const
{
    return tr("Paint every type of a template collection as loaded and after a representative drag of "
              "each control point, and write an index.html with the check summary, the types by "
              "category, their titles, descriptions and a link to their line in the XML.");
}

QVector<VelToolCommand::Positional> VelGalleryCommand::positionals() const
{
    return {{QStringLiteral("collection"), tr("Template collection (XML)."), QStringLiteral("COLLECTION")}};
}

void VelGalleryCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(outputOption);
    parser.addOption(zoomOption);
    parser.addOption(backgroundOption);
    addScaleOptions(parser);
}

// Each character outside the set becomes "_", so different ids can meet in one name: "a b" gives
// "a_b.png" and a later "a/b" gives "a_b-2.png". Case is ignored in the comparison because some
// file systems hold "A.png" and "a.png" to be the same file. The name is added to the list, so one
// list has to serve the whole folder.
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

// Each session has to pass through here before it is measured, dragged or painted; otherwise a
// drag found on one session might not give the same result on the next.
void VelGalleryCommand::prepare(VelItemSession& session)
{
    QJsonObject state{{QStringLiteral("ArtObj_LiquidColor"), QLatin1String(liquidColour)}};
    session.item().fromJSONObj(state);
    session.setMode(0);
}

// Finds a drag that visibly moves the point by trying up to sixteen: eight directions at full
// reach, then the same eight at half. On success drag.to holds the target asked for, not the place
// reached, so that the caller can repeat the very same call. False means that the point has no
// valid position or that no trial moved it.
bool VelGalleryCommand::representativeDrag(const QDomElement& collection, const QString& type, const QString& point,
                                           Drag& drag)
{
    VelItemSession base(collection, type);
    prepare(base);
    const QVariant start = base.engine().getParameters(base.item().matrix(), point);
    if (!start.isValid())
        return false;
    drag.from = start.toPointF();
    const QRectF box = base.sceneBox();
    // A quarter of the longer side, but at least 10: a 200 by 80 box gives 50 and then 25, a 20 by
    // 12 box gives 10 and then 5. The diagonal directions are not normalised, so at 50 they go
    // about 70.7 away.
    const double reach = std::max(10.0, std::max(box.width(), box.height()) / 4.0);
    static const QPointF directions[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const double distance : {reach, reach / 2.0}) {
        for (const QPointF& direction : directions) {
            // A new session for each trial keeps the effects of a failed one out of the next.
            VelItemSession trial(collection, type);
            prepare(trial);
            const QPointF target = drag.from + direction * distance;
            trial.item().setParameters(point, target);
            if (!trial.engine().getRefusal().isEmpty())
                continue;
            const QPointF reached = trial.engine().getParameters(trial.item().matrix(), point).toPointF();
            // A move can be accepted and still leave the point where it was. A point held to a
            // horizontal line, for one, stays put when pulled straight down, and the next
            // direction is tried.
            if (QLineF(reached, drag.from).length() < 1.0)
                continue;
            drag.to = target;
            return true;
        }
    }
    return false;
}

int VelGalleryCommand::run(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QString output = parser.value(outputOption);
    // The folder is an option by its syntax but is required; leaving it out and giving an empty
    // value end alike.
    if (output.isEmpty())
        return usageError(tr("missing %1").arg(requiredOptionSyntax()));
    VelItemRenderer renderer;
    renderer.zoom = 2.0;
    if (parser.isSet(zoomOption) && (!readNumber(parser.value(zoomOption), renderer.zoom) || renderer.zoom <= 0.0))
        return usageError(positiveNumberNeeded(QStringLiteral("--zoom"), parser.value(zoomOption)));
    if (parser.isSet(backgroundOption)) {
        renderer.background = QColor(parser.value(backgroundOption));
        if (!renderer.background.isValid())
            return usageError(tr("unknown colour \"%1\"").arg(parser.value(backgroundOption)));
    }

    VelTemplateDocument document;
    if (!loadDocument(arguments.at(0), document))
        return Failure;
    QDir dir(output);
    // Creates missing parent folders as well, and succeeds when the folder is already there.
    if (!dir.mkpath(QStringLiteral(".")))
        return inputError(tr("veltemplate: cannot create the folder %1").arg(output));

    // The check of the whole collection, as `check` prints it.
    VelTemplateChecker checker(document, nullptr);
    QVector<VelDiagnostic> diagnostics = checker.checkCollection();
    for (const QString& type : document.typeIds())
        diagnostics += checker.checkType(type);
    std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const VelDiagnostic& a, const VelDiagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    int errors = 0;
    QString diagnosticLines;
    for (const VelDiagnostic& d : qAsConst(diagnostics)) {
        errors += d.severity == VelDiagnostic::Severity::Error;
        // Escaped here, line by line, so the text goes into the page below as it is; the summary
        // is escaped only there.
        diagnosticLines += html(d.format(document.path())) + QLatin1Char('\n');
    }
    const QString summary = VelCheckCommand::summaryLine(document.path(), int(document.typeIds().size()), errors,
                                                         int(diagnostics.size()) - errors);

    const QString source = QFileInfo(document.path()).absoluteFilePath();
    // Relative to the output folder, so the link holds when the folder and the XML are moved
    // together.
    const QString sourceLink = QDir(dir.absolutePath()).relativeFilePath(source);
    QVector<Section> sections;
    QStringList taken{QStringLiteral("index.html")};
    for (const VelTemplateMetadata::Type& meta : VelTemplateMetadata::read(document.collection())) {
        const QString type = meta.id;
        if (type.isEmpty())
            continue;
        const QDomElement entry = document.typeEntry(type);
        const QString fileName = fileNameFor(type, taken);
        VelItemSession session(document.collection(), type);
        prepare(session);
        const QStringList points = session.controlPointNames();
        VelVectorium& engine = session.engine();
        const QMatrix matrix = session.item().matrix();
        // Holds references to locals of this pass of the loop, so it may run only while they live.
        // Positions are mapped to pixels before drawing, which keeps the rings the same size at
        // any zoom.
        renderer.overlay = [&](QPainter& painter, const QTransform& toPixels) {
            for (int i = 0; i < points.size(); ++i)
                drawMarker(painter, toPixels.map(engine.getParameters(matrix, points.at(i)).toPointF()), i + 1, false);
        };
        QString error;
        if (!renderer.render(session, dir.filePath(fileName), VelItemRenderer::Format::Png, error))
            return inputError(error);

        const QString title = meta.displayTitle();
        QString figures = QStringLiteral("<figure>\n  <img src=\"%1\" alt=\"%2\">\n  <figcaption>%3"
                                         "</figcaption>\n</figure>\n")
                              .arg(html(fileName), html(title), html(tr("as loaded")));
        QStringList pointNames;
        for (int i = 0; i < points.size(); ++i) {
            const QString& point = points.at(i);
            const QString pointTitle = meta.controlPointTitle(point);
            // A title equal to the id means that there is nothing to add, so the id stands alone;
            // otherwise both are shown, as "title (id)".
            const QString named = pointTitle == point ? point : QStringLiteral("%1 (%2)").arg(pointTitle, point);
            // The number is the one drawn beside the ring. The name is added before the drag is
            // tried, so a point that cannot be moved is still listed.
            pointNames.append(html(QStringLiteral("%1 [%2]").arg(named).arg(i + 1)));
            Drag drag;
            if (!representativeDrag(document.collection(), type, point, drag)) {
                figures += QStringLiteral("<figure class=\"none\"><figcaption>%1</figcaption>"
                                          "</figure>\n")
                               .arg(html(tr("%1 %2: no step taken").arg(QString::number(i + 1), named)));
                continue;
            }
            VelItemSession dragged(document.collection(), type);
            prepare(dragged);
            dragged.item().setParameters(point, drag.to);
            VelVectorium& draggedEngine = dragged.engine();
            const QMatrix draggedMatrix = dragged.item().matrix();
            // The item may stop the point short of the target, so the line and the filled ring end
            // where it came to rest.
            const QPointF reached = draggedEngine.getParameters(draggedMatrix, point).toPointF();
            renderer.overlay = [&](QPainter& painter, const QTransform& toPixels) {
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(QPen(markerColour, 1, Qt::DashLine));
                painter.drawLine(toPixels.map(drag.from), toPixels.map(reached));
                drawMarker(painter, toPixels.map(drag.from), 0, false);
                drawMarker(painter, toPixels.map(reached), i + 1, true);
            };
            const QString draggedName = fileNameFor(type + QLatin1Char('-') + point, taken);
            if (!renderer.render(dragged, dir.filePath(draggedName), VelItemRenderer::Format::Png, error))
                return inputError(error);
            // The caption tells the drag asked for: from (10, 20) to (10, 70) reads "(0, 50)" even
            // if the point stopped at (10, 55).
            const QPointF by = drag.to - drag.from;
            figures += QStringLiteral("<figure>\n  <img src=\"%1\" alt=\"%2\">\n  <figcaption>%3</figcaption>\n"
                                      "</figure>\n")
                           .arg(html(draggedName), html(tr("%1, %2 dragged").arg(title, named)),
                                html(tr("%1 %2 dragged by (%3, %4)")
                                         .arg(QString::number(i + 1), named, QString::number(by.x(), 'g', 4),
                                              QString::number(by.y(), 'g', 4))));
        }
        // Drops the references to the session and drag of this type before they go out of scope.
        renderer.overlay = nullptr;

        const int line = document.position(entry).line;
        // Cutting off ".png" leaves an id that is unique in the page, since the file names are.
        QString text = QStringLiteral("<article id=\"%1\">\n<h3>%2</h3>\n<p class=\"meta\"><code>%3</code>")
                           .arg(html(fileName.chopped(4)), html(title), html(type));
        if (!meta.titleZh.isEmpty())
            text += QStringLiteral(" · %1").arg(html(meta.titleZh));
        text +=
            QStringLiteral(" · <a href=\"%1\">%2</a></p>\n")
                .arg(html(sourceLink), html(tr("%1 line %2").arg(QFileInfo(source).fileName(), QString::number(line))));
        if (!meta.description.isEmpty())
            text += QStringLiteral("<p>%1</p>\n").arg(html(meta.description));
        if (!meta.descriptionZh.isEmpty())
            text += QStringLiteral("<p lang=\"zh\">%1</p>\n").arg(html(meta.descriptionZh));
        // The figures and point names were escaped when they were built; escaping them again would
        // show their markup as text.
        text += QStringLiteral("<div class=\"pictures\">\n%1</div>\n<p class=\"points\">%2</p>\n</article>\n")
                    .arg(figures, pointNames.isEmpty()
                                      ? tr("no control points")
                                      : tr("control points: %1").arg(pointNames.join(QStringLiteral(", "))));

        const QString category = meta.category.trimmed();
        auto section =
            std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.category == category; });
        if (section == sections.end()) {
            sections.append({category, QString()});
            // Appending may move the vector's storage, which makes the old iterator invalid, so it
            // is taken anew.
            section = sections.end() - 1;
        }
        section->articles += text;
    }
    // Sections by category name; types without one last.
    std::stable_sort(sections.begin(), sections.end(), [](const Section& a, const Section& b) {
        // When just one of the two is empty, a goes first only if b is the empty one.
        if (a.category.isEmpty() != b.category.isEmpty())
            return b.category.isEmpty();
        return a.category < b.category;
    });

    QString body;
    QString contents;
    for (int i = 0; i < sections.size(); ++i) {
        const QString name = sections.at(i).category.isEmpty() ? tr("Without a category") : sections.at(i).category;
        // Numbered by place after the sort, so the link works whatever characters the category
        // name has.
        const QString anchor = QStringLiteral("section-%1").arg(i + 1);
        contents += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(anchor, html(name));
        body += QStringLiteral("<section id=\"%1\">\n<h2>%2</h2>\n%3</section>\n")
                    .arg(anchor, html(name), sections.at(i).articles);
    }

    const QString pageTitle = html(QFileInfo(document.path()).fileName());
    // All six values go in with one arg call, so a "%1" inside a title or description is left
    // alone. The percent signs in the style rules survive because no digit follows them; keep it
    // so when editing the CSS.
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"%6\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\nbody { font-family: sans-serif; margin: 2em; }\n"
                       "article { border-top: 1px solid #ccc; padding: 0.5em 0 1em; }\n"
                       "h3 { margin-bottom: 0.2em; }\n.meta { color: #555; margin-top: 0; }\n"
                       "figure { display: inline-block; vertical-align: top; margin: 0.5em 1em 0.5em 0; }\n"
                       "figure.none { color: #888; }\n"
                       "img { display: block; margin-bottom: 0.3em; background: repeating-conic-gradient(#eee 0 "
                       "25%, #fff 0 50%) 0 0 / 16px 16px; }\n"
                       ".summary { font-family: monospace; }\n</style>\n</head>\n<body>\n<h1>%1</h1>\n"
                       "<p class=\"summary\">%2</p>\n%3<ul>\n%4</ul>\n%5</body>\n</html>\n")
            .arg(pageTitle, html(summary),
                 diagnosticLines.isEmpty() ? QString()
                                           : QStringLiteral("<details><summary>%1</summary><pre>%2</pre></details>\n")
                                                 .arg(html(tr("diagnostics")), diagnosticLines),
                 contents, body,
                 //: The language code of the gallery page's own words.
                 tr("en"));
    QFile index(dir.filePath(QStringLiteral("index.html")));
    const QByteArray bytes = page.toUtf8();
    // A short write counts as a failure too. The pictures painted by then stay in the folder.
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate) || index.write(bytes) != bytes.size())
        return inputError(tr("veltemplate: cannot write %1: %2").arg(index.fileName(), index.errorString()));
    // Errors found by the check appear on the page but do not change the exit status, unlike in
    // the check command.
    return Success;
}
