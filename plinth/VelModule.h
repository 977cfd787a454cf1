#pragma once

#include "IVelModule.h"
#include "IVelPrimitiveItem.h"
#include "PlinthGlobal.h"

#include <QCursor>
#include <QObject>

namespace Plinth {

class VelBoardContext;
class VelPlugin;

// Base of every board tool. The host sets the plug-in that creates the
// module's items, the board context and the item type before use; a module
// that creates items by touch overrides the touch operations, which do
// nothing here.
class PLINTH_EXPORT VelModule : public QObject, public IVelModule
{
    Q_OBJECT
    Q_INTERFACES(IVelModule)

public:
    explicit VelModule(QObject* parent = nullptr);
    ~VelModule() override;

    QObject* getObject() override { return this; }
    QString getModuleCreateItemID() const override { return createItemId; }
    void setModuleCreateItemID(const QString& itemType) { createItemId = itemType; }

    VelPlugin* getPlugin() const { return plugin; }
    void setPlugin(VelPlugin* value) { plugin = value; }
    VelBoardContext* getBoardContext() const { return boardContext; }
    void setBoardContext(VelBoardContext* value) { boardContext = value; }
    IVelPrimitiveItem* getCurrentItem() const { return currentItem; }
    QCursor getCursor() const { return cursor; }

    void createItem(QString, QMap<QString, QVariant>) override {}
    void performTouchStart(QPointF, QMap<QString, QVariant>) override {}
    void performTouchMove(QPointF, QMap<QString, QVariant>) override {}
    void performTouchEnd(QPointF, QMap<QString, QVariant>) override {}

signals:
    // A new item is complete: the host selects it.
    void sigAddItemToSelection(IVelPrimitiveItem* item);

protected:
    // The item of an open gesture; it belongs to the board once placed there.
    IVelPrimitiveItem* currentItem = nullptr;
    VelBoardContext* boardContext = nullptr;
    QCursor cursor;

private:
    VelPlugin* plugin = nullptr;
    QString createItemId;
};

} // namespace Plinth
