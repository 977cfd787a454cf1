#pragma once

#include "VelSVGDefineElement.h"

#include <optional>

/// A straight guide given by two points, the direction running from start to
/// end. Points use it as an argument and as a track for dragging.
class VelSVGDefineLine : public VelSVGDefineElement
{
public:
    /// The method rows.
    static QVector<const VelWord*> words();
    /// Reads the method's arguments and evaluates.
    VelSVGDefineLine(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Line": a map of "start" and "end".
    QVariant getParameters(QString name) override;
    /// The "start" and "end" of "Line".
    bool lineParameter(QPointF& lineStart, QPointF& lineEnd) const override;
    /// "PointIndex": "index" 0 or 1 replaces start or end by "value1".
    void setParameters(QString name, QVariant value) override;
    /// Re-runs the method.
    void recaculate() override;
    /// Moves both ends.
    void editPosTran(QPointF offset) override;
    /// Where a point at `current` goes when dragged to `requested`: the foot
    /// of `requested` on the parallel to this line through `current`.
    QPointF getDirPoint(QPointF current, QPointF requested) override;

    /// A second point of the parallel to g1-g2 through p: 20 units below p,
    /// or 20 units to its right when the guide is horizontal. None when the
    /// guide has no direction.
    static std::optional<QPointF> parallelPoint(const QPointF& g1, const QPointF& g2, const QPointF& p);

    /// The first point.
    QPointF getStart() const { return start; }
    /// The second point.
    QPointF getEnd() const { return end; }

private:
    using Method = VelWordRow<void (VelSVGDefineLine::*)()>;
    static VelRows<Method> methodRows();
    static const Method* findMethod(const QString& name);

    void lineWithTwoPt();
    void lineWithPointAndDirection();

    const Method* methodEntry = nullptr;
    QPointF start;
    QPointF end;
};
