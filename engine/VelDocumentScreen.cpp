/*
 * Decides whether XML text stays within fixed size limits, stopping at the first one it breaks.
 * Bytes are decoded and passed to the text overload, which counts attributes per tag in a plain
 * character scan and only then starts the XML reader. The reader's tokens drive running counters
 * for depth, elements, types and other nodes, and entity sizes are worked out at the DTD token,
 * before the body is read. A refusal is stored as verdict, position and detail, from which
 * message() later builds its sentence.
 */
#include "VelDocumentScreen.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

// Looser than XML's rule, as it does not treat the first character of a name apart: "1a" passes.
// That does no harm to the measuring, since no DTD can declare such a name and it adds nothing.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('-') ||
           c == QLatin1Char('.') || c.category() == QChar::Mark_NonSpacing;
}

// Calls `visit(name)` for every "&name;" in `text` from `from` on; character
// references ("&#...;") are not entities.
template <typename Visit> void forEachReference(const QString& text, int from, Visit visit)
{
    const int size = text.size();
    // The search resumes one character after the "&", not at `end`, so a broken reference cannot
    // hide the next: in "&a&b;" the first "&" yields nothing and the second yields "b".
    for (int i = text.indexOf(QLatin1Char('&'), from); i >= 0 && i < size; i = text.indexOf(QLatin1Char('&'), i + 1)) {
        int end = i + 1;
        while (end < size && isNameChar(text.at(end)))
            ++end;
        // For "&amp;" at 0, `end` is 4 and the name is the 3 characters from 1. "&;" has no name,
        // and "&#10;" stops at once on the "#", so neither is visited.
        if (end > i + 1 && end < size && text.at(end) == QLatin1Char(';'))
            visit(QStringView(text).mid(i + 1, end - i - 1));
    }
}

// The length of each entity's full expansion, capped just above `limit`
// (an entity that names itself, directly or through others, gets the cap).
class ExpansionTable
{
public:
    // limit + 1 is the smallest length that already means "too long", so sums can stop there
    // instead of growing without bound.
    ExpansionTable(const QXmlStreamEntityDeclarations& declarations, qint64 limit) : cap(limit + 1)
    {
        for (const QXmlStreamEntityDeclaration& d : declarations) {
            // The first declaration of a name is the binding one in XML, so later ones are
            // ignored. An entity with a notation is unparsed and cannot be referenced in text.
            if (d.notationName().isEmpty() && !values.contains(d.name().toString()))
                values.insert(d.name().toString(), d.value().toString());
        }
    }

    // Measures by recursion and remembers each result, so an entity named many times is measured
    // once. With a = "0123456789" and b = "&a;&a;", b gives 6 + 10 + 10 = 26: the references' own
    // characters count too, which errs on the high side.
    qint64 length(const QString& name)
    {
        const auto known = lengths.constFind(name);
        if (known != lengths.constEnd())
            return *known;
        // The recursion below inserts into `lengths` only, so this iterator into `values` stays
        // valid throughout.
        const auto value = values.constFind(name);
        if (value == values.constEnd())
            return 0; // predefined or undeclared: the parser decides
        // Marks the entity as being measured: a cycle reads the cap.
        lengths.insert(name, cap);
        qint64 total = value->size();
        forEachReference(*value, 0, [&](QStringView inner) {
            // At the cap the answer is settled, and further references are not followed. For a =
            // "&a;" the inner call reads the provisional cap, and min(cap, 3 + cap) gives the cap.
            if (total < cap)
                total = std::min(cap, total + length(inner.toString()));
        });
        lengths.insert(name, total);
        return total;
    }

private:
    const qint64 cap;
    QHash<QString, QString> values;
    QHash<QString, qint64> lengths;
};

// The class is no QObject and has no tr() of its own; the context given here is the one under
// which translations must be filed.
QString tr(const char* text)
{
    return QCoreApplication::translate("VelDocumentScreen", text);
}

// The offset of the first start tag with more than `limit` attributes, or
// -1. QXmlStreamReader (and QDom after it) checks each attribute of a tag
// against those before it, so a tag of 80,000 attributes takes 20 s; this
// pass counts them first, in one linear read. It counts the "=" signs
// outside quotes, from a tag's "<" to its ">", and skips comments; end tags,
// declarations and instructions have no attributes. Anything it misreads in
// malformed text, the reader refuses afterwards.
int crowdedTag(const QString& text, qint64 limit)
{
    const int size = text.size();
    const QChar* c = text.constData();
    int i = 0;
    while ((i = text.indexOf(QLatin1Char('<'), i)) >= 0) {
        // Keeps the offset of the "<" for the report and steps past it, so the next search cannot
        // find the same one again.
        const int tag = i++;
        if (i < size && (c[i] == QLatin1Char('!') || c[i] == QLatin1Char('?') || c[i] == QLatin1Char('/'))) {
            // A comment may hold "<", "=" and lone quotes, so it is jumped over whole; i + 3 is
            // the first character after "!--".
            if (QStringView(text).mid(i).startsWith(QLatin1String("!--"))) {
                i = text.indexOf(QLatin1String("-->"), i + 3);
                // An unclosed comment leaves nothing to count. Going on with -1 would make
                // indexOf() search from the end of the text.
                if (i < 0)
                    break;
            }
            continue;
        }
        qint64 count = 0;
        QChar quote;
        // A null `quote` means outside a value. In <a b="x=1>" c='2'> the "=" and ">" inside the
        // quotes are passed over, so the count is 2.
        for (; i < size; ++i) {
            if (!quote.isNull()) {
                if (c[i] == quote)
                    quote = QChar();
            } else if (c[i] == QLatin1Char('"') || c[i] == QLatin1Char('\'')) {
                quote = c[i];
            } else if (c[i] == QLatin1Char('=')) {
                if (++count > limit)
                    return tag;
            } else if (c[i] == QLatin1Char('>') || c[i] == QLatin1Char('<')) {
                // The character is not consumed: the outer search starts at it, so a "<" here
                // opens the next tag.
                break;
            }
        }
    }
    return -1;
}

} // namespace

VelDocumentScreen VelDocumentScreen::screen(const QByteArray& bytes)
{
    // With a null default this gives a codec only when the bytes start with a byte-order mark,
    // which thus wins over the declaration.
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec) {
        QXmlStreamReader declaration(bytes);
        // This reader serves only to learn the declared encoding. A reader error also makes
        // atEnd() true, so the loop ends on broken input and the name stays empty, which means
        // UTF-8.
        while (!declaration.atEnd() && declaration.readNext() != QXmlStreamReader::StartDocument) {
        }
        const QString name = declaration.documentEncoding().toString();
        codec = QTextCodec::codecForName(name.isEmpty() ? QByteArray("UTF-8") : name.toLatin1());
        if (!codec) {
            VelDocumentScreen refused;
            refused.refuse(Malformed, 1, 1, tr("unknown encoding \"%1\"").arg(name));
            return refused;
        }
    }
    return screen(codec->toUnicode(bytes));
}

// The attribute scan has to come before the reader, as the reader itself does the slow comparison
// that the scan guards against.
VelDocumentScreen VelDocumentScreen::screen(const QString& text)
{
    VelDocumentScreen s;
    const int crowded = crowdedTag(text, maxElementAttributes);
    if (crowded >= 0) {
        const int lineStart = text.lastIndexOf(QLatin1Char('\n'), crowded) + 1;
        s.refuse(TooManyAttributes, text.leftRef(crowded).count(QLatin1Char('\n')) + 1, crowded - lineStart + 1);
        return s;
    }
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    qint64 elements = 0;
    qint64 typeElements = 0;
    qint64 types = 0;
    qint64 nodes = 0;
    // Adds before it compares, so exactly maxNodes nodes pass and one more is refused. On true the
    // caller has to return, as the refusal is already stored.
    const auto tooManyNodes = [&](qint64 more) {
        nodes += more;
        if (nodes <= maxNodes)
            return false;
        // The reader counts lines from 1 but columns from 0, hence the + 1 here and in the other
        // refusals.
        s.refuse(TooManyNodes, reader.lineNumber(), reader.columnNumber() + 1);
        return true;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD: {
            // Measured from the declarations, before the reader expands anything.
            ExpansionTable table(reader.entityDeclarations(), maxEntityExpansion);
            qint64 total = 0;
            // Starts after the DTD, as references inside declarations are counted through the
            // table. The scan sees raw text, so a reference in a comment or CDATA section counts
            // too, which can only raise the total.
            forEachReference(text, int(reader.characterOffset()), [&](QStringView name) {
                if (total <= maxEntityExpansion)
                    total += table.length(name.toString());
            });
            if (total > maxEntityExpansion) {
                s.refuse(EntityExpansion, reader.lineNumber(), reader.columnNumber() + 1);
                return s;
            }
            break;
        }
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth) {
                s.refuse(TooDeep, reader.lineNumber(), reader.columnNumber() + 1);
                return s;
            }
            if (++elements > maxElements) {
                s.refuse(TooManyElements, reader.lineNumber(), reader.columnNumber() + 1);
                return s;
            }
            // The root has depth 1, so depth 2 is a type entry and starts a new count. The reset
            // comes before the increment below, so an entry with three elements inside counts 4.
            if (depth == 2) {
                typeElements = 0;
                if (++types > maxTypes) {
                    s.refuse(TooManyTypes, reader.lineNumber(), reader.columnNumber() + 1);
                    return s;
                }
            }
            if (depth >= 2 && ++typeElements > VelDocumentScreen::maxTypeElements) {
                s.refuse(TooManyElementsInType, reader.lineNumber(), reader.columnNumber() + 1);
                return s;
            }
            if (tooManyNodes(reader.attributes().size()))
                return s;
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                if (attribute.value().size() > maxValueLength) {
                    s.refuse(ValueTooLong, reader.lineNumber(), reader.columnNumber() + 1);
                    return s;
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            // The reader reports an end for "<a/>" as well, so depth stays balanced.
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.text().size() > maxValueLength) {
                s.refuse(ValueTooLong, reader.lineNumber(), reader.columnNumber() + 1);
                return s;
            }
            // White space between elements arrives as text too, so indentation uses up nodes.
            if (tooManyNodes(1))
                return s;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            if (tooManyNodes(1))
                return s;
            break;
        default:
            break;
        }
    }
    // An error ends the loop through atEnd(), and text that breaks off early is such an error. The
    // limit checks return at once, so this cannot overwrite their verdict.
    if (reader.hasError())
        s.refuse(Malformed, reader.lineNumber(), reader.columnNumber() + 1, reader.errorString());
    return s;
}

// Only records the refusal; stopping is up to the caller.
void VelDocumentScreen::refuse(Verdict verdict, qint64 line, qint64 column, const QString& why)
{
    result = verdict;
    atLine = line;
    atColumn = column;
    detail = why;
}

QString VelDocumentScreen::message() const
{
    switch (result) {
    case Accepted:
        return QString();
    case Malformed:
        return detail;
    case TooDeep:
        return tr("elements nest deeper than %1 levels; the document is refused").arg(maxDepth);
    case TooManyElements:
        return tr("the document holds more than %1 elements; it is refused").arg(maxElements);
    case TooManyElementsInType:
        return tr("a type entry holds more than %1 elements; the document is refused")
            .arg(VelDocumentScreen::maxTypeElements);
    case TooManyTypes:
        return tr("the collection holds more than %1 type entries; it is refused").arg(maxTypes);
    case ValueTooLong:
        return tr("an attribute value or text is longer than %1 characters; the document is refused")
            .arg(maxValueLength);
    case EntityExpansion:
        return detail.isEmpty() ? tr("entity references would expand to more than %1 characters; the document "
                                     "is refused")
                                      .arg(maxEntityExpansion)
                                : tr("%1; the document is refused").arg(detail);
    case TooManyAttributes:
        return tr("an element has more than %1 attributes; the document is refused").arg(maxElementAttributes);
    case TooManyNodes:
        return tr("the document holds more than %1 attributes, texts, comments and instructions; it is refused")
            .arg(maxNodes);
    }
    // Reached only by a value outside the enum, as each verdict returns above.
    return QString();
}
