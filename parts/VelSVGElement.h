#pragma once

#include "VelGlobal.h"

#include <QDomElement>
#include <QMatrix>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVector>

class VelVectorium;
class VelDisciplineItem;

// Every drawing part and definition made from a template element: an id,
// links to the owning engine and item, and the named-parameter interface
// through which the engine, builds and edit actions drive elements without
// knowing their classes.
class VEL_EXPORT VelSVGElement : public QObject
{
    Q_OBJECT

public:
    VelSVGElement(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
    ~VelSVGElement() override;

    VelSVGElement(const VelSVGElement&) = delete;
    VelSVGElement& operator=(const VelSVGElement&) = delete;

    virtual VelSVGElement* isContainElement(QString name);
    virtual QVariant getParameters(QString name);
    virtual void setParameters(QString name, QVariant value);
    virtual void recaculate();
    virtual void assignValue(VelSVGElement* other);
    virtual void editPosTran(QPointF offset);
    virtual void transform(QMatrix matrix);
    virtual void changeValue(QString name, QVariant value);

    // Typed answers to the parameters that evaluation reads most often:
    // "Point", the "start" and "end" of "Line", and "Points", without a
    // QVariant or a map. A class answers here exactly what its
    // getParameters answers under that name; false (null) sends the caller
    // to getParameters. A subclass that answers one of these names in
    // another way overrides the typed answer too.
    virtual bool pointParameter(QPointF& point) const;
    virtual bool lineParameter(QPointF& start, QPointF& end) const;
    virtual const QVector<QPointF>* pointsParameter() const;

    const QString& getId() const { return id; }
    VelVectorium* getEngine() const { return engine; }
    VelDisciplineItem* getItem() const { return item; }
    const QDomElement& getElement() const { return element; }

protected:
    // Template attributes are read here only: a missing attribute is the
    // empty string, and a number that does not read (or reads as NaN or
    // infinity) is 0.
    QString readString(const QString& name) const { return element.attribute(name); }
    float readFloat(const QString& name) const;

    QString id;
    VelDisciplineItem* item = nullptr;
    QDomElement element;
    VelVectorium* engine = nullptr;
};
