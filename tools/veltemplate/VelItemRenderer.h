#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <functional>

class QPaintDevice;
class QPainter;
class VelItemSession;

// Paints an item as the board shows it (its graphics-item matrix applied)
// into a PNG, SVG or PDF file.
class VelItemRenderer
{
    Q_DECLARE_TR_FUNCTIONS(VelItemRenderer)

public:
    enum class Format
    {
        Png,
        Svg,
        Pdf,
    };

    // Neither side of a picture may exceed this many pixels.
    static constexpr int maxSide = 16384;

    // "png", "svg" or "pdf", case-insensitive.
    static bool formatFromName(const QString& name, Format& format);

    int width = 0;  // 0: from the height, or from the zoom
    int height = 0; // 0: from the width, or from the zoom
    double zoom = 1.0;
    QColor background = Qt::transparent;
    // Painted over the item, given the map from scene coordinates (those of
    // the control points and drags) to the picture's pixels.
    std::function<void(QPainter&, const QTransform&)> overlay;

    // On failure returns false and sets `error`.
    bool render(const VelItemSession& session, const QString& path, Format format, QString& error) const;

private:
    struct Layout
    {
        QSize size;
        QTransform transform; // scene coordinates to pixels
    };

    bool layout(const QRectF& box, Layout& result, QString& error) const;
    void paint(const VelItemSession& session, QPainter& painter, const Layout& layout) const;
    // The resolution at which text sizes resolve: the platform's default,
    // which the library's own font metrics use too.
    static int resolution();
};
