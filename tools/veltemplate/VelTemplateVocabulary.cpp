/*
 * Builds the checker's tables of template words from the library's rows and answers lookups in
 * them. Element kinds come from joining a library word with a local model that adds its kind and
 * capabilities, while methods, actions, build actions and editor attributes are derived from the
 * argument rows alone. The tables are function-local statics, filled on first use and unchanged
 * afterwards, so a pointer returned by a find method stays valid while the tool runs. Those
 * lookups scan linearly, take the first match and return null for an unknown word, which callers
 * have to test.
 */
#include "VelTemplateVocabulary.h"

#include <algorithm>

namespace {

using V = VelTemplateVocabulary;
using A = V::ArgKind;
using P = V::Presence;

// Copies a row's arguments in order, so index 0 is "para1", and turns the space-separated keyword
// string into a list.
QVector<V::Argument> argumentsOf(const VelWord& word)
{
    QVector<V::Argument> arguments;
    for (const VelArg& arg : word.args) {
        // The null test matters: splitting an empty string gives a list holding one empty word,
        // while an argument without keywords should have an empty list.
        const QStringList keywords =
            arg.keywords ? QString::fromLatin1(arg.keywords).split(QLatin1Char(' ')) : QStringList();
        arguments.append({arg.kind, arg.presence, keywords});
    }
    return arguments;
}

// Returns a pointer into `table` itself, so the table has to outlive the result. The callers pass
// the static tables; a temporary vector would leave the pointer dangling.
template <typename T, typename Key> const T* findIn(const QVector<T>& table, Key matches)
{
    const auto it = std::find_if(table.cbegin(), table.cend(), matches);
    return it == table.cend() ? nullptr : &*it;
}

} // namespace

// The part tags, "logic", then the logic tags.
const QStringList& VelTemplateVocabulary::elementTags()
{
    // The lambda runs once, at the first call. It calls logicTags(), which completes its own
    // static list first and does not call back here, so the two initialisations cannot wait on
    // each other.
    static const QStringList tags = [] {
        QStringList list;
        for (const VelWord* word : VelLanguage::partTags())
            list.append(QString(word->word));
        list.append(QStringLiteral("logic"));
        return list + logicTags();
    }();
    return tags;
}

// Also the tail of elementTags(), so a logic tag that the library gains shows up in both lists.
const QStringList& VelTemplateVocabulary::logicTags()
{
    static const QStringList tags = [] {
        QStringList list;
        for (const VelWord* word : VelLanguage::logicTags())
            list.append(QString(word->word));
        return list;
    }();
    return tags;
}

namespace {

// What the checker models of each kind of element, by the word that the
// library's rows state; a word without an entry here is not checked.
struct KindModel
{
    // Has to equal the library's word exactly; kindsOf() joins the two on it.
    QLatin1String word;
    V::Kind kind;
    // V::Capability bits combined with "|"; 0 for a kind that has none of them.
    unsigned capabilities;
};

// The order here has no effect, because kindsOf() follows the library's order. As an example of
// the bits, "circle" gets AnswersPoint (1), MovesByOffset (8) and TakesMatrix (128), 137 together,
// so a bare reference to it can serve as a position but "id:n" cannot.
const KindModel partModels[] = {
    {QLatin1String("g"), V::Kind::Group, V::TakesMatrix},
    {QLatin1String("path"), V::Kind::Path, V::AnswersPoints | V::MovesByOffset | V::AcceptsPointIndex | V::TakesMatrix},
    {QLatin1String("circle"), V::Kind::Circle, V::AnswersPoint | V::MovesByOffset | V::TakesMatrix},
    {QLatin1String("ellipse"), V::Kind::Ellipse, V::AnswersPoint | V::MovesByOffset | V::TakesMatrix},
    {QLatin1String("line"), V::Kind::Line, V::AnswersPoints | V::AcceptsPointIndex | V::TakesMatrix},
    {QLatin1String("polyline"), V::Kind::Polyline, V::AnswersPoints | V::AcceptsPointIndex | V::TakesMatrix},
    {QLatin1String("polygon"), V::Kind::Polygon, V::TakesMatrix},
    {QLatin1String("rect"), V::Kind::Rect, V::TakesMatrix},
};

// Kept apart from the part models because "line" and "circle" occur in both: the tag "line" is
// Kind::Line, whereas a define of type "line" is Kind::LineDefine with other capabilities.
const KindModel defineModels[] = {
    {QLatin1String("line"), V::Kind::LineDefine, V::AnswersLine | V::MovesByOffset | V::AcceptsPointIndex | V::Guide},
    {QLatin1String("point"), V::Kind::PointDefine, V::AnswersPoint | V::MovesByOffset | V::HasRange},
    {QLatin1String("dis"), V::Kind::DisDefine, V::HasRange},
    {QLatin1String("bool"), V::Kind::BoolDefine, V::HasRange},
    {QLatin1String("circle"), V::Kind::CircleDefine, V::AnswersPoint | V::MovesByOffset | V::Guide},
    {QLatin1String("matrix"), V::Kind::MatrixDefine, 0},
    {QLatin1String("text"), V::Kind::TextDefine, V::AnswersPoint},
    {QLatin1String("customizePoint"), V::Kind::CustomizePointDefine, V::AnswersPoint},
};

// Joins library words with their models. The outer loop runs over the library's words, so the
// result keeps their order; a word without a model adds nothing, and a model whose word the
// library lacks is ignored. N is deduced from the array, so a model can be added without changing
// a count.
template <std::size_t N>
QVector<V::ElementKind> kindsOf(const QVector<const VelWord*>& words, const KindModel (&models)[N], bool isPart)
{
    QVector<V::ElementKind> list;
    for (const VelWord* word : words) {
        for (const KindModel& model : models) {
            if (model.word == word->word)
                list.append({QString(word->word), model.kind, isPart, model.capabilities});
        }
    }
    return list;
}

} // namespace

// Passing true for isPart makes labelOf() say "part" for these entries.
const QVector<VelTemplateVocabulary::ElementKind>& VelTemplateVocabulary::partKinds()
{
    static const QVector<ElementKind> table = kindsOf(VelLanguage::partTags(), partModels, true);
    return table;
}

// In the order in which the loader tests them.
const QVector<VelTemplateVocabulary::ElementKind>& VelTemplateVocabulary::defineTypes()
{
    // isPart is false here, which is how labelOf() tells a "circle" definition from a "circle"
    // part.
    static const QVector<ElementKind> table = kindsOf(VelLanguage::defineTypes(), defineModels, false);
    return table;
}

// One flat table for all types. A method is identified by type and name together, as findMethod()
// compares both.
const QVector<VelTemplateVocabulary::Method>& VelTemplateVocabulary::methods()
{
    static const QVector<Method> table = [] {
        QVector<Method> list;
        for (const QString& type : VelLanguage::methodTypes()) {
            // Each row keeps its flags whole, for later tests such as hasDistanceRange(), and also
            // has RecordsAtCreation unpacked into a bool. The arcCircle index becomes
            // circleArgument, where a negative value means that no argument is a circle part.
            for (const VelWord* word : VelLanguage::methods(type))
                list.append({type, QString(word->word), argumentsOf(*word),
                             (word->flags & VelWord::RecordsAtCreation) != 0, word->args.arcCircle, word->flags});
        }
        return list;
    }();
    return table;
}

namespace {

// What the checker makes of an action word's arguments: a rate or not, then
// what the names are.
V::ActionKind actionKindOf(const VelWord& word)
{
    using K = V::ActionKind;
    // A rate is recognised by shape: exactly two arguments, the first a number. A single number
    // argument is therefore not a rate.
    const bool rated = word.args.count == 2 && word.args.at[0].kind == A::Number;
    // The last argument tells what the names are, whether or not a rate precedes them. The index
    // needs a row with at least one argument.
    const VelArgKind names = word.args.at[word.args.count - 1].kind;
    // For example, a row of Number then Movable gives TranslateRate, and a row of Movable alone
    // gives Translate.
    switch (names) {
    case A::Movable:
        return rated ? K::TranslateRate : K::Translate;
    case A::CirclePart:
        return rated ? K::RadiusRate : K::Radius;
    case A::EllipsePart:
        return rated ? K::AxisRate : K::Axis;
    default:
        break;
    }
    // Reached only when the last argument is none of the three kinds above. A matrix row that
    // ended in Movable would already have been taken for a Translate.
    if (word.args.at[0].kind == A::MatrixDefinition)
        return K::Transform;
    // Repetition of the last argument is what separates Recaculate from Assign.
    if (word.args.at[word.args.count - 1].presence == P::Repeated)
        return K::Recaculate;
    // The fallback for every other shape. A new edit action whose arguments match no test above is
    // treated as an assignment, so it needs a case of its own if it means something else.
    return K::Assign;
}

// Only the first argument decides. Any kind not listed counts as a position, so a build action
// with a new kind of argument needs a case here as well as a BuildArg value.
V::BuildArg buildArgOf(const VelWord& word)
{
    switch (word.args.at[0].kind) {
    case A::ArcPoint:
        return V::BuildArg::ArcPoint;
    case A::PartOrSegment:
        return V::BuildArg::PartOrSegment;
    default:
        return V::BuildArg::Position;
    }
}

} // namespace

// The word comes straight from the row, but its kind is worked out from the arguments, so changing
// a row's arguments in the library can change how the checker reads the action.
const QVector<VelTemplateVocabulary::Action>& VelTemplateVocabulary::actions()
{
    static const QVector<Action> table = [] {
        QVector<Action> list;
        for (const VelWord* word : VelLanguage::editActions())
            list.append({QString(word->word), actionKindOf(*word)});
        return list;
    }();
    return table;
}

// Built like actions(), with the kind taken from the first argument of each row.
const QVector<VelTemplateVocabulary::BuildAction>& VelTemplateVocabulary::buildActions()
{
    static const QVector<BuildAction> table = [] {
        QVector<BuildAction> list;
        for (const VelWord* word : VelLanguage::buildActions())
            list.append({QString(word->word), buildArgOf(*word)});
        return list;
    }();
    return table;
}

namespace {

// Maps the library's kind of the first argument to the form of the whole attribute value: a
// RangeCondition argument means a list of ids, an EditAction argument a list of actions. Other
// kinds are read as one position.
V::EditorArg editorArgOf(const VelWord& word)
{
    switch (word.args.at[0].kind) {
    case A::LiquidBuild:
        return V::EditorArg::LiquidBuild;
    case A::ConnectRight:
        return V::EditorArg::ConnectRight;
    case A::Guide:
        return V::EditorArg::Guide;
    case A::RangeCondition:
        return V::EditorArg::RangeList;
    case A::EditAction:
        return V::EditorArg::Results;
    default:
        return V::EditorArg::Position;
    }
}

} // namespace

const QVector<VelTemplateVocabulary::EditorAttribute>& VelTemplateVocabulary::editorAttributes()
{
    static const QVector<EditorAttribute> table = [] {
        QVector<EditorAttribute> list;
        for (const VelWord* word : VelLanguage::editorAttributes())
            list.append({QString(word->word), editorArgOf(*word)});
        return list;
    }();
    return table;
}

// Makes a new list at each call, since the tag varies. An unknown tag and a part without numeric
// attributes both give an empty list, so the result cannot tell them apart.
QStringList VelTemplateVocabulary::numericPartAttributes(const QString& tag)
{
    const VelPartRow* row = velFindWord(VelLanguage::partRows(), tag);
    return row ? row->extra.numeric.toList() : QStringList();
}

namespace {

// Looks the tag up among the library's logic tag rows; a tag without a row gives an empty list,
// which the callers below then keep for the whole run.
QStringList logicTagAttributes(QLatin1String tag)
{
    const VelLogicTagRow* row = velFindWord(VelLanguage::logicTagRows(), tag);
    return row ? row->extra.attributes.toList() : QStringList();
}

} // namespace

const QStringList& VelTemplateVocabulary::defineAttributes()
{
    static const QStringList names = logicTagAttributes(QLatin1String("define"));
    return names;
}

const QStringList& VelTemplateVocabulary::buildAttributes()
{
    static const QStringList names = logicTagAttributes(QLatin1String("build"));
    return names;
}

const QStringList& VelTemplateVocabulary::editorTagAttributes()
{
    static const QStringList names = logicTagAttributes(QLatin1String("editor"));
    return names;
}

const VelTemplateVocabulary::ElementKind* VelTemplateVocabulary::findPart(const QString& tag)
{
    return findIn(partKinds(), [&](const ElementKind& k) { return k.word == tag; });
}

const VelTemplateVocabulary::ElementKind* VelTemplateVocabulary::findDefineType(const QString& type)
{
    return findIn(defineTypes(), [&](const ElementKind& k) { return k.word == type; });
}

// Searches parts before definitions, but the order cannot change the answer, because no Kind value
// appears in both model arrays. Null means that the library does not list the word modelled for
// that kind.
const VelTemplateVocabulary::ElementKind* VelTemplateVocabulary::findKind(Kind kind)
{
    if (const ElementKind* part = findIn(partKinds(), [&](const ElementKind& k) { return k.kind == kind; }))
        return part;
    return findIn(defineTypes(), [&](const ElementKind& k) { return k.kind == kind; });
}

// The type is needed as well as the name, because the table holds the methods of all types and a
// name alone would give whichever type comes first.
const VelTemplateVocabulary::Method* VelTemplateVocabulary::findMethod(const QString& type, const QString& name)
{
    return findIn(methods(), [&](const Method& m) { return m.type == type && m.name == name; });
}

const VelTemplateVocabulary::Action* VelTemplateVocabulary::findAction(const QString& word)
{
    return findIn(actions(), [&](const Action& a) { return a.word == word; });
}

const VelTemplateVocabulary::BuildAction* VelTemplateVocabulary::findBuildAction(const QString& word)
{
    return findIn(buildActions(), [&](const BuildAction& a) { return a.word == word; });
}

const VelTemplateVocabulary::EditorAttribute* VelTemplateVocabulary::findEditorAttribute(const QString& name)
{
    return findIn(editorAttributes(), [&](const EditorAttribute& a) { return a.name == name; });
}

// Looks among the methods of "point" only, so a name known just for another type gives false. The
// test is ">= 0" because 0 is a valid index: the circle part may be the first argument.
bool VelTemplateVocabulary::isCircleBased(const QString& method)
{
    const Method* m = findMethod(QStringLiteral("point"), method);
    return m && m->circleArgument >= 0;
}

// Looks among the methods of "dis" only and tests the HasRange flag of the method's own row. This
// is narrower than the HasRange capability in the model of "dis", which covers the type as a
// whole.
bool VelTemplateVocabulary::hasDistanceRange(const QString& method)
{
    const Method* m = findMethod(QStringLiteral("dis"), method);
    return m && (m->flags & VelWord::HasRange);
}

// Each phrase carries its own article, so it can stand directly in a message. The switch has no
// default, which lets a compiler that checks enum switches report a new ArgKind without a phrase.
QString VelTemplateVocabulary::describe(ArgKind kind)
{
    switch (kind) {
    case ArgKind::Position:
        return tr("a position");
    case ArgKind::Line:
        return tr("a line definition");
    case ArgKind::CirclePart:
        return tr("a circle part");
    case ArgKind::Distance:
        return tr("a distance definition");
    case ArgKind::DistanceOrNumber:
        return tr("a distance definition or a number");
    case ArgKind::Number:
        return tr("a number");
    case ArgKind::Integer:
        return tr("a whole number");
    case ArgKind::Keyword:
        return tr("a keyword");
    case ArgKind::MatrixDefinition:
        return tr("a matrix definition");
    case ArgKind::Text:
        return tr("a text");
    case ArgKind::FontFamily:
        return tr("a font family");
    case ArgKind::Colour:
        return tr("a hexadecimal colour");
    case ArgKind::NumberPair:
        return tr("two numbers separated by \",\"");
    case ArgKind::Flag:
        return tr("the flag \"1\" or \"0\"");
    case ArgKind::Unread:
        return tr("a placeholder");
    case ArgKind::EllipsePart:
        return tr("an ellipse part");
    case ArgKind::Element:
        return tr("an element");
    case ArgKind::Movable:
        return tr("an element or a point of one");
    case ArgKind::ArcPoint:
        return tr("a point on a circle");
    case ArgKind::PartOrSegment:
        return tr("a drawing part");
    case ArgKind::LiquidBuild:
        return tr("\"liquid:\" and a build");
    case ArgKind::ConnectRight:
        return tr("keys and the positions that they join");
    case ArgKind::Guide:
        return tr("a line or circle definition");
    case ArgKind::RangeCondition:
        return tr("an element with a range");
    case ArgKind::EditAction:
        return tr("an edit action");
    }
    // Reached only by a value outside the cases above, which then gets an empty description.
    return QString();
}

// Two kinds have fixed labels because their words, "g" and "dis", would read badly in a message.
// The others are built from the word: "rect" gives "rect part", and the definition type "matrix"
// gives "matrix definition".
QString VelTemplateVocabulary::labelOf(const ElementKind& kind)
{
    if (kind.kind == Kind::Group)
        return tr("group");
    if (kind.kind == Kind::DisDefine)
        return tr("distance definition");
    return kind.isPart ? tr("%1 part").arg(kind.word) : tr("%1 definition").arg(kind.word);
}
