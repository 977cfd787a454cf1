/*
 * Shows the item types in a searchable tree, from which one can be chosen or dragged. setTypes()
 * builds the tree by category and stores a lower-case search text for each type in `haystacks`;
 * applySearch() then hides the rows that do not match. The ids live in the rows themselves, so
 * lookups such as entryOf() and chosenType() read the tree. Rows are hidden rather than removed,
 * which lets choose() reach a type that the search has filtered out.
 */
#include "VelBoardPalette.h"

#include "VelCollectionSet.h"
#include "VelThumbnailPainter.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QSize thumbnailSize(48, 48);
// Entries keep their type id under this role and sections their category under the next one. A
// section therefore has no type id and reads as an empty string here.
constexpr int typeRole = Qt::UserRole;

// The tree's drags carry the type id.
class TypeTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override { return {VelBoardPalette::typeMimeType()}; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*> items) const override
    {
        const QString type = items.isEmpty() ? QString() : items.first()->data(0, typeRole).toString();
        // Returning null keeps a drag from starting when there is no type to carry.
        if (type.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(VelBoardPalette::typeMimeType(), type.toUtf8());
        return data;
    }
};

// The sections in the order of the shelves in a school's collection.
const char* const knownCategories[] = {
    QT_TRANSLATE_NOOP("VelBoardPalette", "Chemistry/Vessels"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Chemistry/Heating and support"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Chemistry/Transfer and separation"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Chemistry/Stoppers and small items"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Physics/Mechanics"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Physics/Optics"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Physics/Electricity"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Physics/Magnetism"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Physics/Heat"),
    QT_TRANSLATE_NOOP("VelBoardPalette", "Physics/Meters"),
};

// The position in the list above, 0 to 9. Unknown categories all get 10, and callers test for that
// value to tell the two apart.
int categoryRank(const QString& category)
{
    for (int i = 0; i < int(std::size(knownCategories)); ++i) {
        if (category == QLatin1String(knownCategories[i]))
            return i;
    }
    return int(std::size(knownCategories));
}

} // namespace

VelBoardPalette::VelBoardPalette(QWidget* parent)
    : QWidget(parent), search(new QLineEdit(this)), list(new TypeTree(this))
{
    search->setPlaceholderText(tr("Search apparatus"));
    // No clear button: its fading animation outlives a window closed while it runs.
    list->setHeaderHidden(true);
    list->setIconSize(thumbnailSize);
    list->setMinimumWidth(300);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    list->setAnimated(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(search);
    layout->addWidget(list);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &VelBoardPalette::reportChoice);
    connect(search, &QLineEdit::textChanged, this, &VelBoardPalette::applySearch);
}

QString VelBoardPalette::typeMimeType()
{
    return QStringLiteral("application/x-velboard-type");
}

QString VelBoardPalette::sectionTitle(const QString& category) const
{
    if (category.isEmpty())
        return tr("Other");
    // Only the listed names are marked for translation, so only they go through tr(). The lookup
    // needs the name with its slash, which is why the slash is replaced afterwards: untranslated,
    // "Physics/Optics" becomes "Physics › Optics".
    if (categoryRank(category) < int(std::size(knownCategories)))
        return tr(category.toUtf8().constData()).replace(QLatin1Char('/'), QStringLiteral(" › "));
    return QString(category).replace(QLatin1Char('/'), QStringLiteral(" › "));
}

void VelBoardPalette::setTypes(IVelPlugin* plugin, const QStringList& types, const VelCollectionSet* words,
                               const QString& language)
{
    // The choice and the folded sections have to be noted before clear() destroys the rows.
    // Sections are noted by category, not by title, so they are found again after a change of
    // language.
    const QString previous = chosenType();
    QMap<QString, bool> collapsed;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        collapsed.insert(list->topLevelItem(i)->data(0, typeRole + 1).toString(), !list->topLevelItem(i)->isExpanded());
    {
        // Without this, clearing the tree could report an empty choice in the middle of the
        // rebuild. The block ends before choose() below, so selecting the previous type again is
        // reported.
        const QSignalBlocker blocker(list);
        list->clear();
        all = types;
        haystacks.clear();
        // Sections in shelf order, then others by name; types in collection order.
        QMap<QPair<int, QString>, QTreeWidgetItem*> sections;
        for (const QString& type : types) {
            const VelTemplateMetadata::Type* meta = words ? words->metadata(type) : nullptr;
            const QString category = meta ? meta->category : QString();
            // Known sections sort by rank 0 to 9; unknown ones share 10 and fall back to the name,
            // the second part of the key. Types without a category get 1000 and so come last.
            const QPair<int, QString> rank(category.isEmpty() ? 1000 : categoryRank(category), category);
            // operator[] adds a null pointer for a new key, and the reference lets the new section
            // be stored straight into the map.
            QTreeWidgetItem*& section = sections[rank];
            if (!section) {
                section = new QTreeWidgetItem;
                section->setData(0, typeRole + 1, category);
                // Enabled but neither selectable nor draggable, so a heading can never become the
                // chosen type.
                section->setFlags(Qt::ItemIsEnabled);
                QFont bold = section->font(0);
                bold.setBold(true);
                section->setFont(0, bold);
            }
            auto* entry = new QTreeWidgetItem(section);
            entry->setIcon(0, QIcon(QPixmap::fromImage(VelThumbnailPainter::paint(plugin, type, thumbnailSize))));
            // A type without metadata is still listed, under its bare id.
            entry->setText(0, meta ? meta->displayTitle(language) : type);
            entry->setData(0, typeRole, type);
            entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            QString tip = meta ? meta->displayDescription(language) : QString();
            QStringList points;
            if (meta) {
                for (const VelTemplateMetadata::ControlPoint& point : meta->controlPoints) {
                    const QString title = meta->controlPointTitle(point.id, language);
                    // A title equal to the id means there is no better name to show, so the point
                    // is left out of the tip.
                    if (title != point.id)
                        points.append(title);
                }
            }
            if (!points.isEmpty())
                tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
                       tr("Drag to change: %1").arg(points.join(tr(", ")));
            entry->setToolTip(0, tip.isEmpty() ? type : tip + QStringLiteral("\n(") + type + QLatin1Char(')'));
            // The search covers the id and the texts of both languages, whichever is displayed.
            // The line breaks between them keep a search word from matching across the end of one
            // text and the start of the next.
            QStringList hay{type};
            if (meta)
                hay << meta->title << meta->titleZh << meta->description << meta->descriptionZh;
            haystacks.insert(type, hay.join(QLatin1Char('\n')).toLower());
        }
        // The map hands the sections over in key order. Each must be in the tree before
        // setExpanded(), which has no effect on a row outside one. A category not seen before
        // starts open.
        for (auto it = sections.begin(); it != sections.end(); ++it) {
            it.value()->setText(0, sectionTitle(it.key().second));
            list->addTopLevelItem(it.value());
            it.value()->setExpanded(!collapsed.value(it.key().second, false));
        }
    }
    // New rows start visible, so the text still in the search field has to be applied again.
    // choose() then restores the selection, or clears it if the type is gone.
    applySearch();
    choose(previous);
}

void VelBoardPalette::setSearch(const QString& text)
{
    // Filtering follows by way of textChanged, which is not sent when the text stays the same.
    search->setText(text);
}

void VelBoardPalette::applySearch()
{
    const QStringList words = search->text().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* section = list->topLevelItem(i);
        int shown = 0;
        for (int j = 0; j < section->childCount(); ++j) {
            QTreeWidgetItem* entry = section->child(j);
            const QString& hay = haystacks[entry->data(0, typeRole).toString()];
            // Every word must occur, in any order and also inside longer words: "tube test" finds
            // "Test tubes". An empty search has no words, and all_of() is then true for every row.
            const bool match =
                std::all_of(words.begin(), words.end(), [&hay](const QString& word) { return hay.contains(word); });
            entry->setHidden(!match);
            shown += match;
        }
        // A section without a match disappears with its heading. One with matches is opened during
        // a search, since they would stay out of sight in a folded section.
        section->setHidden(shown == 0);
        if (!words.isEmpty() && shown > 0)
            section->setExpanded(true);
    }
}

QStringList VelBoardPalette::types() const
{
    return all;
}

// Shown means not hidden by the search; entries of a folded section are included.
QStringList VelBoardPalette::shownTypes() const
{
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* section = list->topLevelItem(i);
        if (section->isHidden())
            continue;
        for (int j = 0; j < section->childCount(); ++j) {
            if (!section->child(j)->isHidden())
                shown.append(section->child(j)->data(0, typeRole).toString());
        }
    }
    return shown;
}

// Includes the sections that the search has hidden.
QStringList VelBoardPalette::sections() const
{
    QStringList titles;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        titles.append(list->topLevelItem(i)->text(0));
    return titles;
}

// Compares ids in every section, hidden rows included, and gives null for an unknown type.
QTreeWidgetItem* VelBoardPalette::entryOf(const QString& type) const
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* section = list->topLevelItem(i);
        for (int j = 0; j < section->childCount(); ++j) {
            if (section->child(j)->data(0, typeRole).toString() == type)
                return section->child(j);
        }
    }
    return nullptr;
}

QIcon VelBoardPalette::iconOf(const QString& type) const
{
    const QTreeWidgetItem* entry = entryOf(type);
    return entry ? entry->icon(0) : QIcon();
}

QString VelBoardPalette::chosenType() const
{
    const QList<QTreeWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->data(0, typeRole).toString();
}

void VelBoardPalette::choose(const QString& type)
{
    if (QTreeWidgetItem* entry = type.isEmpty() ? nullptr : entryOf(type)) {
        list->setCurrentItem(entry);
        // Current and selected are separate states in Qt: clearChoice() drops the selection but
        // leaves the current row, so the row is selected explicitly here.
        entry->setSelected(true);
        return;
    }
    clearChoice();
}

void VelBoardPalette::clearChoice()
{
    list->clearSelection();
}

void VelBoardPalette::reportChoice()
{
    // A cleared selection is reported as well, with an empty string, so receivers must accept one.
    emit typeChosen(chosenType());
}
