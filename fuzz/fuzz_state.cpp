// A saved state (JSON) restored into a sample item, then dragged, painted,
// saved again and restored into a fresh item.
//
// Input: one byte that picks the sample type (modulo their number), then
// the JSON text.

#include "FuzzSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The collection element refers to nodes of the document, so the two are kept together for as long
// as items are made from them.
struct Samples
{
    QDomDocument document;
    QDomElement collection;
    QStringList types;
};

const Samples& samples()
{
    // A function-local static: the file is read on the first call and the same samples serve every
    // later input.
    static const Samples loaded = [] {
        Samples s;
        QFile file(QStringLiteral(VEL_SAMPLES_FILE));
        // Aborting makes a missing file visible; returning would let every input pass untested.
        if (!file.open(QIODevice::ReadOnly) || !s.document.setContent(&file)) {
            std::fprintf(stderr, "velfuzz: cannot read the sample collection\n");
            std::abort();
        }
        s.collection = s.document.documentElement();
        // The ids keep document order, which the first input byte indexes.
        for (QDomElement e = s.collection.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            s.types << e.attribute(QStringLiteral("id"));
        return s;
    }();
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velfuzz::initApplication();
    // Loading now reports an unreadable collection at startup instead of during an input.
    samples();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const Samples& s = samples();
    if (size < 1 || s.types.isEmpty())
        return 0;
    // With three types, a first byte of 7 picks index 1, the second type.
    const QString type = s.types.at(bytes[0] % s.types.size());
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(bytes + 1), int(size - 1)));
    // Empty or malformed text and a top-level array all end here, since only an object can be a
    // saved state.
    if (!json.isObject())
        return 0;

    QJsonObject state = json.object();
    VelDisciplineItem item(s.collection, type);
    // The state meets an item fresh from its constructor, without directCreateItem before it.
    item.fromJSONObj(state);
    velfuzz::checkFinite(item);
    for (VelSVGElement* editor : item.getEngine()->getEditors()) {
        const QString name = editor->getId();
        item.setParameters(name, item.getParameters(name).toPointF() + QPointF(7, -5));
        velfuzz::checkFinite(item);
    }
    item.rotate(item.getBoundingBox().center(), 25);
    velfuzz::checkFinite(item);
    velfuzz::paintSmall(item);

    QJsonObject saved;
    item.getJSONObj(saved);
    VelDisciplineItem restored(s.collection, type);
    // The object is handed over directly, without a detour through JSON text.
    restored.fromJSONObj(saved);
    velfuzz::checkFinite(restored);
    return 0;
}
