#pragma once

#include "VelLanguage.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

// The template language as the checker and the coverage report see it: one
// table per vocabulary. Part tags, logic tags, definition types, methods,
// build actions, edit action words and editor attributes, with the kinds of
// their arguments and the attributes that parts, definitions and builds read,
// are made from the library's own rows (VelLanguage), so a word
// added to the language appears here by itself; what is added here is what
// only the checker needs (what it models of each kind of element, labels,
// descriptions).
class VelTemplateVocabulary
{
    Q_DECLARE_TR_FUNCTIONS(VelTemplateVocabulary)

public:
    VelTemplateVocabulary() = delete;

    // What an element made from a template is, as far as references care.
    enum class Kind
    {
        Group,
        Path,
        Circle,
        Ellipse,
        Line,
        Polyline,
        Polygon,
        Rect,
        PointDefine,
        LineDefine,
        DisDefine,
        BoolDefine,
        CircleDefine,
        MatrixDefine,
        TextDefine,
        CustomizePointDefine,
    };

    // What an element answers or accepts through its named parameters and
    // virtual operations.
    enum Capability : unsigned
    {
        AnswersPoint = 1u << 0,      // "Point": a bare position reference
        AnswersPoints = 1u << 1,     // "Points": "id:n" position references
        AnswersLine = 1u << 2,       // "Line": line references
        MovesByOffset = 1u << 3,     // editPosTran moves it (posTran on a bare id)
        AcceptsPointIndex = 1u << 4, // "PointIndex": posTran and setPosition on "id:n"
        HasRange = 1u << 5,          // isSatisfiedRange can be false
        Guide = 1u << 6,             // getDirPoint: an editor's "dir"
        TakesMatrix = 1u << 7,       // transform stores the matrix
    };

    struct ElementKind
    {
        QString word; // the tag of a part, the "type" of a define
        Kind kind;
        bool isPart;
        unsigned capabilities;
    };

    // How one argument is read, and whether it must be there: the library's
    // own statement of each word's arguments.
    using ArgKind = VelArgKind;
    using Presence = VelArgPresence;

    struct Argument
    {
        ArgKind kind;
        Presence presence;
        QStringList keywords;
    };

    struct Method
    {
        QString type;
        QString name;
        QVector<Argument> arguments; // "para1" onward
        // The method records a reference from its arguments when the
        // definition is created (a start angle, position or extent).
        bool recordsAtCreation;
        // Index of the circle-part argument of the three circle-based point
        // methods (an "A" of a build needs such a point), or -1.
        int circleArgument;
        // The library's flags of the row (VelWord::Flag).
        unsigned flags;
    };

    // What the arguments of an edit action word are.
    enum class ActionKind
    {
        Translate,     // names: elements (exact id) or "id:n" points
        TranslateRate, // a rate, then as Translate
        Radius,        // circle parts
        RadiusRate,    // a rate, then circle parts
        Axis,          // ellipse parts
        AxisRate,      // a rate, then ellipse parts
        Transform,     // a matrix definition, then elements
        Assign,        // target and source
        Recaculate,    // elements
    };

    struct Action
    {
        QString word;
        ActionKind kind;
    };

    enum class BuildArg
    {
        Position,     // "M", "L", "LA"
        ArcPoint,     // "A": a point made by a circle-based method
        PartOrSegment // "SAME": "SvgSegment" or a top-level part
    };

    struct BuildAction
    {
        QString word;
        BuildArg argument;
    };

    enum class EditorArg
    {
        LiquidBuild,  // "liquid:" and a build id
        Position,     // a position reference
        ConnectRight, // "key_a,b key_c"
        Guide,        // a line or circle definition
        RangeList,    // definition ids separated by ","
        Results,      // edit actions separated by " "
    };

    struct EditorAttribute
    {
        QString name;
        EditorArg kind;
    };

    // Tags the loader recognises: content tags ("g", the shapes, "logic") and
    // logic tags ("define", "build", "editor").
    static const QStringList& elementTags();
    static const QStringList& logicTags();
    static const QVector<ElementKind>& partKinds();
    static const QVector<ElementKind>& defineTypes();
    static const QVector<Method>& methods();
    static const QVector<Action>& actions();
    static const QVector<BuildAction>& buildActions();
    static const QVector<EditorAttribute>& editorAttributes();
    // Attributes read as plain numbers, by tag; a circle definition reads
    // those of the circle part.
    static QStringList numericPartAttributes(const QString& tag);
    // Attributes that every "define" reads besides "para1" onward, and those of a "build".
    static const QStringList& defineAttributes();
    static const QStringList& buildAttributes();
    // What is read of an "editor" itself besides its editor attributes ("id").
    static const QStringList& editorTagAttributes();

    static const ElementKind* findPart(const QString& tag);
    static const ElementKind* findDefineType(const QString& type);
    static const ElementKind* findKind(Kind kind);
    static const Method* findMethod(const QString& type, const QString& name);
    static const Action* findAction(const QString& word);
    static const BuildAction* findBuildAction(const QString& word);
    static const EditorAttribute* findEditorAttribute(const QString& name);
    // The methods whose points lie on a circle and answer "ArcPara".
    static bool isCircleBased(const QString& method);
    // The methods of a distance whose range condition can fail.
    static bool hasDistanceRange(const QString& method);
    static QString describe(ArgKind kind);
    // How diagnostics name the kind: "circle part", "distance definition".
    static QString labelOf(const ElementKind& kind);
};
