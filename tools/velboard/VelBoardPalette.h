#pragma once

#include <QIcon>
#include <QMap>
#include <QStringList>
#include <QWidget>

class IVelPlugin;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class VelCollectionSet;

// The item types of the open collections, by category, each with its
// picture and its title in the chosen language. Choosing one makes it the
// type that the next press on the board creates; dragging one onto the
// board places it there. The search field keeps the types whose titles (in
// either language), descriptions or ids hold the words typed.
class VelBoardPalette : public QWidget
{
    Q_OBJECT

public:
    explicit VelBoardPalette(QWidget* parent = nullptr);

    // `words` gives titles, categories and descriptions; without it the ids
    // stand alone.
    void setTypes(IVelPlugin* plugin, const QStringList& types, const VelCollectionSet* words = nullptr,
                  const QString& language = QString());
    // Every type, in collection order, whatever the search shows.
    QStringList types() const;
    // The types that the search keeps, in the order shown.
    QStringList shownTypes() const;
    // The chosen type; empty when none is chosen.
    QString chosenType() const;
    void choose(const QString& type);
    void clearChoice();

    void setSearch(const QString& text);
    QLineEdit* searchField() const { return search; }
    QTreeWidget* tree() const { return list; }
    // The entry of a type; null when there is none.
    QTreeWidgetItem* entryOf(const QString& type) const;
    QIcon iconOf(const QString& type) const;
    // The section titles, in order.
    QStringList sections() const;

    // The drag format: the type id as UTF-8.
    static QString typeMimeType();

signals:
    void typeChosen(const QString& type);

private:
    void reportChoice();
    void applySearch();
    QString sectionTitle(const QString& category) const;

    QLineEdit* search;
    QTreeWidget* list;
    QStringList all;
    // Per type: the text that the search looks through, lower case.
    QMap<QString, QString> haystacks;
};
