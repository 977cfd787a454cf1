/*
 * Reads a template collection from a path into a DOM and lists the ids of its top-level elements.
 * load() passes the bytes through three stages, a size-limited read, the screen and the parser,
 * and stops at the first that fails with a message in error. typeIds() works on whatever document
 * the last load() left.
 */
#include "VelCollectionFile.h"

#include "VelDocumentScreen.h"
#include "VelInputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("VelCollectionFile", text);
}

// A clause of the library as a sentence of the board.
QString sentence(QString clause)
{
    // The guard is needed because at(0) must not be called on an empty string; an empty clause
    // comes back as a lone full stop.
    if (!clause.isEmpty())
        clause[0] = clause.at(0).toUpper();
    return clause + QLatin1Char('.');
}

} // namespace

QString VelCollectionFile::bundledPath()
{
    return QStringLiteral(":/velboard/samples.xml");
}

QString VelCollectionFile::installedFolder(const QString& programDir)
{
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(VELBOARD_TEMPLATES_FROM_BIN)));
}

QString VelCollectionFile::defaultPath(const QString& programDir)
{
    const QString installed = QDir(installedFolder(programDir)).filePath(QStringLiteral("samples.xml"));
    return QFileInfo::exists(installed) ? installed : bundledPath();
}

bool VelCollectionFile::load(const QString& path)
{
    // The path is kept even when loading fails, while the old document is dropped first, so
    // typeIds() is empty after a failure.
    filePath = path;
    dom = QDomDocument();
    error.clear();

    QByteArray bytes;
    if (!VelInputFile::read(path, VelInputFile::maxTemplateBytes, &bytes, &error)) {
        error = sentence(error);
        return false;
    }
    const VelDocumentScreen screen = VelDocumentScreen::screen(bytes);
    if (!screen.accepted()) {
        error = tr("%1:%2:%3: %4").arg(path).arg(screen.line()).arg(screen.column()).arg(screen.message());
        return false;
    }
    QDomDocument parsed;
    QString message;
    int line = 0;
    int column = 0;
    if (!parsed.setContent(bytes, &message, &line, &column)) {
        error = tr("%1:%2:%3: %4").arg(path).arg(line).arg(column).arg(message);
        return false;
    }
    // Text or comments under the root do not count as entries. Elements without an id do, so a
    // successful load can still give no typeIds().
    if (parsed.documentElement().firstChildElement().isNull()) {
        error = tr("%1 holds no template types.").arg(path);
        return false;
    }
    dom = parsed;
    return true;
}

QStringList VelCollectionFile::typeIds() const
{
    QStringList ids;
    QSet<QString> seen;
    const QString id = QStringLiteral("id");
    const QDomElement root = dom.documentElement();
    for (QDomElement entry = root.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString type = entry.attribute(id);
        // Entries with the ids a, b, a give the list a, b.
        if (!type.isEmpty() && !seen.contains(type)) {
            seen.insert(type);
            ids.append(type);
        }
    }
    return ids;
}
