#pragma once

#include "VelDiagnostic.h"
#include "VelTemplateVocabulary.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

class VelDisciplineItem;
class VelTemplateDocument;
class VelVocabularyCoverage;

// Finds the mistakes that the library passes over in silence. It walks a type
// entry in document order the way the loader does (groups complete before
// they join their parent, logic blocks at any depth, only top-level parts and
// definitions findable), then checks every definition, build and editor
// against the vocabulary tables: references to missing elements, to elements
// of the wrong kind or inside groups, to elements that stand later, unknown
// words, missing arguments, "concat" cycles, duplicate ids, arcs without a
// circle-based start and liquid levels of missing builds.
class VelTemplateChecker
{
    Q_DECLARE_TR_FUNCTIONS(VelTemplateChecker)

public:
    VelTemplateChecker(const VelTemplateDocument& document, VelVocabularyCoverage* coverage);
    ~VelTemplateChecker();

    VelTemplateChecker(const VelTemplateChecker&) = delete;
    VelTemplateChecker& operator=(const VelTemplateChecker&) = delete;

    // Entries without an id and repeated type ids.
    QVector<VelDiagnostic> checkCollection() const;
    // The first type entry with that id; diagnostics in document order.
    QVector<VelDiagnostic> checkType(const QString& type);

private:
    using Vocabulary = VelTemplateVocabulary;
    using Severity = VelDiagnostic::Severity;

    enum class Where
    {
        TopLevel, // findable by getObj
        InGroup,  // a part inside a "g"
        Unknown,  // a define of a type outside the table: nothing is created
        Ignored,  // a logic element outside a logic block
    };

    struct Symbol
    {
        QString id;
        QDomElement element;
        const Vocabulary::ElementKind* kind = nullptr;
        Where where = Where::TopLevel;
        int order = -1; // creation order; a group's is set when it is complete
        QString group;  // the enclosing group's id, for parts inside a group
        QString method;
    };

    struct Build
    {
        QString id;
        QDomElement element;
        int order;
    };

    struct Editor
    {
        QDomElement element;
        int order;
        int target; // what the loader's getObj found for the id, or -1
    };

    // Where a definition, build or editor uses a reference.
    struct Use
    {
        QDomElement element;
        int order;
        QString subject;   // how the message names the element
        QString attribute; // the attribute holding the reference
        bool checkOrder;   // the value is read while definitions evaluate
        bool recordsAtCreation;
    };

    // Walking the type entry.
    void walk(const QDomElement& entry);
    void scanLogic(const QDomElement& logic);
    int addSymbol(const QDomElement& element, const Vocabulary::ElementKind* kind, Where where, const QString& group);
    void checkPartAttributes(const QDomElement& element);
    void checkPointList(const QDomElement& element, const QString& subject);
    void checkPathData(const QDomElement& element, const QString& subject);
    void checkTypeEntry(const QDomElement& entry);

    // Checking what the walk recorded.
    void checkDuplicates();
    void checkDefine(int symbol);
    void checkConcatCycles();
    void checkBuild(const Build& build);
    void checkEditor(const Editor& editor);
    void checkRangeList(const Use& use, const QString& list);
    void checkResults(const Use& use, const QString& list);
    void checkAction(const Use& use, const Vocabulary::Action& action, const QStringList& arguments);
    void checkMovable(const Use& use, const QString& name);
    void checkElementOfKind(const Use& use, const QString& name, Vocabulary::Kind kind, const QString& what);
    void checkArgument(const Use& use, const Vocabulary::Argument& argument, const QString& text);
    // A position reference: an id answering "Point", or "id:n" within the
    // element's "Points".
    void checkPosition(const Use& use, const QString& text);
    void checkOrder(const Use& use, const QString& text, const Symbol& target);

    // Lookups as the engine answers them once everything is loaded, and as
    // the loader answers them when only elements before `order` exist.
    const Symbol* find(const QString& id, bool exact = false) const;
    const Symbol* findBefore(const QString& id, int order) const;
    const Build* findBuild(const QString& id) const;
    // Why `id` names nothing findable, with the nearest findable id.
    QString missing(const QString& id) const;
    // How a message names an element: its id quoted, or, without one, its
    // tag and position.
    QString nameOf(const QDomElement& element) const;
    // A "twoPoint" distance whose two positions coincide as the item is
    // created records no direction; its range is never satisfied.
    bool recordsNoDirection(const Symbol& distance);
    // The number of points of a top-level part or line definition, -1 if unknown.
    int pointCount(const Symbol& symbol);
    QString where(const Symbol& symbol) const;
    QString label(const Symbol& symbol) const;

    void report(Severity severity, const QDomElement& element, const QString& message);

    const VelTemplateDocument& document;
    VelVocabularyCoverage* coverage;

    // State of the type being checked.
    QString type;
    QVector<VelDiagnostic> diagnostics;
    QVector<Symbol> symbols;
    QHash<QString, QVector<int>> symbolsById;
    QVector<int> defines;
    QVector<Build> builds;
    QHash<QString, int> firstBuildById; // index into builds
    QVector<Editor> editors;
    QStringList scope; // the findable ids, in document order, for suggestions
    // Each suggestion among a type's ids or builds reads every one of them: a
    // type of many broken references to many ids cost the square of its size
    // (10,000 took 27 s). Past this many candidates read in one type, the
    // messages go without a suggestion.
    static constexpr qint64 suggestionBudget = 10000000;
    mutable qint64 suggestionWork = 0;
    bool suggestionAffordable(qint64 candidates) const;
    int nextOrder = 0;
    std::unique_ptr<VelDisciplineItem> item; // made on demand, for point counts
};
