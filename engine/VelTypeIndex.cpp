#include "VelTypeIndex.h"

#include <algorithm>
#include <vector>

namespace {

// Live indexes, newest last; a process holds one or two. Never destroyed:
// a plug-in unloaded at exit releases its index after static destructors ran.
std::vector<const VelTypeIndex*>& registry()
{
    static auto* live = new std::vector<const VelTypeIndex*>;
    return *live;
}

} // namespace

VelTypeIndex::VelTypeIndex(const QDomElement& collection) : indexed(collection)
{
    const QString id = QStringLiteral("id");
    for (QDomElement child = collection.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString type = child.attribute(id);
        if (!entries.contains(type))
            entries.insert(type, child);
    }
    registry().push_back(this);
}

VelTypeIndex::~VelTypeIndex()
{
    auto& live = registry();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const VelTypeIndex* VelTypeIndex::of(const QDomElement& collection)
{
    if (collection.isNull())
        return nullptr;
    const auto& live = registry();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if ((*it)->indexed == collection)
            return *it;
    }
    return nullptr;
}
