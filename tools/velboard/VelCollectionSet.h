#pragma once

#include "VelTemplateMetadata.h"

#include <QDomDocument>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class VelCollectionWatcher;

// The template collections open on the board, in the order they were
// added, merged into the one collection that the plug-in reads: a type id
// that two collections define is taken from the later one. Each file is
// watched and reported when its content changes.
class VelCollectionSet : public QObject
{
    Q_OBJECT

public:
    explicit VelCollectionSet(QObject* parent = nullptr);
    ~VelCollectionSet() override;

    VelCollectionSet(const VelCollectionSet&) = delete;
    VelCollectionSet& operator=(const VelCollectionSet&) = delete;

    // Reads `path` and adds it last, or reads it again in its place when it
    // is open already; false, with the set unchanged, when it cannot be read.
    bool add(const QString& path, QString* error);
    // Closes every collection.
    void clear();
    bool contains(const QString& path) const;
    // Paths as given to add(), files made absolute.
    QStringList paths() const;

    const QDomDocument& merged() const { return document; }
    // The merged collection's type ids, each once, in the order of first
    // appearance.
    QStringList typeIds() const { return ids; }
    const VelTemplateMetadata::Type* metadata(const QString& type) const;
    // The path of the collection that a type is taken from.
    QString sourceOf(const QString& type) const { return sources.value(type); }
    // Type ids that a later collection took over from an earlier one.
    QStringList replacedTypes() const { return replaced; }

    // The form of `path` by which the set knows it.
    static QString normalized(const QString& path);

signals:
    void changedOnDisk(const QString& path);

private:
    struct Source
    {
        QString path;
        QDomDocument document;
        std::unique_ptr<VelCollectionWatcher> watcher;
    };

    void merge();

    std::vector<Source> collections;
    QDomDocument document;
    QStringList ids;
    QMap<QString, QString> sources;
    QMap<QString, VelTemplateMetadata::Type> words;
    QStringList replaced;
};
