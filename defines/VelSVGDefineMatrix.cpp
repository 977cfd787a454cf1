#include "VelSVGDefineMatrix.h"

#include "VelGeometry.h"
#include "VelSVGTool.h"
#include "VelValue.h"
#include "VelVectorium.h"

#include <cmath>

namespace {

// A "concat" re-evaluates its two matrices first. Within one outermost
// evaluation no position changes, so a matrix that a chain reaches twice is
// computed once: shared sub-chains then cost linear, not exponential, time.
// Beyond a nesting depth the arguments' current values are used as they
// stand, which bounds the stack for absurdly long chains.
thread_local quint64 currentPass = 0;
thread_local int nesting = 0;
constexpr int maxNesting = 256;

} // namespace

VelSVGDefineMatrix::VelSVGDefineMatrix(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_), methodEntry(findMethod(method))
{
    if (!methodEntry)
        return;
    appendParas(methodEntry->args.appended);
    if (methodEntry->extra.record)
        (this->*methodEntry->extra.record)();
    evaluate();
}

VelRows<VelSVGDefineMatrix::Method> VelSVGDefineMatrix::methodRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    using M = VelSVGDefineMatrix;
    const unsigned records = VelWord::RecordsAtCreation;
    static const Method table[] = {
        {{QLatin1String("rotate"), args(req(K::Position), req(K::Position)), records},
         &M::rotate,
         {&M::recordAngle, 0, 0}},
        {{QLatin1String("translate"), args(req(K::Position)), records}, &M::translate, {&M::recordPosition, 1, 1}},
        {{QLatin1String("translateY"), args(req(K::Position)), records}, &M::translate, {&M::recordPosition, 0, 1}},
        {{QLatin1String("negTranslateY"), args(req(K::Position)), records}, &M::translate, {&M::recordPosition, 0, -1}},
        {{QLatin1String("scale"), args(req(K::Position), req(K::Position)), records},
         &M::scale,
         {&M::recordVector, 0, 0}},
        // The matrices that it names evaluate when it asks for them.
        {{QLatin1String("concat"), args(req(K::MatrixDefinition), req(K::MatrixDefinition)), VelWord::OnDemand},
         &M::concat,
         {nullptr, 0, 0}},
    };
    return velRows(table);
}

const VelSVGDefineMatrix::Method* VelSVGDefineMatrix::findMethod(const QString& name)
{
    return velFindWord(methodRows(), name);
}

QVector<const VelWord*> VelSVGDefineMatrix::words()
{
    return velWordsOf(methodRows());
}

void VelSVGDefineMatrix::recaculate()
{
    evaluate();
}

bool VelSVGDefineMatrix::evaluate()
{
    if (busy)
        return false;
    if (!methodEntry)
        return true;
    if (nesting == 0)
        ++currentPass;
    else if (evaluatedInPass == currentPass)
        return lastRunOk;
    busy = true;
    ++nesting;
    lastRunOk = (this->*methodEntry->run)();
    --nesting;
    busy = false;
    evaluatedInPass = currentPass;
    return lastRunOk;
}

void VelSVGDefineMatrix::store(const QMatrix& m)
{
    if (VelValue::finite(m))
        matrix = m;
}

void VelSVGDefineMatrix::recordAngle()
{
    const QPointF p1 = argumentPosition(0);
    const QPointF p2 = argumentPosition(1);
    const float a = VelGeometry::directionAngle(float(p1.x()), float(p1.y()), float(p2.x()), float(p2.y()));
    if (std::isfinite(a))
        startAngle = a;
}

void VelSVGDefineMatrix::recordPosition()
{
    const QPointF p = argumentPosition(0);
    if (VelValue::finite(p))
        startPosition = p;
}

void VelSVGDefineMatrix::recordVector()
{
    const QPointF v = argumentPosition(1) - argumentPosition(0);
    if (VelValue::finite(v))
        startVector = v;
}

bool VelSVGDefineMatrix::rotate()
{
    const QPointF p1 = argumentPosition(0);
    const QPointF p2 = argumentPosition(1);
    const float a = VelGeometry::directionAngle(float(p1.x()), float(p1.y()), float(p2.x()), float(p2.y()));
    // QMatrix::rotate turns clockwise on the screen, the direction angle
    // counter-clockwise: hence the change of sign.
    const float theta = -(a - startAngle) * 180.0f / float(VelValue::pi);
    store(VelGeometry::rotationAbout(theta, p1));
    return true;
}

bool VelSVGDefineMatrix::translate()
{
    const QPointF p = argumentPosition(0);
    // A component that the method ignores must not spoil the other one.
    const auto shift = [](float factor, double delta) { return factor == 0.0f ? 0.0f : factor * float(delta); };
    store(QMatrix().translate(shift(methodEntry->extra.xShift, p.x() - startPosition.x()),
                              shift(methodEntry->extra.yShift, p.y() - startPosition.y())));
    return true;
}

bool VelSVGDefineMatrix::scale()
{
    const QPointF p1 = argumentPosition(0);
    const QPointF p2 = argumentPosition(1);
    const float dx = float(p2.x() - p1.x());
    const float dy = float(p2.y() - p1.y());
    // An axis without extent at creation has no ratio: its factor stays 1.
    float sx = 1.0f;
    float sy = 1.0f;
    if (std::fabs(startVector.x()) > 1e-06)
        sx = float(dx / startVector.x());
    if (std::fabs(startVector.y()) > 1e-06)
        sy = float(dy / startVector.y());
    const double cx = float(p1.x());
    const double cy = float(p1.y());
    store(QMatrix(1, 0, 0, 1, -cx, -cy) * QMatrix(sx, 0, 0, sy, 0, 0) * QMatrix(1, 0, 0, 1, cx, cy));
    return true;
}

bool VelSVGDefineMatrix::concat()
{
    VelSVGDefineMatrix* m1 = matrixArgument(0);
    VelSVGDefineMatrix* m2 = matrixArgument(1);
    if (!m1 || !m2)
        return true;
    if (nesting <= maxNesting && (!m1->evaluate() || !m2->evaluate()))
        return false;
    store(m1->matrix * m2->matrix);
    return true;
}

VelSVGDefineMatrix* VelSVGDefineMatrix::matrixArgument(int index) const
{
    return engine ? qobject_cast<VelSVGDefineMatrix*>(argumentElement(index)) : nullptr;
}
