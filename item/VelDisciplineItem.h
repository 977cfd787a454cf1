#pragma once

#include "VelGlobal.h"
#include "VelPrimitiveItem.h"

#include <QDomElement>
#include <QMap>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class VelSVGBuild;
class VelVectorium;

// One drawing of apparatus on the board, shown through its own template
// engine. The engine and its elements ask the item for its type, flags,
// matrices, box, colours, widths and pen styles.
class VEL_EXPORT VelDisciplineItem : public Plinth::VelPrimitiveItem
{
    Q_OBJECT
    Q_INTERFACES(IVelPrimitiveItem)

public:
    VelDisciplineItem(QDomElement element, QString itemType);
    ~VelDisciplineItem() override;

    VelDisciplineItem& operator=(const VelDisciplineItem&) = delete;

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Named parameters
    QVariant getParameters(const QString& name) override;
    QVariant setParameters(const QString& name, const QVariant& value) override;

    QMatrix getDataMatirx() const override { return dataMatrix; }
    QRectF getItemRect() const;
    bool isLocked() const { return locked; }
    bool isShowAdjust() const { return showAdjust; }
    void setShowAdjust(bool value) { showAdjust = value; }

    VelVectorium* getEngine() const { return engine.get(); }
    const QStringList& getColorKeys() const { return colorKeys; }
    const QMap<QString, QVariant>& getColorTable() const { return colorTable; }
    void setColorValue(const QString& key, const QVariant& color) { colorTable.insert(key, color); }

    // Hooks and callbacks for the engine; a derived item may replace them.
    virtual void setSVGData() {}
    virtual void setXYPoint() {}
    virtual void customizeBuild(VelSVGBuild* build, QPainterPath* path);
    virtual int getWidthInfo(QString id);
    virtual Qt::PenStyle getPenStyle(QString id);
    virtual QString getLiquidColorInfo(QString buildId, QString pointId);
    virtual QString getFillColorInfo(QString id);
    virtual QString getDrawColorInfo(QString id);
    virtual QColor getColorInfo(QString kind, QString info);

private:
    float xCreate = 0.0f;
    float yCreate = 0.0f;
    QVector<QPointF> controlPositions;
    QDomElement templateElement;
    std::unique_ptr<VelVectorium> engine;
    QStringList colorKeys;
    QMap<QString, QVariant> colorTable;
    QPointF startPoint;
    QSizeF creationSize;
    bool needFill = true;
    bool bFlatLine = false;
    QRectF initialBox;
    bool showAdjust = true;
    QString showName = QStringLiteral("ID_ITEM_DISCIPLINE");
};
