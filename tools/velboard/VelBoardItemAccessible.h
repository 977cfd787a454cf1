#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMap>
#include <QPointer>
#include <QString>

class VelBoardView;

// One board item, or one of its control points, for assistive technology:
// named by its title, with its role, state and place on the screen.
class VelBoardItemAccessible : public QAccessibleInterface
{
public:
    // A control point when `point` names one, else the item itself.
    VelBoardItemAccessible(VelBoardView* view, int key, const QString& point = QString());

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    int key() const { return itemKey; }
    const QString& point() const { return pointName; }

private:
    QStringList points() const;

    QPointer<VelBoardView> view;
    int itemKey;
    QString pointName;
    mutable QMap<QString, QAccessible::Id> pointInterfaces;
};
