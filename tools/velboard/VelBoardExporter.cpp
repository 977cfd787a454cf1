/*
 * Renders the whole board with a margin into a PNG or SVG file, chosen by the path's suffix.
 * Emptiness and size are checked before an image is allocated or a file written, then both formats
 * draw through renderBoard() with the same rectangles. A failure returns false and leaves a
 * translated message in error.
 */
#include "VelBoardExporter.h"

#include "VelBoardScene.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace {

// Larger boards are refused rather than allocated.
constexpr int maxPixels = 16384;

QString tr(const char* text)
{
    return QCoreApplication::translate("VelBoardExporter", text);
}

} // namespace

bool VelBoardExporter::exportBoard(VelBoardScene* board, const QString& path, QString* error)
{
    // error may be null; the constant false lets a failed check end in one return statement.
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (board->keys().isEmpty())
        return fail(tr("The board is empty: there is nothing to export."));
    // A NaN size is refused too: its comparisons are false, and the negated test below rejects
    // that.
    const QRectF source = board->contentRect().adjusted(-margin, -margin, margin, margin);
    // Measured before narrowing to int, which a width near the float range would overflow.
    if (!(source.width() <= maxPixels && source.height() <= maxPixels))
        return fail(tr("The board is too large to export (%1 x %2).")
                        .arg(source.width(), 0, 'g', 4)
                        .arg(source.height(), 0, 'g', 4));
    // Rounding up keeps a fractional edge: a width of 200.3 becomes 201 pixels. The limit is a
    // whole number, so the result stays within maxPixels.
    const QSize size(int(std::ceil(source.width())), int(std::ceil(source.height())));
    const QRectF target(QPointF(0, 0), QSizeF(size));

    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            board->renderBoard(&painter, target, source);
        }
        if (!image.save(path, "PNG"))
            return fail(tr("Cannot write %1.").arg(path));
        return true;
    }
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator generator;
        generator.setFileName(path);
        generator.setSize(size);
        generator.setViewBox(target);
        generator.setTitle(QFileInfo(path).completeBaseName());
        QPainter painter;
        if (!painter.begin(&generator))
            return fail(tr("Cannot write %1.").arg(path));
        painter.setRenderHint(QPainter::Antialiasing);
        board->renderBoard(&painter, target, source);
        // Ending the painter makes the generator write out the document, so the file is looked for
        // only afterwards.
        painter.end();
        if (!QFileInfo::exists(path))
            return fail(tr("Cannot write %1.").arg(path));
        return true;
    }
    return fail(tr("Export writes PNG or SVG files; %1 has neither suffix.").arg(path));
}
