#pragma once

// An item whose data matrix, per-build colours, liquid colours and
// customized outline a test sets, for the suites of evaluation and painting.

#include "testutil.h"

#include "VelSVGBuild.h"
#include "VelSVGElement.h"

#include <QSet>

#include <optional>

class ConfigurableItem : public VelDisciplineItem
{
public:
    using VelDisciplineItem::VelDisciplineItem;

    void setDataMatrix(const QMatrix& m) { dataMatrix = m; }

    // Builds listed here get a fill key of their own ("fill:<id>").
    QSet<QString> ownFillKeys;
    // Liquid-level points whose build reports no liquid colour.
    QSet<QString> noLiquidFor;
    // The outline that customizeBuild hands to customized builds.
    std::optional<QPainterPath> customOutline;
    Qt::PenStyle penStyle = Qt::SolidLine;

    QString getFillColorInfo(QString id) override
    {
        return ownFillKeys.contains(id) ? QStringLiteral("fill:") + id : VelDisciplineItem::getFillColorInfo(id);
    }
    QString getLiquidColorInfo(QString buildId, QString pointId) override
    {
        return noLiquidFor.contains(pointId) ? QString() : VelDisciplineItem::getLiquidColorInfo(buildId, pointId);
    }
    void customizeBuild(VelSVGBuild* build, QPainterPath* path) override
    {
        if (customOutline)
            *path = *customOutline;
        else
            VelDisciplineItem::customizeBuild(build, path);
    }
    Qt::PenStyle getPenStyle(QString) override { return penStyle; }
    // A colour asked for an info that the item reported absent is a loud
    // magenta, so that painting it shows.
    QColor getColorInfo(QString kind, QString info) override
    {
        return info.isEmpty() ? QColor(Qt::magenta) : VelDisciplineItem::getColorInfo(kind, info);
    }
};

// A ConfigurableItem of `type` whose entry holds `content`. The item's own
// constructor evaluates before the overrides exist; tests call rebuild()
// after configuring.
struct ConfigurableTestItem
{
    QDomDocument document;
    std::unique_ptr<ConfigurableItem> item;

    explicit ConfigurableTestItem(const QString& content, const QString& type = QStringLiteral("T"))
    {
        const QDomElement root = testutil::parseCollection(testutil::collectionOf(type, content), document);
        item = std::make_unique<ConfigurableItem>(root, type);
    }
    VelVectorium* engine() const { return item->getEngine(); }
    void rebuild() const { engine()->buildSVG(); }
    VelSVGBuild* build(const QString& id) const { return engine()->getComponent(id); }
    void setPoint(const QString& id, const QPointF& p) const
    {
        if (VelSVGElement* e = engine()->getObj(id, true))
            e->setParameters(QStringLiteral("Point"), p);
    }
};

// customizePoint definitions named by `ids`, inside one logic block with
// `rest` (builds, editors) after them.
inline QString pointsAnd(const QStringList& ids, const QString& rest)
{
    QString logic = QStringLiteral("<logic>");
    for (const QString& id : ids)
        logic += QStringLiteral("<define id=\"%1\" type=\"customizePoint\"/>").arg(id);
    return logic + rest + QStringLiteral("</logic>");
}
