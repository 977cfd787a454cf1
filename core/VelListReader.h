#pragma once

// The list grammar of the template's attributes, read in one place: items
// separated by a single blank " ", an item's word and its arguments joined
// by "_", arguments separated by ",". Everything is read in place, as
// references into the attribute's text.

#include <QString>
#include <QStringRef>

/// One item of a list.
struct VelListItem
{
    QStringRef text;           // the whole item; empty between two blanks
    QStringRef word;           // before the first "_" (the whole item without one)
    QStringRef arguments;      // from the first "_" to the next one or the end
    bool hasArguments = false; // the item has a "_"
    bool moreParts = false;    // a second "_" ends the arguments; what follows it is not read
};

/// Calls `sink(const VelListItem&)` for every item of `text` in order,
/// empty ones included (an empty text is one empty item), as QString::split
/// at " " gives them.
template <typename Sink> void velReadList(const QString& text, Sink&& sink)
{
    const int n = text.size();
    int from = 0;
    for (;;) {
        int end = text.indexOf(QLatin1Char(' '), from);
        if (end < 0)
            end = n;
        VelListItem item;
        item.text = QStringRef(&text, from, end - from);
        const int underscore = item.text.indexOf(QLatin1Char('_'));
        if (underscore < 0) {
            item.word = item.text;
        } else {
            item.hasArguments = true;
            item.word = QStringRef(&text, from, underscore);
            const int next = item.text.indexOf(QLatin1Char('_'), underscore + 1);
            item.moreParts = next >= 0;
            const int argumentsEnd = next < 0 ? end - from : next;
            item.arguments = QStringRef(&text, from + underscore + 1, argumentsEnd - underscore - 1);
        }
        sink(item);
        if (end == n)
            return;
        from = end + 1;
    }
}

/// Calls `sink(const QStringRef&)` for every argument of `arguments` in
/// order, empty ones included, as QStringRef::split at "," gives them.
template <typename Sink> void velReadArguments(const QStringRef& arguments, Sink&& sink)
{
    const QString* text = arguments.string();
    const int begin = arguments.position();
    const int end = begin + arguments.size();
    int from = begin;
    for (;;) {
        int comma = arguments.indexOf(QLatin1Char(','), from - begin);
        comma = comma < 0 ? end : begin + comma;
        sink(QStringRef(text, from, comma - from));
        if (comma == end)
            return;
        from = comma + 1;
    }
}
