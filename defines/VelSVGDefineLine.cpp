/*
 * Keeps a line as two points and derives them from the arguments, either directly or as the
 * parallel to a guide through a point. The same parallel construction serves dragging: a point
 * that has this line as its track slides along the parallel through its own position. Coordinates
 * that are not finite are rejected before they are stored, so the last usable ends remain.
 */
#include "VelSVGDefineLine.h"

#include "VelSVGTool.h"
#include "VelValue.h"

#include <cmath>

VelSVGDefineLine::VelSVGDefineLine(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_), methodEntry(findMethod(method))
{
    // With an unknown method word both ends start at (0, 0), and only setParameters or editPosTran
    // moves them.
    if (!methodEntry)
        return;
    appendParas(methodEntry->args.appended);
    (this->*methodEntry->run)();
}

VelRows<VelSVGDefineLine::Method> VelSVGDefineLine::methodRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    using L = VelSVGDefineLine;
    static const Method table[] = {
        {{QLatin1String("lineWithTwoPt"), args(req(K::Position), req(K::Position)), 0}, &L::lineWithTwoPt},
        {{QLatin1String("lineWithPointAndDirection"), args(req(K::Position), req(K::Line)), 0},
         &L::lineWithPointAndDirection},
    };
    return velRows(table);
}

const VelSVGDefineLine::Method* VelSVGDefineLine::findMethod(const QString& name)
{
    return velFindWord(methodRows(), name);
}

QVector<const VelWord*> VelSVGDefineLine::words()
{
    return velWordsOf(methodRows());
}

QVariant VelSVGDefineLine::getParameters(QString name)
{
    if (name == QLatin1String("Line")) {
        QMap<QString, QVariant> line;
        line.insert(QStringLiteral("start"), start);
        line.insert(QStringLiteral("end"), end);
        return line;
    }
    return VelSVGDefineElement::getParameters(name);
}

bool VelSVGDefineLine::lineParameter(QPointF& lineStart, QPointF& lineEnd) const
{
    lineStart = start;
    lineEnd = end;
    return true;
}

void VelSVGDefineLine::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("PointIndex")) {
        const QMap<QString, QVariant> map = value.toMap();
        bool ok = false;
        const int index = map.value(QStringLiteral("index")).toInt(&ok);
        const QPointF p = map.value(QStringLiteral("value1")).toPointF();
        // A map without a usable "index" converts to 0; without the check on ok it would overwrite
        // the start.
        if (!ok || !VelValue::finite(p))
            return;
        if (index == 0)
            start = p;
        else if (index == 1)
            end = p;
        return;
    }
    VelSVGDefineElement::setParameters(name, value);
}

void VelSVGDefineLine::recaculate()
{
    if (methodEntry)
        (this->*methodEntry->run)();
}

void VelSVGDefineLine::editPosTran(QPointF offset)
{
    // Both ends are computed and checked before either is stored, so a rejected move cannot leave
    // the line half shifted and change its direction.
    const QPointF s = start + offset;
    const QPointF e = end + offset;
    if (!VelValue::finite(s) || !VelValue::finite(e))
        return;
    start = s;
    end = e;
}

std::optional<QPointF> VelSVGDefineLine::parallelPoint(const QPointF& g1, const QPointF& g2, const QPointF& p)
{
    const double g1x = float(g1.x());
    const double g1y = float(g1.y());
    const double g2x = float(g2.x());
    const double g2y = float(g2.y());
    const double px = float(p.x());
    const double py = float(p.y());

    // The guide's normal (a, b); the parallel is a*x + b*y + c = 0.
    const double a = g2y - g1y;
    const double b = g1x - g2x;
    // Chosen so that p itself satisfies the equation.
    const double c = float(-(a * px + b * py));
    QPointF second;
    // A nearly horizontal guide has a close to 0, so dividing by a is avoided: the step goes along
    // x and the division is by b. For the guide (0, 0) to (10, 0) and p = (3, 4), b is -10 and c
    // is 40, which gives (23, 4).
    if (std::fabs(a) <= 1e-06) {
        // Here neither coordinate offers a usable difference, so there is no direction to follow.
        if (b == 0.0)
            return std::nullopt;
        second = QPointF(px + 20, -(a * (px + 20) + c) / b);
    } else {
        // For the guide (0, 0) to (10, 10) and p = (3, 4), a is 10, b is -10 and c is 10; y
        // becomes 24 and x becomes 23, a step of (20, 20) along the guide's direction.
        second = QPointF(-(b * (py + 20) + c) / a, py + 20);
    }
    if (!VelValue::finite(second))
        return std::nullopt;
    return second;
}

QPointF VelSVGDefineLine::getDirPoint(QPointF current, QPointF requested)
{
    const std::optional<QPointF> q = parallelPoint(start, end, current);
    // On a line without direction the dragged point stays where it is.
    if (!q)
        return current;
    const float ax = float(current.x());
    const float ay = float(current.y());
    float fx = 0.0f, fy = 0.0f;
    // On a horizontal line, a point at (3, 4) dragged to (8, 9) has its parallel through (23, 4)
    // and lands on (8, 4): only the movement along the line counts.
    if (!VelValue::perpendicularFoot(ax, ay, float(q->x()), float(q->y()), float(requested.x()), float(requested.y()),
                                     fx, fy))
        return current;
    const QPointF foot(fx, fy);
    return VelValue::finite(foot) ? foot : current;
}

void VelSVGDefineLine::lineWithTwoPt()
{
    const QPointF s = argumentPosition(0);
    const QPointF e = argumentPosition(1);
    // One bad position rejects both, so the ends always come from the same evaluation.
    if (!VelValue::finite(s) || !VelValue::finite(e))
        return;
    start = s;
    end = e;
}

// A guide without direction gives no parallel: the line keeps its previous
// end, so no undefined coordinate is stored.
void VelSVGDefineLine::lineWithPointAndDirection()
{
    const QPointF p = argumentPosition(0);
    if (!VelValue::finite(p))
        return;
    // The start follows its point even if the guide then gives no parallel; with the old end kept,
    // the line's direction can change in that case.
    start = p;
    QPointF guideStart, guideEnd;
    argumentLine(1, guideStart, guideEnd);
    const std::optional<QPointF> second = parallelPoint(guideStart, guideEnd, p);
    if (second)
        end = *second;
}
