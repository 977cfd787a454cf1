#pragma once

// Shared pieces of the fuzz targets: one application, special floats drawn
// from a table, the screen that guards QDomDocument, and the invariants
// every run must keep.

#include "VelDocumentScreen.h"
#include "finitecheck.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velfuzz {

// QDomDocument::setContent overflows the stack near 30,000 nested elements
// and expands entities without a total limit; the targets refuse what the
// tools refuse, with the same screen, before parsing.
constexpr int maxXmlNesting = VelDocumentScreen::maxDepth;

inline bool nestingAcceptable(const QByteArray& xml)
{
    return VelDocumentScreen::screen(xml).accepted();
}

inline void initApplication()
{
    static int argc = 1;
    static char name[] = "velfuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));
}

// Mutation rarely reaches these through ConsumeFloatingPoint.
inline float consumeFloat(FuzzedDataProvider& data, float range = 500.0f)
{
    static const float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    -0.0f,
                                    0.0f,
                                    1e38f,
                                    -1e38f,
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::min(),
                                    1e-30f,
                                    1e7f,
                                    -1e7f,
                                    1.0f,
                                    -1.0f,
                                    90.0f};
    const uint8_t pick = data.ConsumeIntegral<uint8_t>();
    if (pick < 2 * sizeof(special) / sizeof(special[0]))
        return special[pick / 2];
    return data.ConsumeFloatingPointInRange<float>(-range, range);
}

[[noreturn]] inline void fail(const char* what, const QString& id)
{
    std::fprintf(stderr, "velfuzz: %s (%s)\n", what, qPrintable(id));
    std::abort();
}

// No definition holds NaN or infinity, and neither do part matrices or the
// item's placement and boxes.
inline void checkFinite(const VelDisciplineItem& item)
{
    const QString what = finitecheck::firstNonFinite(item);
    if (!what.isEmpty())
        fail("non-finite value", what);
}

inline void paintSmall(VelDisciplineItem& item)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(0.25, 0.25);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
}

// Painting at the size a board shows, where the rasteriser's cost of long
// outlines appears.
inline void paintAtSize(VelDisciplineItem& item)
{
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF box = item.boundingRect();
    if (box.isValid())
        painter.translate(-box.topLeft());
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
}

} // namespace velfuzz
