#include "VelBoardPalette.h"

#include "VelThumbnailPainter.h"

#include <QPixmap>

namespace {

const QSize thumbnailSize(48, 48);

} // namespace

VelBoardPalette::VelBoardPalette(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::ListMode);
    setIconSize(thumbnailSize);
    setSpacing(2);
    setUniformItemSizes(true);
    setMinimumWidth(300);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &VelBoardPalette::reportChoice);
}

void VelBoardPalette::setTypes(IVelPlugin* plugin, const QStringList& list)
{
    const QString previous = chosenType();
    {
        const QSignalBlocker blocker(this);
        clear();
        for (const QString& type : list) {
            auto* entry = new QListWidgetItem(
                QIcon(QPixmap::fromImage(VelThumbnailPainter::paint(plugin, type, thumbnailSize))), type, this);
            entry->setData(Qt::UserRole, type);
            entry->setToolTip(type);
        }
    }
    choose(previous);
}

QStringList VelBoardPalette::types() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list.append(item(i)->data(Qt::UserRole).toString());
    return list;
}

QString VelBoardPalette::chosenType() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->data(Qt::UserRole).toString();
}

void VelBoardPalette::choose(const QString& type)
{
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(Qt::UserRole).toString() == type) {
            setCurrentRow(i);
            return;
        }
    }
    clearChoice();
}

void VelBoardPalette::clearChoice()
{
    clearSelection();
}

void VelBoardPalette::reportChoice()
{
    emit typeChosen(chosenType());
}
