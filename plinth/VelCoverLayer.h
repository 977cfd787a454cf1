#pragma once

#include "IVelCoverLayer.h"
#include "PlinthGlobal.h"

namespace Plinth {

// The framework's cover sheet: a flat grey rectangle over the item's box.
class PLINTH_EXPORT VelCoverLayer : public IVelCoverLayer
{
public:
    VelCoverLayer() = default;
    VelCoverLayer(const VelCoverLayer&) = default;
    VelCoverLayer& operator=(const VelCoverLayer&) = default;
    ~VelCoverLayer() override = default;

    bool isCovered() const override { return covered; }
    void setCovered(bool value) override { covered = value; }
    void paintCoverLayer(QPainter* painter, const QRectF& box, const QMatrix& flip) override;
    void trsCoverLayer(float dx, float dy) override;

    QPointF coverOffset() const { return offset; }

protected:
    bool covered = false;
    QPointF offset;
};

} // namespace Plinth
