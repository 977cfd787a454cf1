#include "VelSVGBuild.h"

#include "VelVectorium.h"

VelSVGBuild::VelSVGBuild(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : engine(engine_), item(item_), element(element_), path(std::make_unique<QPainterPath>()),
      id(element_.attribute(QStringLiteral("id"))),
      customize(element_.hasAttribute(QStringLiteral("customize")) ? element_.attribute(QStringLiteral("customize"))
                                                                    : QStringLiteral("0"))
{
}

VelSVGBuild::~VelSVGBuild() = default;

QVector<VelSVGBuild::Process> VelSVGBuild::parseProcess(const QString& text)
{
    QVector<Process> result;
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(' '));
    result.reserve(pieces.size());
    for (const QStringRef& piece : pieces) {
        const QVector<QStringRef> parts = piece.split(QLatin1Char('_'));
        Process process;
        process.insert(QStringLiteral("action"), parts.value(0).toString());
        process.insert(QStringLiteral("para"), parts.size() > 1 ? parts.at(1).toString() : QString());
        result.append(process);
    }
    return result;
}

QVariant VelSVGBuild::getParameters(QString name)
{
    if (name == QLatin1String("Visible"))
        return visible;
    if (name == QLatin1String("ID"))
        return id;
    return QVariant();
}

void VelSVGBuild::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Visible"))
        visible = value.toBool();
}

void VelSVGBuild::changeValue(QString name, QVariant value)
{
    if (name == QLatin1String("Process"))
        processes = parseProcess(value.toString());
}

// Placeholder until builds assemble their outlines.
void VelSVGBuild::buildProcess()
{
    path = std::make_unique<QPainterPath>();
    compactBoundingBox = QRectF();
}

void VelSVGBuild::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*, bool) {}
