#include "VelDisciplineItem.h"

#include "VelVectorium.h"

#include <QColor>
#include <QPainter>

namespace {

QStringList defaultColorKeys()
{
    QStringList keys;
    keys << QStringLiteral("ArtObj_Color");
    for (int i = 0; i <= 10; ++i)
        keys << QStringLiteral("ArtObj_Color") + QString::number(i);
    keys << QStringLiteral("DisciplineObj_Color");
    for (int i = 0; i <= 10; ++i)
        keys << QStringLiteral("DisciplineObj_Color") + QString::number(i);
    keys << QStringLiteral("ArtObj_LiquidColor");
    for (int i = 0; i <= 3; ++i)
        keys << QStringLiteral("ArtObj_LiquidColor") + QString::number(i);
    keys << QStringLiteral("ArtVectObj_RegionColor") << QStringLiteral("ArtVectObj_FrameColor")
         << QStringLiteral("ArtObj_LineColor") << QStringLiteral("ArtObj_FillColor") << QStringLiteral("LineColor")
         << QStringLiteral("FillColor") << QStringLiteral("ArtVectObj_BKColor");
    return keys;
}

// "value,alpha": the 32-bit ARGB value as a signed decimal, then the alpha
// as a fraction from 0 to 1.
QColor colorFromValueAndAlpha(const QStringList& parts)
{
    QColor color;
    color.setRgba(QRgb(parts.at(0).toInt()));
    color.setAlphaF(qBound(0.0, parts.at(1).toDouble(), 1.0));
    return color;
}

} // namespace

VelDisciplineItem::VelDisciplineItem(QDomElement element, QString itemType)
    : Plinth::VelPrimitiveItem(itemType), templateElement(element)
{
    // The engine asks for "Type" while `engine` is still unset; the
    // parameter interface then answers from the base.
    engine = std::make_unique<VelVectorium>(this, element);
    colorKeys = defaultColorKeys();
    engine->buildSVG();
    setScaleEqual(true);
    showAdjust = true;
}

VelDisciplineItem::~VelDisciplineItem() = default;

QRectF VelDisciplineItem::boundingRect() const
{
    QRectF r = engine ? engine->boundingRect(state) : QRectF();
    const qreal half = borderWidth / 2.0;
    const qreal margin = engine ? std::max<qreal>(half, engine->getRadius()) : half;
    return r.adjusted(-margin, -margin, margin, margin);
}

void VelDisciplineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !engine)
        return;
    if (isCovered()) {
        const QRectF box = getBoundingBox();
        paintCoverLayer(painter, box, getFlipMatrix(box.center()));
    }
    engine->paint(painter, option, widget, state, paintFlag);
}

QRectF VelDisciplineItem::getItemRect() const
{
    return engine ? engine->boundingRect(state) : QRectF();
}

QVariant VelDisciplineItem::getParameters(const QString& name)
{
    if (name == QLatin1String("needFill"))
        return needFill;
    if (name == QLatin1String("bFlatLine"))
        return bFlatLine;
    if (name.compare(QLatin1String("showName"), Qt::CaseInsensitive) == 0)
        return showName;
    if (name == QLatin1String("isSelectionInflate"))
        return false;
    return Plinth::VelPrimitiveItem::getParameters(name);
}

QVariant VelDisciplineItem::setParameters(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("needFill")) {
        needFill = value.toBool();
        return QVariant();
    }
    if (name == QLatin1String("bFlatLine")) {
        bFlatLine = value.toBool();
        return QVariant();
    }
    if (name == QLatin1String("ShowAdjust")) {
        showAdjust = value.toBool();
        return QVariant();
    }
    if (name.compare(QLatin1String("showName"), Qt::CaseInsensitive) == 0) {
        showName = value.toString();
        return QVariant();
    }
    return Plinth::VelPrimitiveItem::setParameters(name, value);
}

void VelDisciplineItem::customizeBuild(VelSVGBuild*, QPainterPath*) {}

int VelDisciplineItem::getWidthInfo(QString)
{
    return int(borderWidth);
}

Qt::PenStyle VelDisciplineItem::getPenStyle(QString)
{
    return Qt::SolidLine;
}

QString VelDisciplineItem::getLiquidColorInfo(QString, QString)
{
    return QStringLiteral("ArtObj_LiquidColor");
}

QString VelDisciplineItem::getFillColorInfo(QString)
{
    return QStringLiteral("ArtObj_Color1");
}

QString VelDisciplineItem::getDrawColorInfo(QString)
{
    return QStringLiteral("ArtObj_Color0");
}

QColor VelDisciplineItem::getColorInfo(QString kind, QString info)
{
    const auto it = colorTable.constFind(info);
    if (it != colorTable.constEnd())
        return it->value<QColor>();
    const bool draw = kind == QLatin1String("draw");
    if (!draw && kind != QLatin1String("fill"))
        return QColor();
    const QStringList parts = info.split(QLatin1Char(','));
    if (parts.size() >= 2)
        return colorFromValueAndAlpha(parts);
    return draw ? QColor(0, 127, 255) : QColor();
}
