/*
 * Turns a template file into a DOM whose elements can be traced back to a line and column. Loading
 * runs in a fixed order: bytes are read, decoded into one string, screened, parsed, and finally
 * indexed by type. The first step that fails leaves its message in the error string and stops the
 * rest. The decoded string and its table of line starts outlive loading, because positions are
 * later worked out by searching that text.
 */
#include "VelTemplateDocument.h"

#include "VelDocumentScreen.h"
#include "VelInputFile.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>

bool VelTemplateDocument::load(const QString& path)
{
    filePath = path;
    QByteArray bytes;
    QString why;
    if (!VelInputFile::read(path, VelInputFile::maxTemplateBytes, &bytes, &why)) {
        error = tr("veltemplate: %1").arg(why);
        return false;
    }
    // Decoding must come first, since the screen reads the text it produces. Whichever of the two
    // fails has already set the error.
    if (!decode(bytes) || !screen())
        return false;

    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(text, &message, &line, &column)) {
        error = tr("%1:%2:%3: error: %4").arg(path).arg(line).arg(column).arg(message);
        return false;
    }
    // The index is built from the parsed collection, so it can only be made once parsing has
    // succeeded.
    types = std::make_unique<VelTypeIndex>(collection());
    return true;
}

// The encoding is taken from a byte-order mark, else from the XML
// declaration, else UTF-8. Both parsers then read the same decoded text, so
// that positions agree.
bool VelTemplateDocument::decode(const QByteArray& bytes)
{
    // The null default makes a missing byte-order mark detectable; otherwise the codec would fall
    // back to a guess and the declaration would never be consulted.
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec) {
        static const QRegularExpression declaration(
            QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
        // Latin-1 maps each byte to one character, so the declaration can be searched before the
        // encoding is known. A declaration that does not fit in the first 256 bytes is not seen,
        // and UTF-8 applies.
        const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(256)));
        const QByteArray name = match.hasMatch() ? match.captured(1).toLatin1() : QByteArray("UTF-8");
        codec = QTextCodec::codecForName(name);
        if (!codec) {
            error = tr("%1:1:1: error: unknown encoding \"%2\"").arg(filePath, QString::fromLatin1(name));
            return false;
        }
    }
    // The converter replaces undecodable bytes silently; the state's count is what turns them into
    // an error.
    QTextCodec::ConverterState state;
    text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0) {
        error = tr("%1:1:1: error: the file is not valid %2").arg(filePath, QString::fromLatin1(codec->name()));
        return false;
    }
    // Entry n holds the offset where line n + 1 begins: "a\nbc\n" gives 0, 2, 5. The table is
    // never empty, even for empty text.
    lineStarts = {0};
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            lineStarts.append(i + 1);
    }
    return true;
}

namespace {

struct OpenElement
{
    QString name;
    qint64 line;
};

// The parser's message, with the element that is open where it stopped: a
// mismatch names both tags, a premature end the element left open.
QString describeXmlError(const QXmlStreamReader& reader, const QString& text, const QVector<OpenElement>& open)
{
    const QString message = reader.errorString();
    if (open.isEmpty())
        return message;
    const OpenElement& last = open.last();
    const QString where =
        QCoreApplication::translate("VelTemplateDocument", "<%1> (line %2)").arg(last.name).arg(last.line);
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QCoreApplication::translate("VelTemplateDocument", "%1 %2 is not closed; expected </%3>")
            .arg(message, where, last.name);
    // The reader stops after the offending end tag's name, so the nearest "</" before that offset
    // belongs to it. A message without the word "mismatch" gets the general form below.
    const int offset = int(std::min<qint64>(reader.characterOffset(), text.size()));
    const int close = text.lastIndexOf(QStringLiteral("</"), std::max(offset - 1, 0));
    if (close >= 0 && message.contains(QLatin1String("mismatch"))) {
        static const QRegularExpression name(QStringLiteral("^</\\s*([^\\s>]*)"));
        const QString found = name.match(text.mid(close, 256)).captured(1);
        return QCoreApplication::translate("VelTemplateDocument", "%1 </%2> closes %3; expected </%4>")
            .arg(message, found, where, last.name);
    }
    return QCoreApplication::translate("VelTemplateDocument", "%1 (inside %2)").arg(message, where);
}

} // namespace

// The screen refuses malformed XML with the reader's bare message; a second
// read names the element that was open where the reader stopped.
QString VelTemplateDocument::describeMalformed() const
{
    // With namespace processing off, an undeclared prefix is no error here, and names keep their
    // prefix as written.
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    QVector<OpenElement> open;
    // An error ends the loop without an EndElement token, so the unclosed element stays last in
    // the list. For "<a><b></a>" the list ends as a, b, and the message expects "</b>".
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            open.append({reader.qualifiedName().toString(), reader.lineNumber()});
        else if (token == QXmlStreamReader::EndElement && !open.isEmpty())
            open.removeLast();
    }
    return reader.hasError() ? describeXmlError(reader, text, open) : QString();
}

bool VelTemplateDocument::screen()
{
    const VelDocumentScreen verdict = VelDocumentScreen::screen(text);
    if (verdict.accepted())
        return true;
    QString message = verdict.verdict() == VelDocumentScreen::Malformed ? describeMalformed() : QString();
    if (message.isEmpty())
        message = verdict.message();
    error = tr("%1:%2:%3: error: %4").arg(filePath).arg(verdict.line()).arg(verdict.column()).arg(message);
    return false;
}

QStringList VelTemplateDocument::typeIds() const
{
    QStringList ids;
    QSet<QString> seen;
    for (QDomElement entry = collection().firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString id = entry.attribute(QStringLiteral("id"));
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

QDomElement VelTemplateDocument::typeEntry(const QString& type) const
{
    return types ? types->entry(type) : QDomElement();
}

// Lines count from 1. A line outside the table, such as the -1 of an element without a position,
// gives -1; a column past the end is held to the text's length.
int VelTemplateDocument::offsetOf(int line, int column) const
{
    if (line < 1 || line > lineStarts.size())
        return -1;
    return std::min(lineStarts.at(line - 1) + std::max(column, 0), int(text.size()));
}

// QDom reports where an element's start tag ends. Attribute values cannot hold
// a raw "<", so the last "<" before that point starts the tag.
VelTemplateDocument::Position VelTemplateDocument::position(const QDomElement& element) const
{
    const int end = offsetOf(element.lineNumber(), element.columnNumber());
    if (end < 0)
        return {element.lineNumber(), element.columnNumber()};
    const int start = text.lastIndexOf(QLatin1Char('<'), std::max(end - 1, 0));
    if (start < 0)
        return {element.lineNumber(), element.columnNumber()};
    const int line = int(std::upper_bound(lineStarts.cbegin(), lineStarts.cend(), start) - lineStarts.cbegin());
    return {line, start - lineStarts.at(line - 1) + 1};
}
