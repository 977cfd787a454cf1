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

    /// A tap (a release within 10 units of the press, in x and in y) leaves
    /// the item as its creation gesture made it: 2 units wide, times its
    /// type's default factor. With this option the module first scales a
    /// tapped VelDisciplineItem back to its template size
    /// (scaleDefaultSize()), so that the factor applies to that; drags are
    /// not affected. Off by default.
    void setTemplateSizeOnTap(bool value) { templateSizeOnTap = value; }
    /// Whether a tap gives the template size; false unless set.
    bool getTemplateSizeOnTap() const { return templateSizeOnTap; }

private:
    /// A board position in the coordinates that the item is created in.
    QPointF toBoard(const QPointF& point) const;

    bool templateSizeOnTap = false;
    /// Where the open gesture started, in the coordinates of the board.
    QPointF touchStart;
};
