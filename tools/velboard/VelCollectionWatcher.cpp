#include "VelCollectionWatcher.h"

#include "VelInputFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

// Long enough to gather an editor's write, rename and touch.
constexpr int settleMilliseconds = 150;

} // namespace

VelCollectionWatcher::VelCollectionWatcher(QObject* parent) : QObject(parent)
{
    debounce.setSingleShot(true);
    debounce.setInterval(settleMilliseconds);
    connect(&debounce, &QTimer::timeout, this, &VelCollectionWatcher::settle);
    connect(&watcher, &QFileSystemWatcher::fileChanged, &debounce, qOverload<>(&QTimer::start));
    connect(&watcher, &QFileSystemWatcher::directoryChanged, &debounce, qOverload<>(&QTimer::start));
}

void VelCollectionWatcher::watch(const QString& path)
{
    debounce.stop();
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
    if (!watcher.directories().isEmpty())
        watcher.removePaths(watcher.directories());
    filePath.clear();
    folderPath.clear();
    digest.clear();
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')))
        return;
    const QFileInfo info(path);
    filePath = info.absoluteFilePath();
    folderPath = info.absolutePath();
    digest = currentDigest();
    rewatch();
}

void VelCollectionWatcher::rewatch()
{
    if (!folderPath.isEmpty() && !watcher.directories().contains(folderPath))
        watcher.addPath(folderPath);
    if (QFileInfo::exists(filePath) && !watcher.files().contains(filePath))
        watcher.addPath(filePath);
}

void VelCollectionWatcher::settle()
{
    if (filePath.isEmpty())
        return;
    rewatch();
    // The folder reports every file in it; only new content of ours counts.
    // A file that is gone for the moment (mid-rename) is not a change.
    if (!QFileInfo::exists(filePath))
        return;
    const QByteArray now = currentDigest();
    if (now == digest)
        return;
    digest = now;
    emit changed(filePath);
}

QByteArray VelCollectionWatcher::currentDigest() const
{
    // A device or FIFO put in the file's place would be read without end;
    // loading it then says what it is.
    const QFileInfo info(filePath);
    if (!info.isFile())
        return QByteArrayLiteral("not a regular file");
    if (info.size() > VelInputFile::maxTemplateBytes)
        return QByteArray::number(info.size()) + QByteArrayLiteral(" bytes");
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result();
}
