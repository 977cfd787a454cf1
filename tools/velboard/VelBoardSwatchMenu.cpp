/*
 * Fills a menu with a grid of colour buttons and a last text entry, and reports the choice through
 * signals. The constructor makes one button for each palette entry, so an index means the same in
 * palette(), colorAt() and swatch(). A click takes its colour from colorAt(), which puts the
 * menu's alpha on the palette colour.
 */
#include "VelBoardSwatchMenu.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

namespace {

constexpr int swatchSize = 24;
constexpr int swatchesPerRow = 7;

QIcon swatchIcon(const QColor& color)
{
    QPixmap pixmap(swatchSize, swatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // With sides at 1.5 and 22.5 the one-pixel outline falls on whole pixels and stays inside the
    // 24-pixel icon.
    const QRectF box(1.5, 1.5, swatchSize - 3, swatchSize - 3);
    if (color.alpha() == 0) {
        // Transparent: a crossed-out white square.
        painter.setPen(QPen(Qt::gray, 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 3, 3);
        painter.setPen(QPen(QColor(220, 40, 40), 2));
        painter.drawLine(box.bottomLeft() + QPointF(3, -3), box.topRight() + QPointF(-3, 3));
    } else {
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(color);
        painter.drawRoundedRect(box, 3, 3);
    }
    return QIcon(pixmap);
}

} // namespace

VelBoardSwatchMenu::VelBoardSwatchMenu(const QString& title, int alpha_, QWidget* parent)
    : QMenu(title, parent), alpha(alpha_)
{
    auto* row = new QWidget(this);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    // In the order of palette(): the two lists are matched by index alone.
    const QStringList names = {tr("Black"),  tr("Grey"),  tr("White"),      tr("Red"),      tr("Orange"),
                               tr("Yellow"), tr("Green"), tr("Teal"),       tr("Sky blue"), tr("Blue"),
                               tr("Purple"), tr("Brown"), tr("Transparent")};
    for (int i = 0; i < palette().size(); ++i) {
        auto* button = new QToolButton(row);
        button->setAutoRaise(true);
        button->setIcon(swatchIcon(colorAt(i)));
        button->setIconSize(QSize(swatchSize, swatchSize));
        button->setToolTip(names.value(i));
        button->setAccessibleName(names.value(i));
        // The button sits in a widget inside the menu, so a click on it does not close the menu by
        // itself.
        connect(button, &QToolButton::clicked, this, [this, i] {
            emit colorChosen(colorAt(i));
            close();
        });
        // Seven to a row: index 8 lands in row 1, column 1.
        layout->addWidget(button, i / swatchesPerRow, i % swatchesPerRow);
        swatches.append(button);
    }
    // A menu holds actions, so the grid is wrapped in one, which then owns `row`.
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(row);
    addAction(action);
    addSeparator();
    addAction(tr("More…"), this, &VelBoardSwatchMenu::moreChosen);
}

const QVector<QColor>& VelBoardSwatchMenu::palette()
{
    // Strong, distinct colours that keep apart on a washed-out projection.
    static const QVector<QColor> colours = {
        QColor(0, 0, 0),      QColor(110, 110, 110), QColor(255, 255, 255), QColor(220, 40, 40),   QColor(245, 140, 20),
        QColor(250, 205, 30), QColor(40, 160, 60),   QColor(0, 150, 150),   QColor(110, 180, 250), QColor(30, 90, 220),
        QColor(130, 60, 190), QColor(140, 90, 40),   QColor(0, 0, 0, 0)};
    return colours;
}

QColor VelBoardSwatchMenu::colorAt(int index) const
{
    QColor color = palette().value(index);
    // Transparent keeps its alpha of 0; with the menu's alpha it would turn into black.
    if (color.alpha() != 0)
        color.setAlpha(alpha);
    return color;
}

QToolButton* VelBoardSwatchMenu::swatch(int index) const
{
    // Null for an index outside the row.
    return swatches.value(index);
}
