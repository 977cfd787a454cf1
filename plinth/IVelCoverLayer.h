#pragma once

#include <QMatrix>
#include <QRectF>
#include <QtPlugin>

class QPainter;

/// A cover layer hides an item behind an opaque sheet on the board until the
/// teacher uncovers it.
class IVelCoverLayer
{
public:
    virtual ~IVelCoverLayer() = default;

    /// Whether the sheet is over the item.
    virtual bool isCovered() const = 0;
    /// Covers or uncovers the item.
    virtual void setCovered(bool covered) = 0;
    /// Paints the sheet over `box`, mirrored by `flip`.
    virtual void paintCoverLayer(QPainter* painter, const QRectF& box, const QMatrix& flip) = 0;
    /// Moves the sheet with the item.
    virtual void trsCoverLayer(float dx, float dy) = 0;
};

#define IVelCoverLayer_iid "com.vel.Tavola.IVelCoverLayer/1.0"
Q_DECLARE_INTERFACE(IVelCoverLayer, IVelCoverLayer_iid)
