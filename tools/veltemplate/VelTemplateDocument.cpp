#include "VelTemplateDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>

bool VelTemplateDocument::load(const QString& path)
{
    filePath = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("veltemplate: cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = tr("veltemplate: cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!decode(bytes) || !measureNesting())
        return false;

    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(text, &message, &line, &column)) {
        error = tr("%1:%2:%3: error: %4").arg(path).arg(line).arg(column).arg(message);
        return false;
    }
    return true;
}

// The encoding is taken from a byte-order mark, else from the XML
// declaration, else UTF-8. Both parsers then read the same decoded text, so
// that positions agree.
bool VelTemplateDocument::decode(const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec) {
        static const QRegularExpression declaration(
            QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
        const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(256)));
        const QByteArray name = match.hasMatch() ? match.captured(1).toLatin1() : QByteArray("UTF-8");
        codec = QTextCodec::codecForName(name);
        if (!codec) {
            error = tr("%1:1:1: error: unknown encoding \"%2\"").arg(filePath, QString::fromLatin1(name));
            return false;
        }
    }
    QTextCodec::ConverterState state;
    text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0) {
        error = tr("%1:1:1: error: the file is not valid %2").arg(filePath, QString::fromLatin1(codec->name()));
        return false;
    }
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

bool VelTemplateDocument::measureNesting()
{
    QXmlStreamReader reader(text);
    // QDom reads prefixed names without namespace declarations; so must this pass.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    QVector<OpenElement> open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            open.append({reader.qualifiedName().toString(), reader.lineNumber()});
            if (++depth > maxDepth) {
                error = tr("%1:%2:%3: error: elements nest deeper than %4 levels; the document is refused")
                            .arg(filePath)
                            .arg(reader.lineNumber())
                            .arg(reader.columnNumber() + 1)
                            .arg(maxDepth);
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (!open.isEmpty())
                open.removeLast();
        }
    }
    if (reader.hasError()) {
        error = tr("%1:%2:%3: error: %4")
                    .arg(filePath)
                    .arg(reader.lineNumber())
                    .arg(reader.columnNumber() + 1)
                    .arg(describeXmlError(reader, text, open));
        return false;
    }
    return true;
}

QStringList VelTemplateDocument::typeIds() const
{
    QStringList ids;
    for (QDomElement entry = collection().firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString id = entry.attribute(QStringLiteral("id"));
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QDomElement VelTemplateDocument::typeEntry(const QString& type) const
{
    for (QDomElement entry = collection().firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        if (entry.attribute(QStringLiteral("id")) == type)
            return entry;
    }
    return QDomElement();
}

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
