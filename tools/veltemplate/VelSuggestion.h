#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// "Did you mean": the candidate nearest to a word that names nothing. A
// candidate that differs only in case wins; otherwise the one at the smallest
// edit distance (case-insensitive), if that distance is small for the word's
// length. Ties go to the earlier candidate.
class VelSuggestion
{
    Q_DECLARE_TR_FUNCTIONS(VelSuggestion)

public:
    VelSuggestion() = delete;

    // The nearest candidate, or an empty string when none is near.
    static QString nearest(const QString& word, const QStringList& candidates);
    // " (did you mean "X"?)", or an empty string when no candidate is near.
    static QString didYouMean(const QString& word, const QStringList& candidates);
    // Edit distance, case-insensitive; a swap of neighbours counts one.
    static int distance(const QString& a, const QString& b);
};
