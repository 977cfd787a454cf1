// The language as the library states it: every word of every vocabulary
// (part tags, logic tags, definition types, methods per definition type,
// build actions, edit action words, editor attributes) has its
// entry in the template authors' reference and a label in the checker, and
// what the rows say of their arguments holds together.

#include "VelLanguage.h"
#include "VelSVGPartElement.h"
#include "VelTemplateVocabulary.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Selects the checks a word goes through in everyWordHasACheckerLabel(). It travels through the
// test data as an int column and is cast back there, so the enum needs no metatype declaration of
// its own.
enum class Kind
{
    Part,
    LogicTag,
    DefineType,
    Method,
    BuildAction,
    EditAction,
    EditorAttribute,
};

// Together `type` and `section` identify a vocabulary: rowOf() searches by that pair, so no two
// entries may share both. The words are borrowed pointers. rowOf() hands them out after the list
// that held them is gone, so the rows they point to must live longer than any Vocabulary.
struct Vocabulary
{
    QString name; // as the rows name it
    Kind kind;
    QString type;    // the definition type of a method, else empty
    QString section; // the heading of the reference that documents it
    QVector<const VelWord*> words;
};

// Builds the list afresh on each call. A vocabulary appended here reaches every test fed by
// addWordRows(), and a new Kind then needs a case of its own in everyWordHasACheckerLabel(), or
// its words pass there with little checked.
QVector<Vocabulary> vocabularies()
{
    QVector<Vocabulary> list;
    list.append({QStringLiteral("part tag"), Kind::Part, QString(), QStringLiteral("## Drawing parts"),
                 VelLanguage::partTags()});
    list.append({QStringLiteral("logic tag"), Kind::LogicTag, QString(), QStringLiteral("### Content of a type entry"),
                 VelLanguage::logicTags()});
    list.append({QStringLiteral("definition type"), Kind::DefineType, QString(), QStringLiteral("## Definitions"),
                 VelLanguage::defineTypes()});
    // Each definition type with methods becomes a vocabulary of its own. For "point" the name is
    // "point method", the type "point" and the heading "### `point`".
    for (const QString& type : VelLanguage::methodTypes()) {
        // A text definition's methods are described with the labels it makes.
        const QString heading =
            type == QLatin1String("text") ? QStringLiteral("## Labels") : QStringLiteral("### `%1`").arg(type);
        list.append({type + QStringLiteral(" method"), Kind::Method, type, heading, VelLanguage::methods(type)});
    }
    list.append({QStringLiteral("build action"), Kind::BuildAction, QString(), QStringLiteral("## Builds"),
                 VelLanguage::buildActions()});
    list.append({QStringLiteral("action word"), Kind::EditAction, QString(), QStringLiteral("## Edit actions"),
                 VelLanguage::editActions()});
    list.append({QStringLiteral("editor attribute"), Kind::EditorAttribute, QString(),
                 QStringLiteral("## Editors and control points"), VelLanguage::editorAttributes()});
    return list;
}

// The lines of the reference's section under `heading`, up to the next
// heading of the same or a higher level.
QStringList section(const QString& heading)
{
    // The path is joined to VEL_SOURCE_DIR at compile time, so the build must define that macro as
    // a string literal. A file that cannot be opened gives an empty list, which the callers report
    // as a missing section.
    QFile file(QStringLiteral(VEL_SOURCE_DIR "/docs/template-language.md"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The position of the first blank equals the number of hash signs. "### `point`" gives 3, so
    // the pattern ends the section at a heading of one to three hashes and lets "#### " through.
    // For "## Definitions" it gives 2, which keeps the "### " headings of the single types inside
    // the section.
    const int level = heading.indexOf(QLatin1Char(' '));
    const QRegularExpression end(QStringLiteral("^#{1,%1} ").arg(level));
    QStringList found;
    bool inside = false;
    for (const QString& line : lines) {
        // This test stands before the comparison with the heading and counts only once inside, or
        // the heading would end its own section. It also means that a repeated heading closes the
        // section, so only the first occurrence is read.
        if (inside && end.match(line).hasMatch())
            break;
        // The whole line must be equal: a trailing blank or another letter case in the reference
        // makes the section count as missing.
        if (line == heading) {
            inside = true;
            continue;
        }
        if (inside)
            found.append(line);
    }
    return found;
}

// Whether a table row of `lines` names `word` in its first cell.
bool hasTableEntry(const QStringList& lines, const QString& word)
{
    // The quotes on both sides make this a match of the whole word: "`A`" is not found in a cell
    // that holds "`LA`". A cell that names several quoted words serves as the entry of each.
    const QString quoted = QLatin1Char('`') + word + QLatin1Char('`');
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        // "| `M` | move |" splits into an empty text, " `M` ", " move " and another empty text, so
        // the first cell is at index 1. A line with a single bar gives two pieces and is passed
        // over.
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() > 2 && cells.at(1).contains(quoted))
            return true;
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls the slot with the
// suffix _data first to fill the table. Most of the tests here run once per word: addWordRows()
// lays out the words, and the test finds its row again through rowOf(), because the table carries
// text and not pointers.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void everyVocabularyHasWords();
    void everyWordIsDocumented_data();
    void everyWordIsDocumented();
    void everyWordHasACheckerLabel_data();
    void everyWordHasACheckerLabel();
    void argumentsHoldTogether_data();
    void argumentsHoldTogether();
    void tablesFindTheirWords();
    void partsReadTheirNumericAttributes_data();
    void partsReadTheirNumericAttributes();
    void logicTagAttributesAreDocumented_data();
    void logicTagAttributesAreDocumented();
};

// Guards the ground the other tests stand on: an empty vocabulary would add no rows to their
// tables, and they would pass without having looked at it.
void TestLanguage::everyVocabularyHasWords()
{
    for (const Vocabulary& v : vocabularies()) {
        QVERIFY2(!v.words.isEmpty(), qPrintable(v.name));
        // section() is also empty when the reference cannot be read, so this fails for a wrong
        // source directory as well as for a renamed heading.
        QVERIFY2(!section(v.section).isEmpty(), qPrintable(v.section));
        // A second row of a word would never be found.
        QStringList seen;
        for (const VelWord* word : v.words) {
            QVERIFY2(!seen.contains(QString(word->word)), qPrintable(v.name + QLatin1Char(' ') + word->word));
            seen.append(QString(word->word));
        }
    }
    // Every type with methods is a definition type.
    for (const QString& type : VelLanguage::methodTypes()) {
        bool found = false;
        for (const VelWord* word : VelLanguage::defineTypes())
            found = found || word->word == type;
        QVERIFY2(found, qPrintable(type));
    }
    // customizePoint is a definition type without methods, so methodTypes() must not name it, or
    // the check for empty vocabularies above would fail. "Point" shows that the type is matched by
    // exact case.
    QVERIFY(VelLanguage::methods(QStringLiteral("customizePoint")).isEmpty());
    QVERIFY(VelLanguage::methods(QStringLiteral("Point")).isEmpty());
}

namespace {

// Adds one row per word, named for instance "point method onCircle", which is what a failure
// prints. Values are streamed in the order of the columns and must have their exact types, hence
// the casts to int and QString. The word is printed through %s and therefore has to end in a null
// character.
void addWordRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sectionHeading");
    QTest::addColumn<QString>("word");
    for (const Vocabulary& v : vocabularies()) {
        for (const VelWord* word : v.words)
            QTest::addRow("%s %s", qPrintable(v.name), word->word.data())
                << int(v.kind) << v.type << v.section << QString(word->word);
    }
}

} // namespace

void TestLanguage::everyWordIsDocumented_data()
{
    addWordRows();
}

void TestLanguage::everyWordIsDocumented()
{
    QFETCH(int, kind);
    QFETCH(QString, sectionHeading);
    QFETCH(QString, word);
    // A definition type has a section of its own under "Definitions".
    if (Kind(kind) == Kind::DefineType) {
        const QString heading = QStringLiteral("### `%1`").arg(word);
        // Two conditions, because section() searches the whole file: the first makes sure that the
        // type's heading stands beneath "## Definitions", the second that there is text under it.
        QVERIFY2(section(sectionHeading).contains(heading) && !section(heading).isEmpty(),
                 qPrintable(QStringLiteral("no section \"%1\" under \"%2\" in docs/template-language.md")
                                .arg(heading, sectionHeading)));
        return;
    }
    QVERIFY2(hasTableEntry(section(sectionHeading), word),
             qPrintable(QStringLiteral("no table entry for `%1` under \"%2\" in docs/template-language.md")
                            .arg(word, sectionHeading)));
}

void TestLanguage::everyWordHasACheckerLabel_data()
{
    addWordRows();
}

// The row of `word` in the vocabulary documented under `sectionHeading`.
const VelWord* rowOf(const QString& sectionHeading, const QString& type, const QString& word)
{
    for (const Vocabulary& v : vocabularies()) {
        // The type is empty for everything but methods. For a method it has to match too, so that
        // a word used by two definition types leads to the row of the right one.
        if (v.section != sectionHeading || v.type != type)
            continue;
        for (const VelWord* w : v.words) {
            if (w->word == word)
                return w;
        }
    }
    // Null means that no vocabulary holds the word. The callers check this with QVERIFY, which
    // leaves the test function on failure, before they read the row.
    return nullptr;
}

// Goes from the library's row to the checker's tables: each word must be found by the lookup that
// belongs to its kind. It starts with the labels of the argument kinds, which are independent of
// the kind of word.
void TestLanguage::everyWordHasACheckerLabel()
{
    QFETCH(int, kind);
    QFETCH(QString, type);
    QFETCH(QString, sectionHeading);
    QFETCH(QString, word);
    using V = VelTemplateVocabulary;
    const VelWord* row = rowOf(sectionHeading, type, word);
    QVERIFY(row);
    for (const VelArg& arg : row->args)
        QVERIFY2(!V::describe(arg.kind).isEmpty(), "an argument kind without a label");
    switch (Kind(kind)) {
    case Kind::Part: {
        const V::ElementKind* part = V::findPart(word);
        QVERIFY(part);
        // Parts and definition types share the ElementKind structure, and isPart tells them apart.
        // It must be true here and false in the DefineType case.
        QVERIFY(part->isPart);
        QVERIFY(!V::labelOf(*part).isEmpty());
        QVERIFY(V::elementTags().contains(word));
        break;
    }
    case Kind::LogicTag:
        QVERIFY(V::logicTags().contains(word));
        // A logic tag has to be in two lists, its own and that of all element tags, which holds
        // the part tags as well.
        QVERIFY(V::elementTags().contains(word));
        break;
    case Kind::DefineType: {
        const V::ElementKind* define = V::findDefineType(word);
        QVERIFY(define);
        QVERIFY(!define->isPart);
        QVERIFY(!V::labelOf(*define).isEmpty());
        break;
    }
    case Kind::Method: {
        const V::Method* method = V::findMethod(type, word);
        QVERIFY(method);
        // The checker must see as many arguments as the row declares. The count is cast because
        // QCOMPARE wants the same type on both sides.
        QCOMPARE(method->arguments.size(), int(row->args.count));
        for (const V::Argument& argument : method->arguments) {
            // A keyword argument has to offer a choice, so fewer than two keywords is an error.
            // "near" and "far" of interWithArrowAndCircle are such a pair.
            if (argument.kind == V::ArgKind::Keyword)
                QVERIFY(argument.keywords.size() >= 2);
        }
        break;
    }
    case Kind::BuildAction:
        QVERIFY(V::findBuildAction(word));
        break;
    case Kind::EditAction:
        QVERIFY(V::findAction(word));
        break;
    case Kind::EditorAttribute:
        QVERIFY(V::findEditorAttribute(word));
        break;
    }
}

void TestLanguage::argumentsHoldTogether_data()
{
    addWordRows();
}

void TestLanguage::argumentsHoldTogether()
{
    QFETCH(int, kind);
    QFETCH(QString, type);
    QFETCH(QString, sectionHeading);
    QFETCH(QString, word);
    const VelWord* row = rowOf(sectionHeading, type, word);
    QVERIFY(row);
    // Tags and types take their attributes by name; every other word has arguments.
    const bool named = Kind(kind) == Kind::Part || Kind(kind) == Kind::LogicTag || Kind(kind) == Kind::DefineType;
    // Comparing the two truth values checks both directions: a tag or type whose row lists
    // arguments fails, and so does a method or action word that lists none.
    QCOMPARE(row->args.count == 0, named);
    // Recounts what the row states in args.appended. Required, Required, Defaulted gives 2 and
    // sets optionalSeen at the third; a Required argument in fourth place would then fail.
    int appended = 0;
    bool optionalSeen = false;
    for (int i = 0; i < row->args.count; ++i) {
        const VelArg& arg = row->args.at[i];
        // Arguments appended whatever the element holds come first, so that
        // their positions never shift.
        if (arg.presence == VelArgPresence::Required || arg.presence == VelArgPresence::Appended) {
            QVERIFY2(!optionalSeen, "a required argument after an optional one");
            ++appended;
        } else {
            optionalSeen = true;
        }
        // Both lines hold in both directions: keywords are present exactly when the kind is
        // Keyword, and a fallback exactly when the argument is Defaulted.
        QCOMPARE(arg.keywords != nullptr, arg.kind == VelArgKind::Keyword);
        QCOMPARE(arg.fallback != nullptr, arg.presence == VelArgPresence::Defaulted);
        // Nothing may follow a repeated argument, so its index has to be the last one: with three
        // arguments, index 2.
        if (arg.presence == VelArgPresence::Repeated)
            QCOMPARE(i, row->args.count - 1);
        // The circle is recorded twice, as a mark on the argument and as an index on the list, and
        // the two must agree. As the index holds a single number, a second marked argument in the
        // same row fails here.
        if (arg.arcCircle) {
            QCOMPARE(arg.kind, VelArgKind::CirclePart);
            QCOMPARE(row->args.arcCircle, qint8(i));
        }
    }
    QCOMPARE(int(row->args.appended), appended);
    // "ArcPara" and the range conditions are facts of point and distance methods.
    if (row->args.arcCircle >= 0)
        QCOMPARE(type, QStringLiteral("point"));
    if (row->flags & VelWord::HasRange)
        QCOMPARE(type, QStringLiteral("dis"));
}

// Compares chosen answers with literal values, where the tests above only check that tables agree
// with each other. A change in the language that is meant has to be entered here too.
void TestLanguage::tablesFindTheirWords()
{
    // The checker's answers that used to be lists of their own.
    using V = VelTemplateVocabulary;
    // Collected in the order of the library's rows and compared as a list, so moving a row fails
    // this test just as adding or dropping a circle-based method does. The same goes for `ranged`
    // below.
    QStringList circleBased;
    for (const VelWord* word : VelLanguage::methods(QStringLiteral("point"))) {
        if (V::isCircleBased(QString(word->word)))
            circleBased.append(QString(word->word));
    }
    QCOMPARE(circleBased, (QStringList{"interWithArrowAndCircle", "interLeftRightWithLineAndCircle", "onCircle"}));
    // circleArgument counts from zero: onCircle takes its circle first, interWithArrowAndCircle
    // second.
    QCOMPARE(V::findMethod("point", "onCircle")->circleArgument, 0);
    QCOMPARE(V::findMethod("point", "interWithArrowAndCircle")->circleArgument, 1);
    QStringList ranged;
    for (const VelWord* word : VelLanguage::methods(QStringLiteral("dis"))) {
        if (V::hasDistanceRange(QString(word->word)))
            ranged.append(QString(word->word));
    }
    QCOMPARE(ranged, (QStringList{"vertDis", "twoPoint"}));
    QVERIFY(!V::hasDistanceRange("getCenter"));
    // The first two words both contain "Tran" yet are of different kinds, so the kind cannot be
    // read from that part of the word.
    QCOMPARE(V::findAction("posTranRateX")->kind, V::ActionKind::TranslateRate);
    QCOMPARE(V::findAction("swapNegTranY")->kind, V::ActionKind::Translate);
    QCOMPARE(V::findAction("posRadius")->kind, V::ActionKind::Radius);
    QCOMPARE(V::findAction("posEllipseRateB")->kind, V::ActionKind::AxisRate);
    QCOMPARE(V::findAction("transform")->kind, V::ActionKind::Transform);
    QCOMPARE(V::findAction("assignValue")->kind, V::ActionKind::Assign);
    QCOMPARE(V::findAction("recaculate")->kind, V::ActionKind::Recaculate);
    QCOMPARE(V::findBuildAction("A")->argument, V::BuildArg::ArcPoint);
    QCOMPARE(V::findBuildAction("SAME")->argument, V::BuildArg::PartOrSegment);
    QCOMPARE(V::findBuildAction("LA")->argument, V::BuildArg::Position);
    QVERIFY(V::findMethod("matrix", "concat")->flags & VelWord::OnDemand);
    QVERIFY(V::findMethod("matrix", "rotate")->recordsAtCreation);
    QVERIFY(!V::findMethod("dis", "angleOfLine")->recordsAtCreation);
    const V::Method* satisfy = V::findMethod("bool", "satisfyRange");
    QCOMPARE(satisfy->arguments.size(), 6);
    // Index 3 is the fourth of six arguments. As it is Defaulted, the order checked in
    // argumentsHoldTogether() rules out Required or Appended for the last two.
    QCOMPARE(satisfy->arguments.at(3).presence, V::Presence::Defaulted);
    QCOMPARE(V::findMethod("point", "interWithArrowAndCircle")->arguments.at(2).keywords, (QStringList{"near", "far"}));
}

// One row per pair of part and attribute. A part whose numeric column is empty adds none.
void TestLanguage::partsReadTheirNumericAttributes_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("attribute");
    for (const VelPartRow& row : VelLanguage::partRows()) {
        for (const QString& name : row.extra.numeric)
            QTest::addRow("%s %s", row.word.data(), qPrintable(name)) << QString(row.word) << name;
    }
}

namespace {

// The outline of a part made by its row, every numeric attribute 1 but
// `changed`, which is 5.
QPainterPath outlineOf(const VelPartRow& row, const QString& changed)
{
    QDomDocument document;
    QDomElement element = document.createElement(QString(row.word));
    // With an empty `changed` no name matches and every attribute stays 1, which gives the outline
    // the others are compared with.
    for (const QString& name : row.extra.numeric)
        element.setAttribute(name, name == changed ? QStringLiteral("5") : QStringLiteral("1"));
    document.appendChild(element);
    // The row's `run` makes the part, here with null for its first two arguments, so the building
    // of an outline has to work without them. The caller owns the part.
    const std::unique_ptr<VelSVGPartElement> part(row.run(nullptr, nullptr, element));
    // The outline is copied into the return value before `part` is destroyed at the end of the
    // function.
    return *part->buildProcess(QMatrix());
}

} // namespace

// The checker reports a numeric attribute that is not a plain number by the
// column of the row; the class must read every attribute that the column
// names, or the checker speaks of one that nothing reads.
void TestLanguage::partsReadTheirNumericAttributes()
{
    QFETCH(QString, tag);
    QFETCH(QString, attribute);
    const VelPartRow* row = velFindWord(VelLanguage::partRows(), tag);
    QVERIFY(row && row->run);
    // The two outlines come from elements that differ in this attribute alone, 5 against 1. If
    // they are equal, the class took no notice of it.
    QVERIFY(outlineOf(*row, attribute) != outlineOf(*row, QString()));
    // The lists must agree in order as well as in content.
    QCOMPARE(VelTemplateVocabulary::numericPartAttributes(tag), row->extra.numeric.toList());
}

void TestLanguage::logicTagAttributesAreDocumented_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("sectionHeading");
    QTest::newRow("define") << "define"
                            << "## Definitions";
    QTest::newRow("build") << "build"
                           << "## Builds";
}

void TestLanguage::logicTagAttributesAreDocumented()
{
    QFETCH(QString, tag);
    QFETCH(QString, sectionHeading);
    const VelLogicTagRow* row = velFindWord(VelLanguage::logicTagRows(), tag);
    QVERIFY(row);
    // Without this an empty attribute list would skip the loop and pass.
    QVERIFY(row->extra.attributes.count > 0);
    for (const QString& name : row->extra.attributes)
        QVERIFY2(hasTableEntry(section(sectionHeading), name), qPrintable(name));
    // Every tag but "define" is compared with the build attributes, so a further row in the data
    // needs a branch of its own here.
    const QStringList checked = tag == QLatin1String("define") ? VelTemplateVocabulary::defineAttributes()
                                                               : VelTemplateVocabulary::buildAttributes();
    QCOMPARE(checked, row->extra.attributes.toList());
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
