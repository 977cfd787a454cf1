#include "VelSVGTool.h"

#include "VelSVGElement.h"
#include "VelVectorium.h"

#include <cmath>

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

// The unit arc of half-angle h about the x axis has the control polygon
// (x0, -y0), (x0 + tx, -ty), (x0 + tx, ty), (x0, y0); it is rotated onto the
// arc's middle angle and scaled onto the ellipse. Always eight finite values:
// a sweep whose half-angle sine is 0 takes the limit ty = 0 (the curve
// collapses onto its start point), and an arc whose curve is not finite
// (non-finite or overflowing arguments) gives zeros. Callers that must add
// nothing for a zero sweep test the sweep themselves.
QVector<float> VelSVGTool::arc_to_bezier(float cx, float cy, float rx, float ry, float startAngle, float sweepAngle)
{
    const double h = double(sweepAngle) / 2.0;
    const float x0 = float(std::cos(h));
    const float y0 = float(std::sin(h));
    const float tx = (1 - x0) * 4 / 3;
    const float ty = y0 == 0.0f ? 0.0f : y0 - tx * x0 / y0;
    const float px[4] = {x0, x0 + tx, x0 + tx, x0};
    const float py[4] = {-y0, -ty, ty, y0};
    const double middle = double(startAngle) + h;
    const float s = float(std::sin(middle));
    const float c = float(std::cos(middle));

    QVector<float> result;
    result.reserve(8);
    for (int i = 0; i < 4; ++i) {
        const float x = (c * px[i] - s * py[i]) * rx + cx;
        const float y = (c * py[i] + s * px[i]) * ry + cy;
        if (!std::isfinite(x) || !std::isfinite(y))
            return QVector<float>(8, 0.0f);
        result << x << y;
    }
    return result;
}
