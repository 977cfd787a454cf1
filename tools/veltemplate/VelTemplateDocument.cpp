#include "VelTemplateDocument.h"

#include "VelDocumentScreen.h"
#include "VelInputFile.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>

#include <algorithm>

bool VelTemplateDocument::load(const QString& path)
{
    filePath = path;
    QByteArray bytes;
    QString why;
    if (!VelInputFile::read(path, VelInputFile::maxTemplateBytes, &bytes, &why)) {
        error = QStringLiteral("veltemplate: %1").arg(why);
        return false;
    }
    if (!decode(bytes) || !screen())
        return false;

    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(text, &message, &line, &column)) {
        error = QStringLiteral("%1:%2:%3: error: %4").arg(path).arg(line).arg(column).arg(message);
        return false;
    }
    types = std::make_unique<VelTypeIndex>(collection());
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
            error = QStringLiteral("%1:1:1: error: unknown encoding \"%2\"").arg(filePath, QString::fromLatin1(name));
            return false;
        }
    }
    QTextCodec::ConverterState state;
    text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0) {
        error =
            QStringLiteral("%1:1:1: error: the file is not valid %2").arg(filePath, QString::fromLatin1(codec->name()));
        return false;
    }
    lineStarts = {0};
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            lineStarts.append(i + 1);
    }
    return true;
}

bool VelTemplateDocument::screen()
{
    const VelDocumentScreen verdict = VelDocumentScreen::screen(text);
    if (verdict.accepted())
        return true;
    error = QStringLiteral("%1:%2:%3: error: %4")
                .arg(filePath)
                .arg(verdict.line())
                .arg(verdict.column())
                .arg(verdict.message());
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
