#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Tells when the collection file on disk has new content. Editors that save
// by renaming a new file over the old one end the watch on the file, so the
// folder is watched too and the file is watched again after each change;
// bursts of notifications are gathered into one.
class VelCollectionWatcher : public QObject
{
    Q_OBJECT

public:
    explicit VelCollectionWatcher(QObject* parent = nullptr);

    // Watches `path` from now on; resources and an empty path are not
    // watched. The current content is the baseline.
    void watch(const QString& path);
    QString watchedPath() const { return filePath; }

signals:
    void changed(const QString& path);

private:
    void settle();
    void rewatch();
    QByteArray currentDigest() const;

    QFileSystemWatcher watcher;
    QTimer debounce;
    QString filePath;
    QString folderPath;
    QByteArray digest;
};
