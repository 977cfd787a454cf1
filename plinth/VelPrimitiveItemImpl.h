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

/// The non-graphical state that the framework keeps for every board item:
/// its type, placement (data matrix and rotation), box, flags, editable
/// properties and the host's own named parameters, with the default
/// behaviour of the item interface where no graphics are involved.
class PLINTH_EXPORT VelPrimitiveItemImpl : public IVelPrimitiveItem
{
public:
    /// Kinds of property lists that getProperty() answers.
    enum PropertyKind
    {
        PropertyToolbar = 0,
        PropertyMenu = 1
    };

    /// The state of a new item of `type`.
    explicit VelPrimitiveItemImpl(const QString& type);
    VelPrimitiveItemImpl(const VelPrimitiveItemImpl&) = default;
    VelPrimitiveItemImpl& operator=(const VelPrimitiveItemImpl&) = default;
    ~VelPrimitiveItemImpl() override = default;

    /// The item type.
    QString getItemType() const override { return itemType; }

    /// "Type" and "State" answer from the members; any other name reads or
    /// writes the host's parameter table.
    QVariant getParameters(const QString& name) override;
    QVariant setParameters(const QString& name, const QVariant& value) override;

    /// Fills the list of `kind` afresh and returns it; removeEditProperty then
    /// takes entries out of that list, which editProperties() reads.
    QVector<VelEditProperty> getProperty(int kind) override;
    /// Takes the entries with these ids out of the list of `kind`.
    void removeEditProperty(int kind, const QStringList& ids);
    /// The list of `kind` as getProperty() and removeEditProperty() left it.
    QVector<VelEditProperty> editProperties(int kind) const { return properties.value(kind); }

    /// {0} when locked, else the stand-in's full set of transform codes.
    QSet<int> getSupportTransform() override;
    /// The smallest size of a board item.
    QSize getMinSize() override { return QSize(10, 10); }

    /// Items that need no gesture ignore creation.
    void startCreate(QPointF, QMap<QString, QVariant>) override {}
    void creating(QPointF, QMap<QString, QVariant>) override {}
    void endCreate(QPointF, QMap<QString, QVariant>) override {}
    void directCreateItem(QMap<QString, QVariant>) override {}

    /// dataMatrix followed by a scaling about `centre` (item coordinates);
    /// the box follows. Factors that are zero or not finite are refused.
    void scale(QPointF centre, float sx, float sy) override;
    /// Template coordinates to item coordinates.
    QMatrix getDataMatirx() const override { return dataMatrix; }
    /// dataMatrix followed by the map that fits `from` onto `to`; an axis on
    /// which either box has no extent keeps its scale.
    void setDataMatrix(QRectF from, QRectF to);

    /// No handles: "".
    QString isPickAdjusters(QPointF) override { return QString(); }
    /// Sets the editable flag.
    void setEditalbe(bool value) override { editable = value; }

    /// Keys "Plinth_DataMatrix", "Plinth_RotationAngle", "Plinth_BoundingBox",
    /// "Plinth_State" and "Plinth_BorderWidth"; malformed values are skipped.
    void getJSONObj(QJsonObject& json) override;
    void fromJSONObj(QJsonObject& json) override;
    /// How many values present in the last fromJSONObj() were skipped as
    /// malformed (a derived item adds its own).
    int refusedOnRestore() const { return restoreRefusals; }

    /// The item's box, in item coordinates.
    QRectF getBoundingBox() const { return boundingBox; }
    /// Stores the box; `notify` asks the host to follow it.
    void setBoundingBox(const QRectF& box, bool notify);

    /// The widest outline: a saved width beyond it is ignored, a set one clamped.
    static constexpr float maxBorderWidth = 1000.0f;
    /// The outline width.
    float getBorderWidth() const { return borderWidth; }
    /// Sets the outline width, within 0 to maxBorderWidth; NaN changes nothing.
    void setBorderWidth(float width)
    {
        if (width == width)
            borderWidth = width < 0 ? 0.0f : width > maxBorderWidth ? maxBorderWidth : width;
    }
    /// The state value (1: editing, control points shown).
    int getState() const { return state; }
    /// Sets the state value.
    void setState(int value) { state = value; }
    /// Whether the item may be edited.
    bool isEditable() const { return editable; }
    /// Whether the item is locked in place.
    bool isItemLocked() const { return locked; }
    /// Locks or unlocks the item.
    void setLocked(bool value) { locked = value; }
    /// A grouped item shows the properties of its group unchanged.
    bool isGrouped() const { return grouped; }
    /// Marks the item as part of a group.
    void setGrouped(bool value) { grouped = value; }
    /// Whether scaling keeps the aspect ratio.
    bool getScaleEqual() const { return scaleEqual; }
    /// Makes scaling keep the aspect ratio, or not.
    void setScaleEqual(bool value) { scaleEqual = value; }
    /// The turn, in radians.
    float getRotationAngle() const { return rotationAngle; }

    /// Mirroring of the item about a centre; the stand-in never mirrors
    /// unless the host asks for it.
    QMatrix getFlipMatrix(const QPointF& centre) const;
    /// Mirrors the item horizontally and/or vertically.
    void setFlip(bool horizontal, bool vertical);

    /// Called when the box changed; the argument is the box before the change.
    virtual void updateItemMatrixInfo(const QRectF& oldBox);
    /// How often updateItemMatrixInfo() was called.
    int boxChangeCount() const { return boxChanges; }

    /// Places the link marker of an item that carries a hyperlink; the
    /// stand-in draws none.
    void setPixmap_HyperLink() {}

    /// The host's marks beside the item, if any.
    const std::optional<VelDecoration>& getDecoration() const { return decoration; }
    /// Sets or clears the marks.
    void setDecoration(const std::optional<VelDecoration>& value) { decoration = value; }

protected:
    /// Six finite numbers m11, m12, m21, m22, dx, dy of an invertible matrix.
    static QJsonArray matrixToJson(const QMatrix& matrix);
    /// The matrix of such an array, or none for anything else.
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
    int restoreRefusals = 0;
};

} // namespace Plinth
