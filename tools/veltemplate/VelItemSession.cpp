#include "VelItemSession.h"

#include "VelDisciplineItem.h"
#include "VelInputFile.h"
#include "VelItemOptions.h"
#include "VelSVGElement.h"
#include "VelVectorium.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

VelItemSession::VelItemSession(const QDomElement& collection, const QString& type)
    : typeName(type), itemPointer(std::make_unique<VelDisciplineItem>(collection, type))
{}

VelItemSession::~VelItemSession() = default;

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

QRectF VelItemSession::sceneBox() const
{
    return itemPointer->matrix().mapRect(itemPointer->boundingRect());
}

bool VelItemSession::apply(const VelItemOptions& options, QString& error)
{
    if (!options.stateFile.isEmpty() && !restoreState(options.stateFile, error))
        return false;
    for (const VelItemOptions::Drag& drag : options.drags) {
        if (!engine().getEditor(drag.name)) {
            const QStringList names = controlPointNames();
            error = QStringLiteral("type \"%1\" has no control point \"%2\" (%3)")
                        .arg(typeName, drag.name,
                             names.isEmpty() ? QStringLiteral("it has none")
                                             : QStringLiteral("control points: ") + names.join(QStringLiteral(", ")));
            return false;
        }
        itemPointer->setParameters(drag.name, drag.point);
    }
    // Both turn about the drawing's centre: rotate takes it as the board
    // shows it, scale in item coordinates.
    if (options.rotates)
        itemPointer->rotate(itemPointer->matrix().map(engine().boundingRect(0).center()), float(options.angle));
    if (options.scales)
        itemPointer->scale(engine().boundingRect(0).center(), float(options.scaleX), float(options.scaleY));
    return true;
}

bool VelItemSession::restoreState(const QString& file, QString& error)
{
    QByteArray bytes;
    QString why;
    if (!VelInputFile::read(file, VelInputFile::maxTemplateBytes, &bytes, &why)) {
        error = QStringLiteral("veltemplate: %1").arg(why);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1: not valid JSON at offset %2: %3")
                    .arg(file)
                    .arg(parseError.offset)
                    .arg(parseError.errorString());
        return false;
    }
    if (!json.isObject()) {
        error = QStringLiteral("%1: the saved state must be a JSON object").arg(file);
        return false;
    }
    QJsonObject state = json.object();
    itemPointer->fromJSONObj(state);
    return true;
}
