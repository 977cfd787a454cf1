#pragma once

#include "VelBoardContext.h"
#include "VelBoardRecord.h"
#include "VelModuleDiscipline.h"
#include "VelTemplateMetadata.h"

#include <QColor>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QHash>
#include <QMap>
#include <QMatrix>
#include <QPluginLoader>
#include <QStringList>
#include <QUndoStack>
#include <QVector>

#include <functional>
#include <optional>

class IVelPrimitiveItem;
class QPainter;

namespace Plinth {
class VelPlugin;
} // namespace Plinth

// The board: the scene that the discipline module places its items on, and
// the host's bookkeeping of them. Items are known by a key that survives
// rebuilds: every undo, redo and collection reload replaces the item by a
// fresh one restored from a saved state.
class VelBoardScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit VelBoardScene(QObject* parent = nullptr);
    ~VelBoardScene() override;

    VelBoardScene(const VelBoardScene&) = delete;
    VelBoardScene& operator=(const VelBoardScene&) = delete;

    // Loads the library's plug-in; false with a message when it cannot.
    bool loadPlugin(const QString& file, QString* error);
    Plinth::VelPlugin* plugin() const { return itemPlugin; }
    // Hands the collection to the plug-in; items made before keep the
    // document that they were built from.
    void setCollection(const QDomDocument& document);

    QUndoStack* undoStack() { return &history; }

    // Keys in stacking order, bottom first.
    QList<int> keys() const { return entries.keys(); }
    IVelPrimitiveItem* item(int key) const;
    QGraphicsItem* graphicsItem(int key) const;
    // The topmost item under a board position, or -1.
    int keyAt(const QPointF& position) const;
    bool isLocked(int key) const;

    // The saved state of an item, as undo and board files keep it: the
    // selection is not part of it.
    VelBoardRecord record(int key) const;
    QVector<VelBoardRecord> records() const;
    // Rebuilds the item of `key` from `record`, or removes it when there is
    // none; a type that the plug-in cannot make becomes a placeholder
    // (VelBoardPlaceholder). False, with the board unchanged, without a
    // plug-in.
    bool applyRecord(int key, const std::optional<VelBoardRecord>& record);
    // Records the change of one item as an undo step, and applies `after`.
    void pushChange(int key, const std::optional<VelBoardRecord>& before, const std::optional<VelBoardRecord>& after,
                    const QString& text);
    // Replaces every item, clearing the undo history; types that the
    // plug-in cannot make become placeholders. Without a plug-in the board
    // is unchanged and `error` says so.
    bool replaceBoard(const QVector<VelBoardRecord>& records, QString* error);
    // Rebuilds every item from its saved state with the current collection;
    // items whose type the collection no longer has stay as they are, and
    // their types are returned; placeholders whose type has come become
    // items.
    QStringList rebuildAll();

    // The current item of the selection: the one chosen last, or -1.
    int selectedKey() const { return selected; }
    // Every selected item, the current one last.
    QList<int> selectedKeys() const { return selection; }
    bool isSelected(int key) const { return selection.contains(key); }
    // Selects the item of `key` alone (state 1: markers shown), or none for -1.
    void select(int key);
    // Selects the items of `keys`; the last one becomes the current item.
    void setSelection(const QList<int>& keys);

    // The control points of an item's type, in template order, and their
    // titles for people (the id where the collection gives none).
    QStringList controlPoints(int key) const;
    QString controlPointTitle(int key, const QString& id) const;
    // The title of an item's type, else its id.
    QString typeTitle(int key) const;

    // A key that no item has yet, for an item about to be added.
    int reserveKey() { return nextKey++; }
    // `record` moved by `offset` on the board; none when the plug-in cannot
    // make its type.
    std::optional<VelBoardRecord> moved(const VelBoardRecord& record, const QPointF& offset) const;

    // The liquid colour that new vessels start with: a board preference,
    // not the items' own default. Invalid leaves the items' default.
    QColor defaultLiquidColor() const { return liquidDefault; }
    void setDefaultLiquidColor(const QColor& color) { liquidDefault = color; }

    // A creation gesture of the module, at view positions with the matrix
    // that maps the board to the view. A release within the module's tap
    // distance creates the item at its default size.
    void startCreation(const QString& type, const QPointF& viewPosition, const QMatrix& viewMatrix);
    void continueCreation(const QPointF& viewPosition);
    void finishCreation(const QPointF& viewPosition);
    bool isCreating() const { return creating; }

    // Names for undo steps in the teacher's words: the title of a type, or
    // of one of its control points; empty where there is none.
    using TitleLookup = std::function<QString(const QString& type, const QString& controlPoint)>;
    void setTitleLookup(const TitleLookup& lookup) { titles = lookup; }
    QString titleOf(int key, const QString& controlPoint = QString()) const;

    // The items' extent on the board, without selection markers.
    QRectF contentRect() const;
    // Paints the board as it would look with nothing selected.
    void renderBoard(QPainter* painter, const QRectF& target, const QRectF& source);

signals:
    void selectionChanged(int key);
    // An item was added, removed or rebuilt.
    void itemsChanged();

private:
    struct Entry
    {
        IVelPrimitiveItem* item = nullptr;
        bool locked = false;
        // Keeps the template of the item alive while it is on the board.
        QDomDocument source;
        // What the item was restored from: state keys that it reads but
        // does not write, and its entry's keys that are not velboard's,
        // are kept from there.
        QJsonObject restoredState;
        QJsonObject extra;
    };

    void adoptCreatedItem(IVelPrimitiveItem* item);
    IVelPrimitiveItem* buildItem(const VelBoardRecord& record) const;
    void place(int key, IVelPrimitiveItem* item, const VelBoardRecord& record);
    void discard(IVelPrimitiveItem* item);
    void showSelected(int key, bool shown);
    bool hasLiquid(const QString& type) const;

    QPluginLoader loader;
    Plinth::VelPlugin* itemPlugin = nullptr;
    QDomDocument collection;
    Plinth::VelBoardContext context;
    VelModuleDiscipline module;
    QMap<int, Entry> entries;
    int nextKey = 1;
    int selected = -1;
    QList<int> selection;
    QHash<QString, VelTemplateMetadata::Type> typeWords;
    QColor liquidDefault;
    bool creating = false;
    QString creationType;
    QUndoStack history;
    TitleLookup titles;
};
