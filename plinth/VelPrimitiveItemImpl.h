#pragma once

#include "IVelPrimitiveItem.h"
#include "PlinthGlobal.h"
#include "VelDecoration.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QMap>
#include <QMatrix>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace Plinth {

// The non-graphical state that the framework keeps for every board item:
// its type, placement (data matrix and rotation), box, flags, editable
// properties and the host's own named parameters, with the default
// behaviour of the item interface where no graphics are involved.
class PLINTH_EXPORT VelPrimitiveItemImpl : public IVelPrimitiveItem
{
public:
    // Kinds of property lists that getProperty() answers.
    enum PropertyKind
    {
        PropertyToolbar = 0,
        PropertyMenu = 1
    };

    explicit VelPrimitiveItemImpl(const QString& type);
    VelPrimitiveItemImpl(const VelPrimitiveItemImpl&) = default;
    VelPrimitiveItemImpl& operator=(const VelPrimitiveItemImpl&) = default;
    ~VelPrimitiveItemImpl() override = default;

    QString getItemType() const override { return itemType; }

    // "Type" and "State" answer from the members; any other name reads or
    // writes the host's parameter table.
    QVariant getParameters(const QString& name) override;
    QVariant setParameters(const QString& name, const QVariant& value) override;

    // Fills the list of `kind` afresh and returns it; removeEditProperty then
    // takes entries out of that list, which editProperties() reads.
    QVector<VelEditProperty> getProperty(int kind) override;
    void removeEditProperty(int kind, const QStringList& ids);
    QVector<VelEditProperty> editProperties(int kind) const { return properties.value(kind); }

    QSet<int> getSupportTransform() override;
    QSize getMinSize() override { return QSize(10, 10); }

    // Items that need no gesture ignore creation.
    void startCreate(QPointF, QMap<QString, QVariant>) override {}
    void creating(QPointF, QMap<QString, QVariant>) override {}
    void endCreate(QPointF, QMap<QString, QVariant>) override {}
    void directCreateItem(QMap<QString, QVariant>) override {}

    // dataMatrix followed by a scaling about `centre` (item coordinates);
    // the box follows. Factors that are zero or not finite are refused.
    void scale(QPointF centre, float sx, float sy) override;
    QMatrix getDataMatirx() const override { return dataMatrix; }
    // dataMatrix followed by the map that fits `from` onto `to`; an axis on
    // which either box has no extent keeps its scale.
    void setDataMatrix(QRectF from, QRectF to);

    QString isPickAdjusters(QPointF) override { return QString(); }
    void setEditalbe(bool value) override { editable = value; }

    // Keys "Plinth_DataMatrix", "Plinth_RotationAngle", "Plinth_BoundingBox",
    // "Plinth_State" and "Plinth_BorderWidth"; malformed values are skipped.
    void getJSONObj(QJsonObject& json) override;
    void fromJSONObj(QJsonObject& json) override;

    QRectF getBoundingBox() const { return boundingBox; }
    void setBoundingBox(const QRectF& box, bool notify);

    float getBorderWidth() const { return borderWidth; }
    void setBorderWidth(float width) { borderWidth = width; }
    int getState() const { return state; }
    void setState(int value) { state = value; }
    bool isEditable() const { return editable; }
    bool isItemLocked() const { return locked; }
    void setLocked(bool value) { locked = value; }
    // A grouped item shows the properties of its group unchanged.
    bool isGrouped() const { return grouped; }
    void setGrouped(bool value) { grouped = value; }
    bool getScaleEqual() const { return scaleEqual; }
    void setScaleEqual(bool value) { scaleEqual = value; }
    float getRotationAngle() const { return rotationAngle; }

    // Mirroring of the item about a centre; the stand-in never mirrors
    // unless the host asks for it.
    QMatrix getFlipMatrix(const QPointF& centre) const;
    void setFlip(bool horizontal, bool vertical);

    // Called when the box changed; the argument is the box before the change.
    virtual void updateItemMatrixInfo(const QRectF& oldBox);
    int boxChangeCount() const { return boxChanges; }

    // Places the link marker of an item that carries a hyperlink; the
    // stand-in draws none.
    void setPixmap_HyperLink() {}

    const std::optional<VelDecoration>& getDecoration() const { return decoration; }
    void setDecoration(const std::optional<VelDecoration>& value) { decoration = value; }

protected:
    // Six finite numbers m11, m12, m21, m22, dx, dy of an invertible matrix.
    static QJsonArray matrixToJson(const QMatrix& matrix);
    static std::optional<QMatrix> matrixFromJson(const QJsonValue& value);

    QString itemType;
    QMatrix dataMatrix;
    float rotationAngle = 0.0f; // radians
    float borderWidth = 2.0f;
    int state = 0;
    bool editable = true;
    bool locked = false;
    bool grouped = false;
    bool paintFlag = false;
    bool scaleEqual = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    QRectF boundingBox;
    QVariantMap hostParameters;
    QMap<int, QVector<VelEditProperty>> properties;
    std::optional<VelDecoration> decoration;
    int boxChanges = 0;
};

} // namespace Plinth
