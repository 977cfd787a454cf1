/*
 * Reads and writes the points and lines of elements named by reference strings, applies edit
 * actions to those elements, and turns an elliptic arc into a single cubic Bezier curve. An action
 * text is parsed once into actions that hold their split references and the index of a table row.
 * Running one looks up that row, converts the drag into the input the row asks for, and passes it
 * to the row's runner, which calls the helper that changes the elements. The public edit functions
 * enter at the same runners but split their lists on each call. The action table and its word
 * index are the only state kept between calls; the elements are reached through the engine.
 */
#include "VelSVGTool.h"

#include "VelListReader.h"
#include "VelNumber.h"
#include "VelSVGDefineMatrix.h"
#include "VelSVGElement.h"
#include "VelSVGPartCircle.h"
#include "VelSVGPartEllipse.h"
#include "VelValue.h"
#include "VelVectorium.h"

#include <QHash>
#include <QMatrix>

#include <cmath>

QPointF VelSVGTool::getPosition(VelVectorium* engine, const QString& reference)
{
    return getPosition(engine, VelSVGRef(reference));
}

// A reference without an index reads the element's own point, and "p:2" reads the third entry of
// the point list of p. An index that is no integer was stored as 0, so "p:x" reads the first
// entry. Whatever cannot be found reads as (0, 0), which a caller cannot tell from a real point at
// the origin.
QPointF VelSVGTool::getPosition(VelVectorium* engine, const VelSVGRef& reference)
{
    if (!engine)
        return QPointF();
    VelSVGElement* element = engine->resolve(reference);
    if (!element)
        return QPointF();
    if (!reference.hasIndex)
        return getPoint(element);
    // A list offered directly settles the answer, even when the index is out of range; only an
    // element without one is asked for the "Points" variant.
    if (const QVector<QPointF>* list = element->pointsParameter())
        return reference.index >= 0 && reference.index < list->size() ? list->at(reference.index) : QPointF();
    const QVariant points = element->getParameters(QStringLiteral("Points"));
    if (!points.canConvert<QVector<QPointF>>())
        return QPointF();
    const QVector<QPointF> list = points.value<QVector<QPointF>>();
    if (reference.index < 0 || reference.index >= list.size())
        return QPointF();
    return list.at(reference.index);
}

// Tries the typed access first and wraps nothing in a variant when that succeeds. Otherwise
// "Point" is read, and a value that does not convert becomes (0, 0).
QPointF VelSVGTool::getPoint(VelSVGElement* element)
{
    if (!element)
        return QPointF();
    QPointF point;
    if (element->pointParameter(point))
        return point;
    return element->getParameters(QStringLiteral("Point")).toPointF();
}

void VelSVGTool::setPosition(VelVectorium* engine, const QString& reference, QPointF point)
{
    setPosition(engine, VelSVGRef(reference), point);
}

// The counterpart of getPosition, but an unresolved reference is ignored without a report to the
// caller.
void VelSVGTool::setPosition(VelVectorium* engine, const VelSVGRef& reference, QPointF point)
{
    if (!engine)
        return;
    VelSVGElement* element = engine->resolve(reference);
    if (!element)
        return;
    if (!reference.hasIndex) {
        element->setParameters(QStringLiteral("Point"), point);
        return;
    }
    // The index travels as the text after the colon, not as the parsed number, and its range is
    // not checked here: interpreting "index" is up to the element.
    QMap<QString, QVariant> map;
    map.insert(QStringLiteral("index"), reference.indexText);
    map.insert(QStringLiteral("value1"), point);
    element->setParameters(QStringLiteral("PointIndex"), map);
}

QMap<QString, QVariant> VelSVGTool::getLine(VelVectorium* engine, const QString& reference)
{
    return getLine(engine, VelSVGRef(reference));
}

// A reference with an index names a single point, so it has no line and gives an empty map, as
// does an element that cannot be resolved.
QMap<QString, QVariant> VelSVGTool::getLine(VelVectorium* engine, const VelSVGRef& reference)
{
    if (!engine || reference.hasIndex)
        return {};
    VelSVGElement* element = engine->resolve(reference);
    if (!element)
        return {};
    return element->getParameters(QStringLiteral("Line")).toMap();
}

// Both outputs are written on every path: if the typed access does not deliver, the map from
// getLine decides, and an empty map sets both ends to (0, 0).
void VelSVGTool::getLinePoints(VelVectorium* engine, const VelSVGRef& reference, QPointF& start, QPointF& end)
{
    VelSVGElement* element = engine && !reference.hasIndex ? engine->resolve(reference) : nullptr;
    if (element && element->lineParameter(start, end))
        return;
    const QMap<QString, QVariant> line = getLine(engine, reference);
    start = line.value(QStringLiteral("start")).toPointF();
    end = line.value(QStringLiteral("end")).toPointF();
}

// ---------------------------------------------------------------- edit actions

namespace {

using RefIter = QVector<VelSVGRef>::const_iterator;

// The current value of an "id:n" reference, if it has one: unlike getPosition,
// a missing element or index is reported rather than read as (0, 0), so that
// moving it changes nothing.
bool indexedPosition(VelVectorium* engine, const VelSVGRef& ref, QPointF& position)
{
    if (!ref.hasIndex)
        return false;
    VelSVGElement* element = engine->resolve(ref);
    if (!element)
        return false;
    // The same lookup order as in getPosition. The output is assigned only just before returning
    // true, so a failed lookup leaves the caller's value alone.
    if (const QVector<QPointF>* list = element->pointsParameter()) {
        if (ref.index < 0 || ref.index >= list->size())
            return false;
        position = list->at(ref.index);
        return true;
    }
    const QVariant points = element->getParameters(QStringLiteral("Points"));
    if (!points.canConvert<QVector<QPointF>>())
        return false;
    const QVector<QPointF> list = points.value<QVector<QPointF>>();
    if (ref.index < 0 || ref.index >= list.size())
        return false;
    position = list.at(ref.index);
    return true;
}

// Moves whole elements and single list points by the same offset. Entries are handled in order and
// duplicates are not removed, so an element named twice is moved twice.
void translate(VelVectorium* engine, RefIter begin, RefIter end, QPointF offset)
{
    // The offset needs its own test here: a rate can overflow a finite drag, and the public
    // functions come in without the checks of runEditAction.
    if (!VelValue::finite(offset))
        return;
    for (RefIter ref = begin; ref != end; ++ref) {
        // The whole text names an element first; without a ":" that is the id.
        VelSVGElement* element = ref->hasIndex ? engine->getObj(ref->text, true) : engine->resolve(*ref);
        // An element moves itself as a whole. Only when the text names none is it treated as one
        // indexed point, which is read, shifted and written back.
        if (element) {
            element->editPosTran(offset);
            continue;
        }
        QPointF position;
        if (!indexedPosition(engine, *ref, position))
            continue;
        // Two finite numbers can still add up to infinity, so the sum is tested again before it is
        // stored.
        const QPointF moved = position + offset;
        if (VelValue::finite(moved))
            VelSVGTool::setPosition(engine, *ref, moved);
    }
}

// The distance from `centre` to `point` as the radius actions measure it:
// differences rounded to float, their squares summed in float, the root
// taken in double.
float actionDistance(QPointF centre, QPointF point)
{
    // The differences are squared, so their signs do not matter: centre (1, 1) and point (4, 5)
    // give -3 and -4, then 25, then 5. Squares too large for a float become infinite, and the
    // callers discard that radius.
    const float ex = float(centre.x() - point.x());
    const float ey = float(centre.y() - point.y());
    return float(std::sqrt(double(ex * ex + ey * ey)));
}

// Each circle is measured from its own centre, so one point can give the listed circles different
// radii. At distance 5 and rate 0.5 the radius becomes 2.5.
void setRadii(VelVectorium* engine, RefIter begin, RefIter end, QPointF point, float rate)
{
    for (RefIter ref = begin; ref != end; ++ref) {
        // The cast gives null both for an unresolved name and for an element of another type; such
        // entries are skipped and the rest still run.
        auto* circle = qobject_cast<VelSVGPartCircle*>(engine->resolve(*ref));
        if (!circle)
            continue;
        const float radius = actionDistance(circle->getCentre(), point) * rate;
        if (std::isfinite(radius))
            circle->setRadius(radius);
    }
}

// The radius is the full distance to the point, not its component along the axis: with the centre
// at (0, 0), the point (3, 4) and rate 1, either axis is set to 5. The other axis keeps its value.
void setAxes(VelVectorium* engine, RefIter begin, RefIter end, QPointF point, float rate, bool xAxis)
{
    for (RefIter ref = begin; ref != end; ++ref) {
        auto* ellipse = qobject_cast<VelSVGPartEllipse*>(engine->resolve(*ref));
        if (!ellipse)
            continue;
        const float radius = actionDistance(ellipse->getCentre(), point) * rate;
        if (!std::isfinite(radius))
            continue;
        if (xAxis)
            ellipse->setRadiusX(radius);
        else
            ellipse->setRadiusY(radius);
    }
}

// The first name receives the value and the second supplies it; further names are ignored.
void assign(VelVectorium* engine, RefIter begin, RefIter end)
{
    // Both entries are indexed below, so a shorter list must stop here.
    if (end - begin < 2)
        return;
    VelSVGElement* target = engine->resolve(begin[0]);
    VelSVGElement* source = engine->resolve(begin[1]);
    if (target && source)
        target->assignValue(source);
}

// Runs in list order, so whatever an earlier entry's recalculation changes is already in place
// when a later one runs.
void recaculate(VelVectorium* engine, RefIter begin, RefIter end)
{
    for (RefIter ref = begin; ref != end; ++ref) {
        if (VelSVGElement* element = engine->resolve(*ref))
            element->recaculate();
    }
}

// The first name must be a matrix definition; the names after it are the elements to be
// transformed.
void transform(VelVectorium* engine, RefIter begin, RefIter end)
{
    if (begin == end)
        return;
    auto* definition = qobject_cast<VelSVGDefineMatrix*>(engine->resolve(*begin));
    if (!definition)
        return;
    // The definition is evaluated before its matrix is read, otherwise the elements would get the
    // matrix of an earlier evaluation.
    definition->recaculate();
    // A copy, so that transforming one element cannot change the matrix used for the next ones.
    const QMatrix matrix = definition->getMatrix();
    // A matrix with a non-finite entry cancels the action for all the listed elements, though the
    // definition has been recalculated by then.
    if (!VelValue::finite(matrix))
        return;
    for (RefIter ref = begin + 1; ref != end; ++ref) {
        if (VelSVGElement* element = engine->resolve(*ref))
            element->transform(matrix);
    }
}

// Keeps one reference per name, in order and including empty ones, so refs[i] belongs to the i-th
// argument. A rate is split like a name, and its value is then found in the reference's number.
QVector<VelSVGRef> refsOf(const QStringList& names)
{
    QVector<VelSVGRef> refs;
    refs.reserve(names.size());
    for (const QString& name : names)
        refs.append(VelSVGRef(name));
    return refs;
}

// Leaves the word and the row unset, which is enough for the runners: they read only the
// references.
VelSVGTool::EditAction argumentsOf(const QStringList& list)
{
    VelSVGTool::EditAction action;
    action.paras = list;
    action.refs = refsOf(list);
    return action;
}

// How an action word turns the drag into what its function receives.
enum Input : unsigned
{
    // Has no bit of its own: it is what remains when no other flag applies, so it cannot be tested
    // with "&".
    Delta = 0,     // the drag vector (dx, dy)
    Swap = 1,      // ... with x and y exchanged
    Negate = 2,    // ... negated
    OnlyX = 4,     // ... keeping x only
    OnlyY = 8,     // ... keeping y only
    // Checked before the vector flags, so combining it with Swap, Negate, OnlyX or OnlyY would
    // have no effect.
    Position = 16, // the requested position instead of the vector
    // Does not alter the input; runEditAction passes it to the runner as the separate flag that
    // selects the x radius.
    XAxis = 32,    // the flag of the ellipse words
    NoInput = 64,  // nothing
};

using Action = VelSVGTool::EditAction;
using Runner = void (*)(VelVectorium*, const Action&, QPointF input, bool flag);

// The input (extra) says how the word turns the drag into what it receives.
using ActionRow = VelWordRow<Runner, unsigned>;

// The vector arrives already swapped, negated or reduced to one component, so all the translation
// words without a rate can share this runner.
void runTran(VelVectorium* e, const Action& a, QPointF v, bool)
{
    translate(e, a.refs.cbegin(), a.refs.cend(), v);
}

// The rate words read their first argument as the rate and the rest as names.
void runTranRate(VelVectorium* e, const Action& a, QPointF v, bool)
{
    // Without this test, first() would read from an empty list and cbegin() + 1 would lie beyond
    // its end.
    if (a.refs.isEmpty())
        return;
    const float rate = a.refs.first().number;
    // With the arguments 0.5, a, p:1 and the drag (10, 4), the element a and the second point of p
    // move by (5, 2).
    translate(e, a.refs.cbegin() + 1, a.refs.cend(), QPointF(v.x() * rate, v.y() * rate));
}

void runRadius(VelVectorium* e, const Action& a, QPointF p, bool)
{
    setRadii(e, a.refs.cbegin(), a.refs.cend(), p, 1.0f);
}

void runRadiusRate(VelVectorium* e, const Action& a, QPointF p, bool)
{
    // An empty list has no rate to read. A list with a rate alone gives an empty range and changes
    // nothing.
    if (!a.refs.isEmpty())
        setRadii(e, a.refs.cbegin() + 1, a.refs.cend(), p, a.refs.first().number);
}

void runAxis(VelVectorium* e, const Action& a, QPointF p, bool xAxis)
{
    setAxes(e, a.refs.cbegin(), a.refs.cend(), p, 1.0f, xAxis);
}

void runAxisRate(VelVectorium* e, const Action& a, QPointF p, bool xAxis)
{
    if (!a.refs.isEmpty())
        setAxes(e, a.refs.cbegin() + 1, a.refs.cend(), p, a.refs.first().number, xAxis);
}

void runTransform(VelVectorium* e, const Action& a, QPointF, bool)
{
    transform(e, a.refs.cbegin(), a.refs.cend());
}

void runAssign(VelVectorium* e, const Action& a, QPointF, bool)
{
    assign(e, a.refs.cbegin(), a.refs.cend());
}

void runRecaculate(VelVectorium* e, const Action& a, QPointF, bool)
{
    recaculate(e, a.refs.cbegin(), a.refs.cend());
}

// Every action word. In the translation words a final X or Y names the
// component that remains, "neg" negates and "swap" exchanges x and y first;
// the rate words read their first argument as the rate.
VelRows<ActionRow> actionTable()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    // A row's position is the number that an action stores as its row. The runner and the input
    // flags must agree: radius and axis runners expect a position, translation runners a vector,
    // and the rate runners a number as first argument.
    static const ActionRow table[] = {
        {{QLatin1String("posTran"), args(rep(K::Movable)), 0}, &runTran, Delta},
        {{QLatin1String("posTranX"), args(rep(K::Movable)), 0}, &runTran, OnlyX},
        {{QLatin1String("posTranY"), args(rep(K::Movable)), 0}, &runTran, OnlyY},
        {{QLatin1String("negTran"), args(rep(K::Movable)), 0}, &runTran, Negate},
        {{QLatin1String("negTranX"), args(rep(K::Movable)), 0}, &runTran, Negate | OnlyX},
        {{QLatin1String("negTranY"), args(rep(K::Movable)), 0}, &runTran, Negate | OnlyY},
        {{QLatin1String("posTranRate"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, Delta},
        {{QLatin1String("posTranRateX"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, OnlyX},
        {{QLatin1String("posTranRateY"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, OnlyY},
        {{QLatin1String("negTranRate"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, Negate},
        {{QLatin1String("negTranRateX"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, Negate | OnlyX},
        {{QLatin1String("negTranRateY"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, Negate | OnlyY},
        {{QLatin1String("swapPosTran"), args(rep(K::Movable)), 0}, &runTran, Swap},
        {{QLatin1String("swapPosTranX"), args(rep(K::Movable)), 0}, &runTran, Swap | OnlyX},
        {{QLatin1String("swapPosTranY"), args(rep(K::Movable)), 0}, &runTran, Swap | OnlyY},
        {{QLatin1String("swapNegTran"), args(rep(K::Movable)), 0}, &runTran, Swap | Negate},
        {{QLatin1String("swapNegTranX"), args(rep(K::Movable)), 0}, &runTran, Swap | Negate | OnlyX},
        {{QLatin1String("swapNegTranY"), args(rep(K::Movable)), 0}, &runTran, Swap | Negate | OnlyY},
        {{QLatin1String("swapPosTranRate"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, Swap},
        {{QLatin1String("swapPosTranRateX"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, Swap | OnlyX},
        {{QLatin1String("swapPosTranRateY"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, Swap | OnlyY},
        {{QLatin1String("swapNegTranRate"), args(req(K::Number), rep(K::Movable)), 0}, &runTranRate, Swap | Negate},
        {{QLatin1String("swapNegTranRateX"), args(req(K::Number), rep(K::Movable)), 0},
         &runTranRate,
         Swap | Negate | OnlyX},
        {{QLatin1String("swapNegTranRateY"), args(req(K::Number), rep(K::Movable)), 0},
         &runTranRate,
         Swap | Negate | OnlyY},
        {{QLatin1String("posRadius"), args(rep(K::CirclePart)), 0}, &runRadius, Position},
        {{QLatin1String("posRadiusRate"), args(req(K::Number), rep(K::CirclePart)), 0}, &runRadiusRate, Position},
        {{QLatin1String("posEllipseA"), args(rep(K::EllipsePart)), 0}, &runAxis, Position | XAxis},
        {{QLatin1String("posEllipseB"), args(rep(K::EllipsePart)), 0}, &runAxis, Position},
        {{QLatin1String("posEllipseRateA"), args(req(K::Number), rep(K::EllipsePart)), 0},
         &runAxisRate,
         Position | XAxis},
        {{QLatin1String("posEllipseRateB"), args(req(K::Number), rep(K::EllipsePart)), 0}, &runAxisRate, Position},
        {{QLatin1String("transform"), args(req(K::MatrixDefinition), rep(K::Element)), 0}, &runTransform, NoInput},
        {{QLatin1String("assignValue"), args(req(K::Element), req(K::Element)), 0}, &runAssign, NoInput},
        {{QLatin1String("recaculate"), args(rep(K::Element)), 0}, &runRecaculate, NoInput},
    };
    return velRows(table);
}

// Maps each word to its row index. Built on first use and then kept, so that parsing an action
// costs one hash lookup instead of a search through the table.
const QHash<QString, int>& actionRows()
{
    static const QHash<QString, int> rows = [] {
        QHash<QString, int> table;
        const VelRows<ActionRow> rows = actionTable();
        for (int i = 0; i < int(rows.count); ++i)
            table.insert(QString(rows.first[i].word), i);
        return table;
    }();
    return rows;
}

// Applies the flags in a fixed order: exchange, negate, then drop a component. For Swap | Negate |
// OnlyX the drag (3, 5) becomes (5, 3), then (-5, -3), then (-5, 0).
QPointF actionInput(unsigned input, QPointF delta, QPointF position)
{
    if (input & Position)
        return position;
    if (input & NoInput)
        return QPointF();
    QPointF v = (input & Swap) ? QPointF(delta.y(), delta.x()) : delta;
    if (input & Negate)
        v = -v;
    // Dropping must follow the exchange, because the letter names the component that remains in
    // the result. With Swap | OnlyX the drag (3, 5) gives (5, 0); dropping first would give (0,
    // 3).
    if (input & OnlyX)
        v.setY(0.0);
    if (input & OnlyY)
        v.setX(0.0);
    return v;
}

} // namespace

// The public functions take their argument lists as written; they run the
// same steps as the action words, on lists split here.

void VelSVGTool::editPosTran(VelVectorium* engine, const QStringList& names, QPointF offset)
{
    // The helpers behind the runners use the engine without testing it, so a null engine has to be
    // stopped here and in the entry points below.
    if (engine)
        runTran(engine, argumentsOf(names), offset, false);
}

// The list starts with the rate written as text, followed by the names to move.
void VelSVGTool::editPosTranRate(VelVectorium* engine, const QStringList& list, QPointF offset)
{
    if (engine)
        runTranRate(engine, argumentsOf(list), offset, false);
}

void VelSVGTool::editPosRadius(VelVectorium* engine, const QStringList& names, QPointF point)
{
    // The point is not tested here: a non-finite coordinate leads to a non-finite radius, which
    // setRadii skips.
    if (engine)
        runRadius(engine, argumentsOf(names), point, false);
}

void VelSVGTool::editPosRadiusRate(VelVectorium* engine, const QStringList& list, QPointF point)
{
    if (engine)
        runRadiusRate(engine, argumentsOf(list), point, false);
}

// With xAxis true the x radius of the ellipses is set, otherwise the y radius.
void VelSVGTool::editPosAxis(VelVectorium* engine, const QStringList& names, QPointF point, bool xAxis)
{
    if (engine)
        runAxis(engine, argumentsOf(names), point, xAxis);
}

void VelSVGTool::editPosAxisRate(VelVectorium* engine, const QStringList& list, QPointF point, bool xAxis)
{
    if (engine)
        runAxisRate(engine, argumentsOf(list), point, xAxis);
}

// Expects the target first and the source second.
void VelSVGTool::editAssignValue(VelVectorium* engine, const QStringList& list)
{
    if (engine)
        runAssign(engine, argumentsOf(list), QPointF(), false);
}

void VelSVGTool::editRecaculate(VelVectorium* engine, const QStringList& names)
{
    if (engine)
        runRecaculate(engine, argumentsOf(names), QPointF(), false);
}

// Expects the matrix definition first, then the elements it is applied to.
void VelSVGTool::editTransform(VelVectorium* engine, const QStringList& list)
{
    if (engine)
        runTransform(engine, argumentsOf(list), QPointF(), false);
}

VelSVGTool::EditAction VelSVGTool::makeEditAction(const QString& word, const QStringList& paras)
{
    EditAction action;
    action.word = word;
    action.paras = paras;
    action.refs = refsOf(paras);
    // Looked up once here, so that running the action compares no strings. An unknown word gets
    // -1; the action keeps its text but does nothing when run.
    action.row = actionRows().value(word, -1);
    return action;
}

// Returns the actions in the order in which the list reader delivers its items. Unknown words are
// kept as actions too, while empty items are dropped.
QVector<VelSVGTool::EditAction> VelSVGTool::parseEditActions(const QString& text)
{
    QVector<EditAction> actions;
    velReadList(text, [&actions](const VelListItem& item) {
        if (item.text.isEmpty())
            return;
        QStringList paras;
        if (item.hasArguments) {
            // One more than the number of commas: "a,b,c" has two and needs room for three.
            paras.reserve(item.arguments.count(QLatin1Char(',')) + 1);
            // Each argument arrives as a reference into existing text and is copied into a string,
            // so the action does not depend on the lifetime of that text.
            velReadArguments(item.arguments, [&paras](const QStringRef& para) { paras.append(para.toString()); });
        }
        actions.append(makeEditAction(item.word.toString(), paras));
    });
    return actions;
}

void VelSVGTool::runEditAction(VelVectorium* engine, const EditAction& action, QPointF delta, QPointF position)
{
    static const VelRows<ActionRow> rows = actionTable();
    // Covers the -1 of an unknown word as well as an action whose row was set to something outside
    // the table.
    if (!engine || action.row < 0 || action.row >= int(rows.count))
        return;
    // Both values are tested whichever one the row uses, so a non-finite position also stops a
    // plain translation.
    if (!VelValue::finite(delta) || !VelValue::finite(position))
        return;
    const ActionRow& row = rows.first[action.row];
    row.run(engine, action, actionInput(row.extra, delta, position), (row.extra & XAxis) != 0);
}

// ---------------------------------------------------------------- arcs

// The unit arc of half-angle h about the x axis has the control polygon
// (x0, -y0), (x0 + tx, -ty), (x0 + tx, ty), (x0, y0); it is rotated onto the
// arc's middle angle and scaled onto the ellipse. Always eight finite values:
// a sweep whose half-angle sine is 0 takes the limit ty = 0 (the curve
// collapses onto its start point), and an arc whose curve is not finite
// (non-finite or overflowing arguments) gives no curve at all. Callers that
// must add nothing for a zero sweep test the sweep themselves.
QVector<float> VelSVGTool::arc_to_bezier(float cx, float cy, float rx, float ry, float startAngle, float sweepAngle)
{
    // Angles are in radians, and a positive sweep turns from +x towards +y. One curve covers the
    // whole sweep, so its deviation from the true arc grows with the angle.
    const double h = double(sweepAngle) / 2.0;
    const float x0 = float(std::cos(h));
    const float y0 = float(std::sin(h));
    // Places the middle of the curve exactly on the unit circle: its x is x0 + 3/4 * tx, which is
    // x0 + (1 - x0) = 1.
    const float tx = (1 - x0) * 4 / 3;
    // Makes the end tangents perpendicular to the radius, as on a circle. For a quarter turn x0 =
    // y0 = 0.7071, tx = 0.3905 and ty = 0.3166. Without the test for 0, a zero sweep would compute
    // 0 / 0 and be rejected below as not finite.
    const float ty = y0 == 0.0f ? 0.0f : y0 - tx * x0 / y0;
    const float px[4] = {x0, x0 + tx, x0 + tx, x0};
    const float py[4] = {-y0, -ty, ty, y0};
    const double middle = double(startAngle) + h;
    const float s = float(std::sin(middle));
    const float c = float(std::cos(middle));

    QVector<float> result;
    result.reserve(8);
    for (int i = 0; i < 4; ++i) {
        // Rotation comes before scaling, so the angles are parameter angles of the ellipse: with
        // rx = 2 and ry = 1, 45 degrees lands on (1.414, 0.707). On the unit circle about (0, 0),
        // a quarter turn from angle 0 gives (1, 0), (1, 0.552), (0.552, 1), (0, 1).
        const float x = (c * px[i] - s * py[i]) * rx + cx;
        const float y = (c * py[i] + s * px[i]) * ry + cy;
        // Returns a fresh empty list, so points already added are discarded and a caller gets
        // either the complete curve or none.
        if (!std::isfinite(x) || !std::isfinite(y))
            return {};
        result << x << y;
    }
    return result;
}

// Draws on the same table that runs the actions, so the word list needs no separate upkeep.
QVector<const VelWord*> VelSVGTool::editActionWords()
{
    return velWordsOf(actionTable());
}
