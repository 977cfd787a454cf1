#pragma once

// Shared pieces of the fuzz targets: one application, special floats drawn
// from a table, the nesting check that guards QDomDocument, and the
// invariants every run must keep.

#include "VelTemplateDocument.h"
#include "finitecheck.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QXmlStreamReader>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velfuzz {

// QDomDocument::setContent overflows the stack near 30,000 nested elements;
// the targets refuse what the command-line tool refuses, before parsing.
constexpr int maxXmlNesting = VelTemplateDocument::maxDepth;

// Whether `xml` nests no deeper than maxXmlNesting, measured as the tool
// measures it: without building a tree, without namespace processing (as
// QDom reads it), and refusing what the stream reader cannot read.
inline bool nestingAcceptable(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > maxXmlNesting)
                return false;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return !reader.hasError();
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

} // namespace velfuzz
