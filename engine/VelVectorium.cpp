/*
 * Turns one type entry of a template collection into definitions, builds, drawing parts and
 * control points, then evaluates, measures, paints and edits them for one item. Loading fills the
 * registries and the id index in document order, and evaluation later walks the registries in that
 * same order. A full evaluation re-runs definitions and parts, then rebuilds the outlines, then
 * measures the box; a drag step does the same around one edited definition and undoes itself when
 * a range check fails. `defines`, `builds` and `parts` own their raw pointers, while `texts` and
 * `editors` only borrow from `defines`.
 */
#include "VelVectorium.h"

#include "VelDisciplineItem.h"
#include "VelGeometry.h"
#include "VelLanguage.h"
#include "VelSVGBuild.h"
#include "VelSVGDefineBool.h"
#include "VelSVGDefineCircle.h"
#include "VelSVGDefineCustomizePoint.h"
#include "VelSVGDefineDis.h"
#include "VelSVGDefineLine.h"
#include "VelSVGDefineMatrix.h"
#include "VelSVGDefinePoint.h"
#include "VelSVGDefineText.h"
#include "VelSVGPartCircle.h"
#include "VelSVGPartEllipse.h"
#include "VelSVGPartGroup.h"
#include "VelSVGPartPath.h"
#include "VelSVGPartPolygon.h"
#include "VelSVGPartPolyline.h"
#include "VelSVGPartRect.h"
#include "VelSVGPartSingleline.h"
#include "VelSVGTool.h"
#include "VelTypeIndex.h"
#include "VelValue.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

namespace {

// The id that getObj searches for: with exact false, the text from the first
// ":" on is dropped. An id without ":" is returned as is (no allocation).
QString lookupId(const QString& id, bool exact)
{
    if (exact)
        return id;
    // "A1:x" gives "A1", and an id that starts with ":" gives the empty id.
    const int colon = id.indexOf(QLatin1Char(':'));
    return colon < 0 ? id : id.left(colon);
}

// A large template does not fit the caches, and the definitions, each in
// its own allocation, are not where the processor looks ahead: evaluation
// asks for the memory of the definition this many places further on. An
// evaluation reads the first 168 bytes of a definition (its class, method,
// resolved arguments and value, see VelSVGDefineElement); an allocation is
// only 16-byte aligned, so they span three or four cache lines, and every
// one of them is asked for.
constexpr int prefetchDistance = 8;
constexpr int hotBytes = 168;
constexpr int cacheLine = 64;

inline void prefetchDefinition(const void* definition)
{
    const char* p = static_cast<const char*>(definition);
#if defined(__GNUC__) || defined(__clang__)
    for (int offset = 0; offset < hotBytes; offset += cacheLine)
        __builtin_prefetch(p + offset);
    __builtin_prefetch(p + hotBytes - 1);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    for (int offset = 0; offset < hotBytes; offset += cacheLine)
        _mm_prefetch(p + offset, _MM_HINT_T0);
    _mm_prefetch(p + hotBytes - 1, _MM_HINT_T0);
#else
    Q_UNUSED(p);
#endif
}

// Serves both the QVector registries and the index buckets. It takes out one occurrence, keeps the
// order of the rest and does not delete the object, so the caller still holds it.
template <typename List, typename T> bool removeFirst(List& list, T* value)
{
    const int i = list.indexOf(value);
    if (i < 0)
        return false;
    list.remove(i);
    return true;
}

} // namespace

// ---------------------------------------------------------------- construction

VelVectorium::VelVectorium(VelDisciplineItem* item_, QDomElement collection) : item(item_)
{
    // Takes a state number of this engine's own before anything is loaded. The members start at 0,
    // a number that indexChanged never hands out.
    indexChanged();
    const QString type = item ? item->getParameters(QStringLiteral("Type")).toString() : QString();
    loadSVG(collection, type);
    radius = 10;
}

VelVectorium::~VelVectorium()
{
    // The registries hold raw pointers, so destroying the vectors alone would free none of the
    // elements.
    clearAllData();
}

// ---------------------------------------------------------------- loading

void VelVectorium::loadSVG(QDomElement collection, QString type)
{
    // A live index is taken as complete: when it has no entry for the type, nothing is loaded and
    // the collection is not walked as a second try. An empty type, as used without an item,
    // selects the first child without an id on both paths.
    if (const VelTypeIndex* index = VelTypeIndex::of(collection)) {
        const QDomElement child = index->entry(type);
        if (!child.isNull()) {
            svgElement = child;
            loadContent(child, nullptr);
        }
        return;
    }
    for (QDomElement child = collection.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.attribute(QStringLiteral("id")) == type) {
            svgElement = child;
            loadContent(child, nullptr);
            return;
        }
    }
}

// Loads iteratively, so that groups nested thousands deep cannot overflow the
// stack. A group's children (and its logic blocks) are complete before the
// group joins its parent and before anything after the group is loaded.
void VelVectorium::loadContent(QDomElement parent, VelSVGPartGroup* group)
{
    // A frame is one open parent: the next child to load, and the group that receives the parts
    // made from its children (null at the top level).
    struct Frame
    {
        QDomElement child;
        VelSVGPartGroup* group;
    };
    std::vector<Frame> stack;
    stack.push_back({parent.firstChildElement(), group});

    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.child.isNull()) {
            VelSVGPartGroup* finished = frame.group;
            stack.pop_back();
            // The bottom frame stands for the element passed in, whose group belongs to the
            // caller, so it is not added to anything. Every other finished group joins the frame
            // below it, and only then does that frame step past the "g" element.
            if (stack.empty())
                break;
            addPart(finished, stack.back().group);
            stack.back().child = stack.back().child.nextSiblingElement();
            continue;
        }
        // A copy of the handle, because the push_back below may move the frames and leave `frame`
        // dangling. That branch must not touch `frame` afterwards.
        const QDomElement child = frame.child;
        const QString tag = child.tagName();
        if (tag == QLatin1String("g")) {
            stack.push_back({child.firstChildElement(), new VelSVGPartGroup(this, item, child)});
            continue; // the parent frame advances when the group is complete
        } else if (const VelPartRow* row = velFindWord(VelLanguage::partRows(), tag)) {
            // A row without a `run` marks a known tag that makes no part; the loop just steps over
            // it.
            if (row->run)
                addPart(row->run(this, item, child), frame.group);
        } else if (tag == QLatin1String("logic")) {
            // Logic inside a group goes into the same engine-wide registries as logic at the top
            // level; definitions do not belong to the group.
            loadLogicContent(child);
        }
        frame.child = child.nextSiblingElement();
    }
}

void VelVectorium::addPart(VelSVGPartElement* part, VelSVGPartGroup* group)
{
    // A part in a group is reached through that group only. Just the top-level parts enter `parts`
    // and, through it, the id index, which is why clearAllData has to walk the groups to find the
    // others.
    if (group) {
        group->addChild(part);
        return;
    }
    parts.append(part);
    indexInsert(part, true);
}

void VelVectorium::loadLogicContent(QDomElement logic)
{
    for (QDomElement child = logic.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        loadSVGElement(child);
}

namespace {

// What the engine reads of an "editor" itself; the definition reads the rest.
const QString editorAttributes[] = {QStringLiteral("id")};

} // namespace

// The one place that ties a logic tag to its loader and to the attributes it reads. A tag without
// a row is skipped silently by loadSVGElement.
VelRows<VelLogicTagRow> VelVectorium::logicTagRows()
{
    static const VelLogicTagRow table[] = {
        {{QLatin1String("define"), {}, 0},
         &VelVectorium::loadDefine,
         {velNames(VelSVGDefineElement::defineAttributes)}},
        {{QLatin1String("build"), {}, 0}, &VelVectorium::loadBuild, {velNames(VelSVGBuild::buildAttributes)}},
        {{QLatin1String("editor"), {}, 0}, &VelVectorium::loadEditor, {velNames(editorAttributes)}},
    };
    return velRows(table);
}

void VelVectorium::loadSVGElement(QDomElement element)
{
    if (const VelLogicTagRow* row = velFindWord(logicTagRows(), element.tagName()))
        (this->*row->run)(element);
}

void VelVectorium::loadDefine(QDomElement element)
{
    const QString type = element.attribute(VelSVGDefineElement::defineAttributes[VelSVGDefineElement::TypeAttribute]);
    const VelDefineTypeRow* row = velFindWord(VelLanguage::defineTypeRows(), type);
    // An unknown type makes no definition, so later lookups of its id find nothing from this
    // element.
    if (!row)
        return;
    VelSVGElement* define = row->run(this, item, element);
    // The definition becomes findable only after its constructor has run, so while it is being
    // made a lookup of its own id cannot return it.
    addDefine(define);
    // Painting and measuring cast the entries of `texts` to VelSVGDefineText without a check, so
    // no other type may join this list.
    if (type == QLatin1String("text"))
        texts.append(define);
}

void VelVectorium::loadBuild(QDomElement element)
{
    auto* build = new VelSVGBuild(this, item, element);
    builds.append(build);
    // Builds have an index of their own and are not found by getObj. The first build in a bucket
    // is the answer of getComponent, so later ones with the same id are appended behind it.
    buildIndex[build->getId()].append(build);
    // One lookup: the node answers both whether the attribute is there and its value.
    const QDomAttr process = element.attributeNode(VelSVGBuild::buildAttributes[VelSVGBuild::ProcessAttribute]);
    if (!process.isNull())
        build->setProcessText(process.value());
}

// The name is looked up at once, so a definition must be loaded before the editor that names it.
// Text from the first ":" on is ignored here.
void VelVectorium::loadEditor(QDomElement element)
{
    // Only definitions carry editing information: an editor naming
    // nothing, or naming a drawing part, is skipped.
    auto* define = qobject_cast<VelSVGDefineElement*>(getObj(element.attribute(editorAttributes[0]), false));
    if (!define)
        return;
    define->loadOtherInfo(element);
    // There is no check for duplicates: two editor elements that name one definition list it
    // twice, and code that removes a definition must expect that.
    editors.append(define);
    editorIndexInsert(define);
}

void VelVectorium::addDefine(VelSVGElement* define)
{
    defines.append(define);
    indexInsert(define, false);
}

// ---------------------------------------------------------------- lookup

VelSVGElement* VelVectorium::getObj(const QString& id, bool exact) const
{
    // An empty id is looked up like any other and may find an element that has no id; resolve()
    // excludes that case itself.
    const auto it = objIndex.constFind(lookupId(id, exact));
    if (it == objIndex.constEnd() || it->isEmpty())
        return nullptr;
    return it->first().element;
}

VelSVGElement* VelVectorium::resolve(const VelSVGRef& reference) const
{
    // A found answer is checked against `answerState`, a "none" against `indexState`. Say both are
    // 5 and a first element with a new id is added: `indexState` becomes 6 and `answerState` stays
    // 5. References that found something at 5 remain valid, while those that found nothing look
    // again.
    const quint64 valid = reference.resolved ? answerState : indexState;
    if (reference.resolvedAt != valid) {
        // An empty reference (a missing argument, guide or action name)
        // names nothing, although elements without an id are indexed under "".
        reference.resolved = reference.id.isEmpty() ? nullptr : getObj(reference.id, true);
        reference.resolvedAt = reference.resolved ? answerState : indexState;
    }
    return reference.resolved;
}

void VelVectorium::indexChanged(bool answersKept)
{
    // Shared by all engines, so that a reference resolved against one engine
    // (the empty reference is shared) never passes as resolved against another.
    static std::atomic<quint64> states{0};
    // Only the uniqueness of the number matters, not the order of other memory accesses, so
    // relaxed ordering is enough. The first number handed out is 1.
    indexState = states.fetch_add(1, std::memory_order_relaxed) + 1;
    if (!answersKept)
        answerState = indexState;
}

VelSVGBuild* VelVectorium::getComponent(const QString& id) const
{
    const auto it = buildIndex.constFind(id);
    return it == buildIndex.constEnd() || it->isEmpty() ? nullptr : it->first();
}

VelSVGElement* VelVectorium::getEditor(const QString& id) const
{
    const auto it = editorIndex.constFind(id);
    return it == editorIndex.constEnd() || it->isEmpty() ? nullptr : it->first();
}

void VelVectorium::indexInsert(VelSVGElement* element, bool isPart)
{
    // The top bit separates the kinds: a definition that joins with counter 2 ranks 2^63 + 2, a
    // part that joins next ranks 3. The part therefore wins a shared id although it was loaded
    // later.
    indexInsert({element, (isPart ? 0 : definitionRanks) | nextRank++});
}

// Files the entry under the element's present id and keeps the rank it brings, so a renamed
// element retains its place in the order.
void VelVectorium::indexInsert(const IndexEntry& entry)
{
    Bucket<IndexEntry>& bucket = objIndex[entry.element->getId()];
    // The first element of an id changes only the answers that found nothing.
    indexChanged(bucket.isEmpty());
    bucket.append(entry);
    // Only the front has to be right. If the bucket holds a definition and a part arrives, the two
    // swap and the part becomes the answer; otherwise the newcomer stays at the back.
    if (entry.rank < bucket.first().rank)
        std::swap(bucket.first(), bucket.last());
}

VelVectorium::IndexEntry VelVectorium::indexRemove(VelSVGElement* element, const QString& id)
{
    // Every remembered answer is dropped, even if nothing is then removed, because a found pointer
    // may be the element that is about to go.
    indexChanged();
    IndexEntry removed{nullptr, 0};
    auto it = objIndex.find(id);
    if (it == objIndex.end())
        return removed;
    Bucket<IndexEntry>& bucket = *it;
    for (int i = 0; i < bucket.size(); ++i) {
        if (bucket.at(i).element == element) {
            removed = bucket.at(i);
            // The last entry fills the gap, which avoids shifting the others but may put a higher
            // rank in front; the search for the lowest rank below repairs that.
            bucket[i] = bucket.last();
            bucket.removeLast();
            break;
        }
    }
    if (bucket.isEmpty()) {
        objIndex.erase(it);
        return removed;
    }
    // The lowest rank moves to the front again.
    auto lowest = std::min_element(bucket.begin(), bucket.end(),
                                   [](const IndexEntry& a, const IndexEntry& b) { return a.rank < b.rank; });
    std::swap(*lowest, bucket.first());
    return removed;
}

void VelVectorium::editorIndexInsert(VelSVGElement* element)
{
    editorIndex[element->getId()].append(element);
}

void VelVectorium::editorIndexRebuild()
{
    editorIndex.clear();
    for (VelSVGElement* editor : qAsConst(editors))
        editorIndexInsert(editor);
}

// Must be called after the id has changed, as the entry is filed again under what getId() returns,
// while `oldId` finds the bucket it leaves.
void VelVectorium::elementRenamed(VelSVGElement* element, const QString& oldId)
{
    auto it = objIndex.find(oldId);
    if (it != objIndex.end()) {
        // An element that is not indexed under the old id is left alone. Without this search,
        // indexRemove would return an entry with a null element and indexInsert would dereference
        // it.
        for (const IndexEntry& entry : qAsConst(*it)) {
            if (entry.element == element) {
                indexInsert(indexRemove(element, oldId));
                // The loop has to end here, since indexRemove may have erased the very bucket
                // being walked.
                break;
            }
        }
    }
    // Rebuilding from `editors` keeps the first control point of each id first in its bucket;
    // moving one entry to the end of another bucket would not.
    if (editors.contains(element))
        editorIndexRebuild();
}

// ---------------------------------------------------------------- release

bool VelVectorium::releaseSvgBuild(const QString& id)
{
    VelSVGBuild* build = getComponent(id);
    if (!build)
        return false;
    removeFirst(builds, build);
    Bucket<VelSVGBuild*>& bucket = buildIndex[id];
    // The order of the remaining builds is kept, so the next one with this id takes over as the
    // answer of getComponent.
    removeFirst(bucket, build);
    if (bucket.isEmpty())
        buildIndex.remove(id);
    delete build;
    return true;
}

bool VelVectorium::releaseSvgElement(const QString& id)
{
    VelSVGElement* define = nullptr;
    // The definitions are walked instead of asking getObj, because a top-level part with the same
    // id would hide the definition there.
    for (VelSVGElement* candidate : qAsConst(defines)) {
        if ((define = candidate->isContainElement(id)))
            break;
    }
    if (!define)
        return false;
    // Every entry of the destroyed element goes, not just the first match by
    // id: an editor listed twice would otherwise dangle.
    const bool wasEditor = editors.removeAll(define) > 0;
    texts.removeAll(define);
    removeFirst(defines, define);
    // The index entry goes while the element is alive, as its id is needed to find the bucket. The
    // change of state also stops references from returning the destroyed pointer.
    indexRemove(define, define->getId());
    if (wasEditor)
        editorIndexRebuild();
    delete define;
    return true;
}

bool VelVectorium::releaseSvgEditor(const QString& id)
{
    for (int i = 0; i < editors.size(); ++i) {
        if (editors.at(i)->isContainElement(id)) {
            editors.remove(i);
            editorIndexRebuild();
            return true;
        }
    }
    return false;
}

bool VelVectorium::releaseSvgText(const QString& id)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i)->isContainElement(id)) {
            texts.remove(i);
            return true;
        }
    }
    return false;
}

// Unlike the release methods, this destroys nothing: a definition or build leaves its registry and
// index and moves to the detached lists, which own it until clearAllData.
void VelVectorium::deleteSVGElement(QDomElement element, bool)
{
    const QString tag = element.tagName();
    const QString id = element.attribute(QStringLiteral("id"));
    if (tag == QLatin1String("define")) {
        for (int i = 0; i < defines.size(); ++i) {
            VelSVGElement* define = defines.at(i);
            if (define->isContainElement(id)) {
                defines.remove(i);
                indexRemove(define, define->getId());
                detachedElements.emplace_back(define);
                return;
            }
        }
    } else if (tag == QLatin1String("build")) {
        VelSVGBuild* build = getComponent(id);
        if (!build)
            return;
        removeFirst(builds, build);
        removeFirst(buildIndex[id], build);
        if (buildIndex[id].isEmpty())
            buildIndex.remove(id);
        detachedBuilds.emplace_back(build);
    } else if (tag == QLatin1String("editor")) {
        releaseSvgEditor(id);
    }
}

void VelVectorium::clearAllData()
{
    svgElement = QDomElement();
    texts.clear();
    // Only `builds`, `defines` and `parts` are deleted through; `texts` and `editors` repeat
    // pointers from the definitions, and deleting those would free them twice.
    qDeleteAll(builds);
    builds.clear();
    buildIndex.clear();
    editors.clear();
    editorIndex.clear();
    qDeleteAll(defines);
    defines.clear();
    // Groups own no children: release every part at any depth, iteratively.
    std::vector<VelSVGPartElement*> pending(parts.cbegin(), parts.cend());
    parts.clear();
    while (!pending.empty()) {
        VelSVGPartElement* part = pending.back();
        pending.pop_back();
        // The children are copied to `pending` before the group is deleted, because the list that
        // names them belongs to the group.
        if (auto* g = qobject_cast<VelSVGPartGroup*>(part))
            pending.insert(pending.end(), g->getChildren().cbegin(), g->getChildren().cend());
        delete part;
    }
    objIndex.clear();
    // Detached elements are still alive at this point, and any reference resolved earlier must not
    // return one of the elements just deleted.
    indexChanged();
    detachedBuilds.clear();
    detachedElements.clear();
}

// ---------------------------------------------------------------- evaluation

void VelVectorium::recaculateAll()
{
    const int count = defines.size();
    for (int i = 0; i < count; ++i) {
        // With 20 definitions, step 0 asks for number 8 and step 11 for number 19; from step 12 on
        // there is nothing further ahead. The first 8 are never asked for in advance.
        if (i + prefetchDistance < count)
            prefetchDefinition(defines.at(i + prefetchDistance));
        defines.at(i)->recaculate();
    }
    for (VelSVGPartElement* part : qAsConst(parts))
        part->recaculate();
}

void VelVectorium::buildSVG()
{
    // Outlines, liquids and the box are derived from the values of the definitions and parts, so
    // these must be current first.
    recaculateAll();
    if (defines.isEmpty() && parts.isEmpty())
        return;
    buildProcess();
    buildOtherInfo(QJsonObject());
    // This replaces the box that buildOtherInfo has just widened, so parts of the old box that are
    // no longer covered drop out.
    svgRect = getSvgRect();
    reComputeBoundingRect = false;
}

void VelVectorium::buildProcess()
{
    for (VelSVGBuild* build : qAsConst(builds))
        build->buildProcess();
}

namespace {

bool isVisible(VelSVGElement* element)
{
    return element->getParameters(QStringLiteral("Visible")).toBool();
}

// A visible text with something to show takes part in measuring.
bool measuresText(VelSVGElement* text)
{
    return isVisible(text) && !text->getParameters(QStringLiteral("Text")).toString().isEmpty();
}

} // namespace

void VelVectorium::buildOtherInfo(QJsonObject json)
{
    for (VelSVGElement* editor : qAsConst(editors)) {
        if (auto* define = qobject_cast<VelSVGDefineElement*>(editor))
            define->buildOtherInfo(json);
    }
    // Starting from the present box, this can only enlarge it. A null box is replaced by the first
    // text's box.
    for (VelSVGElement* text : qAsConst(texts)) {
        if (measuresText(text))
            svgRect = svgRect.isNull() ? static_cast<VelSVGDefineText*>(text)->getBoundingBox()
                                       : svgRect.united(static_cast<VelSVGDefineText*>(text)->getBoundingBox());
    }
}

QRectF VelVectorium::getSvgRect()
{
    QRectF box;
    // Without builds the box stays null, whatever texts there are.
    if (builds.isEmpty())
        return box;
    // The first build counts even when hidden.
    box = builds.first()->getCompactBoundingBox();
    for (int i = 1; i < builds.size(); ++i) {
        if (builds.at(i)->isVisible())
            box = box.united(builds.at(i)->getCompactBoundingBox());
    }
    for (VelSVGElement* text : qAsConst(texts)) {
        if (measuresText(text))
            box = box.united(static_cast<VelSVGDefineText*>(text)->getBoundingBox());
    }
    return box;
}

QRectF VelVectorium::boundingRect(int)
{
    // The cached box is kept in template coordinates and mapped on each call, so a change of the
    // item's data matrix does not make it stale.
    const QRectF box = reComputeBoundingRect ? getSvgRect() : svgRect;
    return item ? item->getDataMatirx().mapRect(box) : box;
}

QPainterPath VelVectorium::shape()
{
    QPainterPath result;
    for (VelSVGBuild* build : qAsConst(builds)) {
        if (build->isVisible())
            result.addPath(*build->getPath());
    }
    return result;
}

bool VelVectorium::contains(const QPointF& point, int mode)
{
    for (VelSVGBuild* build : qAsConst(builds)) {
        if (build->isVisible() && build->getPath()->contains(point))
            return true;
    }
    // Outside mode 1 only the builds count. In mode 1 a visible control point also catches the
    // point, up to and including a distance of `radius`.
    if (mode != 1)
        return false;
    for (VelSVGElement* editor : qAsConst(editors)) {
        const QPointF p = editor->getParameters(QStringLiteral("Point")).toPointF();
        if (isVisible(editor) && VelGeometry::pointDistance(point.x(), point.y(), p.x(), p.y()) <= float(radius))
            return true;
    }
    return false;
}

void VelVectorium::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget, int mode,
                         bool flag)
{
    if (!painter)
        return;
    // The order is the stacking: builds at the bottom, texts over them, control-point markers on
    // top.
    for (VelSVGBuild* build : qAsConst(builds)) {
        if (build->isVisible())
            build->paint(painter, option, widget, flag);
    }
    for (VelSVGElement* text : qAsConst(texts)) {
        if (isVisible(text))
            static_cast<VelSVGDefineText*>(text)->paint(painter, flag, item);
    }
    if (mode != 1)
        return;
    // Saved so that the antialiasing hint does not outlast the markers; the loop leaves an
    // iteration with `continue` only, so restore() is always reached.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QString type = item ? item->getParameters(QStringLiteral("Type")).toString() : QString();
    for (VelSVGElement* editor : qAsConst(editors)) {
        auto* define = qobject_cast<VelSVGDefineElement*>(editor);
        if (!define || !isVisible(define))
            continue;
        const QString id = define->getParameters(QStringLiteral("ID")).toString();
        const QString liquid = define->getParameters(QStringLiteral("LiquidInfo")).toString();
        // A marker tied to a liquid shows only while the item has colour information for that
        // liquid and control point; without an item it stays hidden.
        if (!liquid.isEmpty() && (!item || item->getLiquidColorInfo(liquid, id).isEmpty()))
            continue;
        if (item && hidesMarker(type, id))
            continue;
        define->paint(painter, true, item);
    }
    painter->restore();
}

// The three item types whose host flag hides one of their control points.
bool VelVectorium::hidesMarker(const QString& type, const QString& id) const
{
    struct Rule
    {
        const char* type;
        const char* id;
        const char* flag;
    };
    static const Rule rules[] = {
        {"VelChemistryTiejiatai", "DEP0", "ArtObj_DisplayX"},
        {"VelPhysicsXiaocizhen", "DEP11", "ArtObj_Nog"},
        {"VelPhysicsDianZi", "DEP1", "ArtObj_Direct"},
    };
    for (const Rule& rule : rules) {
        // The first rule that fits decides. For type "VelPhysicsDianZi" and id "DEP1", a false
        // "ArtObj_Direct" gives true and hides the marker. Other pairs of type and id are never
        // hidden here.
        if (type == QLatin1String(rule.type) && id == QLatin1String(rule.id))
            return !item->getParameters(QLatin1String(rule.flag)).toBool();
    }
    return false;
}

// ---------------------------------------------------------------- control points

namespace {

// QVariant::value would turn a value of an unrelated type into a default matrix, the identity, so
// the stored type is compared before the value is used.
bool holdsMatrix(const QVariant& value)
{
    return value.userType() == QMetaType::QMatrix;
}

} // namespace

QRectF VelVectorium::getRectByAdjustPoint(QPointF point)
{
    const int half = radius / 2 + 2;
    return QRectF(point.x() - half, point.y() - half, radius + 4, radius + 4);
}

QString VelVectorium::isPickAdjusters(QMatrix matrix, QPointF point)
{
    if (!item || item->isLocked() || !item->isShowAdjust())
        return QString();
    const QMatrix data = item->getDataMatirx();
    // The flip is undone on the pointer's side, once, instead of being applied to every control
    // point in the loop.
    const QPointF q = item->getFlipMatrix(item->getBoundingBox().center()).inverted().map(point);
    const float reach = float(radius + 5);
    for (VelSVGElement* editor : qAsConst(editors)) {
        if (!isVisible(editor))
            continue;
        const QPointF s = matrix.map(data.map(editor->getParameters(QStringLiteral("Point")).toPointF()));
        const float dx = float(s.x() - q.x());
        const float dy = float(s.y() - q.y());
        // With a radius of 10 the reach is 15, so offsets of 9 and 12 still hit. The first control
        // point within reach wins, even if a later one is nearer.
        if (std::sqrt(dx * dx + dy * dy) <= reach)
            return editor->getId();
    }
    return QString();
}

bool VelVectorium::toTemplate(const QMatrix& matrix, QPointF& point) const
{
    if (!item)
        return false;
    // A template point passes through the data matrix, then the flip, then `matrix`, so the
    // inverses run from the outermost inwards. If the data matrix doubles, `matrix` adds 10 and
    // nothing is flipped, x = 5 appears at 20, and the way back gives 10, then 5.
    const QMatrix chain[] = {matrix, item->getFlipMatrix(item->getBoundingBox().center()), item->getDataMatirx()};
    QPointF p = point;
    for (const QMatrix& m : chain) {
        bool invertible = false;
        const QMatrix inverse = m.inverted(&invertible);
        // QMatrix::inverted returns the identity for a singular matrix, which would pass the
        // position on unconverted. `point` is written only after every step has succeeded.
        if (!invertible)
            return false;
        p = inverse.map(p);
    }
    if (!VelValue::finite(p))
        return false;
    point = p;
    return true;
}

bool VelVectorium::dragStep(const QString& name, QPointF point)
{
    refusal.clear();
    auto* define = qobject_cast<VelSVGDefineElement*>(getObj(name, false));
    stepTaken = false;
    if (!define || !VelValue::finite(point))
        return false;
    // The returned position is what takes the step back if the range check below refuses it.
    const QPointF undo = define->editProcess(point);
    recaculateAll();
    stepTaken = true;
    if (defines.isEmpty() && parts.isEmpty())
        return true;
    // Checked only after the re-evaluation, so that the ranges are judged by the values at the new
    // position.
    if (!define->isSatisfiedRange()) {
        // The refusing entries are collected before the undo, because afterwards the ranges are
        // evaluated at the old position again. If none is named, the definition's own id stands
        // in, so a refused step never leaves `refusal` empty.
        if (auto* edited = qobject_cast<VelSVGDefinePoint*>(define))
            refusal = edited->unsatisfiedRanges();
        if (refusal.isEmpty())
            refusal.append(define->getId());
        define->editProcess(undo);
        recaculateAll();
        stepTaken = false;
    }
    buildProcess();
    buildOtherInfo(QJsonObject());
    svgRect = getSvgRect();
    reComputeBoundingRect = false;
    // True also for a step that was taken back, since everything has been rebuilt; lastDragTaken()
    // tells the two apart.
    return true;
}

void VelVectorium::editProcess(QString name, QPointF point)
{
    if (!dragStep(name, point) || !item)
        return;
    // Read before setBoundingBox replaces it, as the item's matrix update needs the box from
    // before the step.
    const QRectF oldBox = item->getBoundingBox();
    item->setBoundingBox(boundingRect(0), true);
    item->updateItemMatrixInfo(oldBox);
}

void VelVectorium::editProcessWithoutAdjustItemMatrix(QMatrix matrix, QString name, QPointF point)
{
    if (toTemplate(matrix, point))
        dragStep(name, point);
}

QVariant VelVectorium::getParameters(QMatrix matrix, QString name)
{
    // The editor index holds the control points by their ids, in editor order.
    if (!getEditor(name))
        return QVariant();
    QPointF p = VelSVGTool::getPosition(this, name);
    // The forward chain whose inverse is toTemplate: data matrix first, then flip, then `matrix`.
    // Without an item the position stays in template coordinates.
    if (item)
        p = matrix.map(item->getFlipMatrix(item->getBoundingBox().center()).map(item->getDataMatirx().map(p)));
    return p;
}

QVariant VelVectorium::setParameters(QMatrix matrix, QString name, QVariant value)
{
    if (!item)
        return QVariant();
    // The text may stand anywhere in the name. A name that contains it but matches no control
    // point falls through and ends as an invalid variant.
    if (name.contains(QLatin1String("DEP"))) {
        for (int k = 0; k < editors.size(); ++k) {
            if (editors.at(k)->getId() != name)
                continue;
            // A position without an answer in template coordinates moves
            // nothing; the name is still a control point's.
            QPointF t = value.toPointF();
            // Cleared here because dragStep, which normally does so, is not reached when the
            // position cannot be converted; otherwise lastDragTaken() would report the previous
            // step.
            stepTaken = false;
            if (!toTemplate(matrix, t))
                return k;
            editProcess(name, t);
            item->setParameters(QStringLiteral("ResetSymbolIconsPosition"), true);
            return k;
        }
    }
    const bool matrixName =
        name == QLatin1String("Matrix") || name == QLatin1String("GroupMatrix") || name == QLatin1String("DataMatrix");
    if (!matrixName || !holdsMatrix(value))
        return QVariant();
    QMatrix m = value.value<QMatrix>();
    // In a QMatrix product the left factor acts first: if `matrix` doubles and the given value
    // adds 10, x = 5 becomes 10 and then 20.
    if (name == QLatin1String("DataMatrix"))
        m = matrix * m;
    if (!VelValue::finite(m))
        return QVariant();
    const QVariant passed = QVariant::fromValue(m);
    for (VelSVGBuild* build : qAsConst(builds)) {
        // Hidden builds do not receive the matrix, nor is it kept for them here.
        if (build->isVisible())
            build->setParameters(name, passed);
    }
    return QVariant();
}

void VelVectorium::initControlPoints(QJsonArray& positions, float dx, float dy, QVector<QPointF>& points, bool apply)
{
    // Pair k belongs to the k-th control point. Three entries make two pairs: (0, 1), then entry 2
    // with y = 0. Without `apply` nothing is read or appended, and only the evaluation below runs.
    for (int k = 0; apply && 2 * k < positions.size(); ++k) {
        // A missing y (an odd count) reads as 0, like an entry that is no number.
        const double y = 2 * k + 1 < positions.size() ? positions.at(2 * k + 1).toDouble() : 0.0;
        QPointF p(positions.at(2 * k).toDouble() - dx, y - dy);
        VelSVGDefineElement* define = nullptr;
        if (k < editors.size())
            define = qobject_cast<VelSVGDefineElement*>(getObj(editors.at(k)->getId(), false));
        const QPointF current = define ? define->getParameters(QStringLiteral("Point")).toPointF() : QPointF();
        if (!VelValue::finite(p)) {
            // No finite position to replay: the control point stays, and the
            // list records where it is.
            points.append(current);
            continue;
        }
        // Records the position before a kept height is filled in. Pairs beyond the last control
        // point are recorded too but move nothing, so `points` gains one entry for each pair.
        points.append(p);
        if (!define)
            continue;
        // A saved height of 10000 stands for "keep the current height".
        if (std::abs(p.y() - 10000.0) <= 1.0)
            p.setY(current.y());
        // Unlike dragStep, the replay checks no ranges and does not evaluate between control
        // points.
        define->editProcess(p);
    }
    // One evaluation serves all the replayed positions. Outlines and the cached box are not
    // rebuilt here; buildSVG does that.
    recaculateAll();
}
