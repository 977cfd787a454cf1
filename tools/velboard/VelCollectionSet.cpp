/*
 * Keeps the open collections as parsed documents and builds from them one merged document with
 * lookups by type id. add() and clear() change the list and then call merge(), since the type
 * getters return only what the last merge() left. A watcher's signal is passed on as
 * changedOnDisk() without reading anything; calling add() again with that path does the reload.
 */
#include "VelCollectionSet.h"

#include "VelCollectionFile.h"
#include "VelCollectionWatcher.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

VelCollectionSet::VelCollectionSet(QObject* parent) : QObject(parent)
{}

VelCollectionSet::~VelCollectionSet() = default;

// Paths are compared as text in this form. A relative path is resolved against the current
// directory, and symbolic links are not followed.
QString VelCollectionSet::normalized(const QString& path)
{
    if (path.startsWith(QLatin1Char(':')))
        return path;
    const QFileInfo info(path);
    return info.absoluteFilePath();
}

bool VelCollectionSet::add(const QString& given, QString* error)
{
    const QString path = normalized(given);
    // Loading into a local object leaves the set untouched when the file cannot be read.
    VelCollectionFile file;
    if (!file.load(path)) {
        if (error)
            *error = file.errorMessage();
        return false;
    }
    auto it = std::find_if(collections.begin(), collections.end(),
                           [&path](const Source& source) { return source.path == path; });
    if (it != collections.end()) {
        // Only the document is replaced: the collection keeps its watcher and its place, and so
        // its precedence over the others.
        it->document = file.document();
    } else {
        // The watcher lives on the heap, so the connection survives when the vector moves its
        // elements. The lambda holds its own copy of the path for the same reason.
        Source source{path, file.document(), std::make_unique<VelCollectionWatcher>()};
        connect(source.watcher.get(), &VelCollectionWatcher::changed, this, [this, path] { emit changedOnDisk(path); });
        source.watcher->watch(path);
        collections.push_back(std::move(source));
    }
    merge();
    return true;
}

void VelCollectionSet::clear()
{
    collections.clear();
    merge();
}

bool VelCollectionSet::contains(const QString& path) const
{
    const QString wanted = normalized(path);
    return std::any_of(collections.begin(), collections.end(),
                       [&wanted](const Source& source) { return source.path == wanted; });
}

QStringList VelCollectionSet::paths() const
{
    QStringList list;
    for (const Source& source : collections)
        list.append(source.path);
    return list;
}

// Null for an unknown type. The pointer goes into a map that merge() clears, so it must not be
// kept across add() or clear().
const VelTemplateMetadata::Type* VelCollectionSet::metadata(const QString& type) const
{
    const auto it = words.constFind(type);
    return it == words.constEnd() ? nullptr : &*it;
}

void VelCollectionSet::merge()
{
    ids.clear();
    sources.clear();
    words.clear();
    replaced.clear();
    // Each id's entry from the last collection that has it, at the place of
    // its first appearance.
    QHash<QString, QDomElement> chosen;
    // With x, y in the first collection and y, z in the second, ids becomes x, y, z, y's entry and
    // source come from the second, and replaced holds y.
    for (const Source& source : collections) {
        QSet<QString> here;
        const QDomElement root = source.document.documentElement();
        for (QDomElement entry = root.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            const QString id = entry.attribute(QStringLiteral("id"));
            // Within one collection the engine takes the first entry of an id.
            if (id.isEmpty() || here.contains(id))
                continue;
            here.insert(id);
            if (chosen.contains(id)) {
                if (!replaced.contains(id))
                    replaced.append(id);
            } else {
                ids.append(id);
            }
            chosen.insert(id, entry);
            sources.insert(id, source.path);
        }
    }
    // One collection is handed over as it is.
    if (collections.size() == 1) {
        document = collections.front().document;
        for (const QString& id : qAsConst(ids))
            words.insert(id, VelTemplateMetadata::readType(chosen.value(id)));
        return;
    }
    // With no collection open this leaves a bare root element. Entries are imported as deep copies
    // because a node belongs to its own document, and the sources must stay whole for the next
    // merge.
    document = QDomDocument();
    QDomElement root = document.createElement(QStringLiteral("collection"));
    document.appendChild(root);
    for (const QString& id : qAsConst(ids)) {
        const QDomElement entry = chosen.value(id);
        root.appendChild(document.importNode(entry, true));
        words.insert(id, VelTemplateMetadata::readType(entry));
    }
}
