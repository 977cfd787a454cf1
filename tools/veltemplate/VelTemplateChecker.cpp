/*
 * Checks one type of a template collection against the vocabulary and against the order in which
 * the loader creates elements, and collects what it finds as diagnostics. checkType() clears the
 * state of the type before, then walks the entry once to fill the tables of symbols, definitions,
 * builds and editors. Checks of references follow the walk, because a name may refer to an element
 * that stands later. They share find() for lookups and missing() for explaining a failed one.
 * Where the library itself must answer, an item is built on first need and its engine asked.
 * checkCollection() works apart from this state.
 */
#include "VelTemplateChecker.h"

#include "VelDisciplineItem.h"
#include "VelGeometry.h"
#include "VelListReader.h"
#include "VelSVGElement.h"
#include "VelSVGRef.h"
#include "VelSVGTool.h"
#include "VelSuggestion.h"
#include "VelTemplateDocument.h"
#include "VelTemplateMetadata.h"
#include "VelVectorium.h"
#include "VelVocabularyCoverage.h"

#include <QDomNamedNodeMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using Vocabulary = VelTemplateVocabulary;
using Kind = Vocabulary::Kind;

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The vocabulary counts arguments from 0 and the template from 1: index 0 is "para1", and
// paraNumber() of that name gives 1.
QString paraName(int index)
{
    return QStringLiteral("para%1").arg(index + 1);
}

// What the library's number reading accepts: QString::toFloat, finite.
bool isNumber(const QString& text)
{
    // Trailing characters make toFloat() fail, so "12px" is refused, and so is empty text. "1e3"
    // passes, while "inf" and "nan" fail the test for a finite value.
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok && std::isfinite(value);
}

// The index is written even when the result is false: "-1" leaves -1 and "abc" leaves 0. Use it
// only after true.
bool isIndex(const QString& text, int& index)
{
    bool ok = false;
    index = text.toInt(&ok);
    return ok && index >= 0;
}

// The number n of an attribute named "para<n>", or 0.
int paraNumber(const QString& name)
{
    // The first digit may not be 0, so "para0" and "para01" give 0 like any other name. The same
    // holds for digits too many for an int, since toInt() then returns 0.
    static const QRegularExpression pattern(QStringLiteral("^para([1-9][0-9]*)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The order of the names reaches the user: several messages about one element share its position,
// and the stable sort in checkType() leaves them in the order in which they were reported.
QStringList attributeNames(const QDomElement& element)
{
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names.append(attributes.item(i).nodeName());
    // QDom hands attributes out in hash order, which changes between runs.
    names.sort();
    return names;
}

QString knownWords(const QStringList& words)
{
    return words.join(QStringLiteral(", "));
}

} // namespace

// The coverage may be null. The checks then run just the same and count nothing, so a new count
// needs the same test in front of it as the present ones.
VelTemplateChecker::VelTemplateChecker(const VelTemplateDocument& document_, VelVocabularyCoverage* coverage_)
    : document(document_), coverage(coverage_)
{}

// Stands here, where VelDisciplineItem is a complete type, because a unique_ptr needs the complete
// type to destroy its object.
VelTemplateChecker::~VelTemplateChecker() = default;

// Takes the line and column from the element and the type id from the member, so checkType() has
// to set type before the first report. The diagnostics stay in order of reporting until
// checkType() sorts them.
void VelTemplateChecker::report(Severity severity, const QDomElement& element, const QString& message)
{
    const VelTemplateDocument::Position at = document.position(element);
    diagnostics.append({severity, at.line, at.column, type, message});
}

// Looks at the elements directly under the collection, whatever their tag, and returns its
// findings in document order. It leaves the member diagnostics alone, so it can be called before
// or after checkType() without changing that result.
QVector<VelDiagnostic> VelTemplateChecker::checkCollection() const
{
    QVector<VelDiagnostic> found;
    QHash<QString, QDomElement> first;
    for (QDomElement entry = document.collection().firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        const VelTemplateDocument::Position at = document.position(entry);
        const QString id = entry.attribute(QStringLiteral("id"));
        // An entry without an id does not enter the map, so two such entries each get this message
        // and are not called duplicates of each other. The diagnostic carries an empty type id.
        if (id.isEmpty()) {
            found.append({Severity::Warning, at.line, at.column, QString(),
                          tr("type entry <%1> has no %2; no item can select it")
                              .arg(entry.tagName(), quoted(QStringLiteral("id")))});
        } else if (first.contains(id)) {
            found.append({Severity::Warning, at.line, at.column, id,
                          tr("type \"%1\" appears again (first at line %2); only the first is loaded")
                              .arg(id)
                              .arg(document.position(first.value(id)).line)});
        } else {
            // Only the first entry of an id is stored. With the ids a, b, a, a, both the third and
            // the fourth entry are reported against the line of the first.
            first.insert(id, entry);
        }
    }
    return found;
}

QVector<VelDiagnostic> VelTemplateChecker::checkType(const QString& typeId)
{
    // One checker may go through many types, so everything gathered for the type before is dropped
    // here. Symbols, builds and editors refer to each other by index, and a list left over would
    // make those indices point at elements of another type. A new per-type member has to be reset
    // here as well.
    type = typeId;
    diagnostics.clear();
    symbols.clear();
    symbolsById.clear();
    defines.clear();
    builds.clear();
    firstBuildById.clear();
    editors.clear();
    scope.clear();
    suggestionWork = 0;
    nextOrder = 0;
    // The item was made for the type checked before. pointCount() and recordsNoDirection() build a
    // new one when they first need it, so a type that asks neither question costs no evaluation.
    item.reset();

    const QDomElement entry = document.typeEntry(typeId);
    // An id without an entry gives an empty list, not a message.
    if (entry.isNull())
        return diagnostics;
    checkTypeEntry(entry);
    // The walk has to be complete before the checks below: it fills the tables and numbers the
    // elements in loading order. Afterwards nothing is added to symbols, builds or editors, so the
    // pointers that find() and findBuild() return stay valid through the rest of the run.
    walk(entry);
    // A set beside the list: searching the list for each id was quadratic
    // (500,000 ids took 215 s).
    QSet<QString> inScope;
    // The scope holds the candidates for "did you mean": the ids that a lookup can find, each
    // once. Parts inside groups, definitions of unknown type and ignored elements are left out,
    // since a user who followed such a suggestion would get the next error.
    for (const Symbol& s : qAsConst(symbols)) {
        if (s.where == Where::TopLevel && s.kind && !s.id.isEmpty() && !inScope.contains(s.id)) {
            inScope.insert(s.id);
            scope.append(s.id);
        }
    }
    checkDuplicates();
    for (int symbol : qAsConst(defines))
        checkDefine(symbol);
    checkConcatCycles();
    for (const Build& build : qAsConst(builds))
        checkBuild(build);
    for (const Editor& editor : qAsConst(editors))
        checkEditor(editor);

    // The checks ran stage by stage, so messages about one element may lie far apart. They are
    // brought into document order here; the stable sort keeps messages with the same line and
    // column as they were reported.
    std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const VelDiagnostic& a, const VelDiagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return diagnostics;
}

// ---------------------------------------------------------------- walking

int VelTemplateChecker::addSymbol(const QDomElement& element, const Vocabulary::ElementKind* kind, Where where,
                                  const QString& group)
{
    // The caller gets an index because a later append may move the vector and leave a pointer
    // dangling. The order is not set here: the caller gives it once the loader would have finished
    // the element. A null kind marks a definition whose type is not known. Elements without an id
    // are stored too, under the empty key, which is why later loops test for it.
    Symbol symbol;
    symbol.id = element.attribute(QStringLiteral("id"));
    symbol.element = element;
    symbol.kind = kind;
    symbol.where = where;
    symbol.group = group;
    symbol.method = element.attribute(QStringLiteral("method"));
    symbols.append(symbol);
    const int index = symbols.size() - 1;
    symbolsById[symbol.id].append(index);
    return index;
}

// The loader's walk: a group's children, and the logic blocks among them,
// are loaded before the group joins its parent; the walk keeps its own stack,
// as groups may nest deeply.
void VelTemplateChecker::walk(const QDomElement& entry)
{
    // A frame stands for one nesting level. Its child is the next element to read there, and a
    // null child means that the level is done.
    struct Frame
    {
        QDomElement child;
        int group; // symbol of the group being filled, -1 at the top
    };
    QVector<Frame> stack{{entry.firstChildElement(), -1}};
    while (!stack.isEmpty()) {
        // This reference points into the stack, so an append or removeLast() ends its use. The
        // branches that change the stack therefore leave through continue or break, and reach the
        // parent frame through stack.last().
        Frame& frame = stack.last();
        if (frame.child.isNull()) {
            const int finished = frame.group;
            stack.removeLast();
            // The bottom frame has group -1, so the loop must end before symbols is indexed with
            // it.
            if (stack.isEmpty())
                break;
            // A group is numbered after its content: a group with two rectangles gives them 0 and
            // 1 and takes 2 itself. The parent's frame still stands at the group, as it was not
            // advanced when the group was entered, so it moves on here. Without that step the same
            // group would be entered again without end.
            symbols[finished].order = nextOrder++;
            stack.last().child = stack.last().child.nextSiblingElement();
            continue;
        }
        const QDomElement child = frame.child;
        const QString tag = child.tagName();
        // Only the innermost group is kept. missing() names it when a reference points at a part
        // that lookups cannot reach.
        const QString group = frame.group >= 0 ? symbols.at(frame.group).id : QString();
        const Where where = frame.group >= 0 ? Where::InGroup : Where::TopLevel;
        if (const Vocabulary::ElementKind* part = Vocabulary::findPart(tag)) {
            if (coverage)
                coverage->count(VelVocabularyCoverage::elementKinds(), tag);
            checkPartAttributes(child);
            const int symbol = addSymbol(child, part, where, group);
            if (part->kind == Kind::Group) {
                stack.append({child.firstChildElement(), symbol});
                continue; // this frame moves on when the group is complete
            }
            symbols[symbol].order = nextOrder++;
        } else if (tag == QLatin1String("logic")) {
            if (coverage)
                coverage->count(VelVocabularyCoverage::elementKinds(), tag);
            // A block is read at its place in the loading order, also within a group. Its
            // definitions are registered at top level all the same, so lookups find them although
            // they do not find the parts beside the block.
            scanLogic(child);
        } else if (Vocabulary::logicTags().contains(tag)) {
            report(Severity::Error, child,
                   tr("<%1> outside a <%2> block is ignored").arg(tag, QStringLiteral("logic")));
            // Registered although it creates nothing, so that missing() can say that the name
            // exists but is ignored, and give its line. It gets no order and does not enter the
            // list of definitions, so none of the later checks looks at its arguments.
            if (tag == QLatin1String("define"))
                addSymbol(child, Vocabulary::findDefineType(child.attribute(QStringLiteral("type"))), Where::Ignored,
                          QString());
        } else {
            // The walk does not go into the element, so a whole unknown subtree gives a single
            // message.
            report(Severity::Warning, child,
                   tr("unknown tag <%1> is ignored with its content%2")
                       .arg(tag, VelSuggestion::didYouMean(tag, Vocabulary::elementTags())));
        }
        frame.child = child.nextSiblingElement();
    }
}

// Reads one block in document order. Definitions and builds each take the next order number; an
// editor takes none and only notes which number comes next. For define a, build b, an editor and
// define c, the orders are 0, 1 and 2, and the editor stores 2: whatever has a smaller number
// existed when the editor was read.
void VelTemplateChecker::scanLogic(const QDomElement& logic)
{
    for (QDomElement child = logic.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (!Vocabulary::logicTags().contains(tag)) {
            report(Severity::Error, child,
                   tr("unknown tag <%1> in a <%2> block is ignored%3 (known: %4)")
                       .arg(tag, QStringLiteral("logic"), VelSuggestion::didYouMean(tag, Vocabulary::logicTags()),
                            knownWords(Vocabulary::logicTags())));
            continue;
        }
        if (coverage)
            coverage->count(VelVocabularyCoverage::elementKinds(), tag);
        // Nested elements are reported and then passed over, so an id on one of them is not
        // registered and a reference to it counts as unknown.
        for (QDomElement nested = child.firstChildElement(); !nested.isNull(); nested = nested.nextSiblingElement())
            report(Severity::Warning, nested,
                   tr("<%1> inside <%2> is ignored; logic elements stand directly in <%3>")
                       .arg(nested.tagName(), tag, QStringLiteral("logic")));

        if (tag == QLatin1String("define")) {
            const QString defineType = child.attribute(QStringLiteral("type"));
            const Vocabulary::ElementKind* kind = Vocabulary::findDefineType(defineType);
            if (!kind) {
                QStringList types;
                for (const Vocabulary::ElementKind& k : Vocabulary::defineTypes())
                    types.append(k.word);
                const QString subject = QStringLiteral("define %1").arg(nameOf(child));
                if (child.hasAttribute(QStringLiteral("type")))
                    report(Severity::Error, child,
                           tr("%1: unknown type %2; nothing is created%3 (types: %4)")
                               .arg(subject, quoted(defineType), VelSuggestion::didYouMean(defineType, types),
                                    knownWords(types)));
                else
                    report(Severity::Error, child,
                           tr("%1: no %2; nothing is created%3 (types: %4)")
                               .arg(subject, quoted(QStringLiteral("type")),
                                    VelSuggestion::didYouMean(defineType, types), knownWords(types)));
                // Stored with a null kind so that missing() can explain a reference to it. It
                // stays out of the list of definitions, which lets checkDefine() and
                // checkConcatCycles() use the kind of each entry without a test.
                addSymbol(child, nullptr, Where::Unknown, QString());
                continue;
            }
            if (coverage)
                coverage->count(VelVocabularyCoverage::definitionTypes(), defineType);
            const int symbol = addSymbol(child, kind, Where::TopLevel, QString());
            symbols[symbol].order = nextOrder++;
            defines.append(symbol);
        } else if (tag == QLatin1String("build")) {
            builds.append({child.attribute(QStringLiteral("id")), child, nextOrder++});
            // Every build stays in the list and is checked, but the map keeps only the first of an
            // id, since that is the one lookups return. checkBuild() finds later ones by comparing
            // them with it.
            if (!firstBuildById.contains(builds.last().id))
                firstBuildById.insert(builds.last().id, builds.size() - 1);
        } else {
            // The loader looks the definition up now, among what exists so far.
            const QString id = child.attribute(QStringLiteral("id"));
            const Symbol* target = findBefore(id, nextOrder);
            // The found symbol is stored as an index, as the walk may still append to symbols and
            // move them; -1 says that nothing was found. checkEditor() later uses this early
            // result and not a fresh lookup, which could also find elements that stand after the
            // editor.
            editors.append({child, nextOrder, target ? int(target - symbols.constData()) : -1});
        }
    }
}

// Runs during the walk, when later elements are not yet known, so it judges a part by its own
// attributes and resolves no reference.
void VelTemplateChecker::checkPartAttributes(const QDomElement& element)
{
    const QString tag = element.tagName();
    const QString subject = QStringLiteral("%1 %2").arg(tag, nameOf(element));
    for (const QString& name : Vocabulary::numericPartAttributes(tag)) {
        const QString value = element.attribute(name);
        // An attribute that is absent passes; one that is present but empty is reported, as empty
        // text is no number.
        if (element.hasAttribute(name) && !isNumber(value))
            report(Severity::Error, element,
                   tr("%1: %2 %3 is not a plain number; units and trailing characters are not read, so it reads as 0")
                       .arg(subject, name, quoted(value)));
    }
    if (element.hasAttribute(QStringLiteral("transform")))
        report(Severity::Warning, element,
               tr("%1: %2 is not read; parts take their matrix only from %2 edit actions")
                   .arg(subject, quoted(QStringLiteral("transform"))));
    if (tag == QLatin1String("polyline") || tag == QLatin1String("polygon")) {
        checkPointList(element, subject);
    } else if (tag == QLatin1String("path")) {
        const QString data = element.attribute(QStringLiteral("d"));
        // Matches a digit or point, blanks, and a character that may begin a number. "M10 20"
        // matches, while "M10 L20" does not, because a letter follows the blank.
        static const QRegularExpression blankNumbers(QStringLiteral("[0-9.]\\s+[-+.0-9]"));
        if (blankNumbers.match(data).hasMatch())
            report(Severity::Warning, element,
                   tr("%1: %2 separates numbers by blanks, which the parser removes (%3 reads as %4); separate them by "
                      "commas")
                       .arg(subject, quoted(QStringLiteral("d")), QStringLiteral("M10 20"), QStringLiteral("M1020")));
        // The letters left out of the class are C, E, H, L, M, V and Z in both cases. E is no path
        // command, but it is left to the exponent pattern below, so that "1e5" is not reported as
        // an unsupported command. Only the first letter found is named.
        static const QRegularExpression unsupported(QStringLiteral("[ABDFGIJKN-UW-Yabdfgijkn-uw-y]"));
        const QRegularExpressionMatch skipped = unsupported.match(data);
        if (skipped.hasMatch())
            report(Severity::Warning, element,
                   tr("%1: %2 command %3 is not supported and is skipped (%4 and their relative forms are)")
                       .arg(subject, quoted(QStringLiteral("d")), quoted(skipped.captured(0)),
                            QStringLiteral("M, L, H, V, C, Z")));
        // The letter counts only between a digit or point and a digit, with a sign allowed before
        // the latter, as in "1e5" or "2.e-3".
        static const QRegularExpression exponent(QStringLiteral("[0-9.][eE][-+]?[0-9]"));
        if (exponent.match(data).hasMatch())
            report(Severity::Warning, element,
                   tr("%1: %2 uses an exponent, which the parser does not read")
                       .arg(subject, quoted(QStringLiteral("d"))));
        checkPathData(element, subject);
    }
}

// The part keeps a point for each piece "x,y" between single blanks; a piece
// without a comma is skipped, numbers after the second are dropped.
void VelTemplateChecker::checkPointList(const QDomElement& element, const QString& subject)
{
    // Splitting at each blank leaves an empty piece between two blanks; those are passed over and
    // not counted. In "0,0 5 7,8" the piece "5" is reported as pair 2. The check ends with the
    // first bad piece, so "7,8" is not looked at and one slip in a long list gives one message. An
    // absent attribute yields a single empty piece and no message.
    const QStringList pieces = element.attribute(QStringLiteral("points")).split(QLatin1Char(' '));
    int pair = 0;
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const QStringList xy = piece.split(QLatin1Char(','));
        QString problem;
        if (xy.size() < 2)
            problem = tr("has no \",\", so it is skipped and the points after it move up");
        else if (xy.size() > 2)
            problem = tr("has more than two numbers; those after the second are dropped (separate pairs by one blank)");
        else if (!isNumber(xy.at(0)) || !isNumber(xy.at(1)))
            problem = tr("holds %1, which is not a plain number (it reads as 0)")
                          .arg(quoted(isNumber(xy.at(0)) ? xy.at(1) : xy.at(0)));
        if (!problem.isEmpty()) {
            report(
                Severity::Error, element,
                tr("%1: %2 piece %3 (pair %4) %5")
                    .arg(subject, quoted(QStringLiteral("points")), quoted(piece), QString::number(pair + 1), problem));
            return;
        }
        ++pair;
    }
}

// Reads "d" as the path part's parser does (blanks removed, a command is a
// letter and a run of "-.0-9,", numbers split at "," and before "-") and
// reports the first command whose numbers do not make what it says.
void VelTemplateChecker::checkPathData(const QDomElement& element, const QString& subject)
{
    const QString data = element.attribute(QStringLiteral("d"));
    QString text;
    QVector<int> origin; // index in `data` of each character of `text`
    // Messages should name a place in the attribute as the user wrote it, so each kept character
    // remembers where it came from. For "M 1,2" the text is "M1,2" and the origins are 0, 2, 3 and
    // 4. Both lists must grow together, or the places would shift.
    for (int i = 0; i < data.size(); ++i) {
        if (data.at(i) != QLatin1Char(' ')) {
            text.append(data.at(i));
            origin.append(i);
        }
    }
    const auto isLetter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    // Neither "+" nor a letter belongs to a run, so either one ends the numbers of a command. What
    // follows a "+" is then met by the main loop as text outside any command.
    const auto isRun = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-') ||
               c == QLatin1Char(',');
    };
    // Takes "5", "5.", "-2.5" and "-.5". Refuses empty text, a lone point, "1.2.3" and a leading
    // plus sign.
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    // Counts characters from 1. Each caller returns right after this call, so a path gets at most
    // one such error, the first; what comes later would often be only a consequence of it.
    const auto fail = [&](int at, const QString& what) {
        report(Severity::Error, element,
               tr("%1: %2 at character %3: %4")
                   .arg(subject, quoted(QStringLiteral("d")), QString::number(origin.value(at, 0) + 1), what));
    };
    int i = 0;
    while (i < text.size()) {
        // Reached by characters before the first command or by what a run does not take. In
        // "M1,2+3" the command takes "1,2" and "+3" is left over. White space other than blanks,
        // such as a line break between commands, is passed over without a message.
        if (!isLetter(text.at(i))) {
            const int from = i;
            while (i < text.size() && !isLetter(text.at(i)))
                ++i;
            const QString skipped = text.mid(from, i - from);
            if (!skipped.trimmed().isEmpty()) {
                fail(from, tr("%1 stands outside any command and is skipped%2")
                               .arg(quoted(skipped.trimmed()),
                                    from == 0 ? tr(" (path data starts with a command letter)")
                                              : tr(" (a \"+\" or another character ends the numbers of a command)")));
                return;
            }
            continue;
        }
        const int at = i;
        const QChar letter = text.at(i++);
        const int runStart = i;
        while (i < text.size() && isRun(text.at(i)))
            ++i;
        const QString run = text.mid(runStart, i - runStart);
        // Quotes the command from the original data, blanks included. The scan has taken at least
        // the letter, so i - 1 is at or after the start and the length is at least 1.
        const QString command = quoted(data.mid(origin.at(at), origin.at(i - 1) - origin.at(at) + 1));
        const QChar upper = letter.toUpper();
        if (!QStringLiteral("MLHVCZ").contains(upper))
            continue; // reported as unsupported
        if (upper == QLatin1Char('Z')) {
            if (!run.isEmpty()) {
                fail(at, tr("%1: %2 takes no numbers; they are skipped").arg(command, QStringLiteral("Z")));
                return;
            }
            continue;
        }
        if (upper == QLatin1Char('H') || upper == QLatin1Char('V')) {
            // The whole run has to be one number, so both an empty run and "5,6" fail.
            if (!number.match(run).hasMatch()) {
                fail(at, tr("%1: %2 needs exactly one number; it reads as 0").arg(command, QString(upper)));
                return;
            }
            continue;
        }
        // A minus sign also starts a number: "1-2" becomes "1,-2" and gives two numbers. "1,-2"
        // becomes "1,,-2", and skipping empty parts removes the gap. It also means that doubled or
        // trailing commas do not count as numbers.
        QString spaced = run;
        spaced.replace(QLatin1Char('-'), QStringLiteral(",-"));
        const QStringList numbers = spaced.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& n : numbers) {
            if (!number.match(n).hasMatch()) {
                fail(at, tr("%1: %2 is a malformed number (it reads as 0)").arg(command, quoted(n)));
                return;
            }
        }
        // The order of the tests decides the message: five numbers are too few, seven are an odd
        // count, and eight pass both and are reported as four pairs. Exactly six are a full curve
        // and give no message.
        if (upper == QLatin1Char('C')) {
            if (numbers.size() < 6) {
                fail(at, tr("%1 has %2 numbers; a curve needs three pairs, so the command is skipped")
                             .arg(command)
                             .arg(numbers.size()));
                return;
            }
            if (numbers.size() % 2 != 0) {
                fail(at, tr("%1 has an odd count of numbers; the last one dangles and is dropped").arg(command));
                return;
            }
            // Only a warning, and the loop goes on, because the command still draws its first
            // curve and the rest of the path can be read as before.
            if (numbers.size() > 6)
                report(Severity::Warning, element,
                       tr("%1: %2 at character %3: %4 has %5 pairs; only the first curve is drawn (write one %6 per "
                          "curve)")
                           .arg(subject, quoted(QStringLiteral("d")), QString::number(origin.value(at, 0) + 1), command,
                                QString::number(numbers.size() / 2), QStringLiteral("C")));
            continue;
        }
        // What is left here is M or L in either case, which take one pair. The message uses the
        // letter as written, so that a relative command is named as such.
        if (numbers.size() < 2) {
            fail(at, (numbers.isEmpty() ? tr("%1 has no number; %2 needs x,y, so the command is skipped")
                                        : tr("%1 has one number; %2 needs x,y, so the command is skipped"))
                         .arg(command, QString(letter)));
            return;
        }
        if (numbers.size() > 2) {
            fail(at, tr("%1 has %2 numbers; %3 takes one pair, the others are dropped (write one %3 per point)")
                         .arg(command)
                         .arg(numbers.size())
                         .arg(QString(letter)));
            return;
        }
    }
}

// Compares the entry's attributes with the id and the metadata names, then looks for the two
// titles that people see. An absent title and one of blanks only count the same. If both are
// lacking, one message names the two.
void VelTemplateChecker::checkTypeEntry(const QDomElement& entry)
{
    QStringList known{QStringLiteral("id")};
    known += VelTemplateMetadata::typeAttributes();
    for (const QString& name : attributeNames(entry)) {
        if (!known.contains(name))
            report(Severity::Warning, entry,
                   tr("type entry: unknown attribute %1%2 (attributes: %3)")
                       .arg(quoted(name), VelSuggestion::didYouMean(name, known), knownWords(known)));
    }
    QStringList lacking;
    for (const QString& name : {QStringLiteral("title"), QStringLiteral("category")}) {
        if (entry.attribute(name).trimmed().isEmpty())
            lacking.append(quoted(name));
    }
    if (lacking.size() == 1)
        report(Severity::Warning, entry,
               tr("type entry has no %1, which boards and galleries show").arg(lacking.at(0)));
    else if (lacking.size() == 2)
        report(Severity::Warning, entry,
               tr("type entry has no %1 and no %2, which boards and galleries show").arg(lacking.at(0), lacking.at(1)));
}

// ---------------------------------------------------------------- lookups

const VelTemplateChecker::Symbol* VelTemplateChecker::find(const QString& id, bool exact) const
{
    // An inexact lookup drops the index from the reference, so "p:1" finds the element p. An exact
    // one takes the whole text as an id, which checkMovable() needs to tell an element from one of
    // its points. The result is null or points into symbols.
    const QString key = exact ? id : VelSVGRef(id).id;
    const auto it = symbolsById.constFind(key);
    if (it == symbolsById.constEnd())
        return nullptr;
    // Top-level parts are searched before definitions.
    const Symbol* definition = nullptr;
    // The indices of one id stand in order of registration, so the earliest part wins, and without
    // a part the earliest definition. With a definition "a" followed by a part "a" the part is
    // returned. Parts in groups and definitions of unknown type are passed over, so a caller may
    // use the kind of the result without a test.
    for (int i : *it) {
        const Symbol& s = symbols.at(i);
        if (s.where != Where::TopLevel || !s.kind)
            continue;
        if (s.kind->isPart)
            return &s;
        if (!definition)
            definition = &s;
    }
    return definition;
}

const VelTemplateChecker::Symbol* VelTemplateChecker::findBefore(const QString& id, int order) const
{
    // The same search, limited to what exists before the given order. The result may differ from
    // that of find() even when both find something: with definition a, an editor for a, and then a
    // part a, this search returns the definition and find() returns the part.
    const auto it = symbolsById.constFind(VelSVGRef(id).id);
    if (it == symbolsById.constEnd())
        return nullptr;
    const Symbol* definition = nullptr;
    for (int i : *it) {
        const Symbol& s = symbols.at(i);
        // A negative order is refused as well as one too late, since it stands for no place in the
        // loading order. A group, for instance, gets its number only after its content has been
        // read, so an editor inside it must not find it.
        if (s.where != Where::TopLevel || !s.kind || s.order < 0 || s.order >= order)
            continue;
        if (s.kind->isPart)
            return &s;
        if (!definition)
            definition = &s;
    }
    return definition;
}

// Keeps the work spent on suggestions for one type within a budget, as each suggestion compares a
// word with every candidate. Without it, many wrong references among many ids would cost the
// product of both. A refused request is not charged, so a shorter list may still be granted later.
// The caller then leaves out the suggestion but still reports the error.
bool VelTemplateChecker::suggestionAffordable(qint64 candidates) const
{
    if (suggestionWork + candidates > suggestionBudget)
        return false;
    suggestionWork += candidates;
    return true;
}

const VelTemplateChecker::Build* VelTemplateChecker::findBuild(const QString& id) const
{
    // Returns the first build with the id, or null. The pointer is good as long as the list of
    // builds does not change, which holds once the walk is over.
    const auto it = firstBuildById.constFind(id);
    return it == firstBuildById.constEnd() ? nullptr : &builds.at(*it);
}

// Explains why a lookup failed, as a clause to follow the quoted reference. The explanations go
// from the particular to the general: an empty name, an element that exists but cannot be found, a
// build of that name, and last an unknown name with the nearest known one. Callers use it after
// find() has returned null.
QString VelTemplateChecker::missing(const QString& id) const
{
    if (id.isEmpty())
        //: Follows a quoted reference, as do the other "names ..." clauses.
        return tr("is empty");
    for (int i : symbolsById.value(id)) {
        const Symbol& s = symbols.at(i);
        switch (s.where) {
        case Where::InGroup:
            return tr("names %1, a part inside group %2, which lookups do not find").arg(quoted(id), quoted(s.group));
        case Where::Unknown:
            return tr("names %1 %2 of unknown type %3, which creates nothing")
                .arg(QStringLiteral("define"), quoted(id), quoted(s.element.attribute(QStringLiteral("type"))));
        case Where::Ignored:
            return tr("names %1, which the loader ignores (line %2)")
                .arg(quoted(id))
                .arg(document.position(s.element).line);
        // Leaves only the switch; the loop goes on to the next symbol with the same id, which may
        // explain the failure.
        case Where::TopLevel:
            break;
        }
    }
    if (findBuild(id))
        return tr("names %1 %2; builds are not elements").arg(QStringLiteral("build"), quoted(id));
    return tr("names no element%1")
        .arg(suggestionAffordable(scope.size()) ? VelSuggestion::didYouMean(id, scope) : QString());
}

// An element without an id is described by its tag and position, so that its messages can still be
// told apart from those of its neighbours.
QString VelTemplateChecker::nameOf(const QDomElement& element) const
{
    const QString id = element.attribute(QStringLiteral("id"));
    if (!id.isEmpty())
        return quoted(id);
    const VelTemplateDocument::Position at = document.position(element);
    return tr("without id (<%1> at line %2, column %3)").arg(element.tagName()).arg(at.line).arg(at.column);
}

// Tells whether the two positions of a distance definition give no direction when the item is
// created. It takes the positions from the engine, since they may themselves depend on other
// definitions, and asks for a point at distance 1 between them; no such point means no direction.
// The item is built on first need and kept for later questions about the same type.
bool VelTemplateChecker::recordsNoDirection(const Symbol& distance)
{
    if (!item)
        item = std::make_unique<VelDisciplineItem>(document.collection(), type);
    VelVectorium* engine = item->getEngine();
    VelSVGElement* element = engine->getObj(distance.id, true);
    // The engine is asked by id and might return another element that has the same one. The answer
    // would then be about the wrong element, so the result is false and no warning is given.
    if (!element || element->getElement() != distance.element)
        return false;
    const QPointF a = VelSVGTool::getPosition(engine, distance.element.attribute(QStringLiteral("para1")));
    const QPointF b = VelSVGTool::getPosition(engine, distance.element.attribute(QStringLiteral("para2")));
    return !VelGeometry::pointAtDistance(float(a.x()), float(a.y()), float(b.x()), float(b.y()), 1.0f);
}

QString VelTemplateChecker::label(const Symbol& symbol) const
{
    return symbol.kind ? Vocabulary::labelOf(*symbol.kind) : tr("element");
}

QString VelTemplateChecker::where(const Symbol& symbol) const
{
    // nameOf() already gives the position of an element without an id, so the line is added only
    // for one that has an id.
    if (symbol.id.isEmpty())
        return QStringLiteral("%1 %2").arg(label(symbol), nameOf(symbol.element));
    return tr("%1 %2 (line %3)").arg(label(symbol), quoted(symbol.id)).arg(document.position(symbol.element).line);
}

// Returns -1 when the count is not known or the kind has no countable points; callers then leave
// out the test of the upper bound. A line has its two ends. The symbol must have a kind, which
// holds for whatever find() returns.
int VelTemplateChecker::pointCount(const Symbol& symbol)
{
    if (symbol.kind->kind == Kind::Line || symbol.kind->kind == Kind::LineDefine)
        return 2;
    if (symbol.kind->kind != Kind::Polyline && symbol.kind->kind != Kind::Path)
        return -1;
    // The library's own parsers know how many points a part has.
    if (!item)
        item = std::make_unique<VelDisciplineItem>(document.collection(), type);
    // As in recordsNoDirection(), an element of the same id that is not the one meant gives no
    // answer. A "Points" value of another type is also treated as unknown, so a wrong count cannot
    // lead to a false error.
    VelSVGElement* element = item->getEngine()->getObj(symbol.id, true);
    if (!element || element->getElement() != symbol.element)
        return -1;
    const QVariant points = element->getParameters(QStringLiteral("Points"));
    if (points.userType() != qMetaTypeId<QVector<QPointF>>())
        return -1;
    return points.value<QVector<QPointF>>().size();
}

// ---------------------------------------------------------------- definitions

void VelTemplateChecker::checkDuplicates()
{
    // For each id, find() decides which element lookups reach, and the others that a lookup could
    // have reached are reported at their own position. With three definitions of one id, the
    // second and third each get a message naming the first.
    for (auto it = symbolsById.cbegin(); it != symbolsById.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        const Symbol* winner = find(it.key());
        if (!winner)
            continue;
        for (int i : it.value()) {
            const Symbol& s = symbols.at(i);
            // Skips the same symbols as find(). A part in a group may share an id with a top-level
            // element without a message, since lookups do not see it anyway. The winner is
            // recognised by its address in symbols, not by its id.
            if (&s == winner || s.where != Where::TopLevel || !s.kind)
                continue;
            report(Severity::Warning, s.element,
                   tr("id %1 is also the id of %2, which lookups find%3; this %4 is never found by id")
                       .arg(quoted(s.id), where(*winner),
                            winner->kind->isPart && !s.kind->isPart ? tr(" (parts before definitions)") : QString(),
                            label(s)));
        }
    }
}

// Takes an index from the list of definitions, so the kind is known to be set. It looks first for
// attributes that nothing reads, then at the method, and last at the method's arguments. Without a
// known method there is no list of arguments to compare with, so the function returns before that
// last step.
void VelTemplateChecker::checkDefine(int index)
{
    const Symbol& symbol = symbols.at(index);
    const QDomElement& element = symbol.element;
    const QString typeWord = symbol.kind->word;
    const QString subject = QStringLiteral("%1 %2").arg(typeWord, nameOf(element));
    if (symbol.id.isEmpty())
        report(Severity::Warning, element,
               tr("%1 has no %2; nothing can refer to it").arg(typeWord, quoted(QStringLiteral("id"))));

    const Vocabulary::Method* method = Vocabulary::findMethod(typeWord, symbol.method);
    if (method && coverage)
        coverage->count(VelVocabularyCoverage::methodsOf(typeWord), symbol.method);
    const int argumentCount = method ? method->arguments.size() : 0;

    // Attributes that nothing reads; a circle definition reads its geometry.
    const QStringList geometry = symbol.kind->kind == Kind::CircleDefine
                                     ? Vocabulary::numericPartAttributes(QStringLiteral("circle"))
                                     : QStringList();
    for (const QString& name : attributeNames(element)) {
        const int n = paraNumber(name);
        if (n > 0) {
            // With a method of two arguments, "para3" is reported and "para2" is not. If the
            // method is unknown, this message is held back, as the one about the method below
            // covers the cause.
            if (method && n > argumentCount)
                report(Severity::Warning, element,
                       tr("%1: %2 is not read by %3").arg(subject, name, quoted(symbol.method)));
        } else if (!Vocabulary::defineAttributes().contains(name) && !geometry.contains(name)) {
            report(Severity::Warning, element,
                   tr("%1: attribute %2 is not read%3")
                       .arg(subject, quoted(name),
                            VelSuggestion::didYouMean(name, Vocabulary::defineAttributes() + geometry)));
        }
    }
    // The list is empty for definitions other than circles, so the loop does nothing for them.
    for (const QString& name : geometry) {
        if (element.hasAttribute(name) && !isNumber(element.attribute(name)))
            report(Severity::Error, element,
                   tr("%1: %2 %3 is not a plain number (it reads as 0)")
                       .arg(subject, name, quoted(element.attribute(name))));
    }

    if (symbol.kind->kind == Kind::CustomizePointDefine) {
        if (element.hasAttribute(QStringLiteral("method")))
            report(Severity::Warning, element,
                   tr("%1: a %2 reads no %3; its value is only set from outside")
                       .arg(subject, QStringLiteral("customizePoint"), quoted(QStringLiteral("method"))));
        for (const QString& name : attributeNames(element)) {
            if (paraNumber(name) > 0)
                report(Severity::Warning, element, tr("%1: %2 is not read").arg(subject, name));
        }
        // Returns before the search for a method, which would otherwise report the absence of one
        // as an error.
        return;
    }
    if (!method) {
        // A circle without a method is a fixed circle of its own attributes.
        if (symbol.method.isEmpty() && symbol.kind->kind == Kind::CircleDefine)
            return;
        // Collects the methods of this definition type only, so that neither the list nor the
        // suggestion offers a method of another type.
        QStringList known;
        for (const Vocabulary::Method& m : Vocabulary::methods()) {
            if (m.type == typeWord)
                known.append(m.name);
        }
        if (symbol.method.isEmpty())
            report(Severity::Error, element,
                   tr("%1: no %2; the value never changes from its initial one (methods: %3)")
                       .arg(subject, quoted(QStringLiteral("method")), knownWords(known)));
        else
            report(Severity::Error, element,
                   tr("%1: unknown method %2%3; the value never changes from its initial one (methods: %4)")
                       .arg(subject, quoted(symbol.method), VelSuggestion::didYouMean(symbol.method, known),
                            knownWords(known)));
        return;
    }

    // Holds what the checks of all arguments have in common; the attribute is filled in for each
    // argument below. A method flagged OnDemand turns the check of the order off, so it may name
    // definitions that stand later.
    const Use use{
        element, symbol.order, subject, QString(), !(method->flags & VelWord::OnDemand), method->recordsAtCreation};
    // Remembers a gap among the optional arguments. If para2 and para3 are optional and only para3
    // is given, para2 sets the mark and para3 gets the warning. The mark is then cleared, so a
    // para4 that is also given does not repeat it.
    bool optionalMissing = false;
    for (int i = 0; i < argumentCount; ++i) {
        const Vocabulary::Argument& argument = method->arguments.at(i);
        const QString name = paraName(i);
        const bool present = element.hasAttribute(name);
        const QString text = element.attribute(name);
        if (argument.presence == Vocabulary::Presence::Optional) {
            if (!present) {
                optionalMissing = true;
                continue;
            }
            if (optionalMissing)
                report(Severity::Warning, element,
                       tr("%1: %2 is given but an earlier optional argument is not, so it is read in an earlier place; "
                          "give every argument before it")
                           .arg(subject, name));
            optionalMissing = false;
        }
        // An absent attribute and an empty one are both errors for a required argument, but the
        // message tells them apart. The argument is not checked further, so it does not also get a
        // message about an empty reference.
        if (argument.presence == Vocabulary::Presence::Required && text.isEmpty()) {
            report(Severity::Error, element,
                   (present ? tr("%1: %2 is empty; %3 needs %4 there") : tr("%1: %2 is missing; %3 needs %4 there"))
                       .arg(subject, name, quoted(symbol.method), Vocabulary::describe(argument.kind)));
            continue;
        }
        // An absent optional or required argument has been dealt with above, so one that gets here
        // may be absent without a message.
        if (!present)
            continue;
        Use at = use;
        at.attribute = name;
        checkArgument(at, argument, text);
    }
}

// References are passed on to checkPosition() or checkElementOfKind(), which also check the order;
// plain values are tested here. The switch has no default label, so a compiler that warns about
// unhandled enumerators can point out a new kind of argument.
void VelTemplateChecker::checkArgument(const Use& use, const Vocabulary::Argument& argument, const QString& text)
{
    using A = Vocabulary::ArgKind;
    const QString prefix = QStringLiteral("%1: %2 %3").arg(use.subject, use.attribute, quoted(text));
    switch (argument.kind) {
    case A::Position:
        checkPosition(use, text);
        return;
    case A::Line: {
        const VelSVGRef ref(text);
        // Has to come before the lookup: find() drops the index, so "l:0" would find the line l
        // and pass.
        if (ref.hasIndex) {
            report(Severity::Error, use.element,
                   tr("%1: a line reference takes no \":\" index; it reads as (0, 0)-(0, 0)").arg(prefix));
            return;
        }
        checkElementOfKind(use, text, Kind::LineDefine, Vocabulary::describe(argument.kind));
        return;
    }
    case A::CirclePart:
        checkElementOfKind(use, text, Kind::Circle, Vocabulary::describe(argument.kind));
        return;
    case A::Distance:
        checkElementOfKind(use, text, Kind::DisDefine, Vocabulary::describe(argument.kind));
        return;
    case A::MatrixDefinition:
        checkElementOfKind(use, text, Kind::MatrixDefine, Vocabulary::describe(argument.kind));
        return;
    case A::DistanceOrNumber:
        // The lookup comes before the test for a number. If a definition has the id "10", the text
        // "10" is a reference to it, and it then has to be a distance even though it also reads as
        // a number.
        if (find(text)) {
            checkElementOfKind(use, text, Kind::DisDefine, Vocabulary::describe(argument.kind));
        } else if (!isNumber(text)) {
            report(
                Severity::Error, use.element,
                tr("%1 %2 and is not a number; expected a distance definition or a number").arg(prefix, missing(text)));
        }
        return;
    case A::Number:
        if (!isNumber(text))
            report(Severity::Error, use.element, tr("%1 is not a number (it reads as 0)").arg(prefix));
        return;
    case A::Integer: {
        bool ok = false;
        text.toInt(&ok);
        if (!ok)
            report(Severity::Error, use.element, tr("%1 is not a whole number (it reads as 0)").arg(prefix));
        return;
    }
    case A::Keyword:
        // The comparison is exact, letter case included; a keyword in the wrong case is an error,
        // and the suggestion then offers the right spelling.
        if (!argument.keywords.contains(text))
            report(Severity::Error, use.element,
                   tr("%1 is not one of %2%3; the value never changes")
                       .arg(prefix, knownWords(argument.keywords), VelSuggestion::didYouMean(text, argument.keywords)));
        return;
    case A::NumberPair: {
        const QStringList parts = text.split(QLatin1Char(','));
        if (parts.size() != 2)
            report(Severity::Error, use.element,
                   tr("%1 needs two numbers separated by \",\"; without them the point keeps its value").arg(prefix));
        return;
    }
    case A::Flag:
        if (text != QLatin1String("1") && text != QLatin1String("0"))
            report(Severity::Warning, use.element,
                   tr("%1 is not \"1\", so it means no; write \"0\" or \"1\"").arg(prefix));
        return;
    case A::Colour: {
        bool ok = false;
        // Reads the text in base 16: "ff8000" is in range, "1000000" is one above the largest
        // colour and is reported, and "#ff8000" is not read at all.
        const int value = text.toInt(&ok, 16);
        if (!ok || value < 0 || value > 0xffffff)
            report(Severity::Warning, use.element,
                   tr("%1 is not a hexadecimal RGB colour without prefix (it reads as black)").arg(prefix));
        return;
    }
    case A::Text:
    case A::FontFamily:
    case A::Unread:
        return;
    // Kinds of build actions, action words and editor attributes, which have checks of their own.
    case A::EllipsePart:
    case A::Element:
    case A::Movable:
    case A::ArcPoint:
    case A::PartOrSegment:
    case A::LiquidBuild:
    case A::ConnectRight:
    case A::Guide:
    case A::RangeCondition:
    case A::EditAction:
        return;
    }
}

// Follows a reference step by step: the element exists, it answers a point or a list of points,
// the index is a whole number, and the index is in range. The first step that fails is reported
// and ends the check, so checkOrder() is asked only about a reference that is otherwise good.
void VelTemplateChecker::checkPosition(const Use& use, const QString& text)
{
    const QString prefix = QStringLiteral("%1: %2 %3").arg(use.subject, use.attribute, quoted(text));
    const VelSVGRef ref(text);
    const Symbol* target = find(ref.id);
    if (!target) {
        report(Severity::Error, use.element,
               tr("%1 %2; expected a position (it reads as (0, 0))").arg(prefix, missing(ref.id)));
        return;
    }
    if (!ref.hasIndex) {
        // Without an index the element itself must answer a point. If it only answers a list of
        // points, the message shows how to name one of them.
        if (!(target->kind->capabilities & Vocabulary::AnswersPoint)) {
            report(Severity::Error, use.element,
                   tr("%1 is %2, which has no %3 (it reads as (0, 0))%4")
                       .arg(prefix, where(*target), quoted(QStringLiteral("Point")),
                            target->kind->capabilities & Vocabulary::AnswersPoints
                                ? tr("; name one of its points as %1:INDEX").arg(ref.id)
                                : QString()));
            return;
        }
    } else {
        if (!(target->kind->capabilities & Vocabulary::AnswersPoints)) {
            report(Severity::Error, use.element,
                   tr("%1 is %2, which has no %3 to index (it reads as (0, 0))")
                       .arg(prefix, where(*target), quoted(QStringLiteral("Points"))));
            return;
        }
        int index = 0;
        if (!isIndex(ref.indexText, index)) {
            report(Severity::Error, use.element,
                   tr("%1: index %2 is not a whole number from 0").arg(prefix, quoted(ref.indexText)));
            return;
        }
        const int count = pointCount(*target);
        // For a line the count is 2, so "l:1" passes and "l:2" is reported with the indices 0 to
        // 1. A count of -1 means unknown and leaves the index unchecked.
        if (count >= 0 && index >= count) {
            report(Severity::Error, use.element,
                   tr("%1: %2 has %3 points (indices 0 to %4); it reads as (0, 0)")
                       .arg(prefix, where(*target))
                       .arg(count)
                       .arg(count - 1));
            return;
        }
    }
    checkOrder(use, text, *target);
}

// Asks for exactly one kind. The text for what is expected comes from the caller, because build
// actions and edit actions word it differently from arguments.
void VelTemplateChecker::checkElementOfKind(const Use& use, const QString& name, Kind kind, const QString& what)
{
    const QString prefix = QStringLiteral("%1: %2 %3").arg(use.subject, use.attribute, quoted(name));
    const Symbol* target = find(name);
    if (!target) {
        report(Severity::Error, use.element, tr("%1 %2; expected %3").arg(prefix, missing(name), what));
        return;
    }
    if (target->kind->kind != kind) {
        report(Severity::Error, use.element, tr("%1 is %2, not %3").arg(prefix, where(*target), what));
        return;
    }
    checkOrder(use, name, *target);
}

// Definitions evaluate once, in template order: one that reads a definition
// standing later sees the value from before the evaluation, and a method that
// records a reference at creation finds nothing there yet.
void VelTemplateChecker::checkOrder(const Use& use, const QString& text, const Symbol& target)
{
    // A target with a smaller order was there first and needs no message; an equal order can only
    // be the definition itself. Builds and editors pass a use with the check turned off, so their
    // references may point forward.
    if (!use.checkOrder || target.order < use.order)
        return;
    const QString prefix = QStringLiteral("%1: %2 %3").arg(use.subject, use.attribute, quoted(text));
    if (target.element == use.element) {
        report(Severity::Warning, use.element,
               tr("%1 is the definition itself; it reads its own previous value").arg(prefix));
    } else if (use.recordsAtCreation) {
        // Comes before the general case because it also concerns parts: a method that records at
        // creation needs its target to exist by then, whatever it is. Without such a method, a
        // part that stands later gives no message.
        report(Severity::Warning, use.element,
               tr("%1 is created after this definition (%2), so the reference that the method records at creation "
                  "reads nothing")
                   .arg(prefix, where(target)));
    } else if (!target.kind->isPart) {
        report(Severity::Warning, use.element,
               tr("%1 stands later (%2); this definition reads its value from before the evaluation")
                   .arg(prefix, where(target)));
    }
}

void VelTemplateChecker::checkConcatCycles()
{
    // matrix definition -> the matrix definitions that its "concat" names
    QHash<int, QVector<int>> edges;
    // Makes a graph of the indices in symbols. Only matrix definitions with the method "concat"
    // have edges, one for each of para1 and para2 that names another matrix definition. Names that
    // find nothing add no edge, as checkDefine() reports them.
    for (int index : qAsConst(defines)) {
        const Symbol& s = symbols.at(index);
        if (s.kind->kind != Kind::MatrixDefine || s.method != QLatin1String("concat"))
            continue;
        for (int i = 0; i < 2; ++i) {
            const Symbol* target = find(s.element.attribute(paraName(i)));
            if (target && target->kind->kind == Kind::MatrixDefine)
                edges[index].append(int(target - symbols.constData()));
        }
    }
    // Depth-first search with an explicit stack; a node met again while it
    // is on the path closes a cycle.
    enum Colour
    {
        White,
        Grey,
        Black
    };
    // White nodes have not been met, Grey ones are on the current path, and Black ones have had
    // every edge followed. A node that is not in the map counts as White.
    QHash<int, Colour> colour;
    QSet<QString> reported;
    for (int start : qAsConst(defines)) {
        if (!edges.contains(start) || colour.value(start, White) != White)
            continue;
        // The second number is the edge to follow next, so that a node goes on where it stopped
        // when the search returns from a neighbour.
        QVector<QPair<int, int>> path{{start, 0}}; // node, next edge
        colour[start] = Grey;
        while (!path.isEmpty()) {
            auto& top = path.last();
            // A matrix definition without "concat" has no entry and gives an empty list, so it
            // turns Black in its first round.
            const QVector<int> next = edges.value(top.first);
            if (top.second >= next.size()) {
                colour[top.first] = Black;
                path.removeLast();
                continue;
            }
            // The counter has to advance before the append below, which may move the path and
            // leave top dangling. A Black target needs no branch: whatever can be reached from it
            // has been searched already.
            const int to = next.at(top.second++);
            const Colour c = colour.value(to, White);
            if (c == White) {
                colour[to] = Grey;
                path.append({to, 0});
            } else if (c == Grey) {
                QVector<int> cycle;
                int i = path.size() - 1;
                // Walks back along the path to the node met again. For the path a, b, c and an
                // edge from c to b, the cycle is b and c; a only leads into it and is not part of
                // it.
                while (i >= 0 && path.at(i).first != to)
                    --i;
                for (int k = std::max(i, 0); k < path.size(); ++k)
                    cycle.append(path.at(k).first);
                // The sorted members make a key that does not depend on where the cycle was
                // entered. If both arguments of c name b, the second edge closes the same cycle
                // and is passed over here.
                QVector<int> members = cycle;
                std::sort(members.begin(), members.end());
                QStringList keyParts;
                for (int m : members)
                    keyParts.append(QString::number(m));
                if (reported.contains(keyParts.join(QLatin1Char(','))))
                    continue;
                reported.insert(keyParts.join(QLatin1Char(',')));
                const int first = *std::min_element(cycle.cbegin(), cycle.cend(), [&](int a, int b) {
                    return symbols.at(a).order < symbols.at(b).order;
                });
                // Name the cycle from its first member in document order.
                const int rotate = int(cycle.indexOf(first));
                QStringList names;
                // Runs one step past the end so that the first name closes the chain. For the
                // cycle c, a, b with a earliest in the template, the text is "a -> b -> c -> a".
                for (int k = 0; k <= cycle.size(); ++k)
                    names.append(symbols.at(cycle.at((rotate + k) % cycle.size())).id);
                report(Severity::Error, symbols.at(first).element,
                       tr("%1 %2: %3 cycle %4; evaluating it never ends")
                           .arg(QStringLiteral("matrix"), quoted(symbols.at(first).id),
                                quoted(QStringLiteral("concat")), names.join(QStringLiteral(" -> "))));
            }
        }
    }
}

// ---------------------------------------------------------------- builds

void VelTemplateChecker::checkBuild(const Build& build)
{
    // Checks the attributes, the id and then the process list piece by piece. A build without a
    // process list returns early, with a warning unless the item supplies the outline itself.
    const QDomElement& element = build.element;
    const QString subject = QStringLiteral("build %1").arg(nameOf(element));
    for (const QString& name : attributeNames(element)) {
        if (!Vocabulary::buildAttributes().contains(name))
            report(Severity::Warning, element,
                   tr("%1: attribute %2 is not read%3")
                       .arg(subject, quoted(name), VelSuggestion::didYouMean(name, Vocabulary::buildAttributes())));
    }
    const Build* first = findBuild(build.id);
    // Compares the nodes and not the ids: two QDomElement values are equal only if they refer to
    // the same node, so the first build of an id does not report itself.
    if (first && first->element != element)
        report(Severity::Warning, element,
               tr("%1: a build with this id stands before it (line %2); lookups by id find that one")
                   .arg(subject)
                   .arg(document.position(first->element).line));
    const bool customized = element.attribute(QStringLiteral("customize")) == QLatin1String("1");
    if (!element.hasAttribute(QStringLiteral("process"))) {
        if (!customized)
            report(Severity::Warning, element,
                   tr("%1 has no %2; it draws nothing").arg(subject, quoted(QStringLiteral("process"))));
        return;
    }
    // The processes are checked all the same, so their errors show even while they are not drawn.
    if (customized) {
        report(Severity::Warning, element,
               tr("%1: %2 \"1\" has the item supply the outline (empty in this library); the processes are not drawn")
                   .arg(subject, QStringLiteral("customize")));
    }

    const Use use{element, build.order, subject, QString(), false, false};
    const QString process = element.attribute(QStringLiteral("process"));
    bool emptyReported = false;
    QString previousAction;
    QString previousPara;
    // The callback runs once per piece. A return inside it ends the check of that piece only, so
    // one list can give several errors.
    velReadList(process, [&](const VelListItem& item) {
        const QString piece = item.text.toString();
        const QString action = item.word.toString();
        const QString para = item.arguments.toString();
        // The piece before is saved and replaced ahead of every return, so a piece that is empty
        // or unknown also counts as the one before. An arc after it then has no start, even if an
        // M stands further ahead.
        const QString previous = previousAction;
        const QString previousArgument = previousPara;
        previousAction = action;
        previousPara = para;
        if (piece.isEmpty()) {
            // One message per build is enough, however many blanks are doubled.
            if (!emptyReported)
                report(Severity::Warning, element,
                       tr("%1: %2 has an empty piece (two blanks in a row, or a blank at an end)")
                           .arg(subject, quoted(QStringLiteral("process"))));
            emptyReported = true;
            return;
        }
        const Vocabulary::BuildAction* known = Vocabulary::findBuildAction(action);
        if (!known) {
            QStringList words;
            for (const Vocabulary::BuildAction& a : Vocabulary::buildActions())
                words.append(a.word);
            report(Severity::Error, element,
                   tr("%1: unknown action %2 in %3%4; it adds nothing (actions: %5)")
                       .arg(subject, quoted(action), quoted(piece), VelSuggestion::didYouMean(action, words),
                            knownWords(words)));
            return;
        }
        if (coverage)
            coverage->count(VelVocabularyCoverage::buildActions(), action);
        if (!item.hasArguments) {
            report(Severity::Error, element,
                   tr("%1: piece %2 has no \"_\" and so no argument").arg(subject, quoted(piece)));
            return;
        }
        if (item.moreParts)
            report(Severity::Warning, element,
                   tr("%1: piece %2 has more than one \"_\"; only %3 is its argument")
                       .arg(subject, quoted(piece), quoted(para)));
        Use at = use;
        at.attribute = QStringLiteral("process ") + action;
        switch (known->argument) {
        case Vocabulary::BuildArg::Position:
            checkPosition(at, para);
            break;
        case Vocabulary::BuildArg::PartOrSegment: {
            // This word is an argument of its own and not an id, so it is not looked up.
            if (para == QLatin1String("SvgSegment"))
                break;
            const Symbol* target = find(para);
            if (!target) {
                report(Severity::Error, element,
                       tr("%1: %2 %3 %4; expected %5 or a top-level drawing part")
                           .arg(subject, QStringLiteral("SAME"), quoted(para), missing(para),
                                quoted(QStringLiteral("SvgSegment"))));
            } else if (!target->kind->isPart) {
                report(Severity::Error, element,
                       tr("%1: %2 %3 is %4, not a drawing part; it adds nothing")
                           .arg(subject, QStringLiteral("SAME"), quoted(para), where(*target)));
            } else if (target->kind->kind == Kind::Group) {
                report(Severity::Warning, element,
                       tr("%1: %2 %3 is a group, which has no outline of its own; its children are not drawn (name "
                          "them, or move them out of the group)")
                           .arg(subject, QStringLiteral("SAME"), quoted(para)));
            }
            break;
        }
        case Vocabulary::BuildArg::ArcPoint: {
            const Symbol* end = find(para);
            // Gives the circle on which a point lies, as the text of the argument that names it.
            // It may be called only for a point whose method is circle-based, since only then is a
            // method with a circle argument certain to be found; both callers below stand after
            // that test.
            const auto circleOf = [&](const Symbol& point) {
                const Vocabulary::Method* m = Vocabulary::findMethod(QStringLiteral("point"), point.method);
                return point.element.attribute(paraName(m->circleArgument));
            };
            if (!end) {
                report(Severity::Error, element,
                       tr("%1: %2 %3 %4; the arc adds nothing")
                           .arg(subject, QStringLiteral("A"), quoted(para), missing(para)));
                break;
            }
            if (end->kind->kind != Kind::PointDefine || !Vocabulary::isCircleBased(end->method)) {
                report(Severity::Error, element,
                       tr("%1: %2 %3 is %4, not a point made by %5, %6 or %7; the arc adds nothing")
                           .arg(subject, QStringLiteral("A"), quoted(para), where(*end), QStringLiteral("onCircle"),
                                QStringLiteral("interWithArrowAndCircle"),
                                QStringLiteral("interLeftRightWithLineAndCircle")));
                break;
            }
            // An arc starts where the piece before it ended, and only M and L name a point for
            // that. In "M_p A_q" the start is p; in "M_p A_q A_r" the second arc follows an arc,
            // so it has no start here and is reported.
            const Symbol* start =
                previous == QLatin1String("M") || previous == QLatin1String("L") ? find(previousArgument) : nullptr;
            if (!start || start->kind->kind != Kind::PointDefine || !Vocabulary::isCircleBased(start->method)) {
                report(Severity::Error, element,
                       tr("%1: %2 %3 lacks a circle-based start: the piece before it must be an %4 or %5 to a point "
                          "made by %6, %7 or %8")
                           .arg(subject, QStringLiteral("A"), quoted(para), QStringLiteral("M"), QStringLiteral("L"),
                                QStringLiteral("onCircle"), QStringLiteral("interWithArrowAndCircle"),
                                QStringLiteral("interLeftRightWithLineAndCircle")));
                break;
            }
            // Compares the names of the circles as written. Two different circles give only a
            // warning, because an arc is still drawn, on the circle of its end.
            if (circleOf(*start) != circleOf(*end))
                report(Severity::Warning, element,
                       tr("%1: %2 %3 starts on circle %4 but ends on circle %5; the arc follows the end's circle from "
                          "the start's angle")
                           .arg(subject, QStringLiteral("A"), quoted(para), quoted(circleOf(*start)),
                                quoted(circleOf(*end))));
            break;
        }
        }
    });
}

// ---------------------------------------------------------------- editors

void VelTemplateChecker::checkEditor(const Editor& editor)
{
    // Checks the names of the attributes first, then the definition that the editor was bound to
    // during the walk, and last the value of each attribute. Without a usable point definition it
    // returns before the values, as nothing would read them.
    const QDomElement& element = editor.element;
    const QString id = element.attribute(QStringLiteral("id"));
    const QString subject = QStringLiteral("editor %1").arg(nameOf(element));
    // Runs ahead of the checks of the target, so unknown names are reported, and known ones
    // counted for coverage, even for an editor that is then skipped.
    for (const QString& name : attributeNames(element)) {
        // Titles are for people; the engine never reads them.
        if (Vocabulary::editorTagAttributes().contains(name) || VelTemplateMetadata::editorAttributes().contains(name))
            continue;
        if (Vocabulary::findEditorAttribute(name)) {
            if (coverage)
                coverage->count(VelVocabularyCoverage::editorAttributes(), name);
            continue;
        }
        QStringList known = Vocabulary::editorTagAttributes();
        for (const Vocabulary::EditorAttribute& a : Vocabulary::editorAttributes())
            known.append(a.name);
        known += VelTemplateMetadata::editorAttributes();
        report(Severity::Warning, element,
               tr("%1: unknown attribute %2%3 (attributes: %4)")
                   .arg(subject, quoted(name), VelSuggestion::didYouMean(name, known), knownWords(known)));
    }

    if (editor.target < 0) {
        // The walk found nothing before the editor. A lookup among all elements now tells whether
        // the name stands later or is not there at all, which calls for a different remedy.
        const Symbol* later = find(id);
        if (later)
            report(
                Severity::Error, element,
                tr("%1 names %2, which stands later; an editor may name only a definition before it, so it is skipped")
                    .arg(subject, where(*later)));
        else
            report(Severity::Error, element, tr("%1 %2; it is skipped").arg(subject, missing(id)));
        return;
    }
    const Symbol& target = symbols.at(editor.target);
    if (target.kind->isPart) {
        report(Severity::Error, element,
               tr("%1 names %2; parts carry no editing information, so it is skipped").arg(subject, where(target)));
        return;
    }
    for (const Editor& other : qAsConst(editors)) {
        // Stops at the editor itself, so only a second or later editor of a definition is
        // reported, each time against the first. The comparison is by address, so the function
        // must be given an entry of the list and not a copy.
        if (&other == &editor)
            break;
        if (other.target == editor.target) {
            report(Severity::Warning, element,
                   tr("%1: the definition already has an editor (line %2); it is listed twice and reads both")
                       .arg(subject)
                       .arg(document.position(other.element).line));
            break;
        }
    }
    if (!target.id.contains(QLatin1String("DEP")))
        report(Severity::Warning, element,
               tr("%1: a control point whose name lacks %2 cannot be dragged through the item's parameters")
                   .arg(subject, quoted(QStringLiteral("DEP"))));
    if (target.kind->kind != Kind::PointDefine) {
        // The id is itself an attribute, so more than one means that there is something to ignore.
        if (element.attributes().count() > 1)
            report(
                Severity::Warning, element,
                tr("%1: only point definitions read editor attributes; %2 ignores them").arg(subject, where(target)));
        return;
    }
    if (element.attribute(QStringLiteral("result")).trimmed().isEmpty())
        report(Severity::Warning, element,
               tr("%1 has no %2: dragging it moves nothing").arg(subject, quoted(QStringLiteral("result"))));

    Use use{element, editor.order, subject, QString(), false, false};
    // Goes through the vocabulary, not through the element, so the values are checked in the
    // vocabulary's order. The one use object is changed for each attribute.
    for (const Vocabulary::EditorAttribute& attribute : Vocabulary::editorAttributes()) {
        if (!element.hasAttribute(attribute.name))
            continue;
        const QString value = element.attribute(attribute.name);
        use.attribute = attribute.name;
        const QString prefix = QStringLiteral("%1: %2 %3").arg(subject, attribute.name, quoted(value));
        switch (attribute.kind) {
        case Vocabulary::EditorArg::LiquidBuild: {
            // Splitting gives at least one piece, so the first can be read directly; a missing
            // second piece is read as empty text through value().
            const QStringList parts = value.split(QLatin1Char(':'));
            if (parts.at(0) != QLatin1String("liquid")) {
                report(
                    Severity::Warning, element,
                    tr("%1 has no effect; only %2 gives the point a role").arg(prefix, QStringLiteral("liquid:BUILD")));
                break;
            }
            const QString buildId = parts.value(1);
            const Build* liquid = findBuild(buildId);
            // The count is tested too, so that a bare "liquid" is refused even if some build has
            // an empty id.
            if (!liquid || parts.size() < 2) {
                QString suggestion;
                // The budget is asked before the ids are collected, so that a refusal also saves
                // that work.
                if (suggestionAffordable(builds.size())) {
                    QStringList buildIds;
                    for (const Build& b : qAsConst(builds))
                        buildIds.append(b.id);
                    suggestion = VelSuggestion::didYouMean(buildId, buildIds);
                }
                report(Severity::Error, element,
                       tr("%1 names no build%2; the point is no liquid level").arg(prefix, suggestion));
            } else if (liquid->order >= editor.order) {
                report(Severity::Error, element,
                       tr("%1: build %2 stands later (line %3); the point registers with it when the editor is read, "
                          "so it is no liquid level")
                           .arg(prefix, quoted(buildId))
                           .arg(document.position(liquid->element).line));
            } else if (parts.size() > 2) {
                report(Severity::Warning, element,
                       tr("%1 has more than one \":\"; the liquid rectangle is never computed").arg(prefix));
            }
            break;
        }
        case Vocabulary::EditorArg::Position:
            if (!value.isEmpty())
                checkPosition(use, value);
            break;
        case Vocabulary::EditorArg::ConnectRight:
            velReadList(value, [&](const VelListItem& item) {
                if (item.text.isEmpty())
                    return;
                if (!item.hasArguments || item.moreParts) {
                    report(Severity::Warning, element,
                           tr("%1: item %2 is ignored; it needs %3")
                               .arg(subject, quoted(item.text.toString()), QStringLiteral("KEY_POSITION,POSITION")));
                    return;
                }
                // The word before the "_" is a position like those after it, so each goes through
                // the same check, and one item may give several messages.
                checkPosition(use, item.word.toString());
                velReadArguments(item.arguments,
                                 [&](const QStringRef& position) { checkPosition(use, position.toString()); });
            });
            break;
        case Vocabulary::EditorArg::Guide: {
            if (value.isEmpty())
                break;
            const Symbol* guide = find(value);
            if (!guide)
                report(Severity::Error, element, tr("%1 %2; the drag is not constrained").arg(prefix, missing(value)));
            else if (!(guide->kind->capabilities & Vocabulary::Guide))
                report(Severity::Error, element,
                       tr("%1 is %2, not a line or circle definition").arg(prefix, where(*guide)));
            break;
        }
        case Vocabulary::EditorArg::RangeList:
            checkRangeList(use, value);
            break;
        case Vocabulary::EditorArg::Results:
            checkResults(use, value);
            break;
        }
    }
}

void VelTemplateChecker::checkRangeList(const Use& use, const QString& list)
{
    // The two texts are shared by a distance that is named directly and by one that is reached
    // through a bool definition.
    const QString never = tr("its side is never recorded (nothing in a template sends %1 or %2), so its range fails "
                             "and every drag of this point is undone")
                              .arg(quoted(QStringLiteral("Side")), quoted(QStringLiteral("Init")));
    const QString noDirection = tr("its two positions coincide when the item is created, so no direction is recorded, "
                                   "its range fails and every drag of this point is undone");
    // The callback gets views into the list, so the list must stay unchanged during the call; each
    // name is copied before use.
    velReadArguments(QStringRef(&list), [&](const QStringRef& item) {
        if (item.isEmpty())
            return;
        const QString name = item.toString();
        const QString prefix = QStringLiteral("%1: bool %2").arg(use.subject, quoted(name));
        const Symbol* target = find(name);
        if (!target) {
            report(Severity::Error, use.element, tr("%1 %2; it is skipped").arg(prefix, missing(name)));
            return;
        }
        const Kind kind = target->kind->kind;
        if (target->kind->isPart) {
            report(Severity::Error, use.element, tr("%1 is %2, which has no range").arg(prefix, where(*target)));
        } else if (kind == Kind::DisDefine && target->method == QLatin1String("vertDis")) {
            report(Severity::Warning, use.element,
                   tr("%1 is %2, a %3 distance: %4").arg(prefix, where(*target), QStringLiteral("vertDis"), never));
        } else if (kind == Kind::DisDefine && target->method == QLatin1String("twoPoint") &&
                   recordsNoDirection(*target)) {
            report(
                Severity::Warning, use.element,
                tr("%1 is %2, a %3 distance: %4").arg(prefix, where(*target), QStringLiteral("twoPoint"), noDirection));
        } else if (kind == Kind::BoolDefine && target->method == QLatin1String("satisfyRange")) {
            // An absent para4 counts as "1", but one that is present and empty does not. Only with
            // "1" and an existing distance definition in para1 does the range of that distance
            // matter to the bool definition.
            const QString flag = target->element.hasAttribute(QStringLiteral("para4"))
                                     ? target->element.attribute(QStringLiteral("para4"))
                                     : QStringLiteral("1");
            const Symbol* distance = find(target->element.attribute(QStringLiteral("para1")));
            const bool consults = flag == QLatin1String("1") && distance && distance->kind->kind == Kind::DisDefine;
            if (consults && distance->method == QLatin1String("vertDis"))
                report(Severity::Warning, use.element,
                       tr("%1 consults the own range of %2, a %3 distance: %4")
                           .arg(prefix, where(*distance), QStringLiteral("vertDis"), never));
            else if (consults && distance->method == QLatin1String("twoPoint") && recordsNoDirection(*distance))
                report(Severity::Warning, use.element,
                       tr("%1 consults the own range of %2, a %3 distance: %4")
                           .arg(prefix, where(*distance), QStringLiteral("twoPoint"), noDirection));
        } else if ((kind == Kind::DisDefine && !Vocabulary::hasDistanceRange(target->method)) ||
                   (kind == Kind::BoolDefine && !Vocabulary::findMethod(QStringLiteral("bool"), target->method)) ||
                   !(target->kind->capabilities & Vocabulary::HasRange)) {
            report(Severity::Warning, use.element,
                   tr("%1 is %2, which is always satisfied; it never undoes a drag").arg(prefix, where(*target)));
        }
    });
}

// Splits the list into entries and each entry into an action word and its arguments, and leaves
// their meaning to checkAction(). An empty piece is passed over without a message, and an unknown
// word ends only its own entry.
void VelTemplateChecker::checkResults(const Use& use, const QString& list)
{
    velReadList(list, [&](const VelListItem& item) {
        if (item.text.isEmpty())
            return;
        const QString entry = item.text.toString();
        const QString word = item.word.toString();
        const Vocabulary::Action* action = Vocabulary::findAction(word);
        if (!action) {
            QStringList words;
            for (const Vocabulary::Action& a : Vocabulary::actions())
                words.append(a.word);
            report(Severity::Error, use.element,
                   tr("%1: result %2: unknown action word %3%4; it does nothing")
                       .arg(use.subject, quoted(entry), quoted(word), VelSuggestion::didYouMean(word, words)));
            return;
        }
        if (coverage)
            coverage->count(VelVocabularyCoverage::actionWords(), word);
        if (item.moreParts)
            report(Severity::Warning, use.element,
                   tr("%1: result %2 has more than one \"_\"; only %3 holds its arguments")
                       .arg(use.subject, quoted(entry), quoted(item.arguments.toString())));
        Use at = use;
        at.attribute = QStringLiteral("result ") + word;
        // Stays empty when the entry has no "_"; checkAction() then reports that the arguments are
        // lacking.
        QStringList arguments;
        if (item.hasArguments)
            velReadArguments(item.arguments,
                             [&](const QStringRef& argument) { arguments.append(argument.toString()); });
        checkAction(at, *action, arguments);
    });
}

// Settles the count of arguments first and then checks each by what the action does with it. For
// the rate actions the first argument is a number, so the names start at index 1; for the others
// they start at 0.
void VelTemplateChecker::checkAction(const Use& use, const Vocabulary::Action& action, const QStringList& arguments)
{
    using K = Vocabulary::ActionKind;
    const bool rated = action.kind == K::TranslateRate || action.kind == K::RadiusRate || action.kind == K::AxisRate;
    const QString prefix = QStringLiteral("%1: %2").arg(use.subject, use.attribute);
    int first = 0;
    if (rated) {
        if (arguments.size() < 2) {
            report(Severity::Error, use.element, tr("%1 needs a rate and at least one name").arg(prefix));
            return;
        }
        // A bad rate does not end the check, so the names after it are still looked at.
        if (!isNumber(arguments.at(0)))
            report(Severity::Error, use.element,
                   tr("%1: rate %2 is not a number (it reads as 0)").arg(prefix, quoted(arguments.at(0))));
        first = 1;
    } else if (arguments.isEmpty() || (arguments.size() == 1 && arguments.at(0).isEmpty())) {
        report(Severity::Error, use.element, tr("%1 names nothing to act on").arg(prefix));
        return;
    }

    switch (action.kind) {
    case K::Translate:
    case K::TranslateRate:
        for (int i = first; i < arguments.size(); ++i)
            checkMovable(use, arguments.at(i));
        return;
    case K::Radius:
    case K::RadiusRate:
        for (int i = first; i < arguments.size(); ++i)
            checkElementOfKind(use, arguments.at(i), Kind::Circle, tr("a circle part"));
        return;
    case K::Axis:
    case K::AxisRate:
        for (int i = first; i < arguments.size(); ++i)
            checkElementOfKind(use, arguments.at(i), Kind::Ellipse, tr("an ellipse part"));
        return;
    // The first argument is the matrix, the others are the elements that take it. The matrix alone
    // passes the lookup but earns a warning, as it then moves nothing.
    case K::Transform:
        checkElementOfKind(use, arguments.at(0), Kind::MatrixDefine, tr("a matrix definition"));
        if (arguments.size() < 2)
            report(Severity::Warning, use.element, tr("%1 names no element to transform").arg(prefix));
        for (int i = 1; i < arguments.size(); ++i) {
            const Symbol* target = find(arguments.at(i));
            if (!target)
                report(Severity::Error, use.element,
                       QStringLiteral("%1: %2 %3").arg(prefix, quoted(arguments.at(i)), missing(arguments.at(i))));
            else if (!target->kind->isPart)
                report(Severity::Warning, use.element,
                       tr("%1: %2 is %3; a definition takes no matrix")
                           .arg(prefix, quoted(arguments.at(i)), where(*target)));
            else if (target->kind->kind == Kind::Group)
                report(Severity::Warning, use.element,
                       tr("%1: %2 is a group, which keeps its matrix to itself; its children do not move")
                           .arg(prefix, quoted(arguments.at(i))));
        }
        return;
    case K::Assign: {
        if (arguments.size() != 2) {
            report(Severity::Error, use.element, tr("%1 needs a target and a source").arg(prefix));
            return;
        }
        const Symbol* target = find(arguments.at(0));
        const Symbol* source = find(arguments.at(1));
        // Both names are looked up before any report, so two unknown names give two messages in
        // one run.
        for (int i = 0; i < 2; ++i) {
            if (!(i == 0 ? target : source))
                report(Severity::Error, use.element,
                       QStringLiteral("%1: %2 %3").arg(prefix, quoted(arguments.at(i)), missing(arguments.at(i))));
        }
        if (!target || !source)
            return;
        const Kind kind = target->kind->kind;
        // The target has to be a distance or a point, and the source of the same kind. If the
        // target is already wrong, the source is not judged, since there is no kind to compare it
        // with.
        if (kind != Kind::DisDefine && kind != Kind::PointDefine) {
            report(Severity::Error, use.element,
                   tr("%1: target %2 is %3; only distance and point definitions take a value")
                       .arg(prefix, quoted(arguments.at(0)), where(*target)));
        } else if (source->kind->kind != kind) {
            report(Severity::Error, use.element,
                   tr("%1: source %2 is %3, not a %4")
                       .arg(prefix, quoted(arguments.at(1)), where(*source), Vocabulary::labelOf(*target->kind)));
        }
        return;
    }
    case K::Recaculate:
        for (const QString& name : arguments) {
            const Symbol* target = find(name);
            if (!target)
                report(Severity::Error, use.element,
                       QStringLiteral("%1: %2 %3").arg(prefix, quoted(name), missing(name)));
            else if (target->kind->isPart)
                report(Severity::Warning, use.element,
                       tr("%1: %2 is %3; re-evaluating a part does nothing").arg(prefix, quoted(name), where(*target)));
        }
        return;
    }
}

// A name of a translation: an element id looked up exactly, whose element
// moves as a whole, or else an id, ":" and the index of one point.
void VelTemplateChecker::checkMovable(const Use& use, const QString& name)
{
    // Tries the whole text as an id first. For "l:1" that finds nothing unless an element has just
    // this id; then the text is split into the element l and the index 1. An ordinary lookup in
    // the first step would drop the index and take the line l as a whole.
    const QString prefix = QStringLiteral("%1: %2").arg(use.subject, use.attribute);
    if (const Symbol* whole = find(name, true)) {
        if (!(whole->kind->capabilities & Vocabulary::MovesByOffset))
            report(Severity::Error, use.element,
                   tr("%1: %2 is %3, which a translation does not move%4")
                       .arg(prefix, quoted(name), where(*whole),
                            whole->kind->capabilities & Vocabulary::AcceptsPointIndex
                                ? tr("; name its points as %1:INDEX").arg(name)
                                : QString()));
        return;
    }
    const VelSVGRef ref(name);
    const Symbol* target = find(ref.id);
    // A name without an index has already failed the exact lookup, so it is reported as missing,
    // like one whose element is unknown.
    if (!ref.hasIndex || !target) {
        report(Severity::Error, use.element, QStringLiteral("%1: %2 %3").arg(prefix, quoted(name), missing(ref.id)));
        return;
    }
    if (!(target->kind->capabilities & Vocabulary::AcceptsPointIndex)) {
        report(Severity::Error, use.element,
               tr("%1: %2: %3 takes no point index").arg(prefix, quoted(name), where(*target)));
        return;
    }
    int index = 0;
    if (!isIndex(ref.indexText, index)) {
        report(Severity::Error, use.element,
               tr("%1: %2: index %3 is not a whole number from 0").arg(prefix, quoted(name), quoted(ref.indexText)));
        return;
    }
    const int count = pointCount(*target);
    // Works as in checkPosition(): a line has 2 points, so "l:2" is reported, and an unknown count
    // of -1 lets the index pass.
    if (count >= 0 && index >= count)
        report(Severity::Error, use.element,
               tr("%1: %2: %3 has %4 points (indices 0 to %5)")
                   .arg(prefix, quoted(name), where(*target))
                   .arg(count)
                   .arg(count - 1));
}
