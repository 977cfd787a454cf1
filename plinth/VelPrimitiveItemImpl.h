#pragma once

#include "IVelPrimitiveItem.h"
#include "PlinthGlobal.h"

#include <QMatrix>
#include <QRectF>
#include <QVariantMap>

namespace Plinth {

// The non-graphical state that the framework keeps for every board item:
// its type, placement (data matrix and rotation), box, flags and the host's
// own named parameters.
class PLINTH_EXPORT VelPrimitiveItemImpl : public IVelPrimitiveItem
{
public:
    explicit VelPrimitiveItemImpl(const QString& type);
    VelPrimitiveItemImpl(const VelPrimitiveItemImpl&) = default;
    VelPrimitiveItemImpl& operator=(const VelPrimitiveItemImpl&) = default;
    ~VelPrimitiveItemImpl() override = default;

    QString getItemType() const override { return itemType; }

    // "Type" and "State" answer from the members; any other name reads or
    // writes the host's parameter table.
    QVariant getParameters(const QString& name) override;
    QVariant setParameters(const QString& name, const QVariant& value) override;

    virtual QMatrix getDataMatirx() const { return dataMatrix; }
    QRectF getBoundingBox() const { return boundingBox; }
    void setBoundingBox(const QRectF& box, bool notify);

    float getBorderWidth() const { return borderWidth; }
    void setBorderWidth(float width) { borderWidth = width; }
    int getState() const { return state; }
    void setState(int value) { state = value; }
    bool isEditable() const { return editable; }
    virtual void setEditalbe(bool value) { editable = value; }
    bool isItemLocked() const { return locked; }
    void setLocked(bool value) { locked = value; }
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

protected:
    QString itemType;
    QMatrix dataMatrix;
    float rotationAngle = 0.0f;
    float borderWidth = 2.0f;
    int state = 0;
    bool editable = true;
    bool locked = false;
    bool paintFlag = false;
    bool scaleEqual = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    QRectF boundingBox;
    QVariantMap hostParameters;
    int boxChanges = 0;
};

} // namespace Plinth
