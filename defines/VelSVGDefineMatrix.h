#pragma once

#include "VelSVGDefineElement.h"

#include <QMatrix>

/// An affine transformation that follows points of the template: it rotates,
/// shifts or scales by as much as its points have turned, moved or stretched
/// since the definition was created, or chains two other matrices. A freshly
/// loaded template therefore gives the identity.
class VelSVGDefineMatrix : public VelSVGDefineElement
{
    Q_OBJECT

public:
    /// The method rows.
    static QVector<const VelWord*> words();
    /// Records the method's reference from the current positions and evaluates (the identity).
    VelSVGDefineMatrix(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// Recomputes the matrix from the current positions.
    void recaculate() override;

    /// The transformation.
    const QMatrix& getMatrix() const { return matrix; }

private:
    struct MethodExtra
    {
        /// Records the reference that later runs measure against; may be null.
        void (VelSVGDefineMatrix::*record)();
        /// "translate" and its variants: the factors of the two shifts.
        float xShift;
        float yShift;
    };
    /// Its run computes `matrix`; false when a "concat" chain reached a matrix
    /// that is still being computed.
    using Method = VelWordRow<bool (VelSVGDefineMatrix::*)(), MethodExtra>;
    static VelRows<Method> methodRows();
    static const Method* findMethod(const QString& name);

    /// Runs the method; false when this matrix is part of a "concat" cycle.
    bool evaluate();

    void recordAngle();
    void recordPosition();
    void recordVector();
    bool rotate();
    bool translate();
    bool scale();
    bool concat();
    VelSVGDefineMatrix* matrixArgument(int index) const;
    void store(const QMatrix& m);

    const Method* methodEntry = nullptr;
    QMatrix matrix;
    QPointF startPosition;
    QPointF startVector;
    float startAngle = 0.0f;

    bool busy = false;
    bool lastRunOk = true;
    quint64 evaluatedInPass = 0;
};
