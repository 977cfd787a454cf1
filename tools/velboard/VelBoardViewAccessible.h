#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMap>

class VelBoardView;

// The board for assistive technology: a canvas whose children are the
// board's items, in stacking order, each with its control points.
class VelBoardViewAccessible : public QAccessibleWidget
{
public:
    explicit VelBoardViewAccessible(VelBoardView* view);

    // Makes Qt's accessibility ask this class for every board view.
    static void install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The interface of the item of `key`; null when the board has none.
    QAccessibleInterface* itemInterface(int key) const;

private:
    VelBoardView* boardView() const;

    // Item interfaces by key, kept in Qt's registry.
    mutable QMap<int, QAccessible::Id> items;
};
