#pragma once

#include "VelSVGDefineElement.h"

/// A circular guide: a centre and a radius, fixed by "cx", "cy", "r" or
/// computed by a method. Points dragged along it stay on the circle.
class VelSVGDefineCircle : public VelSVGDefineElement
{
public:
    /// The method rows.
    static QVector<const VelWord*> words();
    /// Reads "cx", "cy", "r", then the method's arguments, and evaluates.
    VelSVGDefineCircle(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Point": the centre. The radius is not a readable parameter.
    QVariant getParameters(QString name) override;
    /// "Point" and "Radius" write, then re-run the method, which replaces
    /// them again on a circle that has one.
    void setParameters(QString name, QVariant value) override;
    /// Re-runs "twoPoint"; a fixed circle stays.
    void recaculate() override;
    /// Moves the centre.
    void editPosTran(QPointF offset) override;
    /// The point of the circle in the direction of `requested` as seen from
    /// the centre; `current` is not used.
    QPointF getDirPoint(QPointF current, QPointF requested) override;

    /// The centre.
    QPointF getCentre() const { return centre; }
    /// The radius.
    float getRadius() const { return radius; }

private:
    using Method = VelWordRow<void (VelSVGDefineCircle::*)()>;
    static VelRows<Method> methodRows();
    static const Method* findMethod(const QString& name);

    void twoPoint();

    const Method* methodEntry = nullptr;
    float radius = 0.0f;
    QPointF centre;
};
