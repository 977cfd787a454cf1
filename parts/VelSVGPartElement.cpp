/*
 * Holds a part's outline between building and painting: a subclass refills the path in
 * buildProcess() through resetPath(), and paint() draws whatever the last build left. Painting
 * does not rebuild, so a changed part looks the same until its next build.
 */
#include "VelSVGPartElement.h"

#include "VelDisciplineItem.h"
#include "VelPainting.h"

#include <QPainter>
#include <QPen>

VelSVGPartElement::VelSVGPartElement(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGElement(engine_, item_, element_), path(std::make_unique<QPainterPath>())
{}

VelSVGPartElement::~VelSVGPartElement() = default;

void VelSVGPartElement::transform(QMatrix m)
{
    matrix = m;
}

QPainterPath* VelSVGPartElement::buildProcess(QMatrix)
{
    return nullptr;
}

QPainterPath* VelSVGPartElement::resetPath()
{
    // This destroys the previous path, so a pointer from an earlier build or getPath() must not be
    // kept across builds.
    path = std::make_unique<QPainterPath>();
    return path.get();
}

void VelSVGPartElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*, QColor drawColor,
                              QColor fillColor, bool)
{
    if (!painter || !item)
        return;
    // Mapping makes a copy; the stored path keeps its own coordinates, so repeated paints do not
    // add up.
    const QPainterPath mapped = item->getDataMatirx().map(*path);
    QPen pen;
    pen.setColor(drawColor);
    if (drawColor.isValid()) {
        pen.setStyle(item->getPenStyle(id));
        pen.setWidth(item->getWidthInfo(id));
        if (item->getParameters(QStringLiteral("bFlatLine")).toBool()) {
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::SvgMiterJoin);
        } else {
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
    }
    VelPainting::fillThenStroke(painter, mapped, fillColor, pen, VelPainting::FillRule::Enclosing,
                                VelPainting::OutlineBrush::Painter);
}
