// The veltemplate tool, run as a separate process: exit codes and messages,
// the nesting limit, check's diagnostics, the dump format, rendering and the
// gallery.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

// Runs the tool as a child process, hands it a collection written to a temporary directory, and
// compares exit code, stdout, stderr and any files that result. Most tests go through runTool or
// dumpOf and read their cases from a data function with the same name plus _data; the two watch
// tests drive QProcess themselves. All share one temporary directory, where initTestCase writes
// good.xml before the other tests read it. Other inputs and outputs use fixed names there and
// replace each other, so the tests count on running one after another.
struct ToolRun
{
    // Keeps -1 when the tool crashes, hangs or does not start. The tests expect 0, 1 or 2, so such
    // a run fails their first comparison.
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool speaks the system's language; the messages compared here are its
// English ones.
QProcessEnvironment environmentIn(const QString& locale)
{
    // Starts from the surrounding environment, so that search paths and other settings the tool
    // needs stay in force; just the locale variables are replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // By GNU convention LANGUAGE outranks LC_ALL for messages, so a value inherited from the
    // desktop could select another language in spite of the two variables set below. The LC_
    // entries go too, leaving one source for the locale.
    for (const char* name : {"LANGUAGE", "LC_MESSAGES", "LC_NUMERIC", "LC_CTYPE"})
        environment.remove(QString::fromLatin1(name));
    // LC_ALL outranks LANG and the single categories. Setting LANG to the same name covers code
    // that looks at LANG alone.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    return environment;
}

// The default for runTool. A test that compares message text must use it or name its own locale,
// otherwise the result depends on the machine.
QProcessEnvironment englishEnvironment()
{
    return environmentIn(QStringLiteral("C.UTF-8"));
}

// Blocks until the tool ends, so the two streams hold its complete output when they are read. They
// are kept apart because the tests demand that findings go to stdout and usage or input errors to
// stderr.
ToolRun runTool(const QStringList& arguments, const QProcessEnvironment& environment = englishEnvironment())
{
    // A local object: the child belongs to this call and has to be finished before the function
    // returns.
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VEL_TOOL_PATH), arguments);
    ToolRun run;
    // waitForFinished gives false both when the program could not be started and when 120 seconds
    // pass. A crash does end the process, so it shows only in exitStatus, and its exit code would
    // mean nothing.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        // The wait after the kill lets the child be collected before the QProcess object is
        // destroyed.
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("the tool did not finish normally");
        return run;
    }
    run.exitCode = process.exitCode();
    // Both streams are decoded as UTF-8, which the Chinese messages and titles in some tests
    // depend on.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Creates or overwrites a file in the test directory and gives back its path. A failure only
// prints a warning and the path is returned all the same; the test then fails where it looks at
// the tool's result. The file closes as the function returns, so the content is on disk before a
// tool starts.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    // Opened without the text flag, so the bytes arrive as given. The row with invalid UTF-8
    // relies on this, and so do the line and column checks.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// A collection of one type "T" with the given attributes besides its id;
// its content starts on line 3 of the file.
QByteArray collectionWith(const QString& attributes, const QString& content)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign followed by a
    // digit inside the content is left alone. The attributes are put directly behind the id and
    // must therefore start with a blank; an empty string gives an entry with an id alone.
    return QStringLiteral("<c>\n<t id=\"T\"%1>\n%2\n</t>\n</c>\n").arg(attributes, content).toUtf8();
}

// The same with a title and a category, which check asks of every type.
QByteArray collectionOf(const QString& content)
{
    // With these two attributes present, a check of the collection reports just what the content
    // causes. That lets tests count the output lines exactly.
    return collectionWith(QStringLiteral(R"( title="Test" category="Physics/Mechanics")"), content);
}

// Builds a document whose deepest element sits at the given depth, for depths of 2 and more. A
// depth of 500 gives 498 nested <g> elements, 501 gives 499. Everything stands on one line.
QByteArray nested(int depth)
{
    // The collection and the type entry are two of the levels.
    return R"(<c><t id="T">)" + QByteArray("<g>").repeated(depth - 2) + QByteArray("</g>").repeated(depth - 2) +
           "</t></c>";
}

// VEL_SOURCE_DIR has to be a string literal supplied by the build, because the compiler joins it
// to the rest of the path.
QString samples()
{
    return QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml");
}

// Runs dump and parses its output. QVERIFY cannot be used here, since it leaves the function
// without a value, so a failed run gives a warning. Output that is not a JSON object turns into an
// empty one, whose lookups yield empty values for the caller's comparisons.
QJsonObject dumpOf(const QStringList& arguments)
{
    const ToolRun run = runTool(QStringList{QStringLiteral("dump")} + arguments);
    if (run.exitCode != 0)
        qWarning("dump failed (%d): %s", run.exitCode, qPrintable(run.err));
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// Gives the first entry with the id, or an empty object when there is none. Only the list itself
// is searched: a part inside a group has to be reached through the children array of the group's
// own entry.
QJsonObject findById(const QJsonArray& list, const QString& id)
{
    for (const QJsonValue& v : list) {
        if (v.toObject().value(QStringLiteral("id")).toString() == id)
            return v.toObject();
    }
    return QJsonObject();
}

// Reads an [x, y] pair. QJsonArray gives an undefined value beyond its end, and that converts to
// 0, so a value that is not such an array comes out as (0, 0) without a failure here.
QPointF pointOf(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return QPointF(a.at(0).toDouble(), a.at(1).toDouble());
}

bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-4 && std::abs(a.y() - b.y()) < 1e-4;
}

// One drawing of 40 by 20 with a control point in its middle. Several tests depend on its exact
// form: the sizes of 60 by 40 include a margin of 10 on each side, the summary test counts one
// part, definition, editor and build, and the watch test replaces the text width="40". It must
// stay plain Latin-1, as it is read with fromLatin1.
const char* const boxTemplate = R"(<rect id="r" x="0" y="0" width="40" height="20"/>
<logic>
<define id="DEP0" type="point" method="null" para1="20" para2="10"/>
<build id="b" process="SAME_r"/>
<editor id="DEP0" result="posTran_DEP0"/>
</logic>)";

} // namespace

// Qt Test runs the private slots in the order declared here. It pairs a test with its data
// function by name alone, so renaming one without the other leaves the test without its rows. A
// function named initTestCase runs before all the tests.
class TestVelTemplate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usageAndInputErrors_data();
    void usageAndInputErrors();
    void unknownAttributesInOrder();
    void nestingLimit_data();
    void nestingLimit();
    void screenedInput_data();
    void screenedInput();
    void suggestionsWithinABudget();
    void runsHeadlessByItself();
    void listsTypesOncePerId();
    void summaryStaysAvailable();
    void checkReportsOneDiagnostic_data();
    void checkReportsOneDiagnostic();
    void checkStaysQuiet_data();
    void checkStaysQuiet();
    void checkEndsWithSummary_data();
    void checkEndsWithSummary();
    void checkAsksForMetadata_data();
    void checkAsksForMetadata();
    void checkFindsNoErrorInTheSamples();
    void checkSpeaksTheSystemLanguage_data();
    void checkSpeaksTheSystemLanguage();
    void checkLimitsItselfToNamedTypes();
    void coverageCountsWords();
    void dumpDescribesEveryKind();
    void dumpFollowsDragAndState_data();
    void dumpFollowsDragAndState();
    void dumpScalesTheItemBox();
    void refusedStepsAreReported_data();
    void refusedStepsAreReported();
    void dumpNumbersAreShortestFloats_data();
    void dumpNumbersAreShortestFloats();
    void renderSizes_data();
    void renderSizes();
    void renderFormats_data();
    void renderFormats();
    void renderBackgroundAndMarkers();
    void galleryWritesPicturesAndIndex();
    void galleryShowsMetadataDragsAndLiquid();
    void watchRunsAgainOnEverySave_data();
    void watchRunsAgainOnEverySave();
    void watchReadsOnlyRegularFiles_data();
    void watchReadsOnlyRegularFiles();

private:
    // Removed with its content when the test object is destroyed. Files stay from one test or row
    // to the next, so tests that check for a fresh picture delete the old one first.
    QTemporaryDir dir;
    // Path of good.xml, empty until initTestCase has run. The tests only read that file; changing
    // it would disturb the later ones.
    QString good;
};

// When a check fails in here, Qt Test skips the remaining tests, so none of them runs without the
// directory.
void TestVelTemplate::initTestCase()
{
    QVERIFY(dir.isValid());
    good = writeFile(dir, QStringLiteral("good.xml"), collectionOf(QString::fromLatin1(boxTemplate)));
}

// Each row is one command line. The words {good}, {dir} and {file} stand for paths that the test
// fills in just before the run. Apart from the two help rows, all expect exit code 2, which keeps
// wrong usage and unreadable input apart from the 1 that check gives for errors in a template.
void TestVelTemplate::usageAndInputErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file"); // written to the file named {file} when not empty
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // on stderr, or on stdout for help

    // A placeholder and not the path itself; the same goes for the output file below.
    const QString f = QStringLiteral("{good}");
    const QString out = QStringLiteral("{dir}/out.png");
    QTest::newRow("no command") << QStringList() << QByteArray() << 2 << "veltemplate: missing command";
    QTest::newRow("unknown command") << QStringList{"frob"} << QByteArray() << 2
                                     << R"(veltemplate: unknown command "frob")";
    // Help counts as success and is looked for on stdout, unlike the messages of the other rows.
    QTest::newRow("general help") << QStringList{"--help"} << QByteArray() << 0 << "check COLLECTION [TYPE...]";
    QTest::newRow("command help") << QStringList{"render", "--help"} << QByteArray() << 0 << "--zoom <factor>";
    QTest::newRow("unknown option") << QStringList{"list", "--bogus", f} << QByteArray() << 2
                                    << "veltemplate list: Unknown option 'bogus'.";
    QTest::newRow("missing collection") << QStringList{"list"} << QByteArray() << 2
                                        << "veltemplate list: missing COLLECTION";
    QTest::newRow("missing type") << QStringList{"dump", f} << QByteArray() << 2 << "veltemplate dump: missing TYPE";
    QTest::newRow("extra argument") << QStringList{"list", f, "x"} << QByteArray() << 2
                                    << R"(veltemplate list: unexpected argument "x")";
    QTest::newRow("render without output")
        << QStringList{"render", f, "T"} << QByteArray() << 2 << "veltemplate render: missing -o OUT";
    QTest::newRow("unknown extension") << QStringList{"render", f, "T", "-o", "{dir}/x.bmp"} << QByteArray() << 2
                                       << "cannot tell the format of";
    QTest::newRow("unknown format") << QStringList{"render", f, "T", "-o", out, "--format", "gif"} << QByteArray() << 2
                                    << R"(unknown format "gif" (png, svg or pdf))";
    // Zoom already fixes both sides of the picture, so together with a width it would give two
    // answers for one size.
    QTest::newRow("zoom with width") << QStringList{"render", f, "T", "-o", out, "--zoom", "2", "--width", "9"}
                                     << QByteArray() << 2 << "--zoom cannot be combined with --width or --height";
    QTest::newRow("negative zoom") << QStringList{"render", f, "T", "-o", out, "--zoom", "-1"} << QByteArray() << 2
                                   << R"(--zoom needs a positive number, not "-1")";
    QTest::newRow("zero width") << QStringList{"render", f, "T", "-o", out, "--width", "0"} << QByteArray() << 2
                                << "--width needs a whole number of pixels";
    // The box of 60 by 40 at zoom 1000 would need 60000 by 40000 pixels, so both sides exceed the
    // limit of 16384.
    QTest::newRow("picture too large") << QStringList{"render", f, "T", "-o", out, "--zoom", "1000"} << QByteArray()
                                       << 2 << "each side is limited to 16384";
    QTest::newRow("unknown colour") << QStringList{"render", f, "T", "-o", out, "--background", "nocolour"}
                                    << QByteArray() << 2 << R"(unknown colour "nocolour")";
    QTest::newRow("mode 2") << QStringList{"render", f, "T", "-o", out, "--mode", "2"} << QByteArray() << 2
                            << R"(--mode needs 0 or 1, not "2")";
    QTest::newRow("drag without position")
        << QStringList{"dump", f, "T", "--drag", "DEP0"} << QByteArray() << 2 << R"(--drag needs NAME=X,Y, not "DEP0")";
    QTest::newRow("drag to infinity") << QStringList{"dump", f, "T", "--drag", "DEP0=inf,1"} << QByteArray() << 2
                                      << "--drag needs NAME=X,Y";
    // The name lever is far from DEP0, so the message lists the control points without a
    // suggestion. The next row has one wrong character, the letter O for the digit 0, and expects
    // both.
    QTest::newRow("drag of no control point") << QStringList{"dump", f, "T", "--drag", "lever=1,2"} << QByteArray() << 2
                                              << R"(type "T" has no control point "lever" (control points: DEP0))";
    QTest::newRow("drag of a misspelt control point")
        << QStringList{"render", f, "T", "-o", out, "--drag", "DEPO=1,2"} << QByteArray() << 2
        << R"(type "T" has no control point "DEPO" (did you mean "DEP0"?) (control points: DEP0))";
    // Ids are compared with their case. A name that differs in case alone is still suggested, even
    // at a length of one letter.
    QTest::newRow("type in the wrong case")
        << QStringList{"dump", f, "t"} << QByteArray() << 2 << R"(has no type "t" (did you mean "T"?))";
    // Two ids are candidates here. VelPhysicsHuaLun differs in the case of one letter, while
    // VelPhysicsHua would need three letters removed, so the first is the one to suggest.
    QTest::newRow("misspelt type to check")
        << QStringList{"check", "{file}", "VelPhysicsHualun"}
        << QByteArray(R"(<c><t id="VelPhysicsHuaLun"/><t id="VelPhysicsHua"/></c>)") << 2
        << R"(has no type "VelPhysicsHualun" (did you mean "VelPhysicsHuaLun"?))";
    QTest::newRow("XML tags that do not match")
        << QStringList{"check", "{file}"} << QByteArray("<c>\n<t id=\"T\">\n  <g id=\"a\">\n</t>\n</c>\n") << 2
        << ":4:5: error: Opening and ending tag mismatch. </t> closes <g> (line 3); expected </g>";
    // Nothing closes <g>, <t> or <c>. The message names the innermost one, <g>, since its closing
    // tag is the next one expected.
    QTest::newRow("XML element left open")
        << QStringList{"list", "{file}"} << QByteArray("<c>\n<t id=\"T\">\n<g>\n") << 2
        << "error: Premature end of document. <g> (line 3) is not closed; expected </g>";
    QTest::newRow("rotation not a number") << QStringList{"dump", f, "T", "--rotate", "right"} << QByteArray() << 2
                                           << "--rotate needs a number of degrees";
    QTest::newRow("one scale factor") << QStringList{"dump", f, "T", "--scale", "2"} << QByteArray() << 2
                                      << R"(--scale needs SX,SY, not "2")";
    QTest::newRow("zero scale-dpi") << QStringList{"dump", f, "T", "--scale-dpi", "0"} << QByteArray() << 2
                                    << "--scale-dpi needs a positive number";
    QTest::newRow("unknown type") << QStringList{"dump", f, "Nope"} << QByteArray() << 2 << R"(has no type "Nope")";
    // T exists and only Nope does not. The whole run is refused before anything is reported: the
    // test also demands an empty stdout.
    QTest::newRow("check of an unknown type")
        << QStringList{"check", f, "T", "Nope"} << QByteArray() << 2 << R"(has no type "Nope")";
    QTest::newRow("missing file") << QStringList{"list", "{dir}/absent.xml"} << QByteArray() << 2
                                  << "veltemplate: cannot read";
    // The content is one blank, not nothing: the test takes an empty byte array to mean that no
    // file is to be written.
    QTest::newRow("empty file") << QStringList{"list", "{file}"} << QByteArray(" ") << 2
                                << "error: Premature end of document.";
    QTest::newRow("malformed XML") << QStringList{"check", "{file}"} << QByteArray("<c>\n<t id=\"T\">\n</c>\n") << 2
                                   << ":3:";
    QTest::newRow("undeclared entity") << QStringList{"list", "{file}"} << QByteArray("<c>&lol;</c>") << 2 << ":1:";
    // The bytes ff and fe occur nowhere in valid UTF-8. The expected message names the encoding,
    // not an XML syntax error.
    QTest::newRow("not UTF-8") << QStringList{"list", "{file}"} << QByteArray("<c id=\"\xff\xfe\x41\"/>") << 2
                               << "is not valid UTF-8";
    QTest::newRow("missing state") << QStringList{"dump", f, "T", "--state", "{dir}/absent.json"} << QByteArray() << 2
                                   << "veltemplate: cannot read";
    QTest::newRow("state not JSON") << QStringList{"dump", f, "T", "--state", "{file}"} << QByteArray(R"({"a":)") << 2
                                    << "not valid JSON at offset";
    QTest::newRow("state not an object") << QStringList{"dump", f, "T", "--state", "{file}"} << QByteArray("[1]") << 2
                                         << "the saved state must be a JSON object";
    QTest::newRow("gallery without output")
        << QStringList{"gallery", f} << QByteArray() << 2 << "veltemplate gallery: missing -o DIR";
    // The directory absent does not exist, and render is expected to refuse rather than create it.
    // The gallery test expects the opposite for its output directory.
    QTest::newRow("unwritable output") << QStringList{"render", f, "T", "-o", "{dir}/absent/x.png"} << QByteArray() << 2
                                       << "veltemplate: cannot write";
}

// Fills the placeholders, runs the tool once and checks that the message comes out on the right
// stream. A refused command has to leave stdout empty, so its text cannot be mistaken for results.
void TestVelTemplate::usageAndInputErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // The name input is reused by each row with content. Rows without content leave filePath
    // empty, and their arguments do not mention {file}.
    const QString filePath = file.isEmpty() ? QString() : writeFile(dir, QStringLiteral("input"), file);
    // QFETCH made a local copy of the row's list, so the replacement does not change the table.
    for (QString& a : arguments)
        a.replace(QLatin1String("{good}"), good)
            .replace(QLatin1String("{dir}"), dir.path())
            .replace(QLatin1String("{file}"), filePath);
    const ToolRun run = runTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 0) {
        QVERIFY2(run.out.contains(message), qPrintable(run.out));
    } else {
        // The message is matched as a part of the output, so a row need not spell out the paths or
        // the help text around it.
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    }
}

// The limit of 500 counts the collection and the type entry as well, as nested does.
void TestVelTemplate::nestingLimit_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("at the limit") << 500 << 0;
    QTest::newRow("one beyond") << 501 << 2;
    // QDom itself would overflow its stack near 30,000 levels.
    QTest::newRow("far beyond") << 60000 << 2;
}

// Runs list and check on the same file, so that the limit holds for both commands. At depth 500
// check finds no title and no category, but these are warnings and leave the exit code at 0.
void TestVelTemplate::nestingLimit()
{
    QFETCH(int, depth);
    QFETCH(int, exitCode);
    const QString path = writeFile(dir, QStringLiteral("deep.xml"), nested(depth));
    for (const QString& command : {QStringLiteral("list"), QStringLiteral("check")}) {
        const ToolRun run = runTool({command, path});
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 2)
            QVERIFY2(run.err.contains(QStringLiteral("elements nest deeper than 500 levels; the document is refused")),
                     qPrintable(run.err));
    }
}

// Inputs that are small or plain as files and costly once parsed. In the first row 100,000
// references to an entity of 4,000 characters stand for 400,000,000 characters, against a limit of
// 1,000,000.
void TestVelTemplate::screenedInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // 300 KB that QDom would expand to 1.2 GB.
    QTest::newRow("one short entity, many references")
        << QByteArray(R"(<!DOCTYPE c [<!ENTITY e ")") + QByteArray(4000, 'x') +
               QByteArray(R"(">]><c><t id="T"><logic><define id="l" type="text" method="null" para3=")") +
               QByteArray("&e;").repeated(100000) + QByteArray(R"("/></logic></t></c>)")
        << QStringLiteral("entity references would expand to more than 1000000 characters");
    // With <c> this makes 601 levels. The prefix x is not declared, which is an error of its own;
    // the row expects the message about the depth, so the levels behind the prefix have to be
    // counted all the same.
    QTest::newRow("deep after an undeclared prefix") << QByteArray("<c><x:y/>") + QByteArray("<g>").repeated(600) +
                                                            QByteArray("</g>").repeated(600) + QByteArray("</c>")
                                                     << QStringLiteral("elements nest deeper than 500 levels");
    // The reader compares each attribute of a tag with those before it.
    QByteArray attributes;
    // The names a0 to a19999 are all different, so no duplicate is there to be reported first.
    // Comparing each with those before it would take about 200 million comparisons.
    for (int i = 0; i < 20000; ++i)
        attributes += " a" + QByteArray::number(i) + R"(="")";
    QTest::newRow("an element of many attributes")
        << QByteArray(R"(<c><t id="T"><rect)") + attributes + QByteArray("/></t></c>")
        << QStringLiteral("an element has more than 256 attributes");
    // One comment more than the limit of 2,000,000. The shortest XML comment has seven characters,
    // which keeps the file at about 14 MB.
    QTest::newRow("many comments") << QByteArray(R"(<c><t id="T">)") + QByteArray("<!---->").repeated(2000001) +
                                          QByteArray("</t></c>")
                                   << QStringLiteral("more than 2000000 attributes, texts, comments and instructions");
}

// QDom keeps attributes in a hash whose order changes from run to run; the
// report of an element's unknown attributes must not.
void TestVelTemplate::unknownAttributesInOrder()
{
    // The unknown attributes stand in the order zeta, beta, delta, alpha, gamma. That is not
    // alphabetical, so a report in file order fails the test just as a report in hash order does.
    const QString path = writeFile(dir, QStringLiteral("attributes.xml"), collectionOf(QStringLiteral(R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" zeta="1" beta="1" delta="1" alpha="1" gamma="1" result="posTran_DEP0"/>
</logic>)")));
    const ToolRun run = runTool({QStringLiteral("check"), path});
    QStringList named;
    // Splitting a line at its quotation marks puts the editor's id in section 1 and the
    // attribute's name in section 3: in editor "DEP0": unknown attribute "alpha" the sections are
    // the text before, DEP0, the text between, and alpha.
    for (const QString& line : run.out.split(QLatin1Char('\n')).filter(QStringLiteral("unknown attribute")))
        named.append(line.section(QLatin1Char('"'), 3, 3));
    // Comparing the whole list also proves that each name is reported once.
    QCOMPARE(named, QStringList({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("delta"),
                                 QStringLiteral("gamma"), QStringLiteral("zeta")}));
}

// Each suggestion for a missing id reads every id of the type: many broken
// references in a type of many ids cost the square of its size (5,000 of
// each took 7 s), so suggestions stop past a budget of ids read.
void TestVelTemplate::suggestionsWithinABudget()
{
    // Creates 5,000 points and then 5,000 references that each lack one letter of a point's id.
    // The type thus holds 10,000 ids, and a search for a suggestion reads them all.
    constexpr int count = 5000;
    QString logic;
    for (int i = 0; i < count; ++i)
        logic += QStringLiteral(R"(<define id="point%1" type="point" method="null" para1="1" para2="2"/>)").arg(i);
    // One call of arg fills both places with the same number: q7 refers to pont7, which is one
    // letter away from point7.
    for (int i = 0; i < count; ++i)
        logic += QStringLiteral(R"(<define id="q%1" type="point" method="oneOf" para1="pont%1"/>)").arg(i);
    const QString path =
        writeFile(dir, QStringLiteral("broken.xml"), collectionOf(QStringLiteral("<logic>%1</logic>").arg(logic)));
    const ToolRun run = runTool({QStringLiteral("check"), path});
    QCOMPARE(run.exitCode, 1);
    // Keeps the lines about broken references, with or without a suggestion in them.
    const QStringList missing = run.out.split(QLatin1Char('\n')).filter(QStringLiteral("names no element"));
    // The budget limits the suggestions and not the findings: each of the 5,000 references is
    // still reported. The check also makes sure that first() and last() below have a line to
    // return.
    QCOMPARE(missing.size(), count);
    // The first reference is reached with the budget untouched, so its suggestion must be there.
    QVERIFY2(missing.first().contains(QStringLiteral(R"("pont0" names no element (did you mean "point0"?))")),
             qPrintable(missing.first()));
    // By the last reference the budget must be used up, and the message ends without a guess.
    QVERIFY2(!missing.last().contains(QStringLiteral("did you mean")), qPrintable(missing.last()));
    // At most the budget of ten million ids read, 2 * count at a time.
    const int suggested = missing.filter(QStringLiteral("did you mean")).size();
    // With 10,000 ids read for one suggestion, ten million ids allow 1,000 suggestions. The test
    // demands no exact number, so the tool may stop earlier.
    QVERIFY2(suggested <= 10000000 / (2 * count), qPrintable(QString::number(suggested)));
}

// The three commands must refuse the same document with the same message. A limit applied in one
// command alone would leave the others to expand or parse the whole input.
void TestVelTemplate::screenedInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = writeFile(dir, QStringLiteral("screened.xml"), content);
    for (const QString& command : {QStringLiteral("list"), QStringLiteral("check"), QStringLiteral("summary")}) {
        const ToolRun run = runTool({command, path});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
}

// The other tests inherit the platform settings of the machine they run on. Here the three
// variables that could point Qt to a display are taken away, and render has to work without being
// told which platform to use.
void TestVelTemplate::runsHeadlessByItself()
{
    QProcessEnvironment environment = englishEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const ToolRun run = runTool({QStringLiteral("render"), good, QStringLiteral("T"), QStringLiteral("-o"),
                                 dir.filePath(QStringLiteral("headless.png"))},
                                environment);
    QCOMPARE(run.exitCode, 0);
    // Qt complains about its platform on stderr, so an empty stream is part of the requirement and
    // not just the exit code.
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("headless.png"))));
}

// Ids come out in the order of their first appearance, not sorted. The entry without an id is left
// out, the second B adds nothing, and A and a are different types.
void TestVelTemplate::listsTypesOncePerId()
{
    const QString path =
        writeFile(dir, QStringLiteral("types.xml"), R"(<c><t id="B"/><t/><t id="A"/><t id="B"/><t id="a"/></c>)");
    const ToolRun run = runTool({QStringLiteral("list"), path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("B\nA\na\n"));
}

// The counts are those of boxTemplate: one rectangle, one point, one editor, one build and no
// text. A change to that template changes this line.
void TestVelTemplate::summaryStaysAvailable()
{
    const ToolRun run = runTool({QStringLiteral("summary"), good});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("T: parts 1, definitions 1, editors 1, builds 1, texts 0\n"));
}

// Each row is a small template with one mistake. The rest of it has to be free of findings, since
// the test accepts one diagnostic and no more. Messages are compared as parts of the line, so a
// row can leave out a suggestion that follows.
void TestVelTemplate::checkReportsOneDiagnostic_data()
{
    QTest::addColumn<QString>("content"); // the type entry's content, from line 3 of the file
    QTest::addColumn<QString>("severity");
    QTest::addColumn<int>("line"); // line within the content, from 1
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    QTest::newRow("reference to a missing element")
        << R"(<logic>
<define id="p" type="point" method="oneOf" para1="nothing"/>
</logic>)"
        << "error" << 2 << 1 << R"(point "p": para1 "nothing" names no element; expected a position)";
    QTest::newRow("position of a part without a point")
        << R"(<path id="w" d="M0,0L1,1"/>
<logic>
<define id="p" type="point" method="oneOf" para1="w"/>
</logic>)"
        << "error" << 3 << 1 << R"(para1 "w" is path part "w" (line 3), which has no "Point")";
    // The path M0,0L1,1 has one point from M and one from L, so 0 and 1 are the indices that exist
    // and 5 is outside.
    QTest::newRow("index beyond a path's points")
        << R"(<path id="w" d="M0,0L1,1"/>
<logic>
<define id="p" type="point" method="oneOf" para1="w:5"/>
</logic>)"
        << "error" << 3 << 1 << R"(path part "w" (line 3) has 2 points (indices 0 to 1))";
    QTest::newRow("line reference with an index")
        << R"(<logic>
<define id="a" type="point" method="null" para1="0" para2="0"/>
<define id="b" type="point" method="null" para1="9" para2="0"/>
<define id="l" type="line" method="lineWithTwoPt" para1="a" para2="b"/>
<define id="d" type="dis" method="vertDis" para1="a" para2="l:0"/>
</logic>)"
        << "error" << 5 << 1 << R"(para2 "l:0": a line reference takes no ":" index)";
    // The circle c exists, but lookups stop at the top level of the type. The message names the
    // group around it instead of calling the id unknown.
    QTest::newRow("part inside a group") << R"(<g id="grp">
<circle id="c" r="1"/>
</g>
<logic>
<define id="p" type="point" method="getCenter" para1="c"/>
</logic>)"
                                         << "error" << 5 << 1
                                         << R"(names "c", a part inside group "grp", which lookups do not find)";
    // An id can be right and its kind wrong: getCenter takes a circle part, and c is a circle made
    // by a definition.
    QTest::newRow("circle definition for a circle part")
        << R"(<logic>
<define id="c" type="circle" cx="1" cy="1" r="2"/>
<define id="p" type="point" method="getCenter" para1="c"/>
</logic>)"
        << "error" << 3 << 1 << R"(para1 "c" is circle definition "c" (line 4), not a circle part)";
    QTest::newRow("definition standing later")
        << R"(<logic>
<define id="c" type="point" method="null" para1="0" para2="0"/>
<define id="a" type="point" method="middle" para1="c" para2="b"/>
<define id="b" type="point" method="null" para1="1" para2="2"/>
</logic>)"
        << "warning" << 3 << 1 << R"(para2 "b" stands later (point definition "b" (line 6)))";
    // Also a forward reference, but with its own message: translate records its reference when it
    // is created, and p does not exist at that moment.
    QTest::newRow("reference recorded before it exists")
        << R"(<logic>
<define id="m" type="matrix" method="translate" para1="p"/>
<define id="p" type="point" method="null" para1="1" para2="2"/>
</logic>)"
        << "warning" << 2 << 1 << "the reference that the method records at creation reads nothing";
    QTest::newRow("unknown tag in a logic block")
        << R"(<logic>
<defien id="q"/>
</logic>)"
        << "error" << 2 << 1 << "unknown tag <defien> in a <logic> block is ignored";
    // Two blanks stand before the tag, so the column is 3. Among the parts an unknown tag is a
    // warning; inside a logic block it is an error.
    QTest::newRow("unknown tag among the parts, indented")
        << R"(  <text>label</text>)"
        << "warning" << 1 << 3 << "unknown tag <text> is ignored with its content";
    // The definition itself is complete. Its place alone is wrong, and it is named as ignored
    // rather than examined further.
    QTest::newRow("definition outside a logic block")
        << R"(<define id="p" type="point" method="null" para1="1" para2="2"/>)"
        << "error" << 1 << 1 << "<define> outside a <logic> block is ignored";
    // The same input returns further down with the suggestion for point. This row checks the first
    // half of the message, that row the end.
    QTest::newRow("unknown definition type")
        << R"(<logic>
<define id="p" type="pont"/>
</logic>)"
        << "error" << 2 << 1 << R"(define "p": unknown type "pont"; nothing is created)";
    QTest::newRow("unknown method") << R"(<logic>
<define id="p" type="point" method="midle"/>
</logic>)"
                                    << "error" << 2 << 1 << R"(point "p": unknown method "midle")";
    QTest::newRow("no method") << R"(<logic>
<define id="l" type="line"/>
</logic>)"
                               << "error" << 2 << 1 << R"(line "l": no "method")";
    QTest::newRow("missing para") << R"(<logic>
<define id="c" type="point" method="null" para1="0" para2="0"/>
<define id="p" type="point" method="middle" para1="c"/>
</logic>)"
                                  << "error" << 3 << 1
                                  << R"(point "p": para2 is missing; "middle" needs a position there)";
    QTest::newRow("number that is not one") << R"(<logic>
<define id="p" type="point" method="null" para1="abc" para2="1"/>
</logic>)"
                                            << "error" << 2 << 1 << R"(para1 "abc" is not a number (it reads as 0))";
    QTest::newRow("NaN as a number") << R"(<logic>
<define id="p" type="point" method="null" para1="1" para2="nan"/>
</logic>)"
                                     << "error" << 2 << 1 << R"(para2 "nan" is not a number)";
    // Line and circle are both valid, which leaves the keyword in para3 as the one thing to
    // report.
    QTest::newRow("keyword outside its set") << R"(<circle id="c" r="5"/>
<logic>
<define id="a" type="point" method="null" para1="-10" para2="0"/>
<define id="b" type="point" method="null" para1="0" para2="0"/>
<define id="l" type="line" method="lineWithTwoPt" para1="a" para2="b"/>
<define id="x" type="point" method="interWithArrowAndCircle" para1="l" para2="c" para3="middle"/>
</logic>)"
                                             << "error" << 6 << 1 << R"(para3 "middle" is not one of near, far)";
    // para4 is the gap: para5 is present while the optional argument before it is not.
    QTest::newRow("optional text argument left out")
        << R"(<logic>
<define id="t" type="text" method="null" para1="1" para2="2" para3="Hi" para5="-"/>
</logic>)"
        << "warning" << 2 << 1 << "para5 is given but an earlier optional argument is not";
    QTest::newRow("unknown action word") << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" result="fly_DEP0"/>
</logic>)"
                                         << "error" << 3 << 1 << R"(result "fly_DEP0": unknown action word "fly")";
    // An entry of process is an action, an underscore and a name. For Q_x the action is looked at
    // first, and the missing element x brings no second finding.
    QTest::newRow("unknown build action") << R"(<logic>
<build id="b" process="Q_x"/>
</logic>)"
                                          << "error" << 2 << 1 << R"(build "b": unknown action "Q" in "Q_x")";
    QTest::newRow("editor naming a part")
        << R"(<circle id="DEP0" r="1"/>
<logic>
<editor id="DEP0" result="posTran_DEP0"/>
</logic>)"
        << "error" << 3 << 1 << "parts carry no editing information, so it is skipped";
    // The same order that is a warning between two definitions is an error for an editor, because
    // an editor takes effect only on a definition that already stands before it.
    QTest::newRow("editor before its definition")
        << R"(<logic>
<editor id="DEP0" result="posTran_DEP0"/>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
</logic>)"
        << "error" << 2 << 1 << "which stands later; an editor may name only a definition before it";
    // Titles are for the metadata reader; a misspelt one is still unknown.
    QTest::newRow("editor titles, one misspelt")
        << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" title="level" title-zh="液面" titel="level" result="posTran_DEP0"/>
</logic>)"
        << "warning" << 3 << 1 << R"(editor "DEP0": unknown attribute "titel")";
    // Both matrices lie on the cycle and m1 names m2 before it exists, yet one diagnostic is
    // expected: the cycle, told once, at the matrix where it is entered.
    QTest::newRow("concat cycle of two") << R"(<logic>
<define id="m1" type="matrix" method="concat" para1="m2" para2="m2"/>
<define id="m2" type="matrix" method="concat" para1="m1" para2="m1"/>
</logic>)"
                                         << "error" << 2 << 1 << R"(matrix "m1": "concat" cycle m1 -> m2 -> m1)";
    QTest::newRow("concat of itself") << R"(<logic>
<define id="m" type="matrix" method="concat" para1="m" para2="m"/>
</logic>)"
                                      << "error" << 2 << 1 << R"("concat" cycle m -> m)";
    QTest::newRow("duplicate id") << R"(<logic>
<define id="p" type="point" method="null" para1="1" para2="2"/>
<define id="p" type="point" method="null" para1="3" para2="4"/>
</logic>)"
                                  << "warning" << 3 << 1
                                  << R"(id "p" is also the id of point definition "p" (line 4), which lookups find)";
    // Parts are searched before definitions, so the circle wins although it comes last in the
    // file. The warning stands at the definition, which is the one that cannot be reached by its
    // id.
    QTest::newRow("part shadowing a definition") << R"(<logic>
<define id="p" type="point" method="null" para1="1" para2="2"/>
</logic>
<circle id="p" r="1"/>)"
                                                 << "warning" << 2 << 1 << "(parts before definitions)";
    // The arc ends on a circle but starts at p0, a plain point. The next row turns this round: a
    // start made by onCircle and an end that is not. Both ends have to come from onCircle.
    QTest::newRow("arc without a circle-based start") << R"(<circle id="c" cx="0" cy="0" r="10"/>
<logic>
<define id="p0" type="point" method="null" para1="0" para2="0"/>
<define id="p2" type="point" method="onCircle" para1="c" para2="1"/>
<build id="b" process="M_p0 A_p2"/>
</logic>)"
                                                      << "error" << 5 << 1 << R"(A "p2" lacks a circle-based start)";
    QTest::newRow("arc to a point off any circle")
        << R"(<circle id="c" cx="0" cy="0" r="10"/>
<logic>
<define id="p0" type="point" method="null" para1="0" para2="0"/>
<define id="p1" type="point" method="onCircle" para1="c" para2="0"/>
<build id="b" process="M_p1 A_p0"/>
</logic>)"
        << "error" << 5 << 1 << R"(A "p0" is point definition "p0" (line 5), not a point made by onCircle)";
    QTest::newRow("liquid level of a missing build") << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" special="liquid:glass" result="posTran_DEP0"/>
</logic>)"
                                                     << "error" << 3 << 1 << R"(special "liquid:glass" names no build)";
    // The build exists but stands behind the editor, which needs a message other than the one for
    // a build that is not there at all.
    QTest::newRow("liquid level of a later build") << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" special="liquid:glass" result="posTran_DEP0"/>
<build id="glass" process="M_DEP0"/>
</logic>)"
                                                   << "error" << 3 << 1 << R"(build "glass" stands later (line 6))";
    // The distance is 5 and the template is complete; the point is that a vertDis distance records
    // no side, so the editor's bool list has nothing to compare with later.
    QTest::newRow("vertDis in a bool list")
        << R"(<logic>
<define id="a" type="point" method="null" para1="0" para2="0"/>
<define id="b" type="point" method="null" para1="10" para2="0"/>
<define id="l" type="line" method="lineWithTwoPt" para1="a" para2="b"/>
<define id="DEP0" type="point" method="null" para1="5" para2="5"/>
<define id="d" type="dis" method="vertDis" para1="DEP0" para2="l"/>
<editor id="DEP0" bool="d" result="posTran_DEP0"/>
</logic>)"
        << "warning" << 7 << 1
        << R"(bool "d" is distance definition "d" (line 8), a vertDis distance: its side is never recorded)";
    // The editor names r and not the distance, but r relies on the range of d. The finding has to
    // be reached through that second step and still name d.
    QTest::newRow("satisfyRange on a vertDis in a bool list")
        << R"(<logic>
<define id="a" type="point" method="null" para1="0" para2="0"/>
<define id="b" type="point" method="null" para1="10" para2="0"/>
<define id="l" type="line" method="lineWithTwoPt" para1="a" para2="b"/>
<define id="DEP0" type="point" method="null" para1="5" para2="5"/>
<define id="d" type="dis" method="vertDis" para1="DEP0" para2="l"/>
<define id="r" type="bool" method="satisfyRange" para1="d" para2="0" para3="10"/>
<editor id="DEP0" bool="r" result="posTran_DEP0"/>
</logic>)"
        << "warning" << 8 << 1 << R"(bool "r" consults the own range of distance definition "d")";
    // A guide for a drag has to be a line or a circle definition. A point exists under the id but
    // gives no direction to slide along.
    QTest::newRow("guide of the wrong kind")
        << R"(<logic>
<define id="p" type="point" method="null" para1="0" para2="0"/>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" dir="p" result="posTran_DEP0"/>
</logic>)"
        << "error" << 4 << 1 << R"(dir "p" is point definition "p" (line 4), not a line or circle definition)";
    // The names after the action word are separated by commas. DEP0 is accepted as a target of the
    // translation, and only r is reported.
    QTest::newRow("translation of a part that stays")
        << R"(<rect id="r" width="1" height="1"/>
<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" result="posTran_DEP0,r"/>
</logic>)"
        << "error" << 4 << 1 << R"("r" is rect part "r" (line 3), which a translation does not move)";
    QTest::newRow("SAME of a group") << R"(<g id="grp">
<circle id="c" r="1"/>
</g>
<logic>
<build id="b" process="SAME_grp"/>
</logic>)"
                                     << "warning" << 5 << 1
                                     << R"(SAME "grp" is a group, which has no outline of its own)";
    QTest::newRow("path data separated by blanks") << R"(<path id="w" d="M0,0H10 20"/>)"
                                                   << "warning" << 1 << 1 << "separates numbers by blanks";
    QTest::newRow("control point without DEP")
        << R"(<logic>
<define id="handle" type="point" method="null" para1="1" para2="2"/>
<editor id="handle" result="posTran_handle"/>
</logic>)"
        << "warning" << 3 << 1 << R"(a control point whose name lacks "DEP" cannot be dragged)";
    // Titles are known editor attributes; a misspelt one is still reported.
    QTest::newRow("editor titles") << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" title="level" title-zh="液面" titel="x" result="posTran_DEP0"/>
</logic>)"
                                   << "warning" << 3 << 1 << R"(editor "DEP0": unknown attribute "titel")";
    // The editor would offer a handle that moves nothing. That is a warning, since the template
    // still loads and draws.
    QTest::newRow("control point without result")
        << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0"/>
</logic>)"
        << "warning" << 3 << 1 << R"(editor "DEP0" has no "result": dragging it moves nothing)";
    QTest::newRow("start tag over two lines") << R"(<logic>
   <define id="p" type="point"
      method="oneOf" para1="nothing"/>
</logic>)"
                                              << "error" << 2 << 4 << R"(para1 "nothing" names no element)";

    // Numbers with units or trailing characters read as 0: errors.
    QTest::newRow("unit on a circle's centre")
        << R"(<circle id="wheel" cx="60px" cy="0" r="5"/>)"
        << "error" << 1 << 1 << R"(circle "wheel": cx "60px" is not a plain number)";
    QTest::newRow("trailing character on a width") << R"(<rect id="r" x="0" y="0" width="10;" height="5"/>)"
                                                   << "error" << 1 << 1 << R"(width "10;" is not a plain number)";
    QTest::newRow("unit in a circle definition")
        << R"(<logic>
<define id="c" type="circle" cx="1cm" cy="1" r="2"/>
</logic>)"
        << "error" << 2 << 1 << R"(circle "c": cx "1cm" is not a plain number)";
    // para7 has to be a whole number, where other numeric arguments may have a fraction; the unit
    // makes this one unreadable as either.
    QTest::newRow("text size that is not whole") << R"(<logic>
<define id="t" type="text" method="null" para1="1" para2="2" para3="Hi" para4="Sans" para5="-" para6="ff0000" para7="12pt"/>
</logic>)"
                                                 << "error" << 2 << 1 << R"(para7 "12pt" is not a whole number)";

    // Path data that the parser reads otherwise than it is written.
    QTest::newRow("extra pairs after one L")
        << R"(<path id="w" d="M0,0L30,0,30,30"/>)"
        << "error" << 1 << 1 << R"("d" at character 5: "L30,0,30,30" has 4 numbers; L takes one pair)";
    QTest::newRow("malformed number") << R"(<path id="w" d="M0,0L1.2.3,4"/>)"
                                      << "error" << 1 << 1 << R"("L1.2.3,4": "1.2.3" is a malformed number)";
    QTest::newRow("lone minus") << R"(<path id="w" d="M0,0L-,4"/>)"
                                << "error" << 1 << 1 << R"("L-,4": "-" is a malformed number)";
    // Seven numbers make three pairs for the curve and leave one over. The next row has four
    // numbers, two pairs, and so falls short of the three that a curve needs.
    QTest::newRow("dangling number of a curve")
        << R"(<path id="w" d="M0,0C1,1,2,2,3,3,4"/>)"
        << "error" << 1 << 1 << "has an odd count of numbers; the last one dangles";
    QTest::newRow("curve with two pairs")
        << R"(<path id="w" d="M0,0C1,1,2,2"/>)"
        << "error" << 1 << 1 << R"("C1,1,2,2" has 4 numbers; a curve needs three pairs)";
    QTest::newRow("line with one number") << R"(<path id="w" d="M0,0L5"/>)"
                                          << "error" << 1 << 1 << R"("L5" has one number; L needs x,y)";
    // Characters of the path data are counted from 1, so the M stands at 1. In the row with
    // M0,0L30,0,30,30 the L follows four characters and is reported at 5.
    QTest::newRow("move without numbers") << R"(<path id="w" d="ML1,1"/>)"
                                          << "error" << 1 << 1 << R"("d" at character 1: "M" has no number)";
    QTest::newRow("horizontal line without a number") << R"(<path id="w" d="M0,0H"/>)"
                                                      << "error" << 1 << 1 << R"("H": H needs exactly one number)";
    QTest::newRow("numbers after Z") << R"(<path id="w" d="M0,0L1,1Z5"/>)"
                                     << "error" << 1 << 1 << R"("Z5": Z takes no numbers)";
    // In path data a plus sign does not begin a number, so the pair behind it belongs to no
    // command. In an attribute such as r="+3" the sign is accepted, as the quiet rows show.
    QTest::newRow("plus sign") << R"(<path id="w" d="M0,0L1,1+2,3"/>)"
                               << "error" << 1 << 1 << R"("+2,3" stands outside any command and is skipped)";
    QTest::newRow("numbers before the first command")
        << R"(<path id="w" d="0,0L1,1"/>)"
        << "error" << 1 << 1 << R"("d" at character 1: "0,0" stands outside)";
    // Twelve numbers make six pairs, enough for two curves, of which the first three pairs are
    // drawn. What is drawn is a valid curve, so this is a warning.
    QTest::newRow("several curves after one C") << R"(<path id="w" d="M0,0C1,1,2,2,3,3,4,4,5,5,6,6"/>)"
                                                << "warning" << 1 << 1 << "has 6 pairs; only the first curve is drawn";

    // Point lists with a piece that is skipped or cut.
    QTest::newRow("point without a comma")
        << R"(<polyline id="pl" points="0,0 5 1,1"/>)"
        << "error" << 1 << 1 << R"(polyline "pl": "points" piece "5" (pair 2) has no ",", so it is skipped)";
    // The list is cut at blanks and each piece at its comma. Pairs are counted from 1, and the
    // valid second pair brings no message.
    QTest::newRow("three numbers in a point")
        << R"(<polygon id="pg" points="0,0,1 1,1"/>)"
        << "error" << 1 << 1 << R"(piece "0,0,1" (pair 1) has more than two numbers)";
    QTest::newRow("unit in a point") << R"(<polyline id="pl" points="0,0 1,1px"/>)"
                                     << "error" << 1 << 1 << R"(piece "1,1px" (pair 2) holds "1px")";

    // Elements without an id are named by tag and position.
    QTest::newRow("unnamed part in a group")
        << R"(<g><path d="M0,0L1"/></g>)"
        << "error" << 1 << 4 << R"(path without id (<path> at line 3, column 4): "d")";
    QTest::newRow("unnamed build") << R"(<logic>
<build process="Q_x"/>
</logic>)"
                                   << "error" << 2 << 1
                                   << R"(build without id (<build> at line 4, column 1): unknown action "Q")";

    // Suggestions: case first, then the nearest by edit distance.
    QTest::newRow("id in the wrong case")
        << R"(<logic>
<define id="neckL" type="point" method="null" para1="0" para2="0"/>
<define id="p" type="point" method="oneOf" para1="neckl"/>
</logic>)"
        << "error" << 3 << 1 << R"(para1 "neckl" names no element (did you mean "neckL"?); expected a position)";
    // Any one-letter id is a single change away from q, so a guess would say nothing. The expected
    // text runs straight on from "names no element" to the semicolon, which proves that no
    // suggestion stands between them.
    QTest::newRow("no guess for a one-letter id")
        << R"(<logic>
<define id="p" type="point" method="null" para1="0" para2="0"/>
<define id="r" type="point" method="oneOf" para1="q"/>
</logic>)"
        << "error" << 3 << 1 << R"(para1 "q" names no element; expected a position)";
    // The name in the result list has the letter O at its end, and the id has the digit 0. The
    // names are equal apart from that one character.
    QTest::newRow("letter O for digit 0") << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" result="posTran_DEPO"/>
</logic>)"
                                          << "error" << 3 << 1 << R"("DEPO" names no element (did you mean "DEP0"?))";
    QTest::newRow("misspelt action word")
        << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" result="posTram_DEP0"/>
</logic>)"
        << "error" << 3 << 1 << R"(unknown action word "posTram" (did you mean "posTran"?))";
    QTest::newRow("misspelt method") << R"(<logic>
<define id="p" type="point" method="midle"/>
</logic>)"
                                     << "error" << 2 << 1 << R"(unknown method "midle" (did you mean "middle"?))";
    QTest::newRow("misspelt definition type")
        << R"(<logic>
<define id="p" type="pont"/>
</logic>)"
        << "error" << 2 << 1 << R"(unknown type "pont"; nothing is created (did you mean "point"?))";
    QTest::newRow("misspelt build action")
        << R"(<rect id="r" width="1" height="1"/>
<logic>
<build id="b" process="SAM_r"/>
</logic>)"
        << "error" << 3 << 1 << R"(unknown action "SAM" in "SAM_r" (did you mean "SAME"?))";
    QTest::newRow("misspelt part of a build")
        << R"(<path id="glass" d="M0,0L1,1"/>
<logic>
<build id="b" process="SAME_glas"/>
</logic>)"
        << "error" << 3 << 1 << R"(SAME "glas" names no element (did you mean "glass"?))";
    // nera is near with its last two letters swapped, which counts as two single-letter changes.
    // The suggestion comes from the words that this argument allows, not from the ids of the type.
    QTest::newRow("misspelt keyword") << R"(<circle id="c" r="5"/>
<logic>
<define id="a" type="point" method="null" para1="-10" para2="0"/>
<define id="b" type="point" method="null" para1="0" para2="0"/>
<define id="l" type="line" method="lineWithTwoPt" para1="a" para2="b"/>
<define id="x" type="point" method="interWithArrowAndCircle" para1="l" para2="c" para3="nera"/>
</logic>)"
                                      << "error" << 6 << 1 << R"(is not one of near, far (did you mean "near"?))";
    QTest::newRow("misspelt logic tag")
        << R"(<logic>
<defin id="q"/>
</logic>)"
        << "error" << 2 << 1 << R"(unknown tag <defin> in a <logic> block is ignored (did you mean "define"?))";
    // The misspelt part tag is a warning, while the misspelt tag in a logic block above is an
    // error. Both carry a suggestion.
    QTest::newRow("misspelt part tag") << R"(<rec id="r"/>)"
                                       << "warning" << 1 << 1
                                       << R"(unknown tag <rec> is ignored with its content (did you mean "rect"?))";
    // The correct result is present beside the misspelt one. Without it the editor would also be
    // reported for having no result, and the test accepts one finding only.
    QTest::newRow("misspelt editor attribute")
        << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" reslt="posTran_DEP0" result="posTran_DEP0"/>
</logic>)"
        << "warning" << 3 << 1 << R"(unknown attribute "reslt" (did you mean "result"?))";
    // The build stands before the editor, so the misspelt name is the one mistake and no finding
    // about the order joins it.
    QTest::newRow("misspelt liquid build")
        << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<build id="glass" process="M_DEP0"/>
<editor id="DEP0" special="liquid:glas" result="posTran_DEP0"/>
</logic>)"
        << "error" << 4 << 1 << R"(special "liquid:glas" names no build (did you mean "glass"?))";

    // Metadata on editors is known; other attributes are not.
    QTest::newRow("editor title misspelt")
        << R"(<logic>
<define id="DEP0" type="point" method="null" para1="1" para2="2"/>
<editor id="DEP0" title="level" title-zh="液面" titel="x" result="posTran_DEP0"/>
</logic>)"
        << "warning" << 3 << 1 << R"(editor "DEP0": unknown attribute "titel" (did you mean "title"?))";

    // A "twoPoint" range whose positions coincide at creation records no direction.
    QTest::newRow("twoPoint range of coinciding points")
        << R"(<logic>
<define id="A" type="point" method="null" para1="5" para2="5"/>
<define id="DEP0" type="point" method="null" para1="5" para2="5"/>
<define id="len" type="dis" method="twoPoint" para1="A" para2="DEP0"/>
<editor id="DEP0" bool="len" result="posTran_DEP0"/>
</logic>)"
        << "warning" << 5 << 1
        << R"(bool "len" is distance definition "len" (line 6), a twoPoint distance: its two positions coincide)";
    // Both points lie at (0, 0). The editor consults r, and r consults the range of len, so the
    // finding is reached through the satisfyRange definition and names the distance behind it.
    QTest::newRow("satisfyRange on a twoPoint of coinciding points")
        << R"(<logic>
<define id="A" type="point" method="null" para1="0" para2="0"/>
<define id="DEP0" type="point" method="null" para1="0" para2="0"/>
<define id="len" type="dis" method="twoPoint" para1="A" para2="DEP0"/>
<define id="r" type="bool" method="satisfyRange" para1="len" para2="0" para3="50"/>
<editor id="DEP0" bool="r" result="posTran_DEP0"/>
</logic>)"
        << "warning" << 6 << 1
        << R"(bool "r" consults the own range of distance definition "len" (line 6), a twoPoint distance)";
}

// The output has to be two lines, the diagnostic and the summary. A second finding, even a
// justified one, fails the row, which also guards against the same mistake being reported twice.
void TestVelTemplate::checkReportsOneDiagnostic()
{
    QFETCH(QString, content);
    QFETCH(QString, severity);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);

    // collectionOf supplies a title and a category, so their absence does not add a warning to
    // each row.
    const QString path = writeFile(dir, QStringLiteral("check.xml"), collectionOf(content));
    const ToolRun run = runTool({QStringLiteral("check"), path});
    // Findings about a template belong to stdout; stderr is for commands that could not be carried
    // out.
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Must come before at(1), which needs a second line to exist.
    QVERIFY2(lines.size() == 2, qPrintable(run.out));
    QCOMPARE(lines.at(1), QStringLiteral("%1: 1 type, 1 %2").arg(path, severity));
    const QString expected = QStringLiteral("%1:%2:%3: %4: T: ").arg(path).arg(line + 2).arg(column).arg(severity);
    QVERIFY2(lines.at(0).startsWith(expected), qPrintable(lines.at(0) + QStringLiteral("\nexpected ") + expected));
    QVERIFY2(lines.at(0).contains(message), qPrintable(lines.at(0)));
    // An error gives 1 and a warning alone gives 0.
    QCOMPARE(run.exitCode, severity == QLatin1String("error") ? 1 : 0);
}

// The counterpart to the rows above: input that is unusual but correct and must bring no message
// at all.
void TestVelTemplate::checkStaysQuiet_data()
{
    QTest::addColumn<QString>("content");
    // Covers upper and lower case commands, numbers that start with a dot or a minus sign,
    // commands that follow each other without a blank, and a blank between two subpaths.
    QTest::newRow("path data of every supported command")
        << R"(<path id="w" d="M0,0L10,-5l1.5,.5h3H4v-2V7C1,1,2,2,3,3c1,0,2,0,3,0Z m1,1z"/>)";
    // Cutting the list at single blanks leaves an empty piece between the two, which must be
    // passed over without being called a broken pair.
    QTest::newRow("point list with a double blank") << R"(<polyline id="pl" points="0,0  1,1 -2.5,3"/>)";
    // Blanks before the number, a leading sign and an exponent are all still plain numbers.
    QTest::newRow("plain numbers with signs and blanks")
        << R"(<circle id="c" cx=" 60" cy="-1.5" r="+3"/><rect id="r" x="0" y="0" width="1e2" height="5"/>)";
    // The same construction as the rows with coinciding points, but with the points 4 apart. A
    // direction can be recorded, so there is nothing to warn about. It also shows that both titles
    // of an editor are known attributes.
    QTest::newRow("twoPoint range of distinct points") << R"(<logic>
<define id="A" type="point" method="null" para1="5" para2="5"/>
<define id="DEP0" type="point" method="null" para1="5" para2="9"/>
<define id="len" type="dis" method="twoPoint" para1="A" para2="DEP0"/>
<editor id="DEP0" bool="len" title="end" title-zh="端点" result="posTran_DEP0"/>
</logic>)";
    // Empty content leaves the attributes of the entry as the only thing to examine.
    QTest::newRow("metadata attributes of a type") << QString();
}

// Puts all five metadata attributes on the entry for each row, so none of them may be called
// unknown.
void TestVelTemplate::checkStaysQuiet()
{
    QFETCH(QString, content);
    const QString path =
        writeFile(dir, QStringLiteral("quiet.xml"),
                  collectionWith(QStringLiteral(R"( title="T" title-zh="T" category="Physics/Heat" description="d" )"
                                                R"(description-zh="d")"),
                                 content));
    const ToolRun run = runTool({QStringLiteral("check"), path});
    // Compares the whole output, so one additional line of any kind fails the test.
    QCOMPARE(run.out, path + QStringLiteral(": 1 type, no problems\n"));
    QCOMPARE(run.exitCode, 0);
}

// Checks the counts and their singular and plural forms. The files stand on one line and bring
// their own attributes, because some rows need an entry without metadata.
void TestVelTemplate::checkEndsWithSummary_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("summary"); // after "FILE: "
    // How many lines precede the summary, or -1 when a coverage table is expected there.
    QTest::addColumn<int>("diagnostics");
    QTest::addColumn<int>("exitCode");

    // Starts with a blank, as it is put directly behind the id.
    const QByteArray titled = R"( title="x" category="Physics/Heat")";
    QTest::newRow("nothing to report") << QByteArray(R"(<c><t id="A")" + titled + "/></c>") << QStringList()
                                       << "1 type, no problems" << 0 << 0;
    // Type A lacks title and category, which makes one warning, and the tag <rec> in B makes the
    // second. Warnings alone leave the exit code at 0.
    QTest::newRow("two types, warnings only") << QByteArray(R"(<c><t id="A"/><t id="B")" + titled + "><rec/></t></c>")
                                              << QStringList() << "2 types, 2 warnings" << 2 << 0;
    // The numbers of M are separated by a blank where the parser wants a comma, and this one spot
    // gives both an error and a warning.
    QTest::newRow("errors and a warning")
        << QByteArray(R"(<c><t id="A")" + titled + R"(><path id="w" d="M10 20L30,40"/></t></c>)") << QStringList()
        << "1 type, 1 error, 1 warning" << 2 << 1;
    // One error comes from cx in A, and one each from width and height in B. Two wrong attributes
    // of the same element count separately.
    QTest::newRow("errors in two types") << QByteArray(R"(<c><t id="A")" + titled +
                                                       R"(><circle cx="1px"/></t><t id="B")" + titled +
                                                       R"(><rect width="2em" height="3em"/></t></c>)")
                                         << QStringList() << "2 types, 3 errors" << 3 << 1;
    // Type A would bring a warning. Naming B leaves it out of the findings and out of the count of
    // types.
    QTest::newRow("one type named") << QByteArray(R"(<c><t id="A"/><t id="B")" + titled + "/></c>") << QStringList{"B"}
                                    << "1 type, no problems" << 0 << 0;
    QTest::newRow("after the coverage table") << QByteArray(R"(<c><t id="A")" + titled + "/></c>")
                                              << QStringList{"--coverage"} << "1 type, no problems" << -1 << 0;
}

// Takes the output apart from its end: the last line is the summary, and the lines before it are
// the diagnostics or the coverage table.
void TestVelTemplate::checkEndsWithSummary()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, options);
    QFETCH(QString, summary);
    QFETCH(int, diagnostics);
    QFETCH(int, exitCode);
    const QString path = writeFile(dir, QStringLiteral("summary.xml"), file);
    const ToolRun run = runTool(QStringList{QStringLiteral("check"), path} + options);
    QCOMPARE(run.exitCode, exitCode);
    QStringList lines = run.out.split(QLatin1Char('\n'));
    // The output ends with a line break, so splitting it leaves an empty last element. That
    // element proves the final line is complete and is removed before counting.
    QVERIFY2(lines.size() >= 2 && lines.last().isEmpty(), qPrintable(run.out));
    lines.removeLast();
    QCOMPARE(lines.last(), path + QStringLiteral(": ") + summary);
    if (diagnostics >= 0)
        QCOMPARE(lines.size() - 1, diagnostics);
    else
        QVERIFY2(lines.first().startsWith(QStringLiteral("coverage: ")), qPrintable(run.out));
}

// Only the entry differs between the rows; the content is the box template, which causes no
// findings.
void TestVelTemplate::checkAsksForMetadata_data()
{
    QTest::addColumn<QString>("attributes"); // of the type entry, besides its id
    QTest::addColumn<QString>("message");    // the one warning, at the type entry (line 2, column 1)
    // Two missing attributes share a single warning. The next two rows expect the sentence with
    // one name in it.
    QTest::newRow("no metadata") << QString() << R"(type entry has no "title" and no "category")";
    QTest::newRow("no category") << R"( title="Pulley" title-zh="滑轮")"
                                 << R"(type entry has no "category",)";
    // A title made of blanks counts as no title.
    QTest::newRow("blank title") << R"( title=" " category="Physics/Mechanics")"
                                 << R"(type entry has no "title",)";
    QTest::newRow("misspelt metadata attribute")
        << R"( title="Pulley" category="Physics/Mechanics" descripton="A wheel.")"
        << R"(type entry: unknown attribute "descripton" (did you mean "description"?))";
    // type is an attribute of definitions, so the word is familiar to the template language, but a
    // type entry does not take it.
    QTest::newRow("engine word on the entry") << R"( title="Pulley" category="Physics/Mechanics" type="x")"
                                              << R"(type entry: unknown attribute "type")";
}

void TestVelTemplate::checkAsksForMetadata()
{
    QFETCH(QString, attributes);
    QFETCH(QString, message);
    const QString path =
        writeFile(dir, QStringLiteral("metadata.xml"), collectionWith(attributes, QString::fromLatin1(boxTemplate)));
    const ToolRun run = runTool({QStringLiteral("check"), path});
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 2, qPrintable(run.out));
    QVERIFY2(lines.at(0).startsWith(path + QStringLiteral(":2:1: warning: T: ")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains(message), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), path + QStringLiteral(": 1 type, 1 warning"));
    QCOMPARE(run.exitCode, 0);
}

// Other branches add titles and categories to the samples; until then the
// only findings allowed are the missing ones.
// Every sample carries its words, so the collection checks clean: the
// summary is the only line.
void TestVelTemplate::checkFindsNoErrorInTheSamples()
{
    // Runs over the sample file itself and not over a copy, so a change to a sample that brings
    // any warning fails here.
    const ToolRun run = runTool({QStringLiteral("check"), samples()});
    // list prints one id per line, so counting line breaks gives the number of types and the test
    // needs no fixed number to maintain.
    const int types = runTool({QStringLiteral("list"), samples()}).out.count(QLatin1Char('\n'));
    // A failed list would print nothing and give 0, which would make the comparison below
    // pointless.
    QVERIFY(types > 0);
    QCOMPARE(run.out, QStringLiteral("%1: %2 types, no problems\n").arg(samples()).arg(types));
    QCOMPARE(run.exitCode, 0);
}

// C and British English expect the same texts, so English is both the fallback and a translation
// choice. In the Chinese row the tags stay as written in the template.
void TestVelTemplate::checkSpeaksTheSystemLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("summary"); // after "FILE: "
    QTest::addColumn<QString>("diagnostic");
    QTest::addColumn<QString>("usage"); // a line of the general help

    QTest::newRow("C") << "C.UTF-8"
                       << "1 type, 1 error"
                       << "error: T: <define> outside a <logic> block is ignored"
                       << "Run 'veltemplate COMMAND --help' for the options of a command.";
    QTest::newRow("English") << "en_GB.UTF-8"
                             << "1 type, 1 error"
                             << "error: T: <define> outside a <logic> block is ignored"
                             << "Run 'veltemplate COMMAND --help' for the options of a command.";
    QTest::newRow("Simplified Chinese") << "zh_CN.UTF-8" << QString::fromUtf8("1 个类型，1 个错误")
                                        << QString::fromUtf8("错误: T: <logic> 块之外的 <define> 被忽略")
                                        << QString::fromUtf8("运行 'veltemplate COMMAND --help' 查看某个命令的选项。");
}

// The system's language chooses the messages, and only the messages: the
// words of the template language stay as they are.
void TestVelTemplate::checkSpeaksTheSystemLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, summary);
    QFETCH(QString, diagnostic);
    QFETCH(QString, usage);
    // A definition outside a logic block gives one error and nothing about the method it lacks,
    // which keeps the summary at one finding in each language.
    const QString path = writeFile(dir, QStringLiteral("language.xml"),
                                   collectionOf(QStringLiteral(R"(<define id="a" type="point"/>)")));
    const ToolRun run = runTool({QStringLiteral("check"), path}, environmentIn(locale));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.endsWith(path + QStringLiteral(": ") + summary + QLatin1Char('\n')), qPrintable(run.out));
    QVERIFY2(run.out.contains(diagnostic), qPrintable(run.out));
    // The help is asked for in the same locale, because it comes from another place than the
    // diagnostics.
    const ToolRun help = runTool({QStringLiteral("--help")}, environmentIn(locale));
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.contains(usage), qPrintable(help.out));
}

// Checks that naming a type limits the report to it. The second entry for B is included because
// its warning belongs to the collection as a whole.
void TestVelTemplate::checkLimitsItselfToNamedTypes()
{
    const QString path = writeFile(dir, QStringLiteral("two.xml"), R"(<c>
<t id="A"><logic><define id="p" type="point" method="midle"/></logic></t>
<t id="B"><logic><define id="q" type="point" method="oneOf" para1="x"/></logic></t>
<t id="B"/>
</c>)");
    // Besides the findings, each type checked lacks a title and a category.
    const ToolRun all = runTool({QStringLiteral("check"), path});
    QCOMPARE(all.exitCode, 1);
    // Two errors, two warnings about metadata, one warning about the repeated B and the summary
    // make six lines.
    QCOMPARE(all.out.count(QLatin1Char('\n')), 6);
    QVERIFY2(all.out.contains(QStringLiteral(R"(:4:1: warning: B: type "B" appears again (first at line 3))")),
             qPrintable(all.out));
    QVERIFY2(all.out.endsWith(path + QStringLiteral(": 2 types, 2 errors, 3 warnings\n")), qPrintable(all.out));

    const ToolRun named = runTool({QStringLiteral("check"), path, QStringLiteral("B")});
    QCOMPARE(named.exitCode, 1);
    // For B alone there remain its error, its metadata warning and the summary. The repeated entry
    // is not mentioned, so the warnings fall to one.
    QCOMPARE(named.out.count(QLatin1Char('\n')), 3);
    // The entry's start tag takes ten characters and <logic> seven, so the definition starts at
    // column 18.
    QVERIFY2(named.out.contains(path + QStringLiteral(R"(:3:18: error: B: point "q": para1 "x" names no element)")),
             qPrintable(named.out));
    QVERIFY2(named.out.endsWith(path + QStringLiteral(": 1 type, 1 error, 1 warning\n")), qPrintable(named.out));
}

// A small type whose words can be counted by hand: three definitions with the methods null once
// and middle twice, a build with one M and two L, and one editor. Its exit code is 0, as the table
// itself is no finding.
void TestVelTemplate::coverageCountsWords()
{
    const QString path = writeFile(dir, QStringLiteral("coverage.xml"), collectionOf(QStringLiteral(R"(<logic>
<define id="a" type="point" method="null" para1="0" para2="0"/>
<define id="b" type="point" method="middle" para1="a" para2="a"/>
<define id="DEP0" type="point" method="middle" para1="a" para2="b"/>
<build id="x" process="M_a L_b L_DEP0"/>
<editor id="DEP0" result="posTran_DEP0"/>
</logic>)")));
    const ToolRun run = runTool({QStringLiteral("check"), QStringLiteral("--coverage"), path});
    QCOMPARE(run.exitCode, 0);
    // Looks for one row of the table, whatever the width of its columns. The multiline option
    // makes the anchors match at each line, and the end anchor keeps a count of 2 from matching
    // 20. Words are escaped, since they are put into a pattern.
    const auto row = [&](const QString& vocabulary, const QString& word, int uses, bool never) {
        const QRegularExpression pattern(
            QStringLiteral("^%1 +%2 +%3%4$")
                .arg(QRegularExpression::escape(vocabulary), QRegularExpression::escape(word))
                .arg(uses)
                .arg(never ? QStringLiteral("  never used") : QString()),
            QRegularExpression::MultilineOption);
        return pattern.match(run.out).hasMatch();
    };
    // The first number of each pair is what this template uses, the second the size of the whole
    // vocabulary. Adding a word to the template language changes the second number here.
    QVERIFY2(run.out.startsWith(QStringLiteral("coverage: 4 of 12 element kinds, 1 of 8 definition types, 2 of 33 "
                                               "methods, 2 of 5 build actions, 1 of 33 action words, 1 of 6 editor "
                                               "attributes\n")),
             qPrintable(run.out));
    QVERIFY2(row(QStringLiteral("point method"), QStringLiteral("middle"), 2, false), qPrintable(run.out));
    QVERIFY2(row(QStringLiteral("build action"), QStringLiteral("L"), 2, false), qPrintable(run.out));
    // A word without a use still has its row, with 0 and the remark. That is how gaps in the
    // coverage become visible.
    QVERIFY2(row(QStringLiteral("build action"), QStringLiteral("A"), 0, true), qPrintable(run.out));
    QVERIFY2(row(QStringLiteral("action word"), QStringLiteral("posTran"), 1, false), qPrintable(run.out));
    QVERIFY2(row(QStringLiteral("editor attribute"), QStringLiteral("dir"), 0, true), qPrintable(run.out));
    QVERIFY2(row(QStringLiteral("element kind"), QStringLiteral("define"), 3, false), qPrintable(run.out));
}

// One element of each part tag and one definition of each kind, with numbers chosen so that each
// field has its own value. There is no editor, so everything is seen as it stands after loading.
void TestVelTemplate::dumpDescribesEveryKind()
{
    const QString path = writeFile(dir, QStringLiteral("kinds.xml"), collectionOf(QStringLiteral(R"(
<circle id="c" cx="1" cy="2" r="3"/>
<ellipse id="e" cx="4" cy="5" rx="6" ry="7"/>
<rect id="r" x="1" y="2" width="3" height="4"/>
<line id="l" x1="0" y1="0" x2="5" y2="6"/>
<polyline id="pl" points="0,0 1,1 2,0"/>
<polygon id="pg" points="0,0 1,1"/>
<path id="p" d="M0,0L10,0C1,1,2,2,3,3Z"/>
<g id="g"><rect id="inner" x="0" y="0" width="1" height="1"/></g>
<logic>
<define id="o" type="point" method="null" para1="0" para2="0"/>
<define id="pt" type="point" method="null" para1="3" para2="4"/>
<define id="cp" type="customizePoint"/>
<define id="d" type="dis" method="getRadius" para1="c"/>
<define id="ln" type="line" method="lineWithTwoPt" para1="o" para2="pt"/>
<define id="ci" type="circle" method="twoPoint" para1="o" para2="pt"/>
<define id="m" type="matrix" method="translate" para1="pt"/>
<define id="b" type="bool" method="inSegment" para1="o" para2="pt" para3="o"/>
<define id="tx" type="text" method="null" para1="1" para2="2" para3="Hi"/>
<build id="bd" process="M_o L_pt"/>
</logic>)")));
    // Parts, definitions and builds are separate arrays in the dump, so each lookup below starts
    // from the right one.
    const QJsonObject json = dumpOf({path, QStringLiteral("T")});
    QCOMPARE(json.value(QStringLiteral("type")).toString(), QStringLiteral("T"));

    const QJsonArray parts = json.value(QStringLiteral("parts")).toArray();
    QStringList tags;
    for (const QJsonValue& p : parts)
        tags.append(p.toObject().value(QStringLiteral("tag")).toString());
    // Compares the order as well: parts come out as they stand in the file. The rectangle inside
    // the group is not listed at this level.
    QCOMPARE(tags, QStringList({"circle", "ellipse", "rect", "line", "polyline", "polygon", "path", "g"}));
    const QJsonObject circle = findById(parts, QStringLiteral("c"));
    QCOMPARE(pointOf(circle.value(QStringLiteral("centre"))), QPointF(1, 2));
    QCOMPARE(circle.value(QStringLiteral("radius")).toDouble(), 3.0);
    // The six numbers of the identity, since nothing has moved the circle.
    QCOMPARE(circle.value(QStringLiteral("matrix")).toArray(), QJsonArray({1, 0, 0, 1, 0, 0}));
    const QJsonObject ellipse = findById(parts, QStringLiteral("e"));
    QCOMPARE(ellipse.value(QStringLiteral("rx")).toDouble(), 6.0);
    QCOMPARE(ellipse.value(QStringLiteral("ry")).toDouble(), 7.0);
    QCOMPARE(findById(parts, QStringLiteral("r")).value(QStringLiteral("rect")).toArray(), QJsonArray({1, 2, 3, 4}));
    // A line has the same points array as polylines and polygons, with its two ends in it.
    QCOMPARE(findById(parts, QStringLiteral("l")).value(QStringLiteral("points")).toArray(),
             QJsonArray({QJsonArray{0, 0}, QJsonArray{5, 6}}));
    QCOMPARE(findById(parts, QStringLiteral("pg")).value(QStringLiteral("points")).toArray().size(), 2);
    const QJsonObject path_ = findById(parts, QStringLiteral("p"));
    // One point from M, one from L and three from C; Z adds none.
    QCOMPARE(path_.value(QStringLiteral("points")).toArray().size(), 5);
    // For a path part the numbers are indices into its points: L uses point 1 and the curve points
    // 2 to 4. In a build, further down, the numbers are coordinates.
    QCOMPARE(path_.value(QStringLiteral("ops")).toArray(),
             QJsonArray({QJsonArray{"M", 0}, QJsonArray{"L", 1}, QJsonArray{"C", 2, 3, 4}, QJsonArray{"Z"}}));
    // The way to the part inside the group, which findById does not reach from the list of parts.
    const QJsonArray children = findById(parts, QStringLiteral("g")).value(QStringLiteral("children")).toArray();
    QCOMPARE(children.size(), 1);
    QCOMPARE(children.at(0).toObject().value(QStringLiteral("rect")).toArray(), QJsonArray({0, 0, 1, 1}));

    const QJsonArray defines = json.value(QStringLiteral("defines")).toArray();
    QStringList kinds;
    for (const QJsonValue& d : defines)
        kinds.append(d.toObject().value(QStringLiteral("kind")).toString());
    // Definitions also keep the order of the file. The three kinds that involve a point or circle
    // stay distinct by kind, so customizePoint is not folded into point.
    QCOMPARE(kinds,
             QStringList({"point", "point", "customizePoint", "dis", "line", "circle", "matrix", "bool", "text"}));
    QCOMPARE(pointOf(findById(defines, QStringLiteral("pt")).value(QStringLiteral("point"))), QPointF(3, 4));
    QCOMPARE(pointOf(findById(defines, QStringLiteral("cp")).value(QStringLiteral("point"))), QPointF(0, 0));
    QCOMPARE(findById(defines, QStringLiteral("d")).value(QStringLiteral("value")).toDouble(), 3.0);
    QCOMPARE(pointOf(findById(defines, QStringLiteral("ln")).value(QStringLiteral("end"))), QPointF(3, 4));
    // The distance from (0, 0) to (3, 4).
    QCOMPARE(findById(defines, QStringLiteral("ci")).value(QStringLiteral("radius")).toDouble(), 5.0);
    // The identity, although pt lies at (3, 4): after loading, the translation is not the position
    // of the point.
    QCOMPARE(findById(defines, QStringLiteral("m")).value(QStringLiteral("matrix")).toArray(),
             QJsonArray({1, 0, 0, 1, 0, 0}));
    QCOMPARE(findById(defines, QStringLiteral("b")).value(QStringLiteral("satisfied")).toBool(), false);
    const QJsonObject text = findById(defines, QStringLiteral("tx"));
    QCOMPARE(text.value(QStringLiteral("text")).toString(), QStringLiteral("Hi"));
    QCOMPARE(pointOf(text.value(QStringLiteral("position"))), QPointF(1, 2));
    QCOMPARE(text.value(QStringLiteral("visible")).toBool(), true);

    const QJsonObject build = findById(json.value(QStringLiteral("builds")).toArray(), QStringLiteral("bd"));
    // Each entry is the letter and the coordinates it leads to, taken from the points o and pt.
    QCOMPARE(build.value(QStringLiteral("path")).toArray(), QJsonArray({QJsonArray{"M", 0, 0}, QJsonArray{"L", 3, 4}}));
    // Left, top, width and height. The corners (0, 0) and (3, 4) give the same numbers here for
    // the size and for the far corner.
    QCOMPARE(build.value(QStringLiteral("box")).toArray(), QJsonArray({0, 0, 3, 4}));
    QCOMPARE(build.value(QStringLiteral("liquid")).toArray(), QJsonArray());
    QCOMPARE(json.value(QStringLiteral("texts")).toArray(), QJsonArray({"tx"}));
    // An array is expected even without a control point, so readers of the dump need not test for
    // the key.
    QCOMPARE(json.value(QStringLiteral("editors")).toArray(), QJsonArray());
    QCOMPARE(json.value(QStringLiteral("saved")).toObject().value(QStringLiteral("InitBound")).toString(),
             QStringLiteral("0,0"));
}

// A spring whose DEP0 slides along the coil's axis and drags the coil's end
// (kept here so that redrawing the sample collection does not move the test).
const char springTemplate[] = R"(<collection>
    <type id="VelPhysicsTanHuang">
    <circle id="ring" cx="20" cy="6" r="6"/>
    <logic>
    <define id="top" type="point" method="null" para1="20" para2="12"/>
    <define id="DEP0" type="point" method="null" para1="20" para2="92"/>
    <define id="length" type="dis" method="twoPoint" para1="top" para2="DEP0"/>
    <define id="c1" type="point" method="ptAccordBaseDistance" para1="top" para2="DEP0" para3="8"/>
    <define id="mid" type="point" method="middle" para1="top" para2="DEP0"/>
    <define id="coilAxis" type="line" method="lineWithTwoPt" para1="top" para2="DEP0"/>
    <define id="hookCircle" type="circle" method="twoPoint" para1="DEP0" para2="mid"/>
    <define id="stretch" type="matrix" method="scale" para1="top" para2="DEP0"/>
    <define id="notInverted" type="bool" method="satisfyRange" para1="length" para2="20" para3="400"/>
    <build id="hanger" process="SAME_ring"/>
    <build id="coil" process="M_top L_c1 L_mid L_DEP0"/>
    <editor id="DEP0" dir="coilAxis" bool="notInverted" result="posTranY_DEP0"/>
    </logic>
    </type>
</collection>)";

// The coil starts at (20, 12) and its length may lie between 20 and 400. All positions used here
// keep to that range, so no drag is refused.
void TestVelTemplate::dumpFollowsDragAndState_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("control");

    // The spring's DEP0 slides along the coil's axis and drags the coil's end.
    QTest::newRow("as loaded") << QStringList() << QPointF(20, 92) << "20,92";
    QTest::newRow("dragged down") << QStringList{"--drag", "DEP0=20,150"} << QPointF(20, 150) << "20,150";
    // The guide is the vertical line x = 20. Of the position (35, 120) only the height is taken
    // over, and the point lands at (20, 120).
    QTest::newRow("dragged off the axis") << QStringList{"--drag", "DEP0=35,120"} << QPointF(20, 120) << "20,120";
    // A drag names a position and not a distance: after the first drag to 150 the second ends at
    // 100.
    QTest::newRow("two drags") << QStringList{"--drag", "DEP0=20,150", "--drag", "DEP0=20,100"} << QPointF(20, 100)
                               << "20,100";
    // A saved state has to lead to the same result as the drag to the same position.
    QTest::newRow("restored") << QStringList{"--state", "{state}"} << QPointF(20, 150) << "20,150";
}

// Looks at one change in four places: the control point, the end of the coil, the box around the
// drawing and the string saved for next time. They are computed separately, so each could fail to
// follow.
void TestVelTemplate::dumpFollowsDragAndState()
{
    QFETCH(QStringList, options);
    QFETCH(QPointF, point);
    QFETCH(QString, control);

    // Written for each row, though only the restored one names it. Its value is the same text that
    // the saved object is expected to give back.
    const QString state = writeFile(dir, QStringLiteral("state.json"), R"({"Control": "20,150"})");
    for (QString& o : options)
        o.replace(QLatin1String("{state}"), state);
    const QString spring = writeFile(dir, QStringLiteral("spring.xml"), springTemplate);
    const QJsonObject json = dumpOf(QStringList{spring, QStringLiteral("VelPhysicsTanHuang")} + options);
    const QJsonObject editor = findById(json.value(QStringLiteral("editors")).toArray(), QStringLiteral("DEP0"));
    QVERIFY2(near(pointOf(editor.value(QStringLiteral("point"))), point),
             QJsonDocument(editor).toJson(QJsonDocument::Compact).constData());
    const QJsonArray coil = findById(json.value(QStringLiteral("builds")).toArray(), QStringLiteral("coil"))
                                .value(QStringLiteral("path"))
                                .toArray();
    QVERIFY(!coil.isEmpty());
    // The last step of the coil is L_DEP0, so its coordinates must be those of the control point.
    // The letter stands at index 0, x and y behind it.
    const QJsonArray last = coil.last().toArray();
    QCOMPARE(last.at(0).toString(), QStringLiteral("L"));
    QVERIFY(near(QPointF(last.at(1).toDouble(), last.at(2).toDouble()), point));
    const QJsonArray svgRect = json.value(QStringLiteral("svgRect")).toArray();
    // Top plus height is the lower edge of the drawing, and DEP0 is its lowest point. near
    // compares two points, so the edge goes into x and y is set to 0 on both sides.
    QVERIFY(near(QPointF(svgRect.at(1).toDouble() + svgRect.at(3).toDouble(), 0), QPointF(point.y(), 0)));
    QCOMPARE(json.value(QStringLiteral("saved")).toObject().value(QStringLiteral("Control")).toString(), control);
}

// Three boxes have to be kept apart. svgRect is in the units of the drawing and ignores the scale,
// boundingRect follows it, 40 times 2 and 20 times 3, and itemBoundingRect adds a margin of 10 on
// each side.
void TestVelTemplate::dumpScalesTheItemBox()
{
    const QJsonObject plain = dumpOf({good, QStringLiteral("T")});
    const QJsonObject scaled = dumpOf({good, QStringLiteral("T"), QStringLiteral("--scale"), QStringLiteral("2,3")});
    QCOMPARE(plain.value(QStringLiteral("svgRect")).toArray(), QJsonArray({0, 0, 40, 20}));
    QCOMPARE(scaled.value(QStringLiteral("svgRect")).toArray(), QJsonArray({0, 0, 40, 20}));
    const QJsonArray box = scaled.value(QStringLiteral("boundingRect")).toArray();
    QCOMPARE(box.at(2).toDouble(), 80.0);
    QCOMPARE(box.at(3).toDouble(), 60.0);
    QCOMPARE(plain.value(QStringLiteral("itemBoundingRect")).toArray(), QJsonArray({-10, -10, 60, 40}));
}

// DEP0 slides along the x axis from o; "short" and "long" bound the length.
const char* const rangeTemplate = R"(<logic>
<define id="o" type="point" method="null" para1="0" para2="0"/>
<define id="DEP0" type="point" method="null" para1="10" para2="0"/>
<define id="len" type="dis" method="twoPoint" para1="o" para2="DEP0"/>
<define id="short" type="bool" method="satisfyRange" para1="len" para2="0" para3="20"/>
<define id="long" type="bool" method="satisfyRange" para1="len" para2="5" para3="100"/>
<build id="b" process="M_o L_DEP0"/>
<editor id="DEP0" bool="short,long" result="posTran_DEP0"/>
</logic>)";

// DEP0 starts at 10 from o. short allows lengths from 0 to 20 and long from 5 to 100, so together
// they allow 5 to 20. The report names the conditions that failed, in the order of the editor's
// list.
void TestVelTemplate::refusedStepsAreReported_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("drags");
    QTest::addColumn<QString>("report"); // stderr, exactly
    QTest::addColumn<double>("x");       // where DEP0 ends

    QTest::newRow("taken") << "dump" << QStringList{"DEP0=15,0"} << QString() << 15.0;
    // A length of 50 is too much for short and fine for long, so short alone is named. The point
    // stays at its 10.
    QTest::newRow("too long") << "dump" << QStringList{"DEP0=50,0"} << "step 1: DEP0 to (50, 0) refused: short\n"
                              << 10.0;
    // The length 1 is below the 5 that long asks for. The steps before and after are taken, so a
    // refusal does not end the sequence, and steps are counted from 1.
    QTest::newRow("second of three too short")
        << "dump" << QStringList{"DEP0=12.5,0", "DEP0=1,0", "DEP0=18,0"} << "step 2: DEP0 to (1, 0) refused: long\n"
        << 18.0;
    // The length would be 30, which long allows. Both conditions still refuse, because the point
    // has crossed to the other side of o and the direction between the two has turned over.
    QTest::newRow("turned over: both") << "dump" << QStringList{"DEP0=-30,0"}
                                       << "step 1: DEP0 to (-30, 0) refused: short, long\n"
                                       << 10.0;
    // A picture cannot show that a drag was refused, so render has to say it in the same words as
    // dump.
    QTest::newRow("render reports too") << "render" << QStringList{"DEP0=15,0", "DEP0=99.5,0"}
                                        << "step 2: DEP0 to (99.5, 0) refused: short\n"
                                        << 15.0;
}

// Runs the command under test and compares stderr exactly, then runs dump with the same drags to
// learn where the point ended. The second run is needed because render gives no coordinates.
void TestVelTemplate::refusedStepsAreReported()
{
    QFETCH(QString, command);
    QFETCH(QStringList, drags);
    QFETCH(QString, report);
    QFETCH(double, x);
    const QString path = writeFile(dir, QStringLiteral("range.xml"), collectionOf(QString::fromLatin1(rangeTemplate)));
    QStringList arguments{command, path, QStringLiteral("T")};
    // render refuses to work without an output file, while dump writes to stdout.
    if (command == QLatin1String("render"))
        arguments << QStringLiteral("-o") << dir.filePath(QStringLiteral("range.png"));
    for (const QString& drag : drags)
        arguments << QStringLiteral("--drag") << drag;
    const ToolRun run = runTool(arguments);
    // A refused drag is a report and not a failure, so the exit code is 0.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, report);
    const QStringList dump{path, QStringLiteral("T")};
    QStringList dragArguments;
    for (const QString& drag : drags)
        dragArguments << QStringLiteral("--drag") << drag;
    const QJsonObject json = dumpOf(dump + dragArguments);
    const QJsonObject editor = findById(json.value(QStringLiteral("editors")).toArray(), QStringLiteral("DEP0"));
    // A refused step leaves the point where the last accepted one put it, or at its start if none
    // was accepted.
    QCOMPARE(pointOf(editor.value(QStringLiteral("point"))), QPointF(x, 0));
}

void TestVelTemplate::dumpNumbersAreShortestFloats_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("indented") << false;
    QTest::newRow("compact") << true;
}

// Every number reads back as a float32 value, and one significant digit
// fewer would not; the compact layout holds the same values, one part,
// definition, control point or build per line.
void TestVelTemplate::dumpNumbersAreShortestFloats()
{
    // Both layouts go through the same checks of the numbers; the compact one is also checked for
    // its lines.
    QFETCH(bool, compact);
    const QString path = writeFile(dir, QStringLiteral("floats.xml"), collectionOf(QStringLiteral(R"(
<circle id="c" cx="0.1" cy="15.000001" r="3.3333333"/>
<logic>
<define id="o" type="point" method="null" para1="0" para2="0"/>
<define id="a" type="point" method="null" para1="10" para2="0"/>
<define id="DEP0" type="point" method="rotate" para1="a" para2="o" para3="30"/>
<define id="third" type="dis" method="twoPoint" para1="o" para2="DEP0"/>
<build id="b" process="M_o L_DEP0 L_a"/>
<editor id="DEP0" result="posTran_DEP0"/>
</logic>)")));
    // The rotation by 17 degrees, with the 30 degrees in the template, fills the dump with sines
    // and cosines, which have no short decimal form.
    QStringList arguments{QStringLiteral("dump"), path, QStringLiteral("T"), QStringLiteral("--rotate"),
                          QStringLiteral("17")};
    if (compact)
        arguments << QStringLiteral("--compact");
    const ToolRun run = runTool(arguments);
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    // The lookbehind leaves out digits that belong to a word, such as the one in DEP0, and those
    // right behind a quotation mark. The rest has to start with a digit, after an optional minus
    // sign.
    static const QRegularExpression numberPattern(QStringLiteral("(?<![\\w.\"])-?[0-9][0-9.e+-]*"));
    int numbers = 0;
    for (auto it = numberPattern.globalMatch(run.out); it.hasNext();) {
        const QString text = it.next().captured(0);
        const double value = text.toDouble();
        const float f = float(value);
        // Reading the text as a double and rounding must give the same float as reading it as a
        // float directly.
        QVERIFY2(double(f) == double(float(text.toFloat())), qPrintable(text));
        // The shortest: with one significant digit fewer it reads as another float.
        QString digits = text;
        // Exponent, sign and point are removed, and then the leading zeros, so that only
        // significant digits are counted: 0.025 leaves 25, two digits.
        digits.remove(QRegularExpression(QStringLiteral("e.*$"))).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        // Whole numbers are left out of the test for shortness, since the zeros at the end of 100
        // only hold the place and would be counted as significant.
        const bool whole = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'));
        // A single digit cannot be shortened. For 15.000001 there are eight digits, and with seven
        // the text becomes 15, which is another float.
        if (!whole && digits.size() > 1)
            QVERIFY2(float(QString::number(value, 'g', int(digits.size()) - 1).toDouble()) != f, qPrintable(text));
        ++numbers;
    }
    // Without a lower bound, a pattern that matches nothing would let the loop above pass
    // unnoticed.
    QVERIFY(numbers > 50);
    const QJsonObject circle = findById(json.value(QStringLiteral("parts")).toArray(), QStringLiteral("c"));
    const QJsonArray centre = circle.value(QStringLiteral("centre")).toArray();
    QCOMPARE(float(centre.at(0).toDouble()), 0.1f);
    QCOMPARE(float(centre.at(1).toDouble()), 15.000001f);
    // The float nearest to 15.000001 is about 15.00000095. Printing more digits of it would be
    // correct as well, but longer than needed.
    QVERIFY2(run.out.contains(QStringLiteral("15.000001")) && !run.out.contains(QStringLiteral("15.0000009")),
             qPrintable(run.out));

    if (compact) {
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        int entries = 0;
        // These four arrays put each entry on a line of its own; the other keys have to fit on one
        // line with their values.
        for (const QString& key :
             {QStringLiteral("parts"), QStringLiteral("defines"), QStringLiteral("editors"), QStringLiteral("builds")})
            entries += json.value(key).toArray().size();
        // The braces, one line per key, the entries and the closing brackets of the four arrays.
        QCOMPARE(lines.size(), 2 + json.size() + entries + 4);
        const QJsonObject indented =
            dumpOf({path, QStringLiteral("T"), QStringLiteral("--rotate"), QStringLiteral("17")});
        // The comparison is between parsed objects, so it ignores line breaks and blanks and shows
        // that the two layouts hold the same data.
        QCOMPARE(json, indented);
    }
}

void TestVelTemplate::renderSizes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("size");
    // The item's box: the 40 x 20 drawing and a margin of 10 for markers.
    QTest::newRow("one pixel per unit") << QStringList() << QSize(60, 40);
    QTest::newRow("zoom 2") << QStringList{"--zoom", "2"} << QSize(120, 80);
    QTest::newRow("zoom 0.5") << QStringList{"--zoom", "0.5"} << QSize(30, 20);
    // Half of the 60 units of the box, and the height follows in proportion, 20. The next row
    // works the other way: 80 is twice 40 and gives a width of 120.
    QTest::newRow("width only") << QStringList{"--width", "30"} << QSize(30, 20);
    QTest::newRow("height only") << QStringList{"--height", "80"} << QSize(120, 80);
    // With both sides given, each is taken as it is, and the proportion of 60 to 40 is not kept.
    QTest::newRow("both sides") << QStringList{"--width", "100", "--height", "100"} << QSize(100, 100);
    // The box of 60 by 40 turned by a right angle stands upright, so the sides change places.
    QTest::newRow("rotated a quarter") << QStringList{"--rotate", "90"} << QSize(40, 60);
}

// Checks the size of the picture only. An unreadable file gives a null image of size 0 by 0, which
// none of the rows expects.
void TestVelTemplate::renderSizes()
{
    QFETCH(QStringList, options);
    QFETCH(QSize, size);
    const QString out = dir.filePath(QStringLiteral("size.png"));
    // All rows write the same file. Removing it first keeps a picture from an earlier row from
    // passing for this one.
    QFile::remove(out);
    const ToolRun run =
        runTool(QStringList{QStringLiteral("render"), good, QStringLiteral("T"), QStringLiteral("-o"), out} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QImage(out).size(), size);
}

// The format comes from the extension in any case of letters, unless --format says otherwise. The
// first bytes of the file tell which format was really written.
void TestVelTemplate::renderFormats_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png by extension") << "out.png" << QStringList() << QByteArray("\x89PNG");
    QTest::newRow("svg by extension") << "out.svg" << QStringList() << QByteArray("<?xml");
    QTest::newRow("pdf by extension") << "out.pdf" << QStringList() << QByteArray("%PDF");
    QTest::newRow("upper-case extension") << "OUT.PDF" << QStringList() << QByteArray("%PDF");
    QTest::newRow("svg by --format") << "out.dat" << QStringList{"--format", "svg"} << QByteArray("<?xml");
    // The name says png and the content must be PDF: the option wins over the name.
    QTest::newRow("--format over the extension") << "out.png" << QStringList{"--format", "pdf"} << QByteArray("%PDF");
}

// Looks at the file's first bytes, and for SVG also at its view box.
void TestVelTemplate::renderFormats()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, magic);
    const QString out = dir.filePath(fileName);
    const ToolRun run =
        runTool(QStringList{QStringLiteral("render"), good, QStringLiteral("T"), QStringLiteral("-o"), out} + options);
    QCOMPARE(run.exitCode, 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reads as many bytes as the signature has, which leaves the file position just behind it for
    // the SVG check.
    QVERIFY(file.read(magic.size()) == magic);
    if (magic == "<?xml") {
        const QByteArray svg = file.readAll();
        // The box of 40 by 20 with its margin, in units of the drawing and starting at 0, 0.
        QVERIFY2(svg.contains(R"(viewBox="0 0 60 40")"), svg.left(400).constData());
    }
}

// Compares single pixels of two pictures, one with the default options and one with mode 1 and a
// background colour.
void TestVelTemplate::renderBackgroundAndMarkers()
{
    // Gives a null image when the run fails. The image is loaded into memory before the lambda
    // returns, so the next call can write the same file. The fixed format makes sure the pixels
    // have an alpha channel.
    const auto render = [&](const QStringList& options) {
        const QString out = dir.filePath(QStringLiteral("pixels.png"));
        QFile::remove(out);
        const ToolRun run = runTool(
            QStringList{QStringLiteral("render"), good, QStringLiteral("T"), QStringLiteral("-o"), out} + options);
        return run.exitCode == 0 ? QImage(out).convertToFormat(QImage::Format_ARGB32) : QImage();
    };
    const QImage plain = render({});
    QVERIFY(!plain.isNull());
    // The corner lies in the margin, where nothing is drawn, so it shows the background:
    // transparent unless a colour is given.
    QCOMPARE(qAlpha(plain.pixel(0, 0)), 0);
    // The control point at (20, 10) lies at pixel (30, 20) of the item's box.
    QVERIFY(plain.pixelColor(30, 20) != QColor(0x5a, 0x9a, 0x0c));

    const QImage marked = render(
        {QStringLiteral("--mode"), QStringLiteral("1"), QStringLiteral("--background"), QStringLiteral("#ff0000")});
    // The same corner, now in the colour asked for.
    QCOMPARE(marked.pixelColor(0, 0), QColor(255, 0, 0));
    // The marker of the control point appears with mode 1. The same pixel was compared above
    // without it, so the marker is what changed.
    QCOMPARE(marked.pixelColor(30, 20), QColor(0x5a, 0x9a, 0x0c));
}

// Two types with the same content, one of them with an id full of characters that cannot go into a
// file name or into HTML unchanged.
void TestVelTemplate::galleryWritesPicturesAndIndex()
{
    const QString path = writeFile(dir, QStringLiteral("gallery.xml"),
                                   QStringLiteral(R"(<c><t id="Box">%1</t><t id="x&lt;y/..">%1</t></c>)")
                                       .arg(QString::fromLatin1(boxTemplate))
                                       .toUtf8());
    // Neither of the two directories exists yet; the gallery has to create both.
    const QString out = dir.filePath(QStringLiteral("gallery/sub"));
    const ToolRun run = runTool({QStringLiteral("gallery"), path, QStringLiteral("-o"), out});
    QCOMPARE(run.exitCode, 0);
    // Twice the item's box by default.
    QCOMPARE(QImage(out + QStringLiteral("/Box.png")).size(), QSize(120, 80));
    // The characters of the id x<y/.. other than the letters, namely < and / and two dots, each
    // become an underscore. The picture therefore stays in the output directory.
    QVERIFY(QFile::exists(out + QStringLiteral("/x_y___.png")));
    // Each control point gets a picture of its own, named after the type and the point.
    QVERIFY(QFile::exists(out + QStringLiteral("/Box-DEP0.png")));
    QFile index(out + QStringLiteral("/index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());
    QVERIFY(html.contains(QStringLiteral(R"(<img src="Box.png" alt="Box">)")));
    // In the page the id appears in full, with < written as an entity.
    QVERIFY(html.contains(QStringLiteral("<code>x&lt;y/..</code>")));
    QCOMPARE(html.count(QStringLiteral("control points: DEP0")), 2);
    // Neither type has a title or a category, which makes one warning for each. The path is
    // escaped here as the page would do it.
    QVERIFY2(
        html.contains(QStringLiteral(R"(<p class="summary">%1: 2 types, 2 warnings</p>)").arg(path.toHtmlEscaped())),
        qPrintable(html));

    // Writes into the directory that now exists and replaces the picture, which shows that a
    // gallery can be made again in place.
    const ToolRun small = runTool(
        {QStringLiteral("gallery"), path, QStringLiteral("-o"), out, QStringLiteral("--zoom"), QStringLiteral("1")});
    QCOMPARE(small.exitCode, 0);
    QCOMPARE(QImage(out + QStringLiteral("/Box.png")).size(), QSize(60, 40));
}

// Titles, categories and descriptions from the metadata; the dragged picture
// shows the point moved; vessels hold a translucent liquid.
void TestVelTemplate::galleryShowsMetadataDragsAndLiquid()
{
    // The vessel comes from the documentation's example, so this test also depends on the wording
    // of that file.
    QFile beaker(QStringLiteral(VEL_SOURCE_DIR "/docs/examples/liquid.xml"));
    QVERIFY(beaker.open(QIODevice::ReadOnly));
    QString vessel = QString::fromUtf8(beaker.readAll());
    // Cuts out the first type entry, from its opening tag to the end of its closing tag; </type>
    // has 7 characters.
    vessel = vessel.mid(vessel.indexOf(QLatin1String("<type")));
    vessel = vessel.left(vessel.indexOf(QLatin1String("</type>")) + 7);
    // Adds metadata to the entry by replacing its start tag, and a title to the editor below. If
    // the example spelled either tag differently, nothing would be replaced and the checks of the
    // page would fail.
    vessel.replace(QLatin1String(R"(<type id="Beaker")"),
                   QStringLiteral(R"(<type id="Beaker" title="Beaker" title-zh="烧杯" category="Chemistry/Vessels" )"
                                  R"(description="A glass &amp; its liquid.")"));
    vessel.replace(QLatin1String(R"(<editor id="DEP0")"), QLatin1String(R"(<editor id="DEP0" title="liquid level")"));
    // Three types for three cases: one with a category, the vessel with full metadata, and Bare
    // with neither title nor category. Both long texts are filled in by one call of arg, so
    // nothing inside them is taken for a placeholder.
    const QString path = writeFile(
        dir, QStringLiteral("meta-gallery.xml"),
        QStringLiteral(
            "<c>\n<t id=\"Box\" title=\"Box\" category=\"Physics/Mechanics\">%1</t>\n%2\n<t id=\"Bare\"/>\n</c>")
            .arg(QString::fromLatin1(boxTemplate), vessel)
            .toUtf8());
    const QString out = dir.filePath(QStringLiteral("meta-gallery"));
    const ToolRun run = runTool({QStringLiteral("gallery"), path, QStringLiteral("-o"), out});
    QCOMPARE(run.exitCode, 0);
    QFile index(out + QStringLiteral("/index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());

    // Sections by category name, the type without one last.
    const int vessels = html.indexOf(QStringLiteral("<h2>Chemistry/Vessels</h2>"));
    const int mechanics = html.indexOf(QStringLiteral("<h2>Physics/Mechanics</h2>"));
    const int none = html.indexOf(QStringLiteral("<h2>Without a category</h2>"));
    // The chain also rules out missing headings: indexOf gives -1 for them, and that cannot be
    // greater than a position found earlier. Chemistry comes before Physics although its type
    // stands later in the file.
    QVERIFY2(vessels > 0 && vessels < mechanics && mechanics < none, qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("<h3>Beaker</h3>")));
    // The entity in the attribute is read as a plain character and has to be written as an entity
    // again in the page.
    QVERIFY(html.contains(QStringLiteral("<p>A glass &amp; its liquid.</p>")));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(written.readAll());
    // The line of the vessel depends on the length of the box template before it, so it is counted
    // in the written file: the line breaks before the tag, plus one.
    const int line = content.left(content.indexOf(QLatin1String(R"(<type id="Beaker")"))).count(QLatin1Char('\n')) + 1;
    // The link is relative and goes up one level, because the output directory lies beside the
    // collection.
    QVERIFY2(
        html.contains(QStringLiteral(R"(<code>Beaker</code> · 烧杯 · <a href="../meta-gallery.xml">meta-gallery.xml )"
                                     "line %1</a>")
                          .arg(line)),
        qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("<h3>Bare</h3>")));
    // Bare has no title and is headed by its id. The control point is called by its title, with
    // the id in brackets and the number that marks it in the picture.
    QVERIFY(html.contains(QStringLiteral("control points: liquid level (DEP0) [1]")));
    // The first number is 0 because the level moves up or down only; the rest of the text is left
    // open.
    QVERIFY(html.contains(QStringLiteral("1 liquid level (DEP0) dragged by (0, ")));
    // The single warning is for Bare. The other two types have what check asks for.
    QVERIFY2(html.contains(QStringLiteral("meta-gallery.xml: 3 types, 1 warning")), qPrintable(html));

    // The liquid lets the background through; the outline does not.
    const QImage picture = QImage(out + QStringLiteral("/Beaker.png")).convertToFormat(QImage::Format_ARGB32);
    int translucent = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // Counts pixels that are partly transparent and more blue than red. The comparison
            // gives true or false, which is added as 1 or 0.
            translucent += qAlpha(p) > 60 && qAlpha(p) < 200 && qBlue(p) > qRed(p);
        }
    }
    // Smooth edges are partly transparent too, but they are thin. A thousand pixels mean a filled
    // area.
    QVERIFY2(translucent > 1000, qPrintable(QString::number(translucent)));
    // The level was dragged: the liquid of the second picture differs.
    QVERIFY(QImage(out + QStringLiteral("/Beaker-DEP0.png")) != QImage(out + QStringLiteral("/Beaker.png")));
}

void TestVelTemplate::watchRunsAgainOnEverySave_data()
{
    QTest::addColumn<bool>("byRename");
    QTest::newRow("written in place") << false;
    // Editors that save atomically end the watch on the path itself.
    QTest::newRow("renamed over the file") << true;
}

// Follows one watch process through three runs: the start, a correct save and a save with a
// mistake. The output is gathered in one buffer across all of them, and counting in it tells which
// run has finished.
void TestVelTemplate::watchRunsAgainOnEverySave()
{
    QFETCH(bool, byRename);
    const QString path = writeFile(dir, QStringLiteral("watched.xml"), collectionOf(QString::fromLatin1(boxTemplate)));
    const QString out = dir.filePath(QStringLiteral("watched.png"));
    // No picture may be left from the row before, as the first check would accept it.
    QFile::remove(out);
    QProcess process;
    process.setProcessEnvironment(englishEnvironment());
    // With --runs 3 the tool ends by itself after the third run, so the test can wait for its end
    // and read the exit code.
    process.start(QStringLiteral(VEL_TOOL_PATH),
                  {QStringLiteral("watch"), path, QStringLiteral("T"), QStringLiteral("-o"), out,
                   QStringLiteral("--runs"), QStringLiteral("3"), QStringLiteral("--zoom"), QStringLiteral("1")});
    QByteArray output;
    // Waits until the given number of pictures has been reported, at most 100 times 200
    // milliseconds. Reading takes the text out of the process, so it is added to the buffer each
    // time and counted there.
    const auto waitFor = [&](int wrote) {
        for (int i = 0; i < 100 && output.count("wrote ") < wrote; ++i) {
            process.waitForReadyRead(200);
            output += process.readAllStandardOutput();
        }
        return output.count("wrote ") >= wrote;
    };
    // The first run needs no save. The save below must not come before it has ended, or the change
    // could become part of the first run.
    QVERIFY2(waitFor(1), output.constData());
    QCOMPARE(QImage(out).size(), QSize(60, 40));

    // Saves in one of two ways. Without byRename the file is emptied and written again under its
    // name; with it, a finished file takes the place of the old one.
    const auto save = [&](const QString& content) {
        const QByteArray bytes = collectionOf(content);
        if (!byRename) {
            writeFile(dir, QStringLiteral("watched.xml"), bytes);
            return;
        }
        // The new file lies in the same directory and thus on the same file system, where rename
        // can replace the old one in a single step. QFile::rename would refuse, because the target
        // exists.
        const QString temporary = writeFile(dir, QStringLiteral("watched.xml.new"), bytes);
        // Inside the lambda a failed QVERIFY leaves only the lambda. The test then fails at the
        // latest while waiting for the next run.
        QVERIFY(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0);
    };
    // A wider box, then a mistake: both are seen, the second one checked.
    save(QString::fromLatin1(boxTemplate).replace(QLatin1String(R"(width="40")"), QLatin1String(R"(width="80")")));
    // Waiting here keeps the two saves apart; two changes in quick succession could be seen as
    // one.
    QVERIFY2(waitFor(2), output.constData());
    // The width of 80 and the margin of 10 on both sides.
    QCOMPARE(QImage(out).size(), QSize(100, 40));
    save(QString::fromLatin1(boxTemplate).replace(QLatin1String(R"(width="40")"), QLatin1String(R"(width="80mm")")));
    // No further save follows, so the end of the process shows that the third run was the last.
    QVERIFY2(process.waitForFinished(20000), output.constData());
    // Takes what arrived after the last call of waitFor, otherwise the third run would be absent
    // from the counts.
    output += process.readAllStandardOutput();
    // The last run found an error, yet the exit code is 0, unlike that of check.
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(output.count("wrote "), 3);
    // The first two runs checked clean and the third did not.
    QCOMPARE(output.count(": 1 type, no problems\n"), 2);
    QVERIFY2(output.contains(R"(width "80mm" is not a plain number)"), output.constData());
    // Each run prints the summary of the check and then the picture it wrote. The picture is
    // written even when the check found an error. Paths are encoded as the system does it, since
    // the output is compared as bytes.
    QVERIFY2(output.endsWith(QFile::encodeName(path) + ": 1 type, 1 error\nwrote " + QFile::encodeName(out) + "\n"),
             output.constData());
}

// watch read the collection itself before loading it: a FIFO in its place
// blocked the tool for good, and the zero device was read to 2 GB.
void TestVelTemplate::watchReadsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("path");
    // Only the name is set here; the test creates the FIFO when it does not exist.
    QTest::newRow("FIFO") << dir.filePath(QStringLiteral("watched.fifo"));
    QTest::newRow("zero device") << QStringLiteral("/dev/zero");
}

// Opening a FIFO for reading waits for a writer, and none exists here. A tool that opened the path
// first would hang, so the process gets 20 seconds and has to end by itself with a message.
void TestVelTemplate::watchReadsOnlyRegularFiles()
{
    QFETCH(QString, path);
    // The device has a path outside the test directory and is used as it is. For the FIFO, mkfifo
    // must exist and succeed.
    if (path.startsWith(dir.path()) && !QFileInfo::exists(path))
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
    QProcess process;
    process.setProcessEnvironment(englishEnvironment());
    // One run is enough, since the refusal is expected at the start and no save will follow.
    process.start(QStringLiteral(VEL_TOOL_PATH),
                  {QStringLiteral("watch"), path, QStringLiteral("T"), QStringLiteral("-o"),
                   dir.filePath(QStringLiteral("special.png")), QStringLiteral("--runs"), QStringLiteral("1")});
    const bool finished = process.waitForFinished(20000);
    // A tool that still runs is stopped before the check below leaves the function, so it does not
    // outlive the test.
    if (!finished)
        process.kill();
    QVERIFY(finished);
    const QByteArray output = process.readAllStandardOutput();
    // watch gives this message on stdout, together with the results of its runs.
    QVERIFY2(output.contains(QFile::encodeName(path) + ": it is not a regular file"), output.constData());
    // The refused path must not lead to a picture, not even an empty one.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("special.png"))));
}

// Provides the main function that runs the slots. The class with Q_OBJECT is declared in this
// source and not in a header, so the code that moc generates for it has to be included after the
// class.
QTEST_MAIN(TestVelTemplate)
#include "tst_veltemplate.moc"
