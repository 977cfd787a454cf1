#include "VelTemplateVocabulary.h"

#include <algorithm>

namespace {

using V = VelTemplateVocabulary;
using A = V::ArgKind;
using P = V::Presence;

V::Argument req(A kind, const QStringList& keywords = {})
{
    return {kind, P::Required, keywords};
}

V::Argument appended(A kind)
{
    return {kind, P::Appended, {}};
}

V::Argument opt(A kind)
{
    return {kind, P::Optional, {}};
}

V::Argument dflt(A kind)
{
    return {kind, P::Defaulted, {}};
}

template <typename T, typename Key> const T* findIn(const QVector<T>& table, Key matches)
{
    const auto it = std::find_if(table.cbegin(), table.cend(), matches);
    return it == table.cend() ? nullptr : &*it;
}

} // namespace

const QStringList& VelTemplateVocabulary::elementTags()
{
    static const QStringList tags = {
        QStringLiteral("g"),     QStringLiteral("path"),     QStringLiteral("circle"),  QStringLiteral("ellipse"),
        QStringLiteral("line"),  QStringLiteral("polyline"), QStringLiteral("polygon"), QStringLiteral("rect"),
        QStringLiteral("logic"), QStringLiteral("define"),   QStringLiteral("build"),   QStringLiteral("editor"),
    };
    return tags;
}

const QStringList& VelTemplateVocabulary::logicTags()
{
    static const QStringList tags = {QStringLiteral("define"), QStringLiteral("build"), QStringLiteral("editor")};
    return tags;
}

const QVector<VelTemplateVocabulary::ElementKind>& VelTemplateVocabulary::partKinds()
{
    static const QVector<ElementKind> table = {
        {QStringLiteral("g"), Kind::Group, true, TakesMatrix},
        {QStringLiteral("path"), Kind::Path, true, AnswersPoints | MovesByOffset | AcceptsPointIndex | TakesMatrix},
        {QStringLiteral("circle"), Kind::Circle, true, AnswersPoint | MovesByOffset | TakesMatrix},
        {QStringLiteral("ellipse"), Kind::Ellipse, true, AnswersPoint | MovesByOffset | TakesMatrix},
        {QStringLiteral("line"), Kind::Line, true, AnswersPoints | AcceptsPointIndex | TakesMatrix},
        {QStringLiteral("polyline"), Kind::Polyline, true, AnswersPoints | AcceptsPointIndex | TakesMatrix},
        {QStringLiteral("polygon"), Kind::Polygon, true, TakesMatrix},
        {QStringLiteral("rect"), Kind::Rect, true, TakesMatrix},
    };
    return table;
}

// In the order in which the loader tests them.
const QVector<VelTemplateVocabulary::ElementKind>& VelTemplateVocabulary::defineTypes()
{
    static const QVector<ElementKind> table = {
        {QStringLiteral("line"), Kind::LineDefine, false, AnswersLine | MovesByOffset | AcceptsPointIndex | Guide},
        {QStringLiteral("point"), Kind::PointDefine, false, AnswersPoint | MovesByOffset | HasRange},
        {QStringLiteral("dis"), Kind::DisDefine, false, HasRange},
        {QStringLiteral("bool"), Kind::BoolDefine, false, HasRange},
        {QStringLiteral("circle"), Kind::CircleDefine, false, AnswersPoint | MovesByOffset | Guide},
        {QStringLiteral("matrix"), Kind::MatrixDefine, false, 0},
        {QStringLiteral("text"), Kind::TextDefine, false, AnswersPoint},
        {QStringLiteral("customizePoint"), Kind::CustomizePointDefine, false, AnswersPoint},
    };
    return table;
}

const QVector<VelTemplateVocabulary::Method>& VelTemplateVocabulary::methods()
{
    const QString point = QStringLiteral("point");
    const QString dis = QStringLiteral("dis");
    const QString line = QStringLiteral("line");
    const QString circle = QStringLiteral("circle");
    const QString matrix = QStringLiteral("matrix");
    const QString boolean = QStringLiteral("bool");
    const QString text = QStringLiteral("text");
    const QStringList nearFar = {QStringLiteral("near"), QStringLiteral("far")};
    const QStringList leftRight = {QStringLiteral("left"), QStringLiteral("right")};
    static const QVector<Method> table = {
        {point, QStringLiteral("null"), {req(A::Number), req(A::Number)}, false, -1},
        {point, QStringLiteral("interWithTwoArrow"), {req(A::Line), req(A::Line)}, false, -1},
        {point, QStringLiteral("interWithTwoLine"), {req(A::Line), req(A::Line)}, false, -1},
        {point,
         QStringLiteral("interWithArrowAndCircle"),
         {req(A::Line), req(A::CirclePart), req(A::Keyword, nearFar)},
         false,
         1},
        {point,
         QStringLiteral("interLeftRightWithLineAndCircle"),
         {req(A::Line), req(A::CirclePart), req(A::Keyword, leftRight)},
         false,
         1},
        {point, QStringLiteral("middle"), {req(A::Position), req(A::Position)}, false, -1},
        {point, QStringLiteral("onCircle"), {req(A::CirclePart), req(A::Number)}, false, 0},
        {point, QStringLiteral("getCenter"), {req(A::CirclePart)}, false, -1},
        {point, QStringLiteral("oneOf"), {req(A::Position)}, false, -1},
        {point,
         QStringLiteral("ptAccordBaseDistance"),
         {req(A::Position), req(A::Position), req(A::DistanceOrNumber)},
         false,
         -1},
        {point,
         QStringLiteral("ptAccordDesDistance"),
         {req(A::Position), req(A::Position), req(A::DistanceOrNumber)},
         false,
         -1},
        {point, QStringLiteral("rotate"), {req(A::Position), req(A::Position), req(A::Number)}, false, -1},
        {point,
         QStringLiteral("angleMidPoint"),
         {req(A::Position), req(A::Position), req(A::Position), req(A::NumberPair)},
         false,
         -1},

        {dis, QStringLiteral("vertDis"), {req(A::Position), req(A::Line)}, false, -1},
        {dis, QStringLiteral("twoPoint"), {req(A::Position), req(A::Position)}, true, -1},
        {dis, QStringLiteral("getRadius"), {req(A::CirclePart)}, false, -1},
        {dis, QStringLiteral("max"), {req(A::Distance), req(A::Distance)}, false, -1},
        {dis, QStringLiteral("min"), {req(A::Distance), req(A::Distance)}, false, -1},
        {dis, QStringLiteral("angleOfLine"), {req(A::Position), req(A::Position)}, false, -1},
        {dis, QStringLiteral("rateOfDis"), {req(A::Distance), req(A::Number)}, false, -1},

        {line, QStringLiteral("lineWithTwoPt"), {req(A::Position), req(A::Position)}, false, -1},
        {line, QStringLiteral("lineWithPointAndDirection"), {req(A::Position), req(A::Line)}, false, -1},

        {circle, QStringLiteral("twoPoint"), {req(A::Position), req(A::Position)}, false, -1},

        {matrix, QStringLiteral("rotate"), {req(A::Position), req(A::Position)}, true, -1},
        {matrix, QStringLiteral("translate"), {req(A::Position)}, true, -1},
        {matrix, QStringLiteral("translateY"), {req(A::Position)}, true, -1},
        {matrix, QStringLiteral("negTranslateY"), {req(A::Position)}, true, -1},
        {matrix, QStringLiteral("scale"), {req(A::Position), req(A::Position)}, true, -1},
        {matrix, QStringLiteral("concat"), {req(A::MatrixDefinition), req(A::MatrixDefinition)}, false, -1},

        {boolean, QStringLiteral("inSegment"), {req(A::Position), req(A::Position), req(A::Position)}, false, -1},
        {boolean,
         QStringLiteral("satisfyRange"),
         {req(A::Distance), req(A::DistanceOrNumber), req(A::DistanceOrNumber), dflt(A::Flag), dflt(A::Number),
          dflt(A::Number)},
         false,
         -1},

        // "para4" onward are appended only when present: an absent one shifts
        // the later ones forward.
        {text,
         QStringLiteral("null"),
         {req(A::Number), req(A::Number), req(A::Text), opt(A::FontFamily), opt(A::Unread), opt(A::Colour),
          opt(A::Integer)},
         false,
         -1},
        {text,
         QStringLiteral("samePoint"),
         {req(A::Position), req(A::Text), appended(A::FontFamily), opt(A::Unread), opt(A::Colour), opt(A::Unread),
          opt(A::Integer)},
         false,
         -1},
    };
    return table;
}

const QVector<VelTemplateVocabulary::Action>& VelTemplateVocabulary::actions()
{
    using K = ActionKind;
    static const QVector<Action> table = {
        {QStringLiteral("posTran"), K::Translate},
        {QStringLiteral("posTranX"), K::Translate},
        {QStringLiteral("posTranY"), K::Translate},
        {QStringLiteral("negTran"), K::Translate},
        {QStringLiteral("negTranX"), K::Translate},
        {QStringLiteral("negTranY"), K::Translate},
        {QStringLiteral("posTranRate"), K::TranslateRate},
        {QStringLiteral("posTranRateX"), K::TranslateRate},
        {QStringLiteral("posTranRateY"), K::TranslateRate},
        {QStringLiteral("negTranRate"), K::TranslateRate},
        {QStringLiteral("negTranRateX"), K::TranslateRate},
        {QStringLiteral("negTranRateY"), K::TranslateRate},
        {QStringLiteral("swapPosTran"), K::Translate},
        {QStringLiteral("swapPosTranX"), K::Translate},
        {QStringLiteral("swapPosTranY"), K::Translate},
        {QStringLiteral("swapNegTran"), K::Translate},
        {QStringLiteral("swapNegTranX"), K::Translate},
        {QStringLiteral("swapNegTranY"), K::Translate},
        {QStringLiteral("swapPosTranRate"), K::TranslateRate},
        {QStringLiteral("swapPosTranRateX"), K::TranslateRate},
        {QStringLiteral("swapPosTranRateY"), K::TranslateRate},
        {QStringLiteral("swapNegTranRate"), K::TranslateRate},
        {QStringLiteral("swapNegTranRateX"), K::TranslateRate},
        {QStringLiteral("swapNegTranRateY"), K::TranslateRate},
        {QStringLiteral("posRadius"), K::Radius},
        {QStringLiteral("posRadiusRate"), K::RadiusRate},
        {QStringLiteral("posEllipseA"), K::Axis},
        {QStringLiteral("posEllipseB"), K::Axis},
        {QStringLiteral("posEllipseRateA"), K::AxisRate},
        {QStringLiteral("posEllipseRateB"), K::AxisRate},
        {QStringLiteral("transform"), K::Transform},
        {QStringLiteral("assignValue"), K::Assign},
        {QStringLiteral("recaculate"), K::Recaculate},
    };
    return table;
}

const QVector<VelTemplateVocabulary::BuildAction>& VelTemplateVocabulary::buildActions()
{
    static const QVector<BuildAction> table = {
        {QStringLiteral("M"), BuildArg::Position},         {QStringLiteral("L"), BuildArg::Position},
        {QStringLiteral("LA"), BuildArg::Position},        {QStringLiteral("A"), BuildArg::ArcPoint},
        {QStringLiteral("SAME"), BuildArg::PartOrSegment},
    };
    return table;
}

const QVector<VelTemplateVocabulary::EditorAttribute>& VelTemplateVocabulary::editorAttributes()
{
    static const QVector<EditorAttribute> table = {
        {QStringLiteral("special"), EditorArg::LiquidBuild},
        {QStringLiteral("liquidBottom"), EditorArg::Position},
        {QStringLiteral("liquidConnectRight"), EditorArg::ConnectRight},
        {QStringLiteral("dir"), EditorArg::Guide},
        {QStringLiteral("bool"), EditorArg::RangeList},
        {QStringLiteral("result"), EditorArg::Results},
    };
    return table;
}

QStringList VelTemplateVocabulary::numericPartAttributes(const QString& tag)
{
    static const QVector<QPair<QString, QStringList>> table = {
        {QStringLiteral("circle"), {QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("r")}},
        {QStringLiteral("ellipse"),
         {QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("rx"), QStringLiteral("ry")}},
        {QStringLiteral("rect"),
         {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"), QStringLiteral("height")}},
        {QStringLiteral("line"),
         {QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2")}},
    };
    for (const auto& entry : table) {
        if (entry.first == tag)
            return entry.second;
    }
    return {};
}

const QStringList& VelTemplateVocabulary::defineAttributes()
{
    static const QStringList names = {QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("method")};
    return names;
}

const QStringList& VelTemplateVocabulary::buildAttributes()
{
    static const QStringList names = {QStringLiteral("id"), QStringLiteral("process"), QStringLiteral("customize")};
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

const VelTemplateVocabulary::ElementKind* VelTemplateVocabulary::findKind(Kind kind)
{
    if (const ElementKind* part = findIn(partKinds(), [&](const ElementKind& k) { return k.kind == kind; }))
        return part;
    return findIn(defineTypes(), [&](const ElementKind& k) { return k.kind == kind; });
}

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

bool VelTemplateVocabulary::isCircleBased(const QString& method)
{
    const Method* m = findMethod(QStringLiteral("point"), method);
    return m && m->circleArgument >= 0;
}

bool VelTemplateVocabulary::hasDistanceRange(const QString& method)
{
    return method == QLatin1String("vertDis") || method == QLatin1String("twoPoint");
}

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
    }
    return QString();
}

QString VelTemplateVocabulary::labelOf(const ElementKind& kind)
{
    if (kind.kind == Kind::Group)
        return tr("group");
    if (kind.kind == Kind::DisDefine)
        return tr("distance definition");
    return kind.isPart ? tr("%1 part").arg(kind.word) : tr("%1 definition").arg(kind.word);
}
