#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class IVelPlugin;

// Pictures of item types for the palette, drawn by the engine: a new item of
// the type paints itself into an image, fitted and centred.
class VelThumbnailPainter
{
public:
    VelThumbnailPainter() = delete;

    // A transparent image when the plug-in cannot make the type.
    static QImage paint(IVelPlugin* plugin, const QString& type, const QSize& size);
};
