#pragma once

#include "VelDocumentScreen.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>

// A template collection read for the board: screened before QDomDocument
// sees it (nesting, size, entity expansion: VelDocumentScreen), then parsed.
class VelCollectionFile
{
public:
    // Deeper documents are refused; real templates nest a few levels.
    static constexpr int maxDepth = VelDocumentScreen::maxDepth;

    // The sample collection compiled into velboard.
    static QString bundledPath();
    // Where the installation puts the sample collection, seen from the
    // folder of an installed program (share/VelDiscipline/templates beside
    // its bin).
    static QString installedFolder(const QString& programDir);
    // The installed samples.xml there, or bundledPath() when there is none.
    static QString defaultPath(const QString& programDir);

    // Reads and parses `path` (a file or a resource); on failure returns
    // false, keeps nothing and errorMessage() says why.
    bool load(const QString& path);
    const QString& errorMessage() const { return error; }
    const QString& path() const { return filePath; }
    const QDomDocument& document() const { return dom; }
    // The type ids in document order, each once.
    QStringList typeIds() const;

private:
    QString filePath;
    QDomDocument dom;
    QString error;
};
