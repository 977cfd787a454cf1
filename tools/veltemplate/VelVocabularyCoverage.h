#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVector>

class QTextStream;

// Which words of each vocabulary a collection uses, and how often: element
// kinds, definition types, methods per type, build actions, action words and
// editor attributes. Every word of the tables starts at zero uses.
class VelVocabularyCoverage
{
    Q_DECLARE_TR_FUNCTIONS(VelVocabularyCoverage)

public:
    VelVocabularyCoverage();

    static QString elementKinds() { return QStringLiteral("element kind"); }
    static QString definitionTypes() { return QStringLiteral("definition type"); }
    static QString methodsOf(const QString& type) { return type + QStringLiteral(" method"); }
    static QString actionWords() { return QStringLiteral("action word"); }
    static QString buildActions() { return QStringLiteral("build action"); }
    static QString editorAttributes() { return QStringLiteral("editor attribute"); }

    // Counts one use; words outside the vocabulary are not counted.
    void count(const QString& vocabulary, const QString& word);
    int uses(const QString& vocabulary, const QString& word) const;
    void write(QTextStream& stream) const;

private:
    struct Row
    {
        QString vocabulary;
        QString word;
        int uses = 0;
    };

    void add(const QString& vocabulary, const QString& word);
    // "%1 of %2 element kinds" and the like, for the summary line.
    static QString phrase(const QString& vocabulary);
    // The vocabulary's name as the table shows it.
    static QString displayName(const QString& vocabulary);
    static QString key(const QString& vocabulary, const QString& word);

    QVector<Row> rows;
    QHash<QString, int> index;
};
