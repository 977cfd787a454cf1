#pragma once

#include "VelSVGDefineElement.h"

/// A scalar computed from other elements: a length, an angle or a ratio.
/// "vertDis" and "twoPoint" also carry a range condition that a drag consults.
class VelSVGDefineDis : public VelSVGDefineElement
{
    Q_OBJECT

public:
    /// The method rows.
    static QVector<const VelWord*> words();
    /// Reads the method's arguments and evaluates (a "twoPoint" distance fixes its direction instead).
    VelSVGDefineDis(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// Re-runs the method.
    void recaculate() override;
    /// Copies a distance's value; a "getRadius" distance also writes it into its circle.
    void assignValue(VelSVGElement* source) override;
    /// "Side" and "Init" record the reference side ("vertDis") or direction
    /// ("twoPoint"); other names go to the base.
    void changeValue(QString name, QVariant value) override;
    /// "vertDis": still strictly on the recorded side of the line.
    /// "twoPoint": the length has not passed through zero. Others: true.
    bool isSatisfiedRange() override;

    /// The distance, read by points, booleans and other distances.
    float getValue() const { return value; }
    /// getValue().
    bool distanceParameter(float& v) const override;
    /// "vertDis": the signed side of the position relative to the line.
    float getSide() const { return side; }
    /// "vertDis": the side recorded by "Side" or "Init".
    float getInitialSide() const { return initialSide; }
    /// "twoPoint": a far point in the recorded direction.
    QPointF getFarPoint() const { return farPoint; }
    /// "twoPoint": whether a direction was recorded (the two positions
    /// differed at creation or at an "Init"); without one the range fails.
    bool isDirectionRecorded() const { return directionRecorded; }
    /// "angleOfLine": the angle subtracted from the result.
    float getBaseAngle() const { return baseAngle; }

private:
    enum class Range
    {
        None,
        SideOfLine,
        Direction
    };

    struct MethodExtra
    {
        /// Run at construction before (or, when runAtCreation is false, instead of) the method.
        void (VelSVGDefineDis::*prepare)();
        bool runAtCreation;
        Range range;
    };
    using Method = VelWordRow<void (VelSVGDefineDis::*)(), MethodExtra>;
    static VelRows<Method> methodRows();
    static const Method* findMethod(const QString& word);

    /// Writes the value only when it is finite.
    void store(float result);
    /// The distance definition named by argument index, or null.
    VelSVGDefineDis* distanceAt(int index) const;

    void vertDis();
    void twoPoint();
    void getRadius();
    void maxOf();
    void minOf();
    void angleOfLine();
    void rateOfDis();
    void fixFarPoint();
    void readBaseAngle();
    bool directionKept() const;

    /// Evaluation reads these first two at every step: kept at the front.
    const Method* methodEntry = nullptr;
    float value = 0.0f;
    float side = 0.0f;
    float initialSide = 0.0f;
    QPointF farPoint;
    float baseAngle = 0.0f;
    bool directionRecorded = false; // farPoint was fixed from two distinct positions
};
