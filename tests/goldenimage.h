#pragma once

// Comparing a rendering with its golden image, for the golden suites: how
// many pixels differ, and a picture that shows where (differing pixels red
// over a faded golden), saved beside the rendering when a golden fails.

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace goldenimage {

struct Comparison
{
    // Pixels whose channels differ by more than the tolerance; a picture of
    // another size differs everywhere.
    int differing = 0;
    // The golden faded to a fifth, differing pixels red; null when the sizes differ.
    QImage marked;
};

inline Comparison compare(const QImage& actual, const QImage& golden, int channelTolerance)
{
    Comparison result;
    if (actual.size() != golden.size()) {
        result.differing = std::max(actual.width() * actual.height(), golden.width() * golden.height());
        return result;
    }
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage b = golden.convertToFormat(QImage::Format_ARGB32);
    result.marked = QImage(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.marked.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = pa[x];
            const QRgb q = pb[x];
            const bool differs =
                std::abs(qRed(p) - qRed(q)) > channelTolerance || std::abs(qGreen(p) - qGreen(q)) > channelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > channelTolerance || std::abs(qAlpha(p) - qAlpha(q)) > channelTolerance;
            if (differs) {
                ++result.differing;
                out[x] = qRgb(255, 0, 0);
            } else {
                // The golden over white, faded, so that the red stands out.
                const int grey = 255 - (255 - qGray(q)) * qAlpha(q) / 255 / 5;
                out[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return result;
}

} // namespace goldenimage
