// Template bytes -> an item of the collection's first type -> evaluation ->
// drags, rotations, scalings, renames and releases decoded from the input ->
// painting -> saved state -> restored into a fresh item.
//
// Input: the template, then optionally a NUL byte and the operation bytes.
// Without operation bytes a fixed sequence runs, so that plain templates in
// the corpus already exercise editing.

#include "FuzzSupport.h"
#include "VelSVGBuild.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// VELFUZZ_TRACE=1 prints each decoded operation, to turn a finding into a test.
const bool trace = qEnvironmentVariableIsSet("VELFUZZ_TRACE");

// FuzzedDataProvider takes integers from the end, so these run from last to first. The final 4
// selects a translation, and the 4 and 3 before it pick table entries 2 and 1, minus and plus
// infinity, an offset that the item refuses.
const uint8_t defaultOperations[] = {0, 0, 3, 10, 0, 1, 5, 200, 1, 0, 40, 90, 2, 30, 70, 0, 0, 1, 5, 5, 3, 4, 4};

// One element of the engine: a definition or a part.
VelSVGElement* pickElement(VelVectorium& engine, FuzzedDataProvider& data)
{
    // Definitions are numbered first and parts after them: with three definitions and two parts,
    // index 4 is the second part.
    const int defines = engine.getDefines().size();
    const int parts = engine.getParts().size();
    // This must come before the draw, because the provider aborts on a range whose upper end lies
    // below its lower end.
    if (defines + parts == 0)
        return nullptr;
    const int i = data.ConsumeIntegralInRange<int>(0, defines + parts - 1);
    if (i < defines)
        return engine.getDefines().at(i);
    return engine.getParts().at(i - defines);
}

void renameOne(VelVectorium& engine, FuzzedDataProvider& data)
{
    // Both picks may land on the same element, in which case a rename can set the id it already
    // has.
    VelSVGElement* element = pickElement(engine, data);
    VelSVGElement* other = pickElement(engine, data);
    if (!element || !other)
        return;
    // Taking another element's id creates a duplicate on purpose; the other branch yields one of
    // 256 generated names.
    const QString id =
        data.ConsumeBool() ? other->getId() : QStringLiteral("fuzz%1").arg(data.ConsumeIntegral<uint8_t>());
    if (trace)
        std::fprintf(stderr, "rename %s to %s\n", qPrintable(element->getId()), qPrintable(id));
    element->setParameters(QStringLiteral("ID"), id);
    // Evaluates again at once, so that references to the old id are resolved under the new naming.
    engine.buildSVG();
}

void releaseOne(VelVectorium& engine, FuzzedDataProvider& data, bool build)
{
    const int count = build ? engine.getBuilds().size() : engine.getDefines().size();
    if (count == 0)
        return;
    const int i = data.ConsumeIntegralInRange<int>(0, count - 1);
    // The id is copied before the release, because the element it came from may not outlive it.
    const QString id = build ? engine.getBuilds().at(i)->getId() : engine.getDefines().at(i)->getId();
    if (trace)
        std::fprintf(stderr, "release %s %s\n", build ? "build" : "definition", qPrintable(id));
    if (build)
        engine.releaseSvgBuild(id);
    else
        engine.releaseSvgElement(id);
    // Whatever still refers to the released id is evaluated without it here.
    engine.buildSVG();
}

void runOperations(VelDisciplineItem& item, FuzzedDataProvider& data)
{
    // A reference to the engine's own list, not a copy, so its size is looked up anew for each
    // drag.
    const QVector<VelSVGElement*>& editors = item.getEngine()->getEditors();
    // At most 24 operations run, however long the input is, which bounds the time per input.
    int budget = 24;
    while (data.remaining_bytes() > 0 && budget-- > 0) {
        // Taken before the operation, so rotations and scalings use the centre or corner as it
        // stood.
        const QRectF box = item.getBoundingBox();
        switch (data.ConsumeIntegralInRange<int>(0, 9)) {
        case 0: // a drag of one control point by an offset
        case 1: {
            // Leaves the switch only, so the finite check below still runs. Without it the draw
            // would get an upper bound of -1.
            if (editors.isEmpty())
                break;
            const QString name = editors.at(data.ConsumeIntegralInRange<int>(0, editors.size() - 1))->getId();
            const QPointF at = item.getParameters(name).toPointF();
            // The offset can be NaN or infinite, not only within 60 units: the helper answers a
            // pick below 32 from its table of special values.
            const float dx = velfuzz::consumeFloat(data, 60.0f);
            const float dy = velfuzz::consumeFloat(data, 60.0f);
            if (trace)
                std::fprintf(stderr, "drag %s from (%g, %g) by (%g, %g)\n", qPrintable(name), at.x(), at.y(), dx, dy);
            item.setParameters(name, at + QPointF(dx, dy));
            break;
        }
        case 2: {
            const float angle = velfuzz::consumeFloat(data, 360.0f);
            if (trace)
                std::fprintf(stderr, "rotate about (%g, %g) by %g\n", box.center().x(), box.center().y(), angle);
            item.rotate(box.center(), angle);
            break;
        }
        case 3: {
            const float sx = velfuzz::consumeFloat(data, 4.0f);
            const float sy = velfuzz::consumeFloat(data, 4.0f);
            // The corner as centre also moves the middle of the drawing, which scaling about the
            // centre does not.
            const QPointF centre = data.ConsumeBool() ? box.center() : box.topLeft();
            if (trace)
                std::fprintf(stderr, "scale about (%g, %g) by (%g, %g)\n", centre.x(), centre.y(), sx, sy);
            item.scale(centre, sx, sy);
            break;
        }
        case 4: {
            const float dx = velfuzz::consumeFloat(data);
            const float dy = velfuzz::consumeFloat(data);
            if (trace)
                std::fprintf(stderr, "translate by (%g, %g)\n", dx, dy);
            item.translate(dx, dy);
            break;
        }
        case 5: {
            const float x = velfuzz::consumeFloat(data);
            const float y = velfuzz::consumeFloat(data);
            // Both answers are dropped; picking only has to cope with any point, including NaN.
            item.isPickAdjusters(QPointF(x, y));
            item.isPickByPoint(QPointF(x, y), {});
            break;
        }
        case 6: {
            const int state = data.ConsumeIntegralInRange<int>(-1, 3);
            if (trace)
                std::fprintf(stderr, "state %d\n", state);
            item.setParameters(QStringLiteral("State"), state);
            break;
        }
        case 7: // a rename, to another element's id or to a new one
            renameOne(*item.getEngine(), data);
            break;
        case 8:
        case 9: // a release of a definition or a build, then an evaluation without it
            // The choice is drawn before the index that releaseOne draws itself. True releases a
            // build, false a definition.
            releaseOne(*item.getEngine(), data, data.ConsumeBool());
            break;
        }
        // Checking after each operation ties a non-finite value to the step that produced it.
        velfuzz::checkFinite(item);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velfuzz::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const uint8_t* end = bytes + size;
    // XML text cannot contain a NUL, so the first one is free to mark the end of the template. In
    // "<a/>", NUL, 1, 2 the template has four bytes and the operations two.
    const uint8_t* split = static_cast<const uint8_t*>(memchr(bytes, 0, size));
    const QByteArray xml(reinterpret_cast<const char*>(bytes), int((split ? split : end) - bytes));
    if (!velfuzz::nestingAcceptable(xml))
        return 0;

    QDomDocument document;
    if (!document.setContent(xml))
        return 0;
    const QDomElement collection = document.documentElement();
    const QString type = collection.firstChildElement().attribute(QStringLiteral("id"));

    VelDisciplineItem item(collection, type);
    item.directCreateItem({});
    velfuzz::checkFinite(item);

    // A NUL with nothing after it counts as no operations and gets the fixed sequence.
    if (split && split + 1 < end) {
        FuzzedDataProvider data(split + 1, size_t(end - split - 1));
        runOperations(item, data);
    } else {
        FuzzedDataProvider data(defaultOperations, sizeof(defaultOperations));
        runOperations(item, data);
    }
    velfuzz::paintSmall(item);

    QJsonObject saved;
    item.getJSONObj(saved);
    // The state passes through JSON text, so the restored item sees only what survives writing and
    // parsing.
    QJsonObject text = QJsonDocument::fromJson(QJsonDocument(saved).toJson()).object();
    VelDisciplineItem restored(collection, type);
    restored.fromJSONObj(text);
    velfuzz::checkFinite(restored);
    velfuzz::paintSmall(restored);
    return 0;
}
