#pragma once

#include <QListWidget>
#include <QStringList>

class IVelPlugin;

// The item types of the open collection, each with its picture. Choosing
// one makes it the type that the next press on the board creates.
class VelBoardPalette : public QListWidget
{
    Q_OBJECT

public:
    explicit VelBoardPalette(QWidget* parent = nullptr);

    void setTypes(IVelPlugin* plugin, const QStringList& types);
    QStringList types() const;
    // The chosen type; empty when none is chosen.
    QString chosenType() const;
    void choose(const QString& type);
    void clearChoice();

signals:
    void typeChosen(const QString& type);

private:
    void reportChoice();
};
