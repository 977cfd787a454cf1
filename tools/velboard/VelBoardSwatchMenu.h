#pragma once

#include <QColor>
#include <QMenu>
#include <QVector>

class QToolButton;

// A row of colours that show well on a projector, plus transparent, and
// "More…" for Qt's full colour dialog.
class VelBoardSwatchMenu : public QMenu
{
    Q_OBJECT

public:
    // `alpha` is given to every colour but transparent: liquids stay see-through.
    explicit VelBoardSwatchMenu(const QString& title, int alpha = 255, QWidget* parent = nullptr);

    // The colours of the row, transparent last.
    static const QVector<QColor>& palette();
    // The colour that swatch `index` gives.
    QColor colorAt(int index) const;
    QToolButton* swatch(int index) const;

signals:
    void colorChosen(const QColor& color);
    void moreChosen();

private:
    int alpha;
    QVector<QToolButton*> swatches;
};
