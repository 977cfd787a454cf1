// Size: a small input expanded into a large template. The first bytes pick
// a structure and repeat counts, the rest is the fragment that is repeated:
// elements in a type entry, definitions in a logic block, path data, build
// process pieces, a label, shared ids or nested groups. The template goes
// through the tools' screen, then an item is made, evaluated, painted at a
// board's size, each control point dragged once, saved and restored.

#include "FuzzSupport.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Read once at program start, so setting the variable later has no effect.
const bool trace = qEnvironmentVariableIsSet("VELFUZZ_TRACE");

// The order matters to stored inputs: a shape is picked by its number, so inserting one in the
// middle changes what existing inputs mean.
enum class Shape : uint8_t
{
    Content,
    Logic,
    PathData,
    Process,
    Label,
    SharedIds,
    Groups,
    // Not a shape but their number, which bounds the pick in the target.
    Count
};

QString escaped(const QString& text)
{
    // This escapes the ampersand, angle brackets and double quotes, enough for text placed in a
    // double-quoted attribute.
    return text.toHtmlEscaped();
}

// The separator goes between pieces only: three times "a" with a space gives "a a a", and a count
// of zero gives an empty string.
QString repeated(const QString& piece, int count, const QString& separator = QString())
{
    QString out;
    out.reserve((piece.size() + separator.size()) * count);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += separator;
        out += piece;
    }
    return out;
}

// Put ahead of the fragment in each template, so that a path, two definitions, an editor and a
// build are there whatever the fragment contains.
const QString witness =
    QStringLiteral("<path id=\"w\" d=\"M0,0L40,0L40,30Z\"/>"
                   "<logic><define id=\"DEP0\" type=\"point\" method=\"null\" para1=\"5\" para2=\"5\"/>"
                   "<define id=\"DEP1\" type=\"point\" method=\"oneOf\" para1=\"w:2\"/>"
                   "<editor id=\"DEP0\" result=\"posTran_DEP0\"/><build id=\"wb\" process=\"SAME_w\"/></logic>");

// Content, Logic and Groups insert the fragment as markup, so it may add elements or make the text
// malformed. The other shapes place it inside attributes and therefore escape it.
QString content(Shape shape, const QString& fragment, int count, int inner)
{
    switch (shape) {
    case Shape::Content:
        return repeated(fragment, count) +
               QStringLiteral("<logic><build id=\"all\" process=\"SAME_SvgSegment\"/></logic>");
    case Shape::Logic:
        return QStringLiteral("<logic>") + repeated(fragment, count) + QStringLiteral("</logic>");
    case Shape::PathData:
        return QStringLiteral("<path id=\"p\" d=\"M0,0 %1\"/><logic><build id=\"b\" process=\"SAME_p\"/></logic>")
            .arg(escaped(repeated(fragment, count)));
    case Shape::Process:
        return QStringLiteral("<logic><build id=\"b\" process=\"%1\"/></logic>")
            .arg(escaped(repeated(fragment, count, QStringLiteral(" "))));
    case Shape::Label:
        return QStringLiteral("<logic><define id=\"t\" type=\"text\" method=\"samePoint\" para1=\"DEP0\" para2=\"%1\" "
                              "para3=\"DejaVu Sans\" para4=\"-\" para5=\"cc2200\" para6=\"-\" para7=\"%2\"/></logic>")
            .arg(escaped(repeated(fragment, count)))
            .arg(inner);
    case Shape::SharedIds: {
        // Cut to 16 characters because the id is written up to 3000 times in the rectangles and
        // twice in each definition.
        const QString id = escaped(fragment.left(16));
        // All rectangles and all definitions carry the same id, and each definition refers to that
        // id too. The index stays within 0 to 4: an inner value of 7 gives 2.
        return repeated(QStringLiteral("<rect id=\"%1\" x=\"%2\" width=\"3\" height=\"4\"/>").arg(id).arg(inner),
                        count) +
               QStringLiteral("<logic>") +
               repeated(QStringLiteral("<define id=\"%1\" type=\"point\" method=\"oneOf\" para1=\"%1:%2\"/>")
                            .arg(id)
                            .arg(inner % 5),
                        count) +
               QStringLiteral("<build id=\"%1\" process=\"SAME_%1 L_%1\"/></logic>").arg(id);
    }
    case Shape::Groups: {
        // The count can reach 3000, which the screen would refuse for depth. The cap leaves four
        // levels for the collection and type elements around the groups and for nesting inside the
        // fragment.
        const int depth = std::min(count, VelDocumentScreen::maxDepth - 4);
        // Here the count is spent on depth, so the fragment repeats by the smaller inner number,
        // at most 40, inside the innermost group.
        return repeated(QStringLiteral("<g id=\"g\">"), depth) + repeated(fragment, inner) +
               repeated(QStringLiteral("</g>"), depth) +
               QStringLiteral("<logic><build id=\"b\" process=\"SAME_g\"/></logic>");
    }
    case Shape::Count:
        break;
    }
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velfuzz::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    // FuzzedDataProvider takes integers from the end of the input. A last byte of 9 gives 9 modulo
    // 7, which is 2, the PathData shape.
    const auto shape = Shape(data.ConsumeIntegralInRange<uint8_t>(0, uint8_t(Shape::Count) - 1));
    const int count = data.ConsumeIntegralInRange<int>(1, 3000);
    const int inner = data.ConsumeIntegralInRange<int>(1, 40);
    // What the three integers left over, from the front of the input, becomes the fragment.
    const std::string rest = data.ConsumeRemainingBytesAsString();
    const QString fragment = QString::fromUtf8(rest.data(), int(rest.size()));
    if (trace)
        std::fprintf(stderr, "shape %d, %d times (inner %d): %s\n", int(shape), count, inner, qPrintable(fragment));

    const QString xml = QStringLiteral("<collection><type id=\"T\">") + witness +
                        content(shape, fragment, count, inner) + QStringLiteral("</type></collection>");
    // The screen and the parser get the same bytes, so what was screened is what is parsed.
    const QByteArray text = xml.toUtf8();
    if (!velfuzz::nestingAcceptable(text))
        return 0;
    QDomDocument document;
    // A fragment that breaks the markup ends the run quietly; it is not a finding.
    if (!document.setContent(text))
        return 0;
    const QDomElement collection = document.documentElement();

    VelDisciplineItem item(collection, QStringLiteral("T"));
    item.directCreateItem({});
    velfuzz::checkFinite(item);
    velfuzz::paintAtSize(item);

    const auto& editors = item.getEngine()->getEditors();
    // Eight drags at most keep the time per input bounded when a fragment defines many editors.
    for (int i = 0; i < editors.size() && i < 8; ++i) {
        const QString name = editors.at(i)->getId();
        // Position and move go through the same parameter interface, so the offset is added in the
        // coordinates that the setter expects.
        const QPointF at = item.getParameters(name).toPointF();
        item.setParameters(name, at + QPointF(7, -3));
        velfuzz::checkFinite(item);
    }
    item.rotate(item.getBoundingBox().center(), 30);
    velfuzz::checkFinite(item);
    velfuzz::paintAtSize(item);

    QJsonObject saved;
    item.getJSONObj(saved);
    // Going through JSON text restores what a stored document would hold. The result needs a name
    // because fromJSONObj takes a modifiable reference.
    QJsonObject restoredState = QJsonDocument::fromJson(QJsonDocument(saved).toJson()).object();
    VelDisciplineItem restored(collection, QStringLiteral("T"));
    restored.fromJSONObj(restoredState);
    velfuzz::checkFinite(restored);
    velfuzz::paintSmall(restored);
    return 0;
}
