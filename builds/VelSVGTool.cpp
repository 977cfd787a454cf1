#include "VelSVGTool.h"

#include "VelSVGElement.h"
#include "VelVectorium.h"

QPointF VelSVGTool::getPosition(VelVectorium* engine, const QString& reference)
{
    return getPosition(engine, VelSVGRef(reference));
}

QPointF VelSVGTool::getPosition(VelVectorium* engine, const VelSVGRef& reference)
{
    if (!engine)
        return QPointF();
    VelSVGElement* element = engine->getObj(reference.id, true);
    if (!element)
        return QPointF();
    if (!reference.hasIndex)
        return element->getParameters(QStringLiteral("Point")).toPointF();
    const QVariant points = element->getParameters(QStringLiteral("Points"));
    if (!points.canConvert<QVector<QPointF>>())
        return QPointF();
    const QVector<QPointF> list = points.value<QVector<QPointF>>();
    if (reference.index < 0 || reference.index >= list.size())
        return QPointF();
    return list.at(reference.index);
}

void VelSVGTool::setPosition(VelVectorium* engine, const QString& reference, QPointF point)
{
    setPosition(engine, VelSVGRef(reference), point);
}

void VelSVGTool::setPosition(VelVectorium* engine, const VelSVGRef& reference, QPointF point)
{
    if (!engine)
        return;
    VelSVGElement* element = engine->getObj(reference.id, true);
    if (!element)
        return;
    if (!reference.hasIndex) {
        element->setParameters(QStringLiteral("Point"), point);
        return;
    }
    QMap<QString, QVariant> map;
    map.insert(QStringLiteral("index"), reference.indexText);
    map.insert(QStringLiteral("value1"), point);
    element->setParameters(QStringLiteral("PointIndex"), map);
}

QMap<QString, QVariant> VelSVGTool::getLine(VelVectorium* engine, const QString& reference)
{
    return getLine(engine, VelSVGRef(reference));
}

QMap<QString, QVariant> VelSVGTool::getLine(VelVectorium* engine, const VelSVGRef& reference)
{
    if (!engine || reference.hasIndex)
        return {};
    VelSVGElement* element = engine->getObj(reference.id, true);
    if (!element)
        return {};
    return element->getParameters(QStringLiteral("Line")).toMap();
}

// ---------------------------------------------------------------- edit actions
// Placeholders until the edit actions are written.

void VelSVGTool::editPosTran(VelVectorium*, const QStringList&, QPointF) {}
void VelSVGTool::editPosTranRate(VelVectorium*, const QStringList&, QPointF) {}
void VelSVGTool::editPosRadius(VelVectorium*, const QStringList&, QPointF) {}
void VelSVGTool::editPosRadiusRate(VelVectorium*, const QStringList&, QPointF) {}
void VelSVGTool::editPosAxis(VelVectorium*, const QStringList&, QPointF, bool) {}
void VelSVGTool::editPosAxisRate(VelVectorium*, const QStringList&, QPointF, bool) {}
void VelSVGTool::editAssignValue(VelVectorium*, const QStringList&) {}
void VelSVGTool::editRecaculate(VelVectorium*, const QStringList&) {}
void VelSVGTool::editTransform(VelVectorium*, const QStringList&) {}

// ---------------------------------------------------------------- arcs
// Placeholder until the path part's work brings the arc approximation.

QVector<float> VelSVGTool::arc_to_bezier(float, float, float, float, float, float)
{
    return QVector<float>(8, 0.0f);
}
