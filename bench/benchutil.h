#pragma once

// Shared by the benchmark programs: the sample collection, the generated
// chain templates of growing size, drag cycles over control points, and the
// evaluated drawing of an item as plain shapes, which the peers (QSvgRenderer
// and direct QPainterPath painting) draw in place of the engine.

#include "VelDisciplineItem.h"
#include "VelSVGBuild.h"
#include "VelSVGDefineText.h"
#include "VelSVGPartElement.h"
#include "VelVectorium.h"

#include <QBrush>
#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QSet>
#include <QStringList>
#include <QTransform>
#include <QVector>

#include <algorithm>

#ifndef VEL_SAMPLES_FILE
#define VEL_SAMPLES_FILE "templates/samples.xml"
#endif

namespace benchutil {

// ---------------------------------------------------------------- templates

// The collection that the per-type benchmarks iterate over: VEL_SAMPLES when
// set, else the repository's sample collection.
inline QString samplesPath()
{
    const QString path = qEnvironmentVariable("VEL_SAMPLES");
    return path.isEmpty() ? QStringLiteral(VEL_SAMPLES_FILE) : path;
}

inline bool parseFile(const QString& path, QDomDocument& document, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, &error, &line, &column)) {
        error = QStringLiteral("%1:%2:%3: %4").arg(path).arg(line).arg(column).arg(error);
        return false;
    }
    return true;
}

// Every type id of a collection, in document order, each once.
inline QStringList typesOf(const QDomElement& collection)
{
    QStringList types;
    for (QDomElement entry = collection.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString id = entry.attribute(QStringLiteral("id"));
        if (!id.isEmpty() && !types.contains(id))
            types.append(id);
    }
    return types;
}

// The type id of every generated chain template.
inline QString chainType()
{
    return QStringLiteral("Chain");
}

// Appends one definition to a generated chain while `count` is below
// `limit`; false once the chain is full.
inline bool appendDefinition(QString& logic, int& count, int limit, const QString& id, const char* type,
                             const char* method, const QString& p1, const QString& p2, const QString& p3)
{
    if (count >= limit)
        return false;
    ++count;
    logic += QStringLiteral("<define id=\"%1\" type=\"%2\" method=\"%3\" para1=\"%4\" para2=\"%5\"")
                 .arg(id, QLatin1String(type), QLatin1String(method), p1, p2);
    if (!p3.isEmpty())
        logic += QStringLiteral(" para3=\"%1\"").arg(p3);
    logic += QStringLiteral("/>\n");
    return true;
}

// A template of exactly `definitions` definitions (at least 8): a control
// point DEP0 at the head of a chain whose every link is a point at a
// distance from the one before (towards a far fixed point R), the middle of
// the two, their distance (which the next link walks), a line from that
// middle back to the head, a line from the new point towards a fixed point S,
// and the crossing of those two lines, which is where the next link starts.
// So dragging the head moves every point of the chain. Builds draw every
// fifth crossing, fifty links to a build; a range condition on the first
// distance and a path part moved at half the drag complete the editor.
inline QString chainTemplate(int definitions)
{
    definitions = std::max(definitions, 8);
    QString logic;
    logic.reserve(definitions * 110);
    int count = 0;
    const auto define = [&](const QString& id, const char* type, const char* method, const QString& p1,
                            const QString& p2, const QString& p3 = QString()) {
        return appendDefinition(logic, count, definitions, id, type, method, p1, p2, p3);
    };
    define(QStringLiteral("DEP0"), "point", "null", QStringLiteral("100"), QStringLiteral("50"));
    define(QStringLiteral("R"), "point", "null", QStringLiteral("1000000"), QStringLiteral("60"));
    define(QStringLiteral("S"), "point", "null", QStringLiteral("0"), QStringLiteral("100000"));
    QString previous = QStringLiteral("DEP0");
    QString step = QStringLiteral("1");
    int links = 0;
    for (int k = 0; count < definitions; ++k) {
        const QString n = QString::number(k);
        define(QLatin1Char('r') + n, "point", "ptAccordBaseDistance", previous, QStringLiteral("R"), step);
        define(QLatin1Char('m') + n, "point", "middle", previous, QLatin1Char('r') + n);
        define(QLatin1Char('d') + n, "dis", "twoPoint", previous, QLatin1Char('r') + n);
        if (k == 0 && count < definitions) {
            ++count;
            logic += QStringLiteral("<define id=\"ok\" type=\"bool\" method=\"satisfyRange\" para1=\"d0\" "
                                    "para2=\"0\" para3=\"1000\" para4=\"0\"/>\n");
        }
        define(QLatin1Char('a') + n, "line", "lineWithTwoPt", QLatin1Char('m') + n, QStringLiteral("DEP0"));
        define(QLatin1Char('b') + n, "line", "lineWithTwoPt", QLatin1Char('r') + n, QStringLiteral("S"));
        if (define(QLatin1Char('x') + n, "point", "interWithTwoLine", QLatin1Char('a') + n, QLatin1Char('b') + n))
            links = k + 1;
        previous = QLatin1Char('x') + n;
        step = QLatin1Char('d') + n;
    }
    // Without a complete link the build draws the head.
    if (links == 0)
        logic += QStringLiteral("<build id=\"c0\" process=\"M_DEP0 L_r0\"/>\n");
    for (int first = 0; first < links; first += 50) {
        QString process = QStringLiteral("M_x%1").arg(first);
        for (int k = first + 5; k < std::min(links, first + 50); k += 5)
            process += QStringLiteral(" L_x%1").arg(k);
        logic += QStringLiteral("<build id=\"c%1\" process=\"%2\"/>\n").arg(first / 50).arg(process);
    }
    logic +=
        QStringLiteral("<build id=\"p\" process=\"SAME_path\"/>\n"
                       "<editor id=\"DEP0\" bool=\"ok\" result=\"posTran_DEP0 posTranRate_0.5,path:0,path:1\"/>\n");
    return QStringLiteral("<collection><entry id=\"%1\"><path id=\"path\" d=\"M0,0 L10,0 L10,10\"/>\n"
                          "<logic>\n%2</logic></entry></collection>")
        .arg(chainType(), logic);
}

// A chain in which half the definitions read a third argument: per link the
// middle of the last point and a fixed point, a point at distance "1" from
// the last one towards that middle, their distance ("twoPoint"), and the
// next point that distance beyond the last one, seen from the middle
// ("ptAccordDesDistance"). Each link lies one unit further from the fixed
// point than the one before; dragging the head moves every point.
inline QString thirdArgumentChainTemplate(int definitions)
{
    definitions = std::max(definitions, 8);
    QString logic;
    logic.reserve(definitions * 110);
    int count = 0;
    const auto define = [&](const QString& id, const char* type, const char* method, const QString& p1,
                            const QString& p2, const QString& p3 = QString()) {
        return appendDefinition(logic, count, definitions, id, type, method, p1, p2, p3);
    };
    define(QStringLiteral("DEP0"), "point", "null", QStringLiteral("100"), QStringLiteral("50"));
    define(QStringLiteral("S"), "point", "null", QStringLiteral("0"), QStringLiteral("0"));
    QString previous = QStringLiteral("DEP0");
    int links = 0;
    for (int k = 0; count < definitions; ++k) {
        const QString n = QString::number(k);
        const QString a = QLatin1Char('a') + n;
        const QString p = QLatin1Char('p') + n;
        const QString d = QLatin1Char('d') + n;
        define(a, "point", "middle", previous, QStringLiteral("S"));
        define(p, "point", "ptAccordBaseDistance", previous, a, QStringLiteral("1"));
        define(d, "dis", "twoPoint", previous, p);
        if (k == 0 && count < definitions) {
            ++count;
            logic += QStringLiteral("<define id=\"ok\" type=\"bool\" method=\"satisfyRange\" para1=\"d0\" "
                                    "para2=\"0\" para3=\"1000\" para4=\"0\"/>\n");
        }
        if (define(QLatin1Char('x') + n, "point", "ptAccordDesDistance", a, previous, d))
            links = k + 1;
        previous = QLatin1Char('x') + n;
    }
    if (links == 0)
        logic += QStringLiteral("<build id=\"c0\" process=\"M_DEP0 L_S\"/>\n");
    for (int first = 0; first < links; first += 50) {
        QString process = QStringLiteral("M_x%1").arg(first);
        for (int k = first + 5; k < std::min(links, first + 50); k += 5)
            process += QStringLiteral(" L_x%1").arg(k);
        logic += QStringLiteral("<build id=\"c%1\" process=\"%2\"/>\n").arg(first / 50).arg(process);
    }
    logic +=
        QStringLiteral("<build id=\"p\" process=\"SAME_path\"/>\n"
                       "<editor id=\"DEP0\" bool=\"ok\" result=\"posTran_DEP0 posTranRate_0.5,path:0,path:1\"/>\n");
    return QStringLiteral("<collection><entry id=\"%1\"><path id=\"path\" d=\"M0,0 L10,0 L10,10\"/>\n"
                          "<logic>\n%2</logic></entry></collection>")
        .arg(chainType(), logic);
}

// ---------------------------------------------------------------- items

// Fill and liquid colours besides the default outline, so that painting and
// its peers draw every kind of shape a template has.
inline void setPaintColours(VelDisciplineItem& item)
{
    item.setColorValue(QStringLiteral("ArtObj_Color1"), QColor(255, 220, 120, 120));
    item.setColorValue(QStringLiteral("ArtObj_LiquidColor"), QColor(60, 140, 230, 160));
}

// One control point driven back and forth between its position and a
// position a few units away, through the host's parameter interface.
struct DragCycle
{
    QString name;
    QPointF from;
    QPointF to;
};

// The control points of an item, each name once, in registry order.
inline QVector<DragCycle> dragCycles(VelDisciplineItem& item)
{
    QVector<DragCycle> cycles;
    QSet<QString> seen;
    for (VelSVGElement* editor : item.getEngine()->getEditors()) {
        const QString name = editor->getId();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        const QPointF p = item.getParameters(name).toPointF();
        cycles.append({name, p, p + QPointF(3, 3)});
    }
    return cycles;
}

// One drag step of `cycle`, to its far end on odd steps.
inline void dragStep(VelDisciplineItem& item, const DragCycle& cycle, long step)
{
    const QPointF target = (step & 1) ? cycle.to : cycle.from;
    if (cycle.name.contains(QLatin1String("DEP")))
        item.setParameters(cycle.name, target);
    else
        item.getEngine()->editProcessWithoutAdjustItemMatrix(item.matrix(), cycle.name, target);
}

// ---------------------------------------------------------------- shapes

// One filled and stroked outline of the evaluated drawing, in item
// coordinates.
struct Shape
{
    QPainterPath path;
    QBrush brush = Qt::NoBrush;
    QPen pen = Qt::NoPen;
};

// The pen of a build's outline ("M") or of a part that a build draws
// ("SAME"), in the build's colour.
inline QPen outlinePen(VelDisciplineItem& item, const QColor& color, const QString& id, bool part)
{
    if (!color.isValid())
        return Qt::NoPen;
    const bool flat = part && item.getParameters(QStringLiteral("bFlatLine")).toBool();
    return QPen(color, std::max(0, item.getWidthInfo(id)), item.getPenStyle(id), flat ? Qt::FlatCap : Qt::RoundCap,
                flat ? Qt::SvgMiterJoin : Qt::RoundJoin);
}

// The parts that a build's "SAME" steps draw, in order.
inline QVector<VelSVGPartElement*> partsDrawnBy(VelVectorium* engine, const VelSVGBuild* build)
{
    QVector<VelSVGPartElement*> parts;
    for (const VelSVGBuild::Process& process : build->getProcesses()) {
        if (process.value(QStringLiteral("action")).toString() != QLatin1String("SAME"))
            continue;
        const QString para = process.value(QStringLiteral("para")).toString();
        if (para == QLatin1String("SvgSegment")) {
            parts += engine->getParts();
        } else if (auto* part = qobject_cast<VelSVGPartElement*>(engine->getObj(para, true))) {
            parts.append(part);
        }
    }
    return parts;
}

inline bool drawsOutline(const VelSVGBuild* build)
{
    for (const VelSVGBuild::Process& process : build->getProcesses()) {
        if (process.value(QStringLiteral("action")).toString() == QLatin1String("M"))
            return true;
    }
    return false;
}

// The drawing as the engine last evaluated it, as plain shapes, each drawn
// once: for every visible build its liquid (the liquid rectangle cut to the
// outline), then its outline (VelSVGBuild::getPath(), which holds the parts
// that it draws too) or, for a build of parts alone, each part's outline;
// then the visible labels as glyph outlines. Parts stay apart because Qt
// strokes a path of several subpaths much more slowly than the same
// subpaths one by one, which would slow the peers down for nothing.
inline QVector<Shape> shapesOf(VelDisciplineItem& item)
{
    QVector<Shape> shapes;
    VelVectorium* engine = item.getEngine();
    const QTransform data = [&item] {
        const QMatrix m = item.getDataMatirx();
        return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
    }();
    for (VelSVGBuild* build : engine->getBuilds()) {
        if (!build->isVisible())
            continue;
        const QString& id = build->getId();
        const QPainterPath outline = data.map(*build->getPath());
        for (const QMap<QString, QVariant>& entry : build->getLiquidPoints()) {
            const QString info = item.getLiquidColorInfo(id, entry.value(QStringLiteral("id")).toString());
            const QColor color = info.isEmpty() ? QColor() : item.getColorInfo(QStringLiteral("liquid"), info);
            if (!color.isValid())
                continue;
            const QMatrix m = entry.value(QStringLiteral("transform")).value<QMatrix>();
            const QTransform t(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
            QPainterPath rect;
            rect.addPolygon(t.map(QPolygonF(entry.value(QStringLiteral("rect")).toRectF())));
            rect.closeSubpath();
            Shape liquid;
            liquid.path = rect.intersected(outline);
            liquid.brush = QBrush(color);
            if (!liquid.path.isEmpty())
                shapes.append(liquid);
        }
        const QString fill = item.getFillColorInfo(id);
        const QColor fillColor = fill.isEmpty() ? QColor() : item.getColorInfo(QStringLiteral("fill"), fill);
        const QColor drawColor = item.getColorInfo(QStringLiteral("draw"), item.getDrawColorInfo(id));
        const auto add = [&](const QPainterPath& path, const QString& penId, bool part) {
            Shape shape;
            shape.path = path;
            // Fewer than three elements enclose nothing to fill.
            if (fillColor.isValid() && path.elementCount() >= 3)
                shape.brush = QBrush(fillColor);
            shape.pen = outlinePen(item, drawColor, penId, part);
            if (!path.isEmpty())
                shapes.append(shape);
        };
        if (drawsOutline(build)) {
            add(outline, id, false);
        } else {
            for (VelSVGPartElement* part : partsDrawnBy(engine, build))
                add(data.map(*part->getPath()), part->getId(), true);
        }
    }
    for (VelSVGElement* element : engine->getTexts()) {
        auto* text = dynamic_cast<VelSVGDefineText*>(element);
        if (!text || !text->getParameters(QStringLiteral("Visible")).toBool() ||
            text->getParameters(QStringLiteral("Text")).toString().isEmpty())
            continue;
        Shape label;
        label.path = data.map(text->text2Path());
        label.brush = QBrush(text->getColor());
        label.pen = QPen(text->getColor());
        shapes.append(label);
    }
    return shapes;
}

// The square around `box` that the benchmarks fit into their pictures.
inline QRectF squareAround(const QRectF& box)
{
    const qreal side = std::max({box.width(), box.height(), qreal(1)});
    return QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

// Maps `view` (a square) onto a picture of `pixels` by `pixels`.
inline QTransform fitTransform(const QRectF& view, int pixels)
{
    const qreal scale = pixels / view.width();
    return QTransform::fromTranslate(-view.left(), -view.top()) * QTransform::fromScale(scale, scale);
}

inline QString svgNumber(qreal v)
{
    return QString::number(v, 'g', 8);
}

inline QString svgPathData(const QPainterPath& path)
{
    QString d;
    d.reserve(path.elementCount() * 24);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QLatin1Char('M');
            break;
        case QPainterPath::LineToElement:
            d += QLatin1Char('L');
            break;
        case QPainterPath::CurveToElement:
            d += QLatin1Char('C');
            break;
        case QPainterPath::CurveToDataElement:
            d += QLatin1Char(' ');
            break;
        }
        d += svgNumber(e.x) + QLatin1Char(',') + svgNumber(e.y);
    }
    return d;
}

inline QString svgColor(const QColor& c)
{
    return QStringLiteral("#%1").arg(c.rgb() & 0xffffff, 6, 16, QLatin1Char('0'));
}

// A plain SVG document of the shapes, its view box `view` drawn at `pixels`
// by `pixels`.
inline QByteArray svgOf(const QVector<Shape>& shapes, const QRectF& view, int pixels)
{
    QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                       "width=\"%1\" height=\"%1\" viewBox=\"%2 %3 %4 %5\">\n")
            .arg(pixels)
            .arg(svgNumber(view.left()), svgNumber(view.top()), svgNumber(view.width()), svgNumber(view.height()));
    for (const Shape& shape : shapes) {
        svg += QStringLiteral("<path d=\"%1\"").arg(svgPathData(shape.path));
        if (shape.brush.style() == Qt::NoBrush) {
            svg += QStringLiteral(" fill=\"none\"");
        } else {
            const QColor c = shape.brush.color();
            svg += QStringLiteral(" fill=\"%1\"").arg(svgColor(c));
            if (c.alpha() != 255)
                svg += QStringLiteral(" fill-opacity=\"%1\"").arg(svgNumber(c.alphaF()));
            if (shape.path.fillRule() == Qt::OddEvenFill)
                svg += QStringLiteral(" fill-rule=\"evenodd\"");
        }
        if (shape.pen.style() != Qt::NoPen) {
            const QColor c = shape.pen.color();
            // Qt draws a zero-width pen one pixel wide; SVG would draw nothing.
            const qreal width = shape.pen.widthF() > 0 ? shape.pen.widthF() : view.width() / pixels;
            const bool round = shape.pen.capStyle() == Qt::RoundCap;
            svg += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"%3\" stroke-linejoin=\"%4\"")
                       .arg(svgColor(c), svgNumber(width), round ? QStringLiteral("round") : QStringLiteral("butt"),
                            round ? QStringLiteral("round") : QStringLiteral("miter"));
            if (c.alpha() != 255)
                svg += QStringLiteral(" stroke-opacity=\"%1\"").arg(svgNumber(c.alphaF()));
        }
        svg += QStringLiteral("/>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

// The floor of any QPainter-based engine: the same shapes, painted directly,
// each filled and then stroked (QPainter takes its quicker ways for a path
// drawn with one of pen or brush than with both).
inline void paintShapes(QPainter& painter, const QVector<Shape>& shapes)
{
    for (const Shape& shape : shapes) {
        if (shape.brush.style() != Qt::NoBrush)
            painter.fillPath(shape.path, shape.brush);
        if (shape.pen.style() != Qt::NoPen)
            painter.strokePath(shape.path, shape.pen);
    }
}

// The picture that every painting benchmark draws into.
inline QImage newPicture(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The share of pixels of two pictures of one size that differ clearly
// (by more than a quarter of the range in some channel): antialiasing
// differences stay below it, a missing or extra shape does not.
inline double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb u = pa[x];
            const QRgb v = pb[x];
            const int d = std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                                    std::abs(qBlue(u) - qBlue(v)), std::abs(qAlpha(u) - qAlpha(v))});
            if (d > 64)
                ++differing;
        }
    }
    return double(differing) / (double(a.width()) * a.height());
}

} // namespace benchutil
