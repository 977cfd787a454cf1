#pragma once

#include "IVelModule.h"
#include "IVelPrimitiveItem.h"
#include "PlinthGlobal.h"

#include <QCursor>
#include <QObject>

namespace Plinth {

class VelBoardContext;
class VelPlugin;

/// Base of every board tool. The host sets the plug-in that creates the
/// module's items, the board context and the item type before use; a module
/// that creates items by touch overrides the touch operations, which do
/// nothing here.
class PLINTH_EXPORT VelModule : public QObject, public IVelModule
{
    Q_OBJECT
    Q_INTERFACES(IVelModule)

public:
    /// A module without plug-in, board context or item type.
    explicit VelModule(QObject* parent = nullptr);
    ~VelModule() override;

    /// The module itself.
    QObject* getObject() override { return this; }
    /// The item type that a touch creates.
    QString getModuleCreateItemID() const override { return createItemId; }
    /// Sets the item type that a touch creates.
    void setModuleCreateItemID(const QString& itemType) { createItemId = itemType; }

    /// The plug-in that creates the module's items; not owned.
    VelPlugin* getPlugin() const { return plugin; }
    /// Sets the plug-in.
    void setPlugin(VelPlugin* value) { plugin = value; }
    /// The board the module works on; not owned.
    VelBoardContext* getBoardContext() const { return boardContext; }
    /// Sets the board context.
    void setBoardContext(VelBoardContext* value) { boardContext = value; }
    /// The item of the open gesture, or null.
    IVelPrimitiveItem* getCurrentItem() const { return currentItem; }
    /// The cursor the host shows while the tool is active.
    QCursor getCursor() const { return cursor; }

    /// Does nothing here.
    void createItem(QString, QMap<QString, QVariant>) override {}
    /// Does nothing here.
    void performTouchStart(QPointF, QMap<QString, QVariant>) override {}
    /// Does nothing here.
    void performTouchMove(QPointF, QMap<QString, QVariant>) override {}
    /// Does nothing here.
    void performTouchEnd(QPointF, QMap<QString, QVariant>) override {}

signals:
    /// A new item is complete: the host selects it.
    void sigAddItemToSelection(IVelPrimitiveItem* item);

protected:
    /// The item of an open gesture; it belongs to the board once placed there.
    IVelPrimitiveItem* currentItem = nullptr;
    VelBoardContext* boardContext = nullptr;
    QCursor cursor;

private:
    VelPlugin* plugin = nullptr;
    QString createItemId;
};

} // namespace Plinth
