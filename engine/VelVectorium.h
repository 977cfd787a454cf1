#pragma once

#include "VelGlobal.h"

#include <QDomElement>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMatrix>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class VelDisciplineItem;
class VelSVGBuild;
class VelSVGElement;
class VelSVGPartElement;
class VelSVGPartGroup;

// The template engine of one item: loads the item's type entry from the
// template collection, owns everything made from it, evaluates, paints,
// measures and edits the drawing.
class VEL_EXPORT VelVectorium
{
public:
    VelVectorium(VelDisciplineItem* item, QDomElement collection);
    virtual ~VelVectorium();

    // Copies would share and doubly own every element.
    VelVectorium(const VelVectorium&) = delete;
    VelVectorium& operator=(const VelVectorium&) = delete;

    // Loading
    void loadSVG(QDomElement collection, QString type);
    void loadSVGElement(QDomElement element);
    void unloadSVG(QDomElement, QString) {}

    // Lookup: first match, top-level parts before definitions, in order.
    VelSVGElement* getObj(const QString& id, bool exact = false) const;
    VelSVGBuild* getComponent(const QString& id) const;
    VelSVGElement* getEditor(const QString& id) const;

    // Release
    bool releaseSvgBuild(const QString& id);
    bool releaseSvgElement(const QString& id);
    void deleteSVGElement(QDomElement element, bool flag = false);

    // Evaluation, painting and geometry
    void buildSVG();
    void buildOtherInfo(QJsonObject json);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget, int mode, bool flag);
    QRectF boundingRect(int mode = 0);
    QRectF getSvgRect();
    QPainterPath shape();
    bool contains(const QPointF& point, int mode);
    bool getReComputeBoundingRect() const { return reComputeBoundingRect; }
    void setReComputeBoundingRect(bool value) { reComputeBoundingRect = value; }

    // Control points
    QString isPickAdjusters(QMatrix matrix, QPointF point);
    void editProcessWithoutAdjustItemMatrix(QMatrix matrix, QString name, QPointF point);
    QVariant getParameters(QMatrix matrix, QString name);
    QVariant setParameters(QMatrix matrix, QString name, QVariant value);
    void initControlPoints(QJsonArray& positions, float dx, float dy, QVector<QPointF>& points, bool apply);

    int getRadius() const { return radius; }

    // Registries, read-only, for the item, builds, tools and tests.
    const QVector<VelSVGElement*>& getDefines() const { return defines; }
    const QVector<VelSVGPartElement*>& getParts() const { return parts; }
    const QVector<VelSVGElement*>& getEditors() const { return editors; }
    const QVector<VelSVGBuild*>& getBuilds() const { return builds; }
    const QVector<VelSVGElement*>& getTexts() const { return texts; }
    const QDomElement& getSvgElement() const { return svgElement; }
    VelDisciplineItem* getItem() const { return item; }

    // Called by an element whose id changed, so that lookups follow it.
    void elementRenamed(VelSVGElement* element, const QString& oldId);

private:
    struct IndexEntry
    {
        VelSVGElement* element;
        bool isPart;
    };

    void loadContent(QDomElement parent, VelSVGPartGroup* group);
    void loadLogicContent(QDomElement logic);
    VelSVGPartElement* createPart(const QDomElement& element) const;
    void addPart(VelSVGPartElement* part, VelSVGPartGroup* group);
    void addDefine(VelSVGElement* define);

    void buildProcess();
    bool hidesMarker(const QString& type, const QString& id) const;
    // Re-runs every definition, then every top-level part, in template order.
    void recaculateAll();
    QRectF getRectByAdjustPoint(QPointF point);
    void editProcess(QString name, QPointF point);
    // The drag step without the item's box: false when nothing was dragged.
    bool dragStep(const QString& name, QPointF point);
    // A position given in the coordinates of `matrix`, brought back to template
    // coordinates; false when the chain has no finite inverse there.
    bool toTemplate(const QMatrix& matrix, QPointF& point) const;

    bool releaseSvgEditor(const QString& id);
    bool releaseSvgText(const QString& id);
    void clearAllData();

    // The id index: id -> the elements with that id, parts before definitions,
    // each in registry order; the first entry is getObj's answer.
    void indexInsert(VelSVGElement* element, bool isPart);
    void indexRemove(VelSVGElement* element, const QString& id);
    int registryRank(const IndexEntry& entry) const;
    void editorIndexInsert(VelSVGElement* element);
    void editorIndexRemoveFirst(VelSVGElement* element, const QString& id);
    void editorIndexRebuild();

    int radius = 10;
    bool reComputeBoundingRect = false;
    QRectF svgRect;
    VelDisciplineItem* item = nullptr;
    QDomElement svgElement;
    QVector<VelSVGElement*> defines;
    QVector<VelSVGPartElement*> parts;
    QVector<VelSVGElement*> editors;
    QVector<VelSVGBuild*> builds;
    QVector<VelSVGElement*> texts;

    QHash<QString, QVector<IndexEntry>> objIndex;
    QHash<QString, QVector<VelSVGElement*>> editorIndex;
    QHash<QString, QVector<VelSVGBuild*>> buildIndex;
    // Elements and builds that deleteSVGElement took out of the registries:
    // unlisted, but kept alive until the engine goes, as editors and texts may
    // still point at them.
    std::vector<std::unique_ptr<VelSVGElement>> detachedElements;
    std::vector<std::unique_ptr<VelSVGBuild>> detachedBuilds;
};
