#include "VelSVGPartElement.h"

#include "VelDisciplineItem.h"
#include "VelOutlineStroke.h"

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
    path = std::make_unique<QPainterPath>();
    return path.get();
}

void VelSVGPartElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*, QColor drawColor,
                              QColor fillColor, bool)
{
    if (!painter || !item)
        return;
    const QPainterPath mapped = item->getDataMatirx().map(*path);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Fewer than three elements enclose nothing that a fill could cover.
    if (fillColor.isValid() && mapped.elementCount() >= 3)
        painter->fillPath(mapped, QBrush(fillColor));
    if (drawColor.isValid()) {
        const QPen previous = painter->pen();
        QPen pen;
        pen.setColor(drawColor);
        pen.setStyle(item->getPenStyle(id));
        pen.setWidth(item->getWidthInfo(id));
        if (item->getParameters(QStringLiteral("bFlatLine")).toBool()) {
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::SvgMiterJoin);
        } else {
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        painter->setPen(pen);
        VelOutlineStroke::draw(painter, mapped);
        painter->setPen(previous);
    }
    painter->restore();
}
