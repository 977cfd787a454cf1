/*
 * Draws one item into a picture file. The item's box in scene coordinates first fixes the pixel
 * size and the map from scene to pixels; then the file is opened and a paint device for the chosen
 * format is set up on it. The same painting routine serves the three formats, so they differ in
 * the device and not in the drawing. The public fields are settings to be filled in before
 * render().
 */
#include "VelItemRenderer.h"

#include "VelDisciplineItem.h"
#include "VelItemSession.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStyleOptionGraphicsItem>
#include <QSvgGenerator>

#include <cmath>

// Leaves `format` untouched when the name is unknown, so a default set by the caller survives.
bool VelItemRenderer::formatFromName(const QString& name, Format& format)
{
    static const struct
    {
        const char* name;
        Format format;
    } table[] = {{"png", Format::Png}, {"svg", Format::Svg}, {"pdf", Format::Pdf}};
    for (const auto& entry : table) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            format = entry.format;
            return true;
        }
    }
    return false;
}

int VelItemRenderer::resolution()
{
    return QImage(1, 1, QImage::Format_ARGB32_Premultiplied).logicalDpiX();
}

// Chooses scale and size. With both sides given the drawing is fitted inside: a 200 x 100 box in
// 400 x 400 takes the smaller of 2 and 4, so it covers 400 x 200 and is moved down by 100. With
// one side given the other follows from the box, and `zoom` counts only when neither is set.
bool VelItemRenderer::layout(const QRectF& box, Layout& result, QString& error) const
{
    // Written as a negated comparison so that a NaN side is refused along with zero and negative
    // ones.
    if (!(box.width() > 0.0) || !(box.height() > 0.0)) {
        error = tr("the item has an empty box");
        return false;
    }
    double scale = zoom;
    double w = box.width() * zoom;
    double h = box.height() * zoom;
    if (width > 0 && height > 0) {
        scale = std::min(width / box.width(), height / box.height());
        w = width;
        h = height;
    } else if (width > 0) {
        scale = width / box.width();
        w = width;
        h = box.height() * scale;
    } else if (height > 0) {
        scale = height / box.height();
        w = box.width() * scale;
        h = height;
    }
    // Rounds up so that the edge is not cut off, less a tiny amount so that rounding noise adds no
    // pixel: 100.0000000001 stays 100, while 100.2 becomes 101.
    const QSize size(int(std::ceil(w - 1e-9)), int(std::ceil(h - 1e-9)));
    if (!(w <= maxSide && h <= maxSide)) {
        error = tr("the picture would be %1 x %2 pixels; each side is limited to %3")
                    .arg(w, 0, 'f', 0)
                    .arg(h, 0, 'f', 0)
                    .arg(maxSide);
        return false;
    }
    // A very small box can round to 0 pixels, which no image can have, so each side is at least 1.
    result.size = size.expandedTo(QSize(1, 1));
    // Centred when both sides are given and the aspect ratios differ.
    const double dx = (result.size.width() - box.width() * scale) / 2.0;
    const double dy = (result.size.height() - box.height() * scale) / 2.0;
    result.transform = QTransform::fromTranslate(-box.left(), -box.top()) * QTransform::fromScale(scale, scale) *
                       QTransform::fromTranslate(dx, dy);
    return true;
}

// Works in three steps that need this order: the background in pixel coordinates, the item under
// its own matrix followed by the layout's, then the overlay.
void VelItemRenderer::paint(const VelItemSession& session, QPainter& painter, const Layout& layout) const
{
    // A fully transparent background is skipped, which also keeps a needless rectangle out of SVG
    // and PDF files.
    if (background.alpha() > 0)
        painter.fillRect(QRect(QPoint(0, 0), layout.size), background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    VelDisciplineItem& item = session.item();
    const QMatrix m = item.matrix();
    painter.setTransform(QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()) * layout.transform);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item.boundingRect();
    option.rect = option.exposedRect.toAlignedRect();
    item.paint(&painter, &option, nullptr);
    if (overlay) {
        // The overlay paints in pixels, so that its marks do not grow or turn with the item; it
        // gets the scene map to find its positions.
        painter.resetTransform();
        overlay(painter, layout.transform);
    }
}

bool VelItemRenderer::render(const VelItemSession& session, const QString& path, Format format, QString& error) const
{
    Layout plan;
    // Planned before the file is opened: opening truncates, and a picture that cannot be laid out
    // must not wipe an existing file.
    if (!layout(session.sceneBox(), plan, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = tr("veltemplate: cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    const int dpi = resolution();
    bool written = true;
    switch (format) {
    case Format::Png: {
        QImage image(plan.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            paint(session, painter, plan);
        }
        written = image.save(&file, "PNG");
        break;
    }
    case Format::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(plan.size);
        generator.setViewBox(QRect(QPoint(0, 0), plan.size));
        generator.setResolution(dpi);
        generator.setTitle(session.type());
        generator.setDescription(tr("Drawn by veltemplate"));
        // Declared after the generator, so it is destroyed first and finishes the drawing while
        // the device still exists; the PDF case depends on the same order.
        QPainter painter(&generator);
        paint(session, painter, plan);
        break;
    }
    case Format::Pdf: {
        QPdfWriter writer(&file);
        writer.setResolution(dpi);
        // Page sizes are in points, 72 to the inch: at 96 dpi, 400 pixels make 300 points.
        // Together with zero margins, one painter unit is then one pixel of the layout.
        writer.setPageSize(QPageSize(QSizeF(plan.size) * 72.0 / dpi, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(session.type());
        writer.setCreator(QStringLiteral("veltemplate"));
        QPainter painter(&writer);
        paint(session, painter, plan);
        break;
    }
    }
    // Closing writes out what is still buffered, so the error is looked at only afterwards.
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        error = tr("veltemplate: cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
