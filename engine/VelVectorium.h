#pragma once

#include "VelGlobal.h"
#include "VelLanguage.h"

#include <QDomElement>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMatrix>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVarLengthArray>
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
struct VelSVGRef;

/// The template engine of one item: loads the item's type entry from the
/// template collection, owns everything made from it, evaluates, paints,
/// measures and edits the drawing.
class VEL_EXPORT VelVectorium
{
public:
    /// Loads the entry of the item's "Type" from `collection`; definitions evaluate once while loading.
    VelVectorium(VelDisciplineItem* item, QDomElement collection);
    /// Releases builds, then definitions, then parts.
    virtual ~VelVectorium();

    /// Copies would share and doubly own every element.
    VelVectorium(const VelVectorium&) = delete;
    VelVectorium& operator=(const VelVectorium&) = delete;

    // Loading
    /// Loads the first child of `collection` whose "id" is `type`, adding to the registries.
    void loadSVG(QDomElement collection, QString type);
    /// Loads one "define", "build" or "editor" element, through its tag's row.
    void loadSVGElement(QDomElement element);
    /// The tags inside "logic", each with the loading of its elements.
    static VelRows<VelLogicTagRow> logicTagRows();
    /// Does nothing; kept for the host interface.
    void unloadSVG(QDomElement, QString) {}

    // Lookup: first match, top-level parts before definitions, in order.
    /// The element with that id, or null; unless `exact`, the text from the first ":" on is ignored.
    VelSVGElement* getObj(const QString& id, bool exact = false) const;
    /// The first build whose id is `id`, or null.
    VelSVGBuild* getComponent(const QString& id) const;
    /// The first control point (edited definition) with that id, or null.
    VelSVGElement* getEditor(const QString& id) const;
    /// getObj(reference.id, true), or null for an empty id, remembered in the reference until the
    /// answer may have changed: an element found stays valid until an element
    /// is removed or renamed, joins an id already in use, or release; "none"
    /// stays valid until the id index next changes in any way.
    VelSVGElement* resolve(const VelSVGRef& reference) const;
    /// Changes whenever the id index changes; never the same in two engines.
    quint64 getIndexState() const { return indexState; }

    // Release
    /// Destroys the first build with that id; false when there is none.
    bool releaseSvgBuild(const QString& id);
    /// Destroys the first definition with that id, also leaving the editor and text lists.
    bool releaseSvgElement(const QString& id);
    /// Takes the element named by a "define", "build" or "editor" element out of its registry.
    void deleteSVGElement(QDomElement element, bool flag = false);

    // Evaluation, painting and geometry
    /// Full evaluation: every definition in order, then every build's outline, liquids and the cached box.
    void buildSVG();
    /// Lets every control point recompute its liquid and widens the box by the visible texts.
    void buildOtherInfo(QJsonObject json);
    /// Paints the visible builds and texts and, when `mode` is 1, the control-point markers.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget, int mode, bool flag);
    /// The drawing's box in item coordinates (the argument has no effect).
    QRectF boundingRect(int mode = 0);
    /// The drawing's box in template coordinates, computed now.
    QRectF getSvgRect();
    /// The union of the visible builds' outlines, in template coordinates.
    QPainterPath shape();
    /// Whether `point` lies in a visible build or, in mode 1, near a visible control point.
    bool contains(const QPointF& point, int mode);
    /// Whether boundingRect() recomputes the box instead of using the cached one.
    bool getReComputeBoundingRect() const { return reComputeBoundingRect; }
    /// Makes boundingRect() recompute the box until the next full evaluation.
    void setReComputeBoundingRect(bool value) { reComputeBoundingRect = value; }

    // Control points
    /// The name of the first visible control point within reach of `point`, or "".
    QString isPickAdjusters(QMatrix matrix, QPointF point);
    /// One drag step of control point `name` to `point` (in `matrix` coordinates), leaving the item's box alone.
    void editProcessWithoutAdjustItemMatrix(QMatrix matrix, QString name, QPointF point);
    /// The position of control point `name` in `matrix` coordinates, or an invalid variant.
    QVariant getParameters(QMatrix matrix, QString name);
    /// Drags a control point ("DEP…" names) or hands "Matrix", "GroupMatrix", "DataMatrix" to the builds;
    /// the control point's index, or an invalid variant.
    QVariant setParameters(QMatrix matrix, QString name, QVariant value);
    /// Whether the last drag step moved its control point: false when it
    /// found no control point, had no finite position, or was taken back by
    /// the range check.
    bool lastDragTaken() const { return stepTaken; }
    /// Replays saved control-point positions (x, y pairs less dx, dy) when `apply`, then re-evaluates.
    void initControlPoints(QJsonArray& positions, float dx, float dy, QVector<QPointF>& points, bool apply);

    /// The control-point size: hit distance and marker size.
    int getRadius() const { return radius; }

    // Registries, read-only, for the item, builds, tools and tests.
    /// Every definition, in template order.
    const QVector<VelSVGElement*>& getDefines() const { return defines; }
    /// The top-level drawing parts, in template order.
    const QVector<VelSVGPartElement*>& getParts() const { return parts; }
    /// The control points, in the order of their editor elements.
    const QVector<VelSVGElement*>& getEditors() const { return editors; }
    /// Every build, in template order.
    const QVector<VelSVGBuild*>& getBuilds() const { return builds; }
    /// The text definitions, in template order.
    const QVector<VelSVGElement*>& getTexts() const { return texts; }
    /// The type entry that was loaded; null when none matched.
    const QDomElement& getSvgElement() const { return svgElement; }
    /// The owning item.
    VelDisciplineItem* getItem() const { return item; }

    /// The "bool" entries that undid the latest drag step, in list order;
    /// empty when it was taken.
    const QStringList& getRefusal() const { return refusal; }

    /// Called by an element whose id changed, so that lookups follow it.
    void elementRenamed(VelSVGElement* element, const QString& oldId);

private:
    /// An element of the id index; parts rank before definitions, each kind
    /// in the order in which it joined its registry.
    struct IndexEntry
    {
        VelSVGElement* element;
        quint64 rank;
    };
    static constexpr quint64 definitionRanks = quint64(1) << 63;

    void loadContent(QDomElement parent, VelSVGPartGroup* group);
    void loadLogicContent(QDomElement logic);
    void loadDefine(QDomElement element);
    void loadBuild(QDomElement element);
    void loadEditor(QDomElement element);
    void addPart(VelSVGPartElement* part, VelSVGPartGroup* group);
    void addDefine(VelSVGElement* define);

    void buildProcess();
    bool hidesMarker(const QString& type, const QString& id) const;
    /// Re-runs every definition, then every top-level part, in template order.
    void recaculateAll();
    QRectF getRectByAdjustPoint(QPointF point);
    void editProcess(QString name, QPointF point);
    /// The drag step without the item's box: false when nothing was dragged.
    bool dragStep(const QString& name, QPointF point);
    /// A position given in the coordinates of `matrix`, brought back to template
    /// coordinates; false when the chain has no finite inverse there.
    bool toTemplate(const QMatrix& matrix, QPointF& point) const;

    bool releaseSvgEditor(const QString& id);
    bool releaseSvgText(const QString& id);
    void clearAllData();

    /// The id index: id -> the elements with that id; the first entry of a
    /// bucket has the lowest rank and is getObj's answer, the others follow in
    /// no particular order, so that adding to a bucket is constant time.
    void indexInsert(VelSVGElement* element, bool isPart);
    void indexInsert(const IndexEntry& entry);
    /// The entry removed (rank 0 and no element when there was none).
    IndexEntry indexRemove(VelSVGElement* element, const QString& id);
    void editorIndexInsert(VelSVGElement* element);
    void editorIndexRebuild();
    /// Gives the id index a state never used before by any engine, which
    /// makes every reference resolved against an earlier state look again;
    /// with `answersKept`, only those that found nothing (a new id was added).
    void indexChanged(bool answersKept = false);

    int radius = 10;
    QStringList refusal;
    bool reComputeBoundingRect = false;
    bool stepTaken = false;
    QRectF svgRect;
    VelDisciplineItem* item = nullptr;
    QDomElement svgElement;
    QVector<VelSVGElement*> defines;
    QVector<VelSVGPartElement*> parts;
    QVector<VelSVGElement*> editors;
    QVector<VelSVGBuild*> builds;
    QVector<VelSVGElement*> texts;

    /// Ids are nearly always unique: a bucket holds its first entry in place.
    template <typename T> using Bucket = QVarLengthArray<T, 1>;
    QHash<QString, Bucket<IndexEntry>> objIndex;
    quint64 indexState = 0;
    quint64 nextRank = 0;
    /// The state at the last change that could alter an answer found: every
    /// change but the first element of an id.
    quint64 answerState = 0;
    QHash<QString, Bucket<VelSVGElement*>> editorIndex;
    QHash<QString, Bucket<VelSVGBuild*>> buildIndex;
    /// Elements and builds that deleteSVGElement took out of the registries:
    /// unlisted, but kept alive until the engine goes, as editors and texts may
    /// still point at them.
    std::vector<std::unique_ptr<VelSVGElement>> detachedElements;
    std::vector<std::unique_ptr<VelSVGBuild>> detachedBuilds;
};
