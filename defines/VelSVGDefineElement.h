#pragma once

#include "VelSVGElement.h"
#include "VelSVGRef.h"

#include <QJsonObject>
#include <QStringList>
#include <QVector>

class QPainter;

// Base of every definition: the method word, its argument strings ("para1"
// onward) and the evaluation protocol that the engine drives.
class VEL_EXPORT VelSVGDefineElement : public VelSVGElement
{
    Q_OBJECT

public:
    VelSVGDefineElement(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
    ~VelSVGDefineElement() override;

    QVariant getParameters(QString name) override;
    void setParameters(QString name, QVariant value) override;
    void recaculate() override;
    // "ParaN" replaces argument N (counted from 1); other names do nothing.
    void changeValue(QString name, QVariant value) override;

    virtual bool isSatisfiedRange();
    virtual QPointF editProcess(QPointF point);
    virtual void loadOtherInfo(QDomElement editor);
    virtual void buildOtherInfo(QJsonObject json);
    virtual QPointF getDirPoint(QPointF current, QPointF requested);
    virtual void paint(QPainter* painter, bool flag, VelDisciplineItem* item);

    const QString& getMethod() const { return method; }
    const QStringList& getParas() const { return paras; }

protected:
    // Appends "para<position>" (the empty string when absent) and returns it.
    QString appendPara(int position);
    // Appends "para1" to "para<count>".
    void appendParas(int count);
    // Appends "para<position>" only if the element carries it; returns whether it did.
    bool appendOptionalPara(int position);
    void appendParaText(const QString& text);
    void setPara(int index, const QString& text);
    // The argument at index, split once into id and point index; an empty
    // reference when out of range.
    const VelSVGRef& ref(int index) const;
    QString para(int index) const { return paras.value(index); }

    QString method;
    QStringList paras;
    bool visible = true;

private:
    QVector<VelSVGRef> refs;
};
