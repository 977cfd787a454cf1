/*
 * Holds the live items in a map from integer key to entry and turns each of them into a record,
 * and back, on demand. buildItem makes an item from a record, place puts it on the scene and in
 * the map, and applyRecord swaps the item behind one key. A creation gesture runs through the
 * module, whose signal leads to adoptCreatedItem, which registers the item and pushes an undo
 * step. Keys also serve as Z values, so map order is stacking order. Building needs a loaded
 * plug-in, and items keep their old templates after setCollection until they are rebuilt.
 */
#include "VelBoardScene.h"

#include "VelBoardCommand.h"
#include "VelBoardPlaceholder.h"
#include "VelDisciplineItem.h"
#include "VelPlugin.h"
#include "VelPrimitiveItem.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPainter>
#include <QSet>

#include <cmath>
#include <memory>

namespace {

const QString& stateKey()
{
    static const QString key = QStringLiteral("State");
    return key;
}

Plinth::VelPrimitiveItem* frameworkItem(IVelPrimitiveItem* item)
{
    return item ? qobject_cast<Plinth::VelPrimitiveItem*>(item->getObject()) : nullptr;
}

} // namespace

VelBoardScene::VelBoardScene(QObject* parent) : QGraphicsScene(parent), context(this)
{
    // Items announce every change of their extent, so Qt's default index
    // stays true and a repaint finds the few items that changed.
    setBackgroundBrush(Qt::white);
    module.setBoardContext(&context);
    // A tap places the item at its template size times its type's factor.
    module.setTemplateSizeOnTap(true);
    // This is how a created item gets its key, its entry and its undo step.
    connect(&module, &Plinth::VelModule::sigAddItemToSelection, this, &VelBoardScene::adoptCreatedItem);
}

VelBoardScene::~VelBoardScene()
{
    // Views ask the board about its items while they let go of it.
    const QList<QGraphicsView*> shown = views();
    // Each call shortens the scene's own list of views, so the loop runs over a copy.
    for (QGraphicsView* view : shown)
        view->setScene(nullptr);
    // Items go before the documents that their templates live in.
    history.clear();
    entries.clear();
    clear();
}

bool VelBoardScene::loadPlugin(const QString& file, QString* error)
{
    loader.setFileName(file);
    QObject* instance = loader.instance();
    // The cast gives null both when loading failed and when the object has the wrong interface;
    // `instance` then tells which message fits.
    itemPlugin = qobject_cast<Plinth::VelPlugin*>(instance);
    if (!itemPlugin) {
        if (error)
            *error = instance ? tr("%1 is not a plug-in of board items.").arg(file)
                              : tr("Cannot load %1: %2").arg(file, loader.errorString());
        return false;
    }
    module.setPlugin(itemPlugin);
    // A collection set before the plug-in was loaded is handed over now, so the two calls may come
    // in either order.
    if (!collection.isNull())
        itemPlugin->setTemplateCollection(collection.documentElement());
    return true;
}

void VelBoardScene::setCollection(const QDomDocument& document)
{
    collection = document;
    // Cleared first so that types missing from the new collection leave no titles or control
    // points behind.
    typeWords.clear();
    const QVector<VelTemplateMetadata::Type> types = VelTemplateMetadata::read(collection.documentElement());
    for (const VelTemplateMetadata::Type& type : types)
        typeWords.insert(type.id, type);
    if (itemPlugin)
        itemPlugin->setTemplateCollection(collection.documentElement());
}

IVelPrimitiveItem* VelBoardScene::item(int key) const
{
    // An unknown key yields a default entry, hence a null item.
    return entries.value(key).item;
}

QGraphicsItem* VelBoardScene::graphicsItem(int key) const
{
    IVelPrimitiveItem* found = item(key);
    return found ? qobject_cast<QGraphicsItem*>(found->getObject()) : nullptr;
}

int VelBoardScene::keyAt(const QPointF& position) const
{
    // The map runs in ascending key order and the key is the Z value, so walking backwards meets
    // the upper item first.
    for (auto it = entries.constEnd(); it != entries.constBegin();) {
        --it;
        if (it->item->isPickByPoint(position, {}))
            return it.key();
    }
    return -1;
}

bool VelBoardScene::isLocked(int key) const
{
    return entries.value(key).locked;
}

VelBoardRecord VelBoardScene::record(int key) const
{
    VelBoardRecord result;
    const auto it = entries.constFind(key);
    // An unknown key gives an empty record, not an error.
    if (it == entries.constEnd())
        return result;
    result.type = it->item->getItemType();
    it->item->getJSONObj(result.state);
    // Selection must not enter a record, so the state is forced to 0. A placeholder is left out
    // because its saved state has to come back unchanged.
    if (!qobject_cast<VelBoardPlaceholder*>(it->item->getObject()))
        result.state.insert(QStringLiteral("Plinth_State"), 0);
    // What the item writes wins; only keys it left out are taken over. Restored {A:1, B:2} with
    // {A:5} written gives {A:5, B:2}.
    for (auto kept = it->restoredState.constBegin(); kept != it->restoredState.constEnd(); ++kept) {
        if (!result.state.contains(kept.key()))
            result.state.insert(kept.key(), kept.value());
    }
    result.locked = it->locked;
    result.extra = it->extra;
    return result;
}

QVector<VelBoardRecord> VelBoardScene::records() const
{
    QVector<VelBoardRecord> list;
    list.reserve(entries.size());
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        list.append(record(it.key()));
    return list;
}

// Returns null only without a plug-in. The result is not yet on the scene or in the map, and the
// caller owns it.
IVelPrimitiveItem* VelBoardScene::buildItem(const VelBoardRecord& record) const
{
    if (!itemPlugin)
        return nullptr;
    IVelPrimitiveItem* made = nullptr;
    itemPlugin->createPrimitiveItem(record.type, QJsonObject(), &made);
    // An item without a graphics side cannot be placed, so it is dropped and handled like an
    // unknown type.
    if (made && !qobject_cast<QGraphicsItem*>(made->getObject())) {
        delete made;
        made = nullptr;
    }
    // A type that no collection has keeps its place and its saved state.
    if (!made)
        return new VelBoardPlaceholder(record.type, record.state);
    // fromJSONObj may rewrite the object it reads; the record stays as saved.
    QJsonObject state = record.state;
    made->fromJSONObj(state);
    return made;
}

// The key must be free: the insert below would overwrite an existing entry without deleting its
// item. Callers therefore remove the old entry first.
void VelBoardScene::place(int key, IVelPrimitiveItem* made, const VelBoardRecord& record)
{
    const bool locked = record.locked;
    auto* graphics = qobject_cast<QGraphicsItem*>(made->getObject());
    if (Plinth::VelPrimitiveItem* framework = frameworkItem(made))
        framework->setLocked(locked);
    addItem(graphics);
    graphics->setZValue(key);
    {
        // The host finds an item from its graphics item, as the module
        // marks the ones it creates.
        QMutexLocker lock(&Plinth::VelPrimitiveItem::s_graphicsItemSetDataMutex);
        graphics->setData(0, QVariant::fromValue(made));
    }
    // The entry stores the current collection, which the item was just built from, and the
    // record's state as the source for keys the item does not write.
    entries.insert(key, Entry{made, locked, collection, record.state, record.extra});
    // A selected key stays selected through a rebuild, but the fresh item knows nothing of it.
    // This has to follow the insert, since showSelected looks the item up by key.
    if (selection.contains(key))
        showSelected(key, true);
}

void VelBoardScene::discard(IVelPrimitiveItem* gone)
{
    if (!gone)
        return;
    // removeItem takes the item off the scene and passes ownership back, so the delete below is
    // ours to do.
    if (auto* graphics = qobject_cast<QGraphicsItem*>(gone->getObject()))
        removeItem(graphics);
    delete gone;
}

bool VelBoardScene::applyRecord(int key, const std::optional<VelBoardRecord>& record)
{
    IVelPrimitiveItem* made = nullptr;
    if (record) {
        // The new item is built before the old one is touched, so a failure leaves the board as it
        // was.
        made = buildItem(*record);
        if (!made)
            return false;
    }
    const auto it = entries.find(key);
    if (it != entries.end()) {
        IVelPrimitiveItem* old = it->item;
        // The entry goes before its item, so no lookup can reach the item while it is being
        // deleted.
        entries.erase(it);
        discard(old);
    }
    if (made) {
        place(key, made, *record);
        // Keeps later keys clear of a restored one: with nextKey 4, restoring key 7 moves it to 8,
        // while restoring key 2 leaves it at 4.
        nextKey = std::max(nextKey, key + 1);
    } else if (selection.removeAll(key) > 0) {
        // The current item falls back to the last one still selected: removing 5 from [3, 5] makes
        // 3 current.
        selected = selection.isEmpty() ? -1 : selection.last();
        emit selectionChanged(selected);
    }
    emit itemsChanged();
    return true;
}

void VelBoardScene::pushChange(int key, const std::optional<VelBoardRecord>& before,
                               const std::optional<VelBoardRecord>& after, const QString& text)
{
    // The stack takes ownership of the command and runs its redo at once, so callers must not
    // apply `after` themselves.
    history.push(new VelBoardCommand(this, key, before, after, text));
}

bool VelBoardScene::replaceBoard(const QVector<VelBoardRecord>& list, QString* error)
{
    // A type no collection has becomes a placeholder, so only a board without
    // a plug-in builds nothing.
    QVector<IVelPrimitiveItem*> made;
    for (const VelBoardRecord& entry : list) {
        IVelPrimitiveItem* built = buildItem(entry);
        if (!built) {
            // None of these items is on the scene yet, so plain deletion is enough and the old
            // board is still whole.
            qDeleteAll(made);
            if (error)
                *error = tr("The board cannot be opened: no item plug-in is loaded.");
            return false;
        }
        made.append(built);
    }

    // Done while the old items still exist. Keys restart at 1 below, so a leftover selection would
    // mark unrelated new items.
    select(-1);
    // Old undo steps name items by key, and those keys are about to mean other items.
    history.clear();
    for (const Entry& entry : qAsConst(entries))
        discard(entry.item);
    entries.clear();
    nextKey = 1;
    for (int i = 0; i < made.size(); ++i)
        place(nextKey++, made.at(i), list.at(i));
    emit itemsChanged();
    return true;
}

QStringList VelBoardScene::rebuildAll()
{
    QStringList kept;
    QSet<QString> seen;
    // A copy of the keys, because the loop removes and inserts entries.
    const QList<int> all = entries.keys();
    for (int key : all) {
        const VelBoardRecord saved = record(key);
        IVelPrimitiveItem* made = buildItem(saved);
        // Without a plug-in each item is skipped, and the returned list is empty.
        if (!made)
            continue;
        // An item that loses its type keeps drawing from the template it was
        // built from; a placeholder becomes the real item when its type comes.
        IVelPrimitiveItem* old = entries.value(key).item;
        if (qobject_cast<VelBoardPlaceholder*>(made->getObject()) &&
            !qobject_cast<VelBoardPlaceholder*>(old->getObject())) {
            delete made;
            // Each lost type is reported once, however many items have it.
            if (!seen.contains(saved.type)) {
                seen.insert(saved.type);
                kept.append(saved.type);
            }
            continue;
        }
        entries.remove(key);
        discard(old);
        place(key, made, saved);
    }
    emit itemsChanged();
    return kept;
}

void VelBoardScene::select(int key)
{
    // A key without an item, such as -1, clears the selection.
    setSelection(entries.contains(key) ? QList<int>{key} : QList<int>());
}

void VelBoardScene::setSelection(const QList<int>& keys)
{
    QList<int> chosen;
    // Unknown keys are dropped and a repeated key keeps its first place: {4, 9, 4} becomes [4, 9],
    // with 9 current.
    for (int key : keys) {
        if (entries.contains(key) && !chosen.contains(key))
            chosen.append(key);
    }
    // Order counts in this comparison: going from [4, 9] to [9, 4] changes no markers but makes 4
    // current and is announced.
    if (chosen == selection)
        return;
    for (int key : qAsConst(selection)) {
        if (!chosen.contains(key))
            showSelected(key, false);
    }
    for (int key : qAsConst(chosen)) {
        if (!selection.contains(key))
            showSelected(key, true);
    }
    selection = chosen;
    selected = selection.isEmpty() ? -1 : selection.last();
    emit selectionChanged(selected);
}

void VelBoardScene::showSelected(int key, bool shown)
{
    IVelPrimitiveItem* chosen = item(key);
    if (!chosen)
        return;
    // Touches only the item's markers, never `selection`, which lets renderBoard hide them for a
    // while.
    chosen->setParameters(stateKey(), shown ? 1 : 0);
    if (QGraphicsItem* graphics = graphicsItem(key))
        graphics->update();
}

QStringList VelBoardScene::controlPoints(int key) const
{
    IVelPrimitiveItem* found = item(key);
    QStringList names;
    if (!found)
        return names;
    const auto words = typeWords.constFind(found->getItemType());
    if (words == typeWords.constEnd())
        return names;
    for (const VelTemplateMetadata::ControlPoint& point : words->controlPoints) {
        // An id is listed once, and only if the live item returns a point for it; ids with other
        // kinds of value are left out.
        if (!names.contains(point.id) && found->getParameters(point.id).type() == QVariant::PointF)
            names.append(point.id);
    }
    return names;
}

QString VelBoardScene::controlPointTitle(int key, const QString& id) const
{
    // The window's lookup speaks the chosen language; the collection's own
    // words are the fallback.
    const QString chosen = titleOf(key, id);
    if (!chosen.isEmpty())
        return chosen;
    IVelPrimitiveItem* found = item(key);
    const auto words = found ? typeWords.constFind(found->getItemType()) : typeWords.constEnd();
    return words == typeWords.constEnd() ? id : words->controlPointTitle(id);
}

QString VelBoardScene::typeTitle(int key) const
{
    IVelPrimitiveItem* found = item(key);
    if (!found)
        return QString();
    const QString chosen = titleOf(key);
    if (!chosen.isEmpty())
        return chosen;
    const auto words = typeWords.constFind(found->getItemType());
    // A type the collection does not describe shows its bare id.
    return words == typeWords.constEnd() ? found->getItemType() : words->displayTitle();
}

std::optional<VelBoardRecord> VelBoardScene::moved(const VelBoardRecord& original, const QPointF& offset) const
{
    // A copy is made only of what an open collection can draw: a new
    // placeholder would be an empty frame that no file asked for.
    const std::unique_ptr<IVelPrimitiveItem> made(buildItem(original));
    if (!made || qobject_cast<VelBoardPlaceholder*>(made->getObject()))
        return std::nullopt;
    // The shift happens on a temporary item that never joins the scene, so the item itself works
    // out its new placement keys. The locked flag and `extra` come over with the copy of
    // `original`.
    made->translate(float(offset.x()), float(offset.y()));
    VelBoardRecord result = original;
    result.state = QJsonObject();
    made->getJSONObj(result.state);
    result.state.insert(QStringLiteral("Plinth_State"), 0);
    // Keys that the item reads but does not write travel with the copy.
    for (auto kept = original.state.constBegin(); kept != original.state.constEnd(); ++kept) {
        if (!result.state.contains(kept.key()))
            result.state.insert(kept.key(), kept.value());
    }
    return result;
}

bool VelBoardScene::hasLiquid(const QString& type) const
{
    // A vessel is a type one of whose control points sets a liquid level.
    for (QDomElement entry = collection.documentElement().firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        // The first entry with this id decides; later ones are not looked at.
        if (entry.attribute(QStringLiteral("id")) != type)
            continue;
        const QDomNodeList editors = entry.elementsByTagName(QStringLiteral("editor"));
        for (int i = 0; i < editors.size(); ++i) {
            if (editors.at(i).toElement().attribute(QStringLiteral("special")).startsWith(QLatin1String("liquid")))
                return true;
        }
        return false;
    }
    return false;
}

void VelBoardScene::startCreation(const QString& type, const QPointF& viewPosition, const QMatrix& viewMatrix)
{
    select(-1);
    // Set before the press, since the module receives view positions and needs the matrix to
    // relate them to the board.
    context.setViewMatrix(viewMatrix);
    module.setModuleCreateItemID(type);
    creationType = type;
    module.performTouchStart(viewPosition, {});
    // If the press made no item, the later move and release are ignored.
    creating = module.getCurrentItem() != nullptr;
}

void VelBoardScene::continueCreation(const QPointF& viewPosition)
{
    if (creating)
        module.performTouchMove(viewPosition, {});
}

void VelBoardScene::finishCreation(const QPointF& viewPosition)
{
    if (!creating)
        return;
    // Cleared before the release, so isCreating is already false for whatever the release sets
    // off.
    creating = false;
    module.performTouchEnd(viewPosition, {});
}

void VelBoardScene::adoptCreatedItem(IVelPrimitiveItem* created)
{
    if (!created)
        return;
    const int key = nextKey++;
    // The entry comes first because record and titleOf below find the item through its key.
    entries.insert(key, Entry{created, false, collection, {}, {}});
    if (auto* graphics = qobject_cast<QGraphicsItem*>(created->getObject()))
        graphics->setZValue(key);
    VelBoardRecord made = record(key);
    auto* discipline = qobject_cast<VelDisciplineItem*>(created->getObject());
    if (liquidDefault.isValid() && discipline && hasLiquid(made.type)) {
        const QString colorKey = discipline->getLiquidColorInfo(QString(), QString());
        // A colour the item already wrote is kept. Alpha comes first in the text: alpha 128 with
        // red 10, green 20 and blue 30 gives "128,10,20,30". It goes into the record only and
        // reaches the board when the item is rebuilt from it.
        if (!colorKey.isEmpty() && !made.state.contains(colorKey))
            made.state.insert(colorKey, QStringLiteral("%1,%2,%3,%4")
                                            .arg(liquidDefault.alpha())
                                            .arg(liquidDefault.red())
                                            .arg(liquidDefault.green())
                                            .arg(liquidDefault.blue()));
    }
    const QString title = titleOf(key);
    // Applying the step replaces the module's item with one built from `made`, so `created` must
    // not be used after this call.
    pushChange(key, std::nullopt, made, tr("Create %1").arg(title.isEmpty() ? creationType : title));
    // Comes after the push so that the rebuilt item is the one selected.
    select(key);
}

QString VelBoardScene::titleOf(int key, const QString& controlPoint) const
{
    IVelPrimitiveItem* found = item(key);
    // Empty as well when no lookup has been set.
    return found && titles ? titles(found->getItemType(), controlPoint) : QString();
}

QRectF VelBoardScene::contentRect() const
{
    QRectF extent;
    for (const Entry& entry : entries) {
        // Uniting with a null rectangle returns the other one, so the start value adds nothing and
        // an empty board gives a null extent.
        if (auto* graphics = qobject_cast<QGraphicsItem*>(entry.item->getObject()))
            extent = extent.united(graphics->sceneBoundingRect());
    }
    return extent;
}

void VelBoardScene::renderBoard(QPainter* painter, const QRectF& target, const QRectF& source)
{
    // The markers are hidden on the items alone, so no selectionChanged goes out. render paints
    // before it returns, so they can be shown again right after.
    for (int key : qAsConst(selection))
        showSelected(key, false);
    render(painter, target, source);
    for (int key : qAsConst(selection))
        showSelected(key, true);
}
