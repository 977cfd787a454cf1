#pragma once

namespace Plinth {

/// The host's transform tools, as an item lists them in getSupportTransform().
enum VelTransformCode : int
{
    /// Selection frame only; dragging the body moves an item that is not locked.
    TransformSelect = 0,
    TransformStretchX = 1,
    TransformStretchY = 2,
    TransformMirror = 3,
    TransformFlip = 4,
    TransformRotate = 5,
    TransformShear = 6,
    TransformCrop = 7,
    TransformPerspective = 8,
    /// Corner handles that keep the aspect ratio.
    TransformScale = 9,
};

} // namespace Plinth
