#pragma once

#include "IVelCoverLayer.h"
#include "PlinthGlobal.h"

namespace Plinth {

/// The framework's cover sheet: a flat grey rectangle over the item's box.
class PLINTH_EXPORT VelCoverLayer : public IVelCoverLayer
{
public:
    VelCoverLayer() = default;
    VelCoverLayer(const VelCoverLayer&) = default;
    VelCoverLayer& operator=(const VelCoverLayer&) = default;
    ~VelCoverLayer() override = default;

    /// Whether the sheet is shown.
    bool isCovered() const override { return covered; }
    /// Shows or hides the sheet.
    void setCovered(bool value) override { covered = value; }
    /// A grey rectangle over `box`, shifted by the sheet's offset.
    void paintCoverLayer(QPainter* painter, const QRectF& box, const QMatrix& flip) override;
    /// Moves the sheet by (dx, dy).
    void trsCoverLayer(float dx, float dy) override;

    /// How far the sheet has been moved.
    QPointF coverOffset() const { return offset; }

protected:
    bool covered = false;
    QPointF offset;
};

} // namespace Plinth
