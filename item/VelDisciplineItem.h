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
// matrices, box, colours, widths and pen styles; the host places, edits,
// saves and restores it through the framework's item interface.
//
// shape() and contains() are QGraphicsItem's: the whole boundingRect().
class VEL_EXPORT VelDisciplineItem : public Plinth::VelPrimitiveItem
{
    Q_OBJECT
    Q_INTERFACES(IVelPrimitiveItem)

public:
    VelDisciplineItem(QDomElement element, QString itemType);
    // A copy with its own engine, in state 0, with the shape of `other`
    // and the default colours.
    VelDisciplineItem(const VelDisciplineItem& other);
    ~VelDisciplineItem() override;

    VelDisciplineItem& operator=(const VelDisciplineItem&) = delete;

    IVelPrimitiveItem* clone() override;

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Named parameters and editable properties
    QVariant getParameters(const QString& name) override;
    QVariant setParameters(const QString& name, const QVariant& value) override;
    QVector<VelEditProperty> getProperty(int kind) override;

    // Picking
    QString isPickAdjusters(QPointF point) override;
    bool isPickByPoint(QPointF point, QMap<QString, QVariant> data) override;
    bool isPickByPath(QPainterPath path, QMap<QString, QVariant> data) override;
    void setEditalbe(bool editable) override;

    // Creation: positions in item coordinates.
    void startCreate(QPointF point, QMap<QString, QVariant> data) override;
    void creating(QPointF point, QMap<QString, QVariant> data) override;
    void endCreate(QPointF point, QMap<QString, QVariant> data) override;
    void directCreateItem(QMap<QString, QVariant> data) override;

    // Transforms
    void translate(float dx, float dy) override;
    void rotate(QPointF centre, float angle) override;
    void scale(QPointF centre, float sx, float sy) override;
    void setTransformInfo(float angle, QMatrix matrix, QRectF box) override;
    QSet<int> getSupportTransform() override;
    QSize getMinSize() override { return QSize(1, 1); }
    void scaleDefaultSize();

    // Persistence
    void getJSONObj(QJsonObject& json) override;
    void fromJSONObj(QJsonObject& json) override;

    QMatrix getDataMatirx() const override { return dataMatrix; }
    void initItem() {}
    QRectF getItemRect() const;
    bool isLocked() const { return locked; }
    bool isShowAdjust() const { return showAdjust; }
    void setShowAdjust(bool value) { showAdjust = value; }

    VelVectorium* getEngine() const { return engine.get(); }
    const QStringList& getColorKeys() const { return colorKeys; }
    const QMap<QString, QVariant>& getColorTable() const { return colorTable; }
    void setColorValue(const QString& key, const QVariant& color) { colorTable.insert(key, color); }

    // Hooks and callbacks for the engine; a derived item may replace them.
    // setSVGData() runs at the start of creation, setXYPoint() after a
    // restore has read the colours.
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
    // Base scalings about the centre of the drawing's box, without refresh.
    void scaleItem(float f);
    void scaleItem2(float sx, float sy);
    // The default factor of the item types that have one.
    void scaleSpecialItem();
    double getSystemScaleFactor() const;

    // Where the drawing sits: what a move, turn or scaling changes.
    struct Placement
    {
        QMatrix data;
        float angle;
        QRectF box;
        QMatrix turn;
    };
    Placement placement() const;
    // Puts `before` back when the placement has left the coordinate limit
    // (or has no finite inverse): single-precision geometry would lose the
    // drawing there, or overflow to infinity.
    void keepUsablePlacement(const Placement& before);

    // After a change of dataMatrix: hand it to the engine, evaluate, and
    // take the drawing's box. `fullBuild` false evaluates in full only when
    // the engine asks for it.
    void refreshGeometry(bool fullBuild = true);
    bool isChemistryItem() const;
    // Turns the graphics-item matrix to rotationAngle about the box centre.
    void turnToRotationAngle();
    void restoreControlPoints(QJsonObject& json);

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
