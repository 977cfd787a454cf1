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

/// Every drawing part and definition made from a template element: an id,
/// links to the owning engine and item, and the named-parameter interface
/// through which the engine, builds and edit actions drive elements without
/// knowing their classes.
class VEL_EXPORT VelSVGElement : public QObject
{
    Q_OBJECT

public:
    /// Keeps the engine, item and element and reads "id".
    VelSVGElement(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
    ~VelSVGElement() override;

    VelSVGElement(const VelSVGElement&) = delete;
    VelSVGElement& operator=(const VelSVGElement&) = delete;

    /// This element when `name` is its id, otherwise null: the engine's lookup test.
    virtual VelSVGElement* isContainElement(QString name);
    /// A named value ("ID" here; subclasses add theirs), or an invalid variant.
    virtual QVariant getParameters(QString name);
    /// Sets a named value ("ID" here; subclasses add theirs); unknown names do nothing.
    virtual void setParameters(QString name, QVariant value);
    /// Recomputes the element's value from what it names.
    virtual void recaculate();
    /// Takes its value from `other` (the edit action "assignValue").
    virtual void assignValue(VelSVGElement* other);
    /// Moves the element by `offset` (the translation edit actions).
    virtual void editPosTran(QPointF offset);
    /// Receives a matrix (the edit action "transform").
    virtual void transform(QMatrix matrix);
    /// A named change of the element's arguments or state.
    virtual void changeValue(QString name, QVariant value);

    /// Typed answers to the parameters that evaluation reads most often:
    /// "Point", the "start" and "end" of "Line", and "Points", without a
    /// QVariant or a map. A class answers here exactly what its
    /// getParameters() answers under that name; false (null) sends the
    /// caller to getParameters(). A subclass that answers one of these names
    /// in another way overrides the typed answer too.
    virtual bool pointParameter(QPointF& point) const;
    /// See pointParameter().
    virtual bool lineParameter(QPointF& start, QPointF& end) const;
    /// See pointParameter().
    virtual const QVector<QPointF>* pointsParameter() const;
    /// The value of a distance definition, which methods read as a length;
    /// false for every other element.
    virtual bool distanceParameter(float& value) const;

    /// The element's id.
    const QString& getId() const { return id; }
    /// The owning engine.
    VelVectorium* getEngine() const { return engine; }
    /// The owning item.
    VelDisciplineItem* getItem() const { return item; }
    /// The template element it was made from.
    const QDomElement& getElement() const { return element; }

protected:
    /// Template attributes are read here only: a missing attribute is the
    /// empty string, and a number that does not read (or reads as NaN or
    /// infinity) is 0.
    QString readString(const QString& name) const { return element.attribute(name); }
    /// The attribute as a template number.
    float readFloat(const QString& name) const;

    QString id;
    VelDisciplineItem* item = nullptr;
    QDomElement element;
    VelVectorium* engine = nullptr;
};
