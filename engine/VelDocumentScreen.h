#pragma once

#include "VelGlobal.h"

#include <QByteArray>
#include <QString>

/// Screens template text before a host hands it to QDomDocument, which
/// overflows its stack on deep nesting, expands many references to one entity
/// without limit and builds about 1.2 KB per element. The screen reads the
/// text once with QXmlStreamReader, without namespace processing (as QDom
/// reads), expands no entity itself, and fails closed: any reader error
/// refuses the document.
///
/// What it refuses: elements nested deeper than maxDepth; more than
/// maxElements elements in the document, or more than maxTypeElements
/// inside one type entry (a child of the root, itself included); more than
/// maxTypes type entries;
/// an attribute value or a text longer than maxValueLength characters;
/// entity references that together would add more than maxEntityExpansion
/// characters; more than maxElementAttributes attributes on one element, or
/// more than maxNodes other nodes (attributes, texts, CDATA sections,
/// comments and processing instructions) in the document; and malformed XML.
/// (Attribute defaults of a DTD need no measure: QDom does not apply them.)
class VEL_EXPORT VelDocumentScreen
{
public:
    static constexpr int maxDepth = 500;
    static constexpr qint64 maxElements = 500000;
    static constexpr qint64 maxTypeElements = 100000;
    static constexpr qint64 maxTypes = 10000;
    static constexpr qint64 maxValueLength = 1000000;
    static constexpr qint64 maxEntityExpansion = 1000000;
    static constexpr qint64 maxElementAttributes = 256;
    static constexpr qint64 maxNodes = 2000000;

    enum Verdict
    {
        Accepted,
        Malformed,
        TooDeep,
        TooManyElements,
        TooManyElementsInType,
        TooManyTypes,
        ValueTooLong,
        EntityExpansion,
        TooManyAttributes,
        TooManyNodes,
    };

    /// Screens decoded text.
    static VelDocumentScreen screen(const QString& text);
    /// Screens raw bytes, decoded as QDom decodes them (byte-order mark, else
    /// the XML declaration, else UTF-8).
    static VelDocumentScreen screen(const QByteArray& bytes);

    bool accepted() const { return result == Accepted; }
    Verdict verdict() const { return result; }
    /// Where the reader stood when it refused (from 1); 0 when accepted.
    qint64 line() const { return atLine; }
    qint64 column() const { return atColumn; }
    /// Why the document is refused, in one sentence without a position; empty when accepted.
    QString message() const;

private:
    void refuse(Verdict verdict, qint64 line, qint64 column, const QString& detail = QString());

    Verdict result = Accepted;
    qint64 atLine = 0;
    qint64 atColumn = 0;
    QString detail;
};
