/*
 * Holds one live item and carries out on it what the command line asked for. The item is built
 * from the collection in the constructor; apply() then changes it through the item's own
 * interface, and the dumper and renderer read the result. Restoring comes before dragging, and
 * dragging before rotating and scaling, because each step works on the state left by the one
 * before. Refused drags are recorded and do not stop the run, while bad input does.
 */
#include "VelItemSession.h"

#include "VelDisciplineItem.h"
#include "VelInputFile.h"
#include "VelItemOptions.h"
#include "VelSVGElement.h"
#include "VelSuggestion.h"
#include "VelVectorium.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

VelItemSession::VelItemSession(const QDomElement& collection, const QString& type)
    : typeName(type), itemPointer(std::make_unique<VelDisciplineItem>(collection, type))
{}

// Defined here because destroying the unique_ptr needs the complete VelDisciplineItem, which the
// header only declares.
VelItemSession::~VelItemSession() = default;

// Const covers the session and not the item: the reference is mutable, so code holding a const
// session can still change the engine.
VelVectorium& VelItemSession::engine() const
{
    return *itemPointer->getEngine();
}

void VelItemSession::setMode(int mode)
{
    itemPointer->setParameters(QStringLiteral("State"), mode);
}

QStringList VelItemSession::controlPointNames() const
{
    QStringList names;
    for (VelSVGElement* editor : engine().getEditors())
        names.append(editor->getParameters(QStringLiteral("ID")).toString());
    return names;
}

// The result is upright even for a turned item: a 100 x 50 box rotated by 90 degrees gives 50 x
// 100, and at other angles the box encloses the turned corners.
QRectF VelItemSession::sceneBox() const
{
    return itemPointer->matrix().mapRect(itemPointer->boundingRect());
}

// Not undone on failure: when step 3 names an unknown point, the restored state and steps 1 and 2
// remain in the item.
bool VelItemSession::apply(const VelItemOptions& options, QString& error)
{
    if (!options.stateFile.isEmpty() && !restoreState(options.stateFile, error))
        return false;
    refused.clear();
    int step = 0;
    for (const VelItemOptions::Drag& drag : options.drags) {
        ++step;
        // Checked first so that a mistyped name ends in an error that lists the valid ones, with a
        // suggestion.
        if (!engine().getEditor(drag.name)) {
            const QStringList names = controlPointNames();
            error = tr("type \"%1\" has no control point \"%2\"%3 (%4)")
                        .arg(typeName, drag.name, VelSuggestion::didYouMean(drag.name, names),
                             names.isEmpty() ? tr("it has none")
                                             : tr("control points: %1").arg(names.join(QStringLiteral(", "))));
            return false;
        }
        itemPointer->setParameters(drag.name, drag.point);
        // Read straight after its own drag, so that the conditions are matched to the right step
        // number. Later steps still run after a refusal.
        const QStringList& conditions = engine().getRefusal();
        if (!conditions.isEmpty())
            refused.append(tr("step %1: %2 to (%3, %4) refused: %5")
                               .arg(step)
                               .arg(drag.name)
                               .arg(drag.point.x(), 0, 'g', 12)
                               .arg(drag.point.y(), 0, 'g', 12)
                               .arg(conditions.join(QStringLiteral(", "))));
    }
    // Both turn about the drawing's centre: rotate takes it as the board
    // shows it, scale in item coordinates.
    if (options.rotates)
        itemPointer->rotate(itemPointer->matrix().map(engine().boundingRect(0).center()), float(options.angle));
    if (options.scales)
        itemPointer->scale(engine().boundingRect(0).center(), float(options.scaleX), float(options.scaleY));
    return true;
}

// Reads the file under a size limit and checks the JSON before the item is touched, so a failure
// here leaves the item as it was.
bool VelItemSession::restoreState(const QString& file, QString& error)
{
    QByteArray bytes;
    QString why;
    if (!VelInputFile::read(file, VelInputFile::maxTemplateBytes, &bytes, &why)) {
        error = tr("veltemplate: %1").arg(why);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error =
            tr("%1: not valid JSON at offset %2: %3").arg(file).arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    // Valid JSON may also be an array, which object() would turn into an empty object without
    // complaint.
    if (!json.isObject()) {
        error = tr("%1: the saved state must be a JSON object").arg(file);
        return false;
    }
    QJsonObject state = json.object();
    itemPointer->fromJSONObj(state);
    return true;
}
