#pragma once

#include "VelGlobal.h"

#include <QDomElement>
#include <QHash>
#include <QString>

/// The type entries of a template collection by id: the first entry of each
/// id, as VelVectorium::loadSVG selects it. While an index of a collection
/// exists, every engine that loads from that collection looks its type up
/// here instead of walking the collection, so that making one item of each
/// of n types costs n, not n². The plug-in keeps one for the collection
/// that the host hands over; a host that edits a collection in place hands
/// it over again (or builds a new index), as the index does not follow edits.
class VEL_EXPORT VelTypeIndex
{
public:
    /// Indexes `collection` and makes the index known to engines.
    explicit VelTypeIndex(const QDomElement& collection);
    ~VelTypeIndex();

    VelTypeIndex(const VelTypeIndex&) = delete;
    VelTypeIndex& operator=(const VelTypeIndex&) = delete;

    /// The first type entry with that id, or a null element.
    QDomElement entry(const QString& type) const { return entries.value(type); }
    /// The indexed collection.
    const QDomElement& collection() const { return indexed; }

    /// The newest live index of `collection` (the same node), or null.
    static const VelTypeIndex* of(const QDomElement& collection);

private:
    QDomElement indexed;
    QHash<QString, QDomElement> entries;
};
