/*
 * Counts how often each word of the template language is used and prints the result as a summary
 * and a table. The constructor adds a row with zero uses for each known word, count() raises a row
 * while templates are examined, and write() reports. Because the rows exist beforehand, words that
 * were never used are listed too. `rows` holds the output order and `index` maps a vocabulary and
 * word to a position in it, so rows must not be removed or reordered once added.
 */
#include "VelVocabularyCoverage.h"

#include "VelTemplateVocabulary.h"

#include <QTextStream>

using Vocabulary = VelTemplateVocabulary;

// The order of these loops is the order of the table and of the summary.
VelVocabularyCoverage::VelVocabularyCoverage()
{
    for (const QString& tag : Vocabulary::elementTags())
        add(elementKinds(), tag);
    for (const Vocabulary::ElementKind& type : Vocabulary::defineTypes())
        add(definitionTypes(), type.word);
    // Goes through the types first, so methods are grouped by type in the order of the definition
    // types. A method whose type is not among them gets no row.
    for (const Vocabulary::ElementKind& type : Vocabulary::defineTypes()) {
        for (const Vocabulary::Method& method : Vocabulary::methods()) {
            if (method.type == type.word)
                add(methodsOf(type.word), method.name);
        }
    }
    for (const Vocabulary::BuildAction& action : Vocabulary::buildActions())
        add(buildActions(), action.word);
    for (const Vocabulary::Action& action : Vocabulary::actions())
        add(actionWords(), action.word);
    for (const Vocabulary::EditorAttribute& attribute : Vocabulary::editorAttributes())
        add(editorAttributes(), attribute.name);
}

QString VelVocabularyCoverage::key(const QString& vocabulary, const QString& word)
{
    // The line break keeps the two parts distinct; without a separator "a" with "bc" and "ab" with
    // "c" would share a key.
    return vocabulary + QLatin1Char('\n') + word;
}

void VelVocabularyCoverage::add(const QString& vocabulary, const QString& word)
{
    // Has to come before the append, while rows.size() is still the position that the new row will
    // take: 0 for the first. A pair should be added once, as a repeat would move the index to the
    // newer row.
    index.insert(key(vocabulary, word), rows.size());
    rows.append({vocabulary, word, 0});
}

// A word that is not in the vocabulary is ignored, so counting never adds rows.
void VelVocabularyCoverage::count(const QString& vocabulary, const QString& word)
{
    const auto it = index.constFind(key(vocabulary, word));
    if (it != index.constEnd())
        ++rows[*it].uses;
}

// Returns 0 both for an unused word and for an unknown one.
int VelVocabularyCoverage::uses(const QString& vocabulary, const QString& word) const
{
    const auto it = index.constFind(key(vocabulary, word));
    return it == index.constEnd() ? 0 : rows.at(*it).uses;
}

namespace {

// Each vocabulary's name in the table and its count in the summary line.
const struct
{
    // The untranslated key that lookups compare with. The two texts after it are only marked for
    // translation here and pass through tr() when used.
    const char* vocabulary;
    const char* name;
    const char* count;
} names[] = {
    {"element kind", QT_TRANSLATE_NOOP("VelVocabularyCoverage", "element kind"),
     QT_TRANSLATE_NOOP("VelVocabularyCoverage", "%1 of %2 element kinds")},
    {"definition type", QT_TRANSLATE_NOOP("VelVocabularyCoverage", "definition type"),
     QT_TRANSLATE_NOOP("VelVocabularyCoverage", "%1 of %2 definition types")},
    {"method", QT_TRANSLATE_NOOP("VelVocabularyCoverage", "method"),
     QT_TRANSLATE_NOOP("VelVocabularyCoverage", "%1 of %2 methods")},
    {"build action", QT_TRANSLATE_NOOP("VelVocabularyCoverage", "build action"),
     QT_TRANSLATE_NOOP("VelVocabularyCoverage", "%1 of %2 build actions")},
    {"action word", QT_TRANSLATE_NOOP("VelVocabularyCoverage", "action word"),
     QT_TRANSLATE_NOOP("VelVocabularyCoverage", "%1 of %2 action words")},
    {"editor attribute", QT_TRANSLATE_NOOP("VelVocabularyCoverage", "editor attribute"),
     QT_TRANSLATE_NOOP("VelVocabularyCoverage", "%1 of %2 editor attributes")},
};

} // namespace

QString VelVocabularyCoverage::phrase(const QString& vocabulary)
{
    for (const auto& entry : names) {
        if (vocabulary == QLatin1String(entry.vocabulary))
            return tr(entry.count);
    }
    // A vocabulary without an entry still gets both placeholders, which write() fills in, and a
    // plain "s" as its plural.
    return QStringLiteral("%1 of %2 ") + vocabulary + QLatin1Char('s');
}

QString VelVocabularyCoverage::displayName(const QString& vocabulary)
{
    const QString methodSuffix = QStringLiteral(" method");
    // The suffix starts with a space, so "point method" is split into "point" and a translated
    // pattern, while plain "method" falls through to the names table.
    if (vocabulary.endsWith(methodSuffix))
        return tr("%1 method").arg(vocabulary.chopped(methodSuffix.size()));
    for (const auto& entry : names) {
        if (vocabulary == QLatin1String(entry.vocabulary))
            return tr(entry.name);
    }
    return vocabulary;
}

void VelVocabularyCoverage::write(QTextStream& stream) const
{
    // One summary line per vocabulary (methods of all types together), then
    // the table.
    QVector<QPair<QString, QPair<int, int>>> totals;
    // Finds a group's pair of used and known words, or appends one at zero, which keeps groups in
    // order of first appearance. The reference points into `totals` and holds only until the next
    // append, so it is fetched anew for each row.
    auto total = [&](const QString& name) -> QPair<int, int>& {
        for (auto& entry : totals) {
            if (entry.first == name)
                return entry.second;
        }
        totals.append({name, {0, 0}});
        return totals.last().second;
    };
    for (const Row& row : rows) {
        // Folds the methods of all types into one group: if "point method" has 5 words with 3 used
        // and "line method" has 4 with 1 used, the summary says 4 of 9 methods.
        const QString group =
            row.vocabulary.endsWith(QLatin1String(" method")) ? QStringLiteral("method") : row.vocabulary;
        QPair<int, int>& t = total(group);
        t.second += 1;
        if (row.uses > 0)
            t.first += 1;
    }
    QStringList summary;
    for (const auto& entry : totals)
        summary.append(phrase(entry.first).arg(entry.second.first).arg(entry.second.second));
    stream << tr("coverage: %1").arg(summary.join(tr(", "))) << "\n";
    // Negative widths align to the left and pad to 20 and 32 characters. Longer text is not cut,
    // it pushes the next column to the right.
    stream << QStringLiteral("%1  %2  %3\n").arg(tr("vocabulary"), -20).arg(tr("word"), -32).arg(tr("uses"));
    for (const Row& row : rows) {
        stream << QStringLiteral("%1  %2  %3").arg(displayName(row.vocabulary), -20).arg(row.word, -32).arg(row.uses);
        if (row.uses == 0)
            stream << QStringLiteral("  ") << tr("never used");
        stream << "\n";
    }
}
