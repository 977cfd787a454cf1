#pragma once

#include "VelSVGDefineElement.h"
#include "VelSVGTool.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

class VelSVGPartCircle;
namespace VelGeometry {
struct CircleCrossings;
}

/// A point computed by a named method from other elements: middles,
/// crossings of lines, rays and circles, points at a distance, rotations.
/// A method without an answer leaves the point where it was.
class VelSVGDefinePoint : public VelSVGDefineElement
{
    Q_OBJECT

public:
    /// Reads the method's arguments and computes the point.
    VelSVGDefinePoint(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "Point": the value (setting it stores it and does nothing else).
    /// "ArcPara": the circle of a circle-based point and the point's angle on it.
    /// "LiquidInfo": the build whose liquid level this point is, or empty.
    QVariant getParameters(QString name) override;
    /// "Point", as getParameters() answers it.
    bool pointParameter(QPointF& value) const override;
    /// "Result" replaces the drag's actions; "Matrix", "GroupMatrix" and
    /// "DataMatrix" recompute the liquid of a liquid-level point.
    void setParameters(QString name, QVariant value) override;
    /// Re-runs the method, except for "null" and "angleMidPoint".
    void recaculate() override;

    /// Editing. A move by offset, a copy of another point's value and the
    /// value change "Point" write the new value back into the path or circle
    /// part that the point was taken from.
    void editPosTran(QPointF offset) override;
    /// Takes the position of `source`, then writes back.
    void assignValue(VelSVGElement* source) override;
    /// "Point" (then writes back), "changeAngleMidPoint", "Result"; other names go to the base.
    void changeValue(QString name, QVariant value) override;
    /// True unless an element of the editor's "bool" list is out of range.
    bool isSatisfiedRange() override;
    /// The entries of the editor's "bool" list that are out of range now, in
    /// list order (what refuses a drag step, for tools that report it).
    QStringList unsatisfiedRanges();
    /// Runs the guide and the actions for a drag towards point; returns the
    /// value from before, which, dragged to, takes the step back.
    QPointF editProcess(QPointF point) override;
    /// Reads "special", "liquidBottom", "liquidConnectRight", "dir", "bool" and "result".
    void loadOtherInfo(QDomElement editor) override;
    /// A liquid-level point recomputes its build's liquid.
    void buildOtherInfo(QJsonObject json) override;
    /// The control-point marker.
    void paint(QPainter* painter, bool flag, VelDisciplineItem* item) override;

    /// The value.
    QPointF getPoint() const { return point; }
    /// "ArcPara" without the map: the circle's centre and radius and the
    /// point's angle on it; false where "ArcPara" is invalid.
    bool arcParaValues(QPointF& centre, float& radius, double& angle) const;

    /// The method rows.
    static QVector<const VelWord*> words();
    /// The rows of the editor's attributes, in the order in which they are read.
    static QVector<const VelWord*> editorWords();

private:
    using Method = VelWordRow<void (VelSVGDefinePoint::*)()>;
    static VelRows<Method> methodRows();
    static const Method* findMethod(const QString& word);

    /// Writes the value only when it is finite.
    void store(const QPointF& value);
    VelSVGPartCircle* circle(int index) const;
    /// A distance argument: the value of the named distance definition, or the
    /// argument read as a number when no element has that id. False when the
    /// id names an element of another kind.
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
    void angleMidPointOf(const VelSVGRef& vertex, const VelSVGRef& arm1, const VelSVGRef& arm2, const QString& para4);
    void interTwoLineRefs(bool rays);
    using CircleCrossing = bool (*)(float, float, float, float, float, float, float, VelGeometry::CircleCrossings&);
    /// The crossing that the third argument names: `first` or `second`.
    void lineAndCircle(CircleCrossing crossing, QLatin1String first, QLatin1String second);
    using AlongLine = std::optional<QPointF> (*)(float, float, float, float, float);
    void alongLine(AlongLine along);

    /// Read at every evaluation: kept together, before the editing information.
    const Method* methodEntry = nullptr;
    QPointF point;
    /// Editing information, read from the point's editor element.
    QString special;
    QString liquidBottom;
    QString dir;
    QString boolName;
    QVector<VelSVGTool::EditAction> results;
    QMap<QString, QStringList> liquidConnectRight;

    /// The editing information split once, so that a drag step parses nothing.
    struct RightEdge
    {
        VelSVGRef key;
        QVector<VelSVGRef> positions;
    };
    /// Where the guide (`dir`) takes a drag towards `requested`; unguided without one.
    QPointF guided(QPointF requested) const;
    /// An editor attribute's row: what reads it (its node, null when absent).
    using EditorRow = VelWordRow<void (VelSVGDefinePoint::*)(const QDomAttr&)>;
    static VelRows<EditorRow> editorRows();
    void readSpecialAttribute(const QDomAttr& node);
    void readLiquidBottom(const QDomAttr& node);
    void readConnectRightAttribute(const QDomAttr& node);
    void readDir(const QDomAttr& node);
    void readBoolList(const QDomAttr& node);
    void readResult(const QDomAttr& node);
    void readSpecial();
    void readLiquidConnectRight(const QString& text);
    void writeBack();
    void updateLiquid(const QMatrix& matrix);

    QString liquidBuild;        // the build of a liquid-level point, else empty
    bool liquidOwnPass = false; // "special" is exactly "liquid" and the build
    VelSVGRef liquidBottomRef;
    VelSVGRef dirRef;
    QVector<VelSVGRef> boolRefs;
    QVector<RightEdge> liquidRight; // liquidConnectRight in key order
    bool checkingRange = false;     // breaks cycles of range lists
};
