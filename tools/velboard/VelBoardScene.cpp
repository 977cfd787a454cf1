#include "VelBoardScene.h"

#include "VelBoardCommand.h"
#include "VelDisciplineItem.h"
#include "VelPlugin.h"
#include "VelPrimitiveItem.h"

#include <QGraphicsItem>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPainter>
#include <QSet>

#include <cmath>

namespace {

// A refusal names at most this many unknown types.
constexpr int listedTypes = 20;

// The module treats a release this close to the press as a tap.
constexpr qreal tapDistance = 10;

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
    // Items of the library change their extent while they are edited; the
    // board is small enough to do without an index.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    setBackgroundBrush(Qt::white);
    module.setBoardContext(&context);
    connect(&module, &Plinth::VelModule::sigAddItemToSelection, this, &VelBoardScene::adoptCreatedItem);
}

VelBoardScene::~VelBoardScene()
{
    // Items go before the documents that their templates live in.
    history.clear();
    entries.clear();
    clear();
}

bool VelBoardScene::loadPlugin(const QString& file, QString* error)
{
    loader.setFileName(file);
    QObject* instance = loader.instance();
    itemPlugin = qobject_cast<Plinth::VelPlugin*>(instance);
    if (!itemPlugin) {
        if (error)
            *error = instance ? tr("%1 is not a plug-in of board items.").arg(file)
                              : tr("Cannot load %1: %2").arg(file, loader.errorString());
        return false;
    }
    module.setPlugin(itemPlugin);
    if (!collection.isNull())
        itemPlugin->setTemplateCollection(collection.documentElement());
    return true;
}

void VelBoardScene::setCollection(const QDomDocument& document)
{
    collection = document;
    if (itemPlugin)
        itemPlugin->setTemplateCollection(collection.documentElement());
}

IVelPrimitiveItem* VelBoardScene::item(int key) const
{
    return entries.value(key).item;
}

QGraphicsItem* VelBoardScene::graphicsItem(int key) const
{
    IVelPrimitiveItem* found = item(key);
    return found ? qobject_cast<QGraphicsItem*>(found->getObject()) : nullptr;
}

int VelBoardScene::keyAt(const QPointF& position) const
{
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
    if (it == entries.constEnd())
        return result;
    result.type = it->item->getItemType();
    it->item->getJSONObj(result.state);
    result.state.insert(QStringLiteral("Plinth_State"), 0);
    result.locked = it->locked;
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

IVelPrimitiveItem* VelBoardScene::buildItem(const VelBoardRecord& record) const
{
    if (!itemPlugin)
        return nullptr;
    IVelPrimitiveItem* made = nullptr;
    itemPlugin->createPrimitiveItem(record.type, QJsonObject(), &made);
    if (!made)
        return nullptr;
    if (!qobject_cast<QGraphicsItem*>(made->getObject())) {
        delete made;
        return nullptr;
    }
    // fromJSONObj may rewrite the object it reads; the record stays as saved.
    QJsonObject state = record.state;
    made->fromJSONObj(state);
    return made;
}

void VelBoardScene::place(int key, IVelPrimitiveItem* made, bool locked)
{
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
    entries.insert(key, Entry{made, locked, collection});
    if (key == selected)
        showSelected(true);
}

void VelBoardScene::discard(IVelPrimitiveItem* gone)
{
    if (!gone)
        return;
    if (auto* graphics = qobject_cast<QGraphicsItem*>(gone->getObject()))
        removeItem(graphics);
    delete gone;
}

bool VelBoardScene::applyRecord(int key, const std::optional<VelBoardRecord>& record)
{
    IVelPrimitiveItem* made = nullptr;
    if (record) {
        made = buildItem(*record);
        if (!made)
            return false;
    }
    const auto it = entries.find(key);
    if (it != entries.end()) {
        IVelPrimitiveItem* old = it->item;
        entries.erase(it);
        discard(old);
    }
    if (made) {
        place(key, made, record->locked);
        nextKey = std::max(nextKey, key + 1);
    } else if (key == selected) {
        selected = -1;
        emit selectionChanged(selected);
    }
    emit itemsChanged();
    return true;
}

void VelBoardScene::pushChange(int key, const std::optional<VelBoardRecord>& before,
                               const std::optional<VelBoardRecord>& after, const QString& text)
{
    history.push(new VelBoardCommand(this, key, before, after, text));
}

bool VelBoardScene::replaceBoard(const QVector<VelBoardRecord>& list, QString* error)
{
    QVector<IVelPrimitiveItem*> made;
    QStringList unknown;
    QSet<QString> seen;
    for (const VelBoardRecord& entry : list) {
        IVelPrimitiveItem* built = buildItem(entry);
        if (built)
            made.append(built);
        else if (!seen.contains(entry.type)) {
            seen.insert(entry.type);
            unknown.append(entry.type);
        }
    }
    if (!unknown.isEmpty()) {
        qDeleteAll(made);
        if (error) {
            // A message names a few; a board of thousands of strangers would not fit a dialog.
            const QString names = unknown.mid(0, listedTypes).join(QStringLiteral(", "));
            *error = unknown.size() <= listedTypes
                         ? tr("The board uses item types that the open collection does not have: %1.").arg(names)
                         : tr("The board uses %1 item types that the open collection does not have: %2 and %3 more.")
                               .arg(unknown.size())
                               .arg(names)
                               .arg(unknown.size() - listedTypes);
        }
        return false;
    }

    select(-1);
    history.clear();
    for (const Entry& entry : qAsConst(entries))
        discard(entry.item);
    entries.clear();
    nextKey = 1;
    for (int i = 0; i < made.size(); ++i)
        place(nextKey++, made.at(i), list.at(i).locked);
    emit itemsChanged();
    return true;
}

QStringList VelBoardScene::rebuildAll()
{
    QStringList kept;
    QSet<QString> seen;
    const QList<int> all = entries.keys();
    for (int key : all) {
        const VelBoardRecord saved = record(key);
        if (!applyRecord(key, saved) && !seen.contains(saved.type)) {
            seen.insert(saved.type);
            kept.append(saved.type);
        }
    }
    return kept;
}

void VelBoardScene::select(int key)
{
    if (!entries.contains(key))
        key = -1;
    if (key == selected)
        return;
    showSelected(false);
    selected = key;
    showSelected(true);
    emit selectionChanged(selected);
}

void VelBoardScene::showSelected(bool shown)
{
    IVelPrimitiveItem* chosen = item(selected);
    if (!chosen)
        return;
    chosen->setParameters(stateKey(), shown ? 1 : 0);
    if (QGraphicsItem* graphics = graphicsItem(selected))
        graphics->update();
}

void VelBoardScene::startCreation(const QString& type, const QPointF& viewPosition, const QMatrix& viewMatrix)
{
    select(-1);
    context.setViewMatrix(viewMatrix);
    module.setModuleCreateItemID(type);
    creationType = type;
    creationStart = viewMatrix.inverted().map(viewPosition);
    module.performTouchStart(viewPosition, {});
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
    creating = false;
    const QPointF d = context.getViewMatrix().inverted().map(viewPosition) - creationStart;
    if (std::abs(d.x()) <= tapDistance && std::abs(d.y()) <= tapDistance) {
        // The gesture starts the drawing two units wide; a tap places it at
        // its template size, which the release then turns into the type's
        // default size.
        IVelPrimitiveItem* made = module.getCurrentItem();
        if (auto* discipline = made ? qobject_cast<VelDisciplineItem*>(made->getObject()) : nullptr)
            discipline->scaleDefaultSize();
    }
    module.performTouchEnd(viewPosition, {});
}

void VelBoardScene::adoptCreatedItem(IVelPrimitiveItem* created)
{
    if (!created)
        return;
    const int key = nextKey++;
    entries.insert(key, Entry{created, false, collection});
    if (auto* graphics = qobject_cast<QGraphicsItem*>(created->getObject()))
        graphics->setZValue(key);
    const VelBoardRecord made = record(key);
    pushChange(key, std::nullopt, made, tr("Create %1").arg(creationType));
    select(key);
}

QRectF VelBoardScene::contentRect() const
{
    QRectF extent;
    for (const Entry& entry : entries) {
        if (auto* graphics = qobject_cast<QGraphicsItem*>(entry.item->getObject()))
            extent = extent.united(graphics->sceneBoundingRect());
    }
    return extent;
}

void VelBoardScene::renderBoard(QPainter* painter, const QRectF& target, const QRectF& source)
{
    showSelected(false);
    render(painter, target, source);
    showSelected(true);
}
