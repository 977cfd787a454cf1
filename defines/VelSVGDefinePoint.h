#pragma once

#include "VelSVGDefineElement.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

class VelSVGPartCircle;

// A point computed by a named method from other elements: middles,
// crossings of lines, rays and circles, points at a distance, rotations.
// A method without an answer leaves the point where it was.
class VEL_EXPORT VelSVGDefinePoint : public VelSVGDefineElement
{
    Q_OBJECT

public:
    VelSVGDefinePoint(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    // "Point": the value (setting it stores it and does nothing else).
    // "ArcPara": the circle of a circle-based point and the point's angle on it.
    QVariant getParameters(QString name) override;
    void setParameters(QString name, QVariant value) override;
    // Re-runs the method, except for "null" and "angleMidPoint".
    void recaculate() override;

    QPointF getPoint() const { return point; }

private:
    struct Method
    {
        QLatin1String word;
        int paraCount; // "para" attributes appended to paras
        void (VelSVGDefinePoint::*run)();
        bool rerun;     // whether recaculate() runs it again
        int circlePara; // argument naming the circle for "ArcPara"; -1 for none
    };
    static const Method* findMethod(const QString& word);

    // Writes the value only when it is finite.
    void store(const QPointF& value);
    QPointF position(int index) const;
    QPointF lineStart(const QMap<QString, QVariant>& line) const;
    QPointF lineEnd(const QMap<QString, QVariant>& line) const;
    VelSVGPartCircle* circle(int index) const;
    // A distance argument: the value of the named distance definition, or the
    // argument read as a number when no element has that id. False when the
    // id names an element of another kind.
    bool distance(int index, float& value) const;
    QVariant arcPara() const;

    void fixedPoint();
    void middle();
    void oneOf();
    void getCenter();
    void onCircle();
    void interWithTwoLine();
    void interWithTwoArrow();
    void interWithArrowAndCircle();
    void interLeftRightWithLineAndCircle();
    void ptAccordBaseDistance();
    void ptAccordDesDistance();
    void rotate();
    void angleMidPoint();
    void interTwoLineRefs(bool rays);
    using CircleCrossing = QMap<QString, QVariant> (*)(float, float, float, float, float, float, float);
    void lineAndCircle(CircleCrossing crossing);
    using AlongLine = std::optional<QPointF> (*)(float, float, float, float, float);
    void alongLine(AlongLine along);

    QPointF point;
    // Editing information, read from the point's editor element.
    QString special;
    QString liquidBottom;
    QString dir;
    QString boolName;
    QList<QMap<QString, QVariant>> results;
    QMap<QString, QStringList> liquidConnectRight;

    const Method* methodEntry = nullptr;
};
