#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringRef>
#include <QVector>

#include <cstddef>

/// The words of the template language, each stated once: every vocabulary
/// (definition methods per type, build actions, edit action words, part
/// tags, definition types, editor attributes) is a
/// table of rows `{word, argument kinds, run, flags}` beside the class that
/// runs it. The engine dispatches through the rows; the tools read the same
/// rows through VelLanguage.

/// How one argument of a word is read.
enum class VelArgKind : quint8
{
    Position,         // an id ("Point") or an id, ":" and an index ("Points")
    Line,             // the id of an element answering "Line"
    CirclePart,       // the id of a circle part
    EllipsePart,      // the id of an ellipse part
    Distance,         // the id of a distance definition
    DistanceOrNumber, // a distance definition's id, or else a number
    Number,
    Integer,
    Keyword, // one of the argument's keywords
    MatrixDefinition,
    Text,
    FontFamily,
    Colour,         // hexadecimal RGB without prefix
    NumberPair,     // two numbers separated by ","
    Flag,           // "1" means yes, anything else no
    Unread,         // a placeholder position that nothing reads
    Element,        // the id of any element
    Movable,        // an element moved as a whole (exact id), or an "id:n" point
    ArcPoint,       // a point made by a method that answers "ArcPara"
    PartOrSegment,  // "SvgSegment" or the id of a top-level drawing part
    LiquidBuild,    // "liquid:" and a build id
    ConnectRight,   // "key_a,b key_c": keys and the positions that they join
    Guide,          // a line or circle definition that a drag follows
    RangeCondition, // an element whose range condition can refuse a drag
    EditAction,     // an edit action: its word, "_" and its arguments
};

/// Whether an argument must be there, and what its absence does.
enum class VelArgPresence : quint8
{
    Required,  // appended whether present or not; missing is a mistake
    Appended,  // appended whether present or not; missing is harmless
    Optional,  // appended only when present, so later arguments shift forward
    Defaulted, // replaced by the argument's default text when absent
    Repeated,  // this kind for every remaining argument of a list
};

struct VelArg
{
    VelArgKind kind;
    VelArgPresence presence = VelArgPresence::Required;
    /// The circle of a point's "ArcPara".
    bool arcCircle = false;
    /// Keyword arguments: the keywords, separated by " ".
    const char* keywords = nullptr;
    /// Defaulted arguments: the text read when absent.
    const char* fallback = nullptr;
};

/// The arguments of one word, "para1" (or the first list item) onward.
struct VelArgs
{
    static constexpr int capacity = 7;
    VelArg at[capacity] = {};
    quint8 count = 0;
    /// Arguments appended whatever the element holds (Required, Appended).
    quint8 appended = 0;
    /// Index of the argument marked arcCircle, or -1.
    qint8 arcCircle = -1;

    const VelArg* begin() const { return at; }
    const VelArg* end() const { return at + count; }
};

namespace VelLanguageArgs {

constexpr VelArg req(VelArgKind kind)
{
    return {kind, VelArgPresence::Required, false, nullptr, nullptr};
}
constexpr VelArg keyword(const char* words)
{
    return {VelArgKind::Keyword, VelArgPresence::Required, false, words, nullptr};
}
constexpr VelArg appended(VelArgKind kind)
{
    return {kind, VelArgPresence::Appended, false, nullptr, nullptr};
}
constexpr VelArg opt(VelArgKind kind)
{
    return {kind, VelArgPresence::Optional, false, nullptr, nullptr};
}
constexpr VelArg dflt(VelArgKind kind, const char* fallback)
{
    return {kind, VelArgPresence::Defaulted, false, nullptr, fallback};
}
constexpr VelArg rep(VelArgKind kind)
{
    return {kind, VelArgPresence::Repeated, false, nullptr, nullptr};
}
/// The circle part that a point lies on, for "ArcPara".
constexpr VelArg arcCircle()
{
    return {VelArgKind::CirclePart, VelArgPresence::Required, true, nullptr, nullptr};
}

template <typename... A> constexpr VelArgs args(A... list)
{
    static_assert(sizeof...(A) <= VelArgs::capacity, "too many arguments for one word");
    VelArgs result;
    const VelArg given[] = {VelArg{VelArgKind::Unread}, list...};
    for (std::size_t i = 0; i < sizeof...(A); ++i) {
        const VelArg& a = given[i + 1];
        result.at[i] = a;
        if (a.presence == VelArgPresence::Required || a.presence == VelArgPresence::Appended)
            ++result.appended;
        if (a.arcCircle && result.arcCircle < 0)
            result.arcCircle = qint8(i);
    }
    result.count = quint8(sizeof...(A));
    return result;
}

} // namespace VelLanguageArgs

/// What every row states; the vocabulary's own columns follow in VelWordRow.
struct VelWord
{
    enum Flag : unsigned
    {
        /// Runs at creation only; re-evaluation leaves the value alone.
        Once = 1u << 0,
        /// The arguments are read straight from the attributes, not kept as arguments.
        Direct = 1u << 1,
        /// Records a reference from its arguments when the definition is created.
        RecordsAtCreation = 1u << 2,
        /// The definition's range condition can fail.
        HasRange = 1u << 3,
        /// Evaluates what it names on demand, so their order does not matter.
        OnDemand = 1u << 4,
        /// A build action whose argument names the start of a following arc.
        NamesArcStart = 1u << 5,
    };

    QLatin1String word;
    VelArgs args;
    unsigned flags;
};

struct VelWordNoExtra
{
};

/// One row of a vocabulary: the word, its arguments and flags, what runs it
/// and the vocabulary's own columns.
template <typename Run, typename Extra = VelWordNoExtra> struct VelWordRow : VelWord
{
    Run run;
    Extra extra;
};

template <typename Run> struct VelWordRow<Run, VelWordNoExtra> : VelWord
{
    Run run;
};

/// A vocabulary's table, as its class hands it out.
template <typename Row> struct VelRows
{
    const Row* first;
    std::size_t count;

    const Row* begin() const { return first; }
    const Row* end() const { return first + count; }
};

template <typename Row, std::size_t N> VelRows<Row> velRows(const Row (&table)[N])
{
    return {table, N};
}

/// Attribute names that a class reads, as a column of its rows states them:
/// the class reads through the same list, so each name is stated once.
struct VelNames
{
    const QString* first = nullptr;
    int count = 0;

    const QString* begin() const { return first; }
    const QString* end() const { return first + count; }
    QStringList toList() const { return QStringList(begin(), end()); }
};

template <std::size_t N> VelNames velNames(const QString (&names)[N])
{
    return {names, int(N)};
}

/// The row of `word`, or null. Tables are short: comparing the length first
/// is quicker than hashing.
template <typename Row, typename Word> const Row* velFindWord(VelRows<Row> rows, const Word& word)
{
    for (const Row& row : rows) {
        if (word.size() == row.word.size() && word == row.word)
            return &row;
    }
    return nullptr;
}

/// The rows as the words that they state.
template <typename Row> QVector<const VelWord*> velWordsOf(VelRows<Row> rows)
{
    QVector<const VelWord*> words;
    words.reserve(int(rows.count));
    for (const Row& row : rows)
        words.append(&row);
    return words;
}
