#pragma once

#include "VelGlobal.h"
#include "VelSVGRef.h"
#include "VelWord.h"

#include <QMap>
#include <QPointF>
#include <QStringList>
#include <QVariant>
#include <QVector>

class VelSVGElement;
class VelVectorium;

/// Static helpers shared by definitions, builds and edit actions: resolving
/// position and line references, the edit actions, and the arc approximation.
class VelSVGTool
{
public:
    VelSVGTool() = delete;

    /// An id gives the element's "Point"; "id:n" entry n of its "Points".
    /// Anything that resolves to nothing gives (0, 0).
    static QPointF getPosition(VelVectorium* engine, const QString& reference);
    /// getPosition() of a reference split beforehand.
    static QPointF getPosition(VelVectorium* engine, const VelSVGRef& reference);
    /// The "Point" of an element, as getPosition() reads it for a reference
    /// without index; (0, 0) for none.
    static QPointF getPoint(VelSVGElement* element);
    /// Writes a position: "Point" of an id, or point n of "id:n".
    static void setPosition(VelVectorium* engine, const QString& reference, QPointF point);
    /// setPosition() of a reference split beforehand.
    static void setPosition(VelVectorium* engine, const VelSVGRef& reference, QPointF point);
    /// The "Line" of an id ("start", "end"); an empty map for "id:n" or nothing.
    static QMap<QString, QVariant> getLine(VelVectorium* engine, const QString& reference);
    /// getLine() of a reference split beforehand.
    static QMap<QString, QVariant> getLine(VelVectorium* engine, const VelSVGRef& reference);
    /// The "start" and "end" of getLine's answer; (0, 0) for a missing one.
    static void getLinePoints(VelVectorium* engine, const VelSVGRef& reference, QPointF& start, QPointF& end);

    // Edit actions: what a dragged control point does to named elements.
    /// Moves each named element, or point "id:n", by `offset`.
    static void editPosTran(VelVectorium* engine, const QStringList& names, QPointF offset);
    /// As editPosTran with the offset times the rate `list[0]`.
    static void editPosTranRate(VelVectorium* engine, const QStringList& list, QPointF offset);
    /// Sets each named circle part's radius to its centre's distance from `point`.
    static void editPosRadius(VelVectorium* engine, const QStringList& names, QPointF point);
    /// As editPosRadius with the distance times the rate `list[0]`.
    static void editPosRadiusRate(VelVectorium* engine, const QStringList& list, QPointF point);
    /// Sets each named ellipse's x (or y) radius to its centre's distance from `point`.
    static void editPosAxis(VelVectorium* engine, const QStringList& names, QPointF point, bool xAxis);
    /// As editPosAxis with the distance times the rate `list[0]`.
    static void editPosAxisRate(VelVectorium* engine, const QStringList& list, QPointF point, bool xAxis);
    /// The element `list[0]` takes its value from `list[1]`.
    static void editAssignValue(VelVectorium* engine, const QStringList& list);
    /// Re-evaluates each named element.
    static void editRecaculate(VelVectorium* engine, const QStringList& names);
    /// Re-evaluates the matrix `list[0]` and gives it to each further element.
    static void editTransform(VelVectorium* engine, const QStringList& list);

    /// One entry of an action list, resolved when the list is read: the row of
    /// its word in the action table and its arguments split into references,
    /// so that running it during a drag parses nothing.
    struct EditAction
    {
        QString word;
        QStringList paras;
        QVector<VelSVGRef> refs; // paras, split once; the rate words read refs[0].number
        int row = -1;            // -1: a word outside the table, which does nothing
    };

    /// An action entry with its word looked up and its arguments split.
    static EditAction makeEditAction(const QString& word, const QStringList& paras);
    /// The action-list grammar: items separated by " " (empty items skipped),
    /// the word and its arguments joined by "_", the arguments separated by ",".
    static QVector<EditAction> parseEditActions(const QString& text);
    /// The action word rows, in table order.
    static QVector<const VelWord*> editActionWords();
    /// Runs one entry for a drag by `delta` that asked for `position`.
    static void runEditAction(VelVectorium* engine, const EditAction& action, QPointF delta, QPointF position);

    /// One cubic Bezier curve along the arc of the ellipse (cx, cy, rx, ry)
    /// from startAngle through sweepAngle (radians): start, two control
    /// points and end, as eight floats; none where the curve is not finite
    /// (a radius or centre so large that the curve overflows, NaN).
    static QVector<float> arc_to_bezier(float cx, float cy, float rx, float ry, float startAngle, float sweepAngle);
};

// Implicitly shared members only: lists move it by copying its bytes.
Q_DECLARE_TYPEINFO(VelSVGTool::EditAction, Q_MOVABLE_TYPE);
