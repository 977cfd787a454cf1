#pragma once

#include "VelSVGElement.h"
#include "VelSVGRef.h"
#include "VelWord.h"

#include <QJsonObject>
#include <QStringList>
#include <QVector>

class QPainter;

/// Base of every definition: the method word, its argument strings ("para1"
/// onward) and the evaluation protocol that the engine drives.
class VelSVGDefineElement : public VelSVGElement
{
    Q_OBJECT

public:
    /// The attributes that every "define" reads besides "para1" onward:
    /// "id" (the element base), "type" (the loader picks the class) and
    /// "method" (here), indexed by DefineAttribute.
    enum DefineAttribute
    {
        IdAttribute,
        TypeAttribute,
        MethodAttribute
    };
    static const QString defineAttributes[3];

    /// Reads "method"; the subclass reads the arguments and runs the method.
    VelSVGDefineElement(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
    ~VelSVGDefineElement() override;

    /// "Visible", then the element base's names.
    QVariant getParameters(QString name) override;
    /// "Visible", then the element base's names.
    void setParameters(QString name, QVariant value) override;
    /// Does nothing: definitions without a method keep their value.
    void recaculate() override;
    /// "ParaN" replaces argument N (counted from 1); other names do nothing.
    void changeValue(QString name, QVariant value) override;

    /// Whether the definition is within its allowed range; a drag that makes it false is undone.
    virtual bool isSatisfiedRange();
    /// One drag step towards `point`; returns the value that, dragged to, undoes it.
    virtual QPointF editProcess(QPointF point);
    /// Reads the editing information of an "editor" element that names this definition.
    virtual void loadOtherInfo(QDomElement editor);
    /// Called after each evaluation and drag step (liquid levels recompute here).
    virtual void buildOtherInfo(QJsonObject json);
    /// As a guide: where a point at `current` goes when dragged to `requested`.
    virtual QPointF getDirPoint(QPointF current, QPointF requested);
    /// Paints the definition; only points (markers) and texts paint.
    virtual void paint(QPainter* painter, bool flag, VelDisciplineItem* item);

    /// The method word.
    const QString& getMethod() const { return method; }
    /// The argument strings, from "para1" on.
    const QStringList& getParas() const { return paras; }

protected:
    /// Appends "para<position>" (the empty string when absent) and returns it.
    QString appendPara(int position);
    /// Appends "para1" to "para<count>".
    void appendParas(int count);
    /// Makes room for `count` arguments in all.
    void reserveParas(int count);
    /// Appends "para<position>" only if the element carries it; returns whether it did.
    bool appendOptionalPara(int position);
    /// Appends an argument given as text.
    void appendParaText(const QString& text);
    /// Replaces the argument at `index` (from 0), keeping its split form in step.
    void setPara(int index, const QString& text);
    /// The argument at index, split once into id and point index; an empty
    /// reference when out of range.
    const VelSVGRef& ref(int index) const;
    /// The argument at `index` as written; empty when out of range.
    QString para(int index) const { return paras.value(index); }

    /// What the argument at index names, as engine->resolve, getPosition and
    /// getLinePoints answer for ref(index).
    VelSVGElement* argumentElement(int index) const;
    QPointF argumentPosition(int index) const;
    void argumentLine(int index, QPointF& start, QPointF& end) const;
    /// ref(index).number, the argument read as a literal number.
    float argumentNumber(int index) const
    {
        return index >= 0 && index < hotCount ? hotNumber[index] : ref(index).number;
    }

    QString method;
    QStringList paras;
    bool visible = true;

private:
    /// The elements that the first arguments name, resolved at the engine's
    /// index state `hotState` (0: not resolved), and the arguments as
    /// literal numbers. Evaluation reads them here, beside the definition's
    /// other fields, rather than in the argument list: on a large template
    /// that is half the memory that it touches. Three cover every method
    /// with a distance or a number as its third argument.
    static constexpr int hotCount = 3;
    bool hotResolved(int index) const;
    /// A changed argument: its kind noted, every hot entry resolved again.
    void markIndexed(int index);

    quint8 hotIndexed = 0; // bit i: argument i names an "id:n" position
    QVector<VelSVGRef> refs;
    mutable quint64 hotState = 0;
    mutable VelSVGElement* hot[hotCount] = {};
    float hotNumber[hotCount] = {};
};
