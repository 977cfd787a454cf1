#pragma once

#include "VelGlobal.h"
#include "VelModule.h"

/// The board tool that creates discipline items by touch: a press has the
/// host's plug-in create an item of the module's type and puts it on the
/// board, the drag sizes it, the release hands it to the selection.
class VEL_EXPORT VelModuleDiscipline : public Plinth::VelModule
{
    Q_OBJECT
    Q_INTERFACES(IVelModule)

public:
    /// A cross cursor, no current item, no board context yet.
    VelModuleDiscipline();
    ~VelModuleDiscipline() override;

    VelModuleDiscipline(const VelModuleDiscipline&) = delete;
    VelModuleDiscipline& operator=(const VelModuleDiscipline&) = delete;

    /// The plug-in receives a JSON object with "fun" (string) and "type"
    /// (integer) taken from `data`.
    void createItem(QString itemType, QMap<QString, QVariant> data) override;
    /// Creates an item of the module's type, puts it on the board and starts its creation.
    void performTouchStart(QPointF point, QMap<QString, QVariant> data) override;
    /// Sizes the item of the open gesture.
    void performTouchMove(QPointF point, QMap<QString, QVariant> data) override;
    /// Ends the gesture and announces the item with sigAddItemToSelection.
    void performTouchEnd(QPointF point, QMap<QString, QVariant> data) override;

private:
    /// A board position in the coordinates that the item is created in.
    QPointF toBoard(const QPointF& point) const;
};
