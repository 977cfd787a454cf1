#pragma once

#include "VelDocumentScreen.h"
#include "VelTypeIndex.h"
#include <QCoreApplication>

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// A template collection read from a file for the tool: decoded, screened
// before QDomDocument sees it (nesting, size, entity expansion), parsed, and able to say where each element starts.
class VelTemplateDocument
{
    Q_DECLARE_TR_FUNCTIONS(VelTemplateDocument)

public:
    // Deeper documents are refused (VelDocumentScreen). Real templates nest a
    // few levels; the limit also keeps the JSON of a dump (two levels per
    // group) within what QJsonDocument reads back.
    static constexpr int maxDepth = VelDocumentScreen::maxDepth;

    struct Position
    {
        int line = 0;
        int column = 0;
    };

    // Reads and parses `path`; on failure returns false and errorMessage()
    // holds the message for stderr.
    bool load(const QString& path);
    const QString& errorMessage() const { return error; }
    const QString& path() const { return filePath; }

    QDomElement collection() const { return document.documentElement(); }
    // The type ids in document order, each once; entries without an id are left out.
    QStringList typeIds() const;
    // The first type entry with that id, as the engine selects it.
    QDomElement typeEntry(const QString& type) const;
    // Line and column (from 1) of the "<" that starts the element.
    Position position(const QDomElement& element) const;

private:
    bool decode(const QByteArray& bytes);
    bool screen();
    QString describeMalformed() const;
    int offsetOf(int line, int column) const;

    QString filePath;
    QString text;
    QVector<int> lineStarts;
    QDomDocument document;
    // Items made from this document find their type entry here.
    std::unique_ptr<VelTypeIndex> types;
    QString error;
};
