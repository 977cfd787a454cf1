#include "VelCollectionFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

// The depth of the deepest element, or -1 when it exceeds `limit`; stops
// reading at the first element beyond it.
int nestingDepth(const QByteArray& bytes, int limit)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    int deepest = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > limit)
                return -1;
            deepest = std::max(deepest, depth);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("VelCollectionFile", text);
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
    filePath = path;
    dom = QDomDocument();
    error.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (nestingDepth(bytes, maxDepth) < 0) {
        error = tr("%1 nests elements deeper than %2 levels; it is not read.").arg(path).arg(maxDepth);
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
    const QString id = QStringLiteral("id");
    const QDomElement root = dom.documentElement();
    for (QDomElement entry = root.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString type = entry.attribute(id);
        if (!type.isEmpty() && !ids.contains(type))
            ids.append(type);
    }
    return ids;
}
