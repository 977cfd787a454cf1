#include "VelSuggestion.h"

#include <QVector>

#include <algorithm>

// Optimal string alignment: insertions, deletions, substitutions and swaps
// of two neighbours ("nera" for "near") each count one.
int VelSuggestion::distance(const QString& a, const QString& b)
{
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    const int width = int(y.size()) + 1;
    QVector<int> d((int(x.size()) + 1) * width);
    const auto at = [&](int i, int j) -> int& { return d[i * width + j]; };
    for (int i = 0; i <= x.size(); ++i)
        at(i, 0) = i;
    for (int j = 0; j <= y.size(); ++j)
        at(0, j) = j;
    for (int i = 1; i <= x.size(); ++i) {
        for (int j = 1; j <= y.size(); ++j) {
            const int cost = x.at(i - 1) == y.at(j - 1) ? 0 : 1;
            int best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            if (i > 1 && j > 1 && x.at(i - 1) == y.at(j - 2) && x.at(i - 2) == y.at(j - 1))
                best = std::min(best, at(i - 2, j - 2) + 1);
            at(i, j) = best;
        }
    }
    return at(int(x.size()), int(y.size()));
}

QString VelSuggestion::nearest(const QString& word, const QStringList& candidates)
{
    if (word.isEmpty())
        return QString();
    for (const QString& candidate : candidates) {
        if (candidate != word && candidate.compare(word, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    // One edit in a short word, up to three in a long one; a word made over
    // entirely is no suggestion, nor is another one- or two-letter id.
    const int limit = word.size() <= 2 ? 0 : word.size() <= 4 ? 1 : word.size() <= 8 ? 2 : 3;
    if (limit == 0)
        return QString();
    QString best;
    int bestDistance = limit + 1;
    for (const QString& candidate : candidates) {
        if (candidate.isEmpty() || candidate == word)
            continue;
        // The distance is at least the difference in length.
        if (std::abs(candidate.size() - word.size()) >= bestDistance)
            continue;
        const int d = distance(word, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

QString VelSuggestion::didYouMean(const QString& word, const QStringList& candidates)
{
    const QString best = nearest(word, candidates);
    //: Appended to a message that names an unknown word; %1 is the nearest known one.
    return best.isEmpty() ? QString() : tr(" (did you mean \"%1\"?)").arg(best);
}
