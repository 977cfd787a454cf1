/*
 * Turns an evaluated item into one JSON object by walking the engine's lists of parts,
 * definitions, control points, builds and texts, then adding the item's own saved state. Parts and
 * definitions first get a few common fields, then a writer picked from a table adds those of their
 * kind: by class name for parts, by the XML "type" attribute for definitions. Groups send their
 * children back through the part path, so the output nests as the drawing does. Points,
 * rectangles, matrices and painter paths are converted by the shared helpers near the end. Nothing
 * is kept between calls; the values are those the engine holds at the moment of the dump.
 */
#include "VelItemDumper.h"

#include "VelDisciplineItem.h"
#include "VelItemSession.h"
#include "VelSVGBuild.h"
#include "VelSVGDefineCircle.h"
#include "VelSVGDefineDis.h"
#include "VelSVGDefineElement.h"
#include "VelSVGDefineMatrix.h"
#include "VelSVGPartCircle.h"
#include "VelSVGPartEllipse.h"
#include "VelSVGPartGroup.h"
#include "VelSVGPartPath.h"
#include "VelSVGPartPolygon.h"
#include "VelSVGPartPolyline.h"
#include "VelSVGPartRect.h"
#include "VelSVGPartSingleline.h"
#include "VelVectorium.h"

#include <QPainterPath>

#include <cstring>

namespace {

// Keeps the list's order, because the entries of "ops" may refer to it; an empty list gives an
// empty array.
QJsonArray points(const QVector<QPointF>& list)
{
    QJsonArray result;
    for (const QPointF& p : list)
        result.append(VelItemDumper::point(p));
    return result;
}

// Geometry of each part class, keyed by its class name.
using PartWriter = void (*)(VelSVGPartElement*, QJsonObject&);

// The cast here, as in the other part writers, is unchecked. It holds because partObject() calls a
// writer only after the part's class name has matched its row in partWriters, so a wrong row there
// would read an object as the wrong class.
void writeCircle(VelSVGPartElement* part, QJsonObject& json)
{
    auto* circle = static_cast<VelSVGPartCircle*>(part);
    json.insert(QStringLiteral("centre"), VelItemDumper::point(circle->getCentre()));
    json.insert(QStringLiteral("radius"), double(circle->getRadius()));
}

void writeEllipse(VelSVGPartElement* part, QJsonObject& json)
{
    auto* ellipse = static_cast<VelSVGPartEllipse*>(part);
    json.insert(QStringLiteral("centre"), VelItemDumper::point(ellipse->getCentre()));
    json.insert(QStringLiteral("rx"), double(ellipse->getRadiusX()));
    json.insert(QStringLiteral("ry"), double(ellipse->getRadiusY()));
}

void writeRect(VelSVGPartElement* part, QJsonObject& json)
{
    json.insert(QStringLiteral("rect"), VelItemDumper::rect(static_cast<VelSVGPartRect*>(part)->getRect()));
}

// A line is written under the same "points" key as polylines and polygons, so a reader tells them
// apart by "tag", not by the geometry key.
void writeLine(VelSVGPartElement* part, QJsonObject& json)
{
    json.insert(QStringLiteral("points"), points(static_cast<VelSVGPartSingleline*>(part)->getPoints()));
}

void writePolyline(VelSVGPartElement* part, QJsonObject& json)
{
    // A polygon keeps its points in its polyline base.
    json.insert(QStringLiteral("points"), points(static_cast<VelSVGPartPolyline*>(part)->getPoints()));
}

// Writes the points and the operations as two separate lists. Each operation becomes an array with
// its name first and its integer data after it: data holding 3 and 4 gives [name, 3, 4], a single
// 3 gives [name, 3], and no data gives [name].
void writePath(VelSVGPartElement* part, QJsonObject& json)
{
    auto* path = static_cast<VelSVGPartPath*>(part);
    json.insert(QStringLiteral("points"), points(path->getPoints()));
    QJsonArray ops;
    for (const QMap<QString, QVariant>& operation : path->getOperations()) {
        const QString name = operation.value(QStringLiteral("op")).toString();
        QJsonArray entry{name};
        const QVariant data = operation.value(QStringLiteral("data"));
        // The list has to be tested before the plain valid case: a variant holding a vector is
        // valid too, and toInt() on it would give 0 instead of the entries.
        if (data.userType() == qMetaTypeId<QVector<int>>()) {
            for (int i : data.value<QVector<int>>())
                entry.append(i);
        } else if (data.isValid()) {
            entry.append(data.toInt());
        }
        ops.append(entry);
    }
    json.insert(QStringLiteral("ops"), ops);
}

// Declared ahead because the two depend on each other: the table below needs this address, and the
// body calls partObject(), which reads the table.
void writeGroup(VelSVGPartElement* part, QJsonObject& json);

// Names are compared whole, so a subclass is not served by its base's row. That is why the polygon
// has its own row although it shares the polyline's writer.
const struct
{
    const char* className;
    PartWriter write;
} partWriters[] = {
    {"VelSVGPartCircle", &writeCircle},   {"VelSVGPartEllipse", &writeEllipse},   {"VelSVGPartRect", &writeRect},
    {"VelSVGPartSingleline", &writeLine}, {"VelSVGPartPolyline", &writePolyline}, {"VelSVGPartPolygon", &writePolyline},
    {"VelSVGPartPath", &writePath},       {"VelSVGPartGroup", &writeGroup},
};

// The value of each definition kind, keyed by the define's "type".
using DefineWriter = void (*)(VelSVGElement*, QJsonObject&);

// Reads the point through the generic parameter interface and needs no cast, which lets one writer
// serve both point kinds in the table.
void writePoint(VelSVGElement* define, QJsonObject& json)
{
    json.insert(QStringLiteral("point"),
                VelItemDumper::point(define->getParameters(QStringLiteral("Point")).toPointF()));
}

// The cast relies on the "type" attribute having led to this class when the definition was built,
// since define() picks the writer by that attribute and not by the object's class.
void writeDistance(VelSVGElement* define, QJsonObject& json)
{
    json.insert(QStringLiteral("value"), double(static_cast<VelSVGDefineDis*>(define)->getValue()));
}

// The engine hands the line over as a map with "start" and "end"; an absent entry converts to the
// point (0, 0).
void writeLineDefine(VelSVGElement* define, QJsonObject& json)
{
    const QMap<QString, QVariant> line = define->getParameters(QStringLiteral("Line")).toMap();
    json.insert(QStringLiteral("start"), VelItemDumper::point(line.value(QStringLiteral("start")).toPointF()));
    json.insert(QStringLiteral("end"), VelItemDumper::point(line.value(QStringLiteral("end")).toPointF()));
}

void writeCircleDefine(VelSVGElement* define, QJsonObject& json)
{
    auto* circle = static_cast<VelSVGDefineCircle*>(define);
    json.insert(QStringLiteral("centre"), VelItemDumper::point(circle->getCentre()));
    json.insert(QStringLiteral("radius"), double(circle->getRadius()));
}

void writeMatrix(VelSVGElement* define, QJsonObject& json)
{
    json.insert(QStringLiteral("matrix"), VelItemDumper::matrix(static_cast<VelSVGDefineMatrix*>(define)->getMatrix()));
}

void writeBool(VelSVGElement* define, QJsonObject& json)
{
    json.insert(QStringLiteral("satisfied"), static_cast<VelSVGDefineElement*>(define)->isSatisfiedRange());
}

void writeText(VelSVGElement* define, QJsonObject& json)
{
    json.insert(QStringLiteral("position"),
                VelItemDumper::point(define->getParameters(QStringLiteral("Point")).toPointF()));
    json.insert(QStringLiteral("text"), define->getParameters(QStringLiteral("Text")).toString());
}

// A new definition kind needs a row here to have its value dumped; the key must equal the XML
// attribute exactly, including case.
const struct
{
    const char* type;
    DefineWriter write;
} defineWriters[] = {
    {"point", &writePoint},         {"customizePoint", &writePoint},
    {"dis", &writeDistance},        {"line", &writeLineDefine},
    {"circle", &writeCircleDefine}, {"matrix", &writeMatrix},
    {"bool", &writeBool},           {"text", &writeText},
};

// Writes the fields common to the part classes, then the geometry. A class without a row in
// partWriters still gives a valid object, with id, tag and matrix but no geometry.
QJsonObject partObject(VelSVGPartElement* part)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), part->getId());
    json.insert(QStringLiteral("tag"), part->getElement().tagName());
    json.insert(QStringLiteral("matrix"), VelItemDumper::matrix(part->getMatrix()));
    const char* className = part->metaObject()->className();
    for (const auto& writer : partWriters) {
        if (std::strcmp(writer.className, className) == 0) {
            writer.write(part, json);
            break;
        }
    }
    return json;
}

// Groups nest no deeper than the tool's document limit, so recursion is bounded.
void writeGroup(VelSVGPartElement* part, QJsonObject& json)
{
    // Children are written by partObject(), so a group within a group brings its own "children"
    // array. The order of getChildren() is kept.
    QJsonArray children;
    for (VelSVGPartElement* child : static_cast<VelSVGPartGroup*>(part)->getChildren())
        children.append(partObject(child));
    json.insert(QStringLiteral("children"), children);
}

} // namespace

QJsonArray VelItemDumper::point(const QPointF& p)
{
    return {p.x(), p.y()};
}

// QRectF::isNull() is true when width and height are both 0, so the position of such a rectangle
// is dropped: (5, 7, 0, 0) gives [0, 0, 0, 0]. With only one side 0, as in (5, 7, 3, 0), the
// position stays.
QJsonArray VelItemDumper::rect(const QRectF& r)
{
    if (r.isNull())
        return {0, 0, 0, 0};
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonArray VelItemDumper::matrix(const QMatrix& m)
{
    return {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
}

// Translates Qt's flat element list into one entry per drawing command. Qt stores a cubic curve as
// three elements in a row: the first control point, marked as the curve, then the second control
// point and the end point as data.
QJsonArray VelItemDumper::path(const QPainterPath& path)
{
    QJsonArray result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            result.append(QJsonArray{QStringLiteral("M"), e.x, e.y});
        } else if (e.isLineTo()) {
            result.append(QJsonArray{QStringLiteral("L"), e.x, e.y});
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            result.append(QJsonArray{QStringLiteral("C"), e.x, e.y, c2.x, c2.y, end.x, end.y});
            // Steps over the two data elements, and the loop adds one more: a curve at index 1
            // uses 1, 2 and 3, and the next pass looks at 4.
            i += 2;
        }
    }
    return result;
}

QJsonObject VelItemDumper::part(VelSVGPartElement* part)
{
    return partObject(part);
}

// Writes id, kind and visibility for each definition and lets the table add the value. A kind
// without a row keeps these three fields, so it still shows up in the dump.
QJsonObject VelItemDumper::define(VelSVGElement* define)
{
    QJsonObject json;
    const QString kind = define->getElement().attribute(QStringLiteral("type"));
    json.insert(QStringLiteral("id"), define->getId());
    json.insert(QStringLiteral("kind"), kind);
    json.insert(QStringLiteral("visible"), define->getParameters(QStringLiteral("Visible")).toBool());
    for (const auto& writer : defineWriters) {
        if (kind == QLatin1String(writer.type)) {
            writer.write(define, json);
            break;
        }
    }
    return json;
}

// Describes a build by its outline and its liquid areas. The path is copied out element by
// element, so the result does not depend on the build afterwards.
QJsonObject VelItemDumper::build(VelSVGBuild* build)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), build->getId());
    json.insert(QStringLiteral("visible"), build->isVisible());
    json.insert(QStringLiteral("box"), rect(build->getCompactBoundingBox()));
    json.insert(QStringLiteral("path"), path(*build->getPath()));
    QJsonArray liquid;
    // Each liquid entry is a map of variants. A missing "rect" comes out as [0, 0, 0, 0] and a
    // missing "transform" as the identity matrix, since those are the defaults the variants
    // convert to.
    for (const QMap<QString, QVariant>& entry : build->getLiquidPoints()) {
        QJsonObject point;
        point.insert(QStringLiteral("point"), entry.value(QStringLiteral("id")).toString());
        point.insert(QStringLiteral("rect"), rect(entry.value(QStringLiteral("rect")).toRectF()));
        point.insert(QStringLiteral("transform"), matrix(entry.value(QStringLiteral("transform")).value<QMatrix>()));
        liquid.append(point);
    }
    json.insert(QStringLiteral("liquid"), liquid);
    return json;
}

// The session has to be in its final state first: restored, dragged, rotated and scaled through
// VelItemSession::apply(). The order of the inserts does not matter, as QJsonObject sorts its
// keys, while the arrays keep the engine's order.
QJsonObject VelItemDumper::dump(const VelItemSession& session)
{
    VelVectorium& engine = session.engine();
    VelDisciplineItem& item = session.item();
    QJsonObject json;
    json.insert(QStringLiteral("type"), session.type());
    json.insert(QStringLiteral("svgRect"), rect(engine.getSvgRect()));
    // Both boxes are written because they come from different objects: this one from the engine,
    // the next from the graphics item that the renderer paints.
    json.insert(QStringLiteral("boundingRect"), rect(engine.boundingRect(0)));
    json.insert(QStringLiteral("itemBoundingRect"), rect(item.boundingRect()));

    QJsonArray parts;
    for (VelSVGPartElement* p : engine.getParts())
        parts.append(part(p));
    json.insert(QStringLiteral("parts"), parts);

    QJsonArray defines;
    for (VelSVGElement* d : engine.getDefines())
        defines.append(define(d));
    json.insert(QStringLiteral("defines"), defines);

    QJsonArray editors;
    // "ID" is the same parameter that VelItemSession::controlPointNames() lists, so the ids here
    // are the names shown to the user when a drag names an unknown point.
    for (VelSVGElement* e : engine.getEditors()) {
        QJsonObject editor;
        editor.insert(QStringLiteral("id"), e->getParameters(QStringLiteral("ID")).toString());
        editor.insert(QStringLiteral("point"), point(e->getParameters(QStringLiteral("Point")).toPointF()));
        editor.insert(QStringLiteral("visible"), e->getParameters(QStringLiteral("Visible")).toBool());
        editors.append(editor);
    }
    json.insert(QStringLiteral("editors"), editors);

    QJsonArray builds;
    for (VelSVGBuild* b : engine.getBuilds())
        builds.append(build(b));
    json.insert(QStringLiteral("builds"), builds);

    QJsonArray texts;
    for (VelSVGElement* t : engine.getTexts())
        texts.append(t->getId());
    json.insert(QStringLiteral("texts"), texts);

    QJsonObject saved;
    // The item fills the object passed to it; the result stands under its own key so that its
    // fields cannot collide with those of the dump.
    item.getJSONObj(saved);
    json.insert(QStringLiteral("saved"), saved);
    return json;
}
