// Template loading: type selection, registries, lookups, release and the
// item services that the engine relies on.

#include "testutil.h"

#include "VelSVGBuild.h"
#include "VelSVGDefineElement.h"
#include "VelSVGPartGroup.h"
#include "VelSVGPartPath.h"

#include <QSignalSpy>

using testutil::makeItem;
using testutil::TestItem;

namespace {

// Keeps the order of the list, so that a comparison checks the order of loading along with the
// ids.
QStringList ids(const QVector<VelSVGElement*>& list)
{
    QStringList out;
    for (VelSVGElement* e : list)
        out << e->getId();
    return out;
}

// A separate function because a QVector of part pointers does not convert to a QVector of element
// pointers, although the classes are related.
QStringList partIds(const QVector<VelSVGPartElement*>& list)
{
    QStringList out;
    for (VelSVGPartElement* e : list)
        out << e->getId();
    return out;
}

// Gives a miss a text of its own, so that lookup() can state found and not found in the same
// column.
QString tagOf(VelSVGElement* element)
{
    return element ? element->getElement().tagName() : QStringLiteral("(none)");
}

} // namespace

// Each test loads a small template of its own and looks at the engine's lists and lookups, so no
// state passes from one test to the next. The item holds the engine: resetting the item ends the
// engine and the elements in it, which is why pointers fetched from the engine are good only while
// the item lives.
class tst_Loading : public QObject
{
    Q_OBJECT

private slots:
    void typeSelection_data();
    void typeSelection();
    void groupsAndTopLevel();
    void lookup_data();
    void lookup();
    void skippedContent_data();
    void skippedContent();
    void processParsing_data();
    void processParsing();
    void editors();
    void releaseText();
    void releaseMisses();
    void releaseBuild();
    void deleteSVGElement();
    void renameFollowsIndex();
    void deepGroups();
    void destructionReleasesEverything();
    void itemServices();
    void colorInfo_data();
    void colorInfo();
};

void tst_Loading::typeSelection_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expectedParts");

    // Two entries share the id "T" under different tags, and a third has "t". The rows drawn from
    // it show that the first match in document order wins and that upper and lower case are
    // distinct.
    const QString two = QStringLiteral(R"(<c><a id="T"><rect id="first"/></a><b id="T"><rect id="second"/></b>)"
                                       R"(<a id="t"><rect id="lower"/></a></c>)");
    QTest::newRow("first of two entries") << two << "T" << QStringList{"first"};
    QTest::newRow("case differs") << QStringLiteral(R"(<c><a id="beaker"><rect id="r"/></a></c>)") << "Beaker"
                                  << QStringList{};
    QTest::newRow("exact case") << two << "t" << QStringList{"lower"};
    QTest::newRow("no entry") << two << "X" << QStringList{};
    QTest::newRow("any tag names an entry")
        << QStringLiteral(R"(<c><whatever id="X"><circle id="k"/></whatever></c>)") << "X" << QStringList{"k"};
}

void tst_Loading::typeSelection()
{
    QFETCH(QString, xml);
    QFETCH(QString, type);
    QFETCH(QStringList, expectedParts);
    TestItem t(xml, type);
    QCOMPARE(partIds(t.engine()->getParts()), expectedParts);
    // An empty list of expected parts also stands for "no entry found". Every row whose type
    // exists must therefore expect at least one part, or this line would ask for a null element.
    QCOMPARE(t.engine()->getSvgElement().isNull(), expectedParts.isEmpty());
    if (expectedParts.isEmpty())
        QVERIFY(t.engine()->getSvgRect().isNull());
}

void tst_Loading::groupsAndTopLevel()
{
    auto t = makeItem(QStringLiteral(R"(<path id="top" d="M0,0L1,1"/>)"
                                     R"(<g id="grp"><path id="inner" d="M0,0"/><g id="sub"><rect id="deep"/></g>)"
                                     R"(<logic><define id="inGroup" type="customizePoint"/></logic></g>)"
                                     R"(<rect id="after"/>)"));
    VelVectorium* engine = t->engine();
    // The engine lists a group as one part at its place among the others. What is inside hangs
    // below the group and does not appear here.
    QCOMPARE(partIds(engine->getParts()), (QStringList{"top", "grp", "after"}));
    auto* group = qobject_cast<VelSVGPartGroup*>(engine->getParts().at(1));
    QVERIFY(group);
    // Two children, the path and the inner group: the logic block is not counted as a child.
    QCOMPARE(group->getChildren().size(), 2);
    QCOMPARE(group->getChildren().at(0)->getId(), QStringLiteral("inner"));
    // The link goes both ways, from the group to its children and from each child back to its
    // group. A part at the top has a null group.
    QCOMPARE(group->getChildren().at(0)->getGroup(), group);
    auto* sub = qobject_cast<VelSVGPartGroup*>(group->getChildren().at(1));
    QVERIFY(sub);
    QCOMPARE(sub->getChildren().at(0)->getId(), QStringLiteral("deep"));
    QVERIFY(engine->getParts().at(0)->getGroup() == nullptr);

    // Parts inside groups are reached only through their group.
    QVERIFY(!engine->getObj(QStringLiteral("inner")));
    QVERIFY(!engine->getObj(QStringLiteral("deep")));
    QCOMPARE(engine->getObj(QStringLiteral("grp")), group);
    QVERIFY(qobject_cast<VelSVGPartPath*>(engine->getObj(QStringLiteral("top"))));
    // A logic block inside a group is loaded like one at the top.
    QCOMPARE(ids(engine->getDefines()), QStringList{"inGroup"});
}

void tst_Loading::lookup_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("expectedTag");

    QTest::newRow("plain id") << "p" << false << "define";
    // Without `exact` the id is cut at the colon, so "p:3" finds "p".
    QTest::newRow("id:index inexact") << "p:3" << false << "define";
    // With `exact` the text is taken whole, which is the only way to reach an element whose own id
    // contains a colon.
    QTest::newRow("id:index exact finds the colon id") << "q:2" << true << "polyline";
    QTest::newRow("id:index exact misses plain id") << "p:3" << true << "(none)";
    // Cut to "q", which no element bears, although "q:2" exists.
    QTest::newRow("colon id inexact is cut") << "q:2" << false << "(none)";
    // The definition comes first in the template and the part still wins; in the next row the part
    // comes last and wins too.
    QTest::newRow("part before definition") << "shared" << false << "circle";
    QTest::newRow("part before later definition") << "shared2" << false << "rect";
    QTest::newRow("unknown") << "nothing" << false << "(none)";
    // An element without an id is entered under the empty id rather than left out.
    QTest::newRow("empty id finds id-less element") << "" << true << "ellipse";
}

void tst_Loading::lookup()
{
    QFETCH(QString, id);
    QFETCH(bool, exact);
    QFETCH(QString, expectedTag);
    // Parts and logic blocks alternate here so that the order of the template and the precedence
    // of parts over definitions give different answers. With all the parts first, the rows about
    // precedence would prove nothing.
    auto t = makeItem(QStringLiteral(R"(<ellipse/><logic><define id="shared" type="customizePoint"/>)"
                                     R"(<define id="p" type="customizePoint"/></logic>)"
                                     R"(<circle id="shared" r="1"/><polyline id="q:2" points="0,0 1,1"/>)"
                                     R"(<logic><define id="shared2" type="customizePoint"/></logic>)"
                                     R"(<rect id="shared2"/>)"));
    QCOMPARE(tagOf(t->engine()->getObj(id, exact)), expectedTag);
}

void tst_Loading::skippedContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QStringList>("defines");
    QTest::addColumn<int>("builds");

    // An unknown tag is skipped with all that it contains: "hidden" is not loaded although rect is
    // a known part. Loading goes on with the next sibling.
    QTest::newRow("unknown tags") << R"(<text id="t"><rect id="hidden"/></text><foo/><rect id="r"/>)"
                                  << QStringList{"r"} << QStringList{} << 0;
    QTest::newRow("define outside logic") << R"(<define id="d" type="point"/>)" << QStringList{} << QStringList{} << 0;
    // The type is matched by exact case, so "Point" is as unknown as "spline". The valid
    // definition after them is still loaded.
    QTest::newRow("unknown define type") << R"(<logic><define id="a" type="Point"/><define id="b" type="spline"/>)"
                                            R"(<define id="c" type="dis"/></logic>)"
                                         << QStringList{} << QStringList{"c"} << 0;
    // Only direct children of the logic block count. Of the two builds, the one inside the unknown
    // tag is left out, which leaves a count of 1.
    QTest::newRow("nested too deep in logic") << R"(<logic><x><define id="a" type="dis"/><build id="b"/></x>)"
                                                 R"(<build id="c"/></logic>)"
                                              << QStringList{} << QStringList{} << 1;
    // None of these has a method or any other attribute beyond id and type, so a bare definition
    // must load for each type.
    QTest::newRow("all eight definition types")
        << R"(<logic><define id="1" type="line"/><define id="2" type="point"/><define id="3" type="dis"/>)"
           R"(<define id="4" type="bool"/><define id="5" type="circle"/><define id="6" type="matrix"/>)"
           R"(<define id="7" type="text"/><define id="8" type="customizePoint"/></logic>)"
        << QStringList{} << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << 0;
    QTest::newRow("all part tags")
        << R"(<path id="1"/><circle id="2"/><ellipse id="3"/><line id="4"/><polyline id="5"/>)"
           R"(<polygon id="6"/><rect id="7"/><g id="8"/>)"
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << QStringList{} << 0;
}

// Each row states all three lists, so that content which is skipped in one place and turns up in
// another is noticed.
void tst_Loading::skippedContent()
{
    QFETCH(QString, content);
    QFETCH(QStringList, parts);
    QFETCH(QStringList, defines);
    QFETCH(int, builds);
    auto t = makeItem(content);
    QCOMPARE(partIds(t->engine()->getParts()), parts);
    QCOMPARE(ids(t->engine()->getDefines()), defines);
    QCOMPARE(t->engine()->getBuilds().size(), builds);
}

void tst_Loading::processParsing_data()
{
    QTest::addColumn<QString>("process");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("paras");

    // A process is split at blanks into pieces and each piece at underscores into an action and
    // its parameter: "M_a L_b" gives M with a, then L with b.
    QTest::newRow("two pieces in order") << "M_a L_b" << QStringList{"M", "L"} << QStringList{"a", "b"};
    // The parameter is the second piece between underscores, not the rest of the text: "M_a_b"
    // keeps "a" and drops "b".
    QTest::newRow("two underscores keep the middle") << "M_a_b" << QStringList{"M"} << QStringList{"a"};
    // The second blank yields a piece with neither action nor parameter. Pieces are not dropped,
    // so the number of processes follows the number of blanks.
    QTest::newRow("double blank keeps an empty piece")
        << "M_a  L_b" << QStringList{"M", "", "L"} << QStringList{"a", "", "b"};
    QTest::newRow("piece without underscore") << "SAME" << QStringList{"SAME"} << QStringList{""};
    QTest::newRow("empty attribute is one empty piece") << "" << QStringList{""} << QStringList{""};
    // The colon is no separator at this stage. "p:0" is stored whole in the parameter.
    QTest::newRow("index references") << "M_p:0 L_p:1 A_q" << QStringList{"M", "L", "A"}
                                      << QStringList{"p:0", "p:1", "q"};
}

void tst_Loading::processParsing()
{
    QFETCH(QString, process);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, paras);
    auto t = makeItem(QStringLiteral(R"(<logic><build id="b" process="%1"/></logic>)").arg(process));
    VelSVGBuild* build = t->engine()->getComponent(QStringLiteral("b"));
    QVERIFY(build);
    QStringList gotActions;
    QStringList gotParas;
    // Each process is a map with the keys "action" and "para". A missing key would read as an
    // empty text here, so the test does not tell an absent parameter from an empty one.
    for (const auto& p : build->getProcesses()) {
        gotActions << p.value(QStringLiteral("action")).toString();
        gotParas << p.value(QStringLiteral("para")).toString();
    }
    QCOMPARE(gotActions, actions);
    QCOMPARE(gotParas, paras);
    // The same grammar through the build's own parameter.
    build->changeValue(QStringLiteral("Process"), process);
    // Setting the parameter replaces the earlier list. Had the new pieces been added to it, the
    // count would be twice as large.
    QCOMPARE(build->getProcesses().size(), actions.size());

    // No attribute at all gives no processes, unlike the empty attribute in the data above, which
    // gives one empty piece.
    auto none = makeItem(QStringLiteral(R"(<logic><build id="b"/></logic>)"));
    QVERIFY(none->engine()->getComponent(QStringLiteral("b"))->getProcesses().isEmpty());
}

void tst_Loading::editors()
{
    // Of the six editor entries three are kept, b, a and b: they stand in the order of the editor
    // tags, not of the definitions, and a name given twice is entered twice.
    auto t = makeItem(QStringLiteral(R"(<rect id="part"/><logic>)"
                                     R"(<define id="a" type="customizePoint"/>)"
                                     R"(<define id="b" type="point"/>)"
                                     R"(<editor id="b"/><editor id="missing"/><editor id="part"/>)"
                                     R"(<editor id="a"/><editor id="b"/>)"
                                     R"(<editor id="later"/><define id="later" type="point"/>)"
                                     "</logic>"));
    VelVectorium* engine = t->engine();
    // Names of nothing, of parts, and of definitions not yet loaded are skipped.
    QCOMPARE(ids(engine->getEditors()), (QStringList{"b", "a", "b"}));
    // The editor is the definition object itself and not a copy, so releasing a definition has to
    // clear the editor list too.
    QCOMPARE(engine->getEditor(QStringLiteral("b")), engine->getObj(QStringLiteral("b")));
    QVERIFY(!engine->getEditor(QStringLiteral("part")));
    QVERIFY(!engine->getEditor(QStringLiteral("later")));
}

// A text definition is the widest case of release, as it stands in the definitions, the texts and,
// here twice, the editors. All of these have to let go of the pointer.
void tst_Loading::releaseText()
{
    auto t = makeItem(QStringLiteral(R"(<logic><define id="x" type="customizePoint"/>)"
                                     R"(<define id="label" type="text" method="null"/>)"
                                     R"(<editor id="label"/><editor id="label"/></logic>)"));
    VelVectorium* engine = t->engine();
    VelSVGElement* text = engine->getObj(QStringLiteral("label"));
    QVERIFY(text);
    QCOMPARE(engine->getTexts().size(), 1);
    QCOMPARE(engine->getEditors().size(), 2);
    // The spy has to be connected while the object lives. It keeps its count after the object is
    // gone.
    QSignalSpy destroyed(text, &QObject::destroyed);

    QVERIFY(engine->releaseSvgElement(QStringLiteral("label")));
    // No event loop runs between the release and this line, so the element must be deleted at
    // once; a deferred deletion would still show 0.
    QCOMPARE(destroyed.count(), 1);
    QCOMPARE(ids(engine->getDefines()), QStringList{"x"});
    QVERIFY(engine->getTexts().isEmpty());
    // Both editor entries go: none may dangle.
    QVERIFY(engine->getEditors().isEmpty());
    QVERIFY(!engine->getObj(QStringLiteral("label")));
    QVERIFY(!engine->getEditor(QStringLiteral("label")));
    // A second release finds nothing and answers false, so a caller may repeat it.
    QVERIFY(!engine->releaseSvgElement(QStringLiteral("label")));
    t->engine()->buildSVG(); // evaluation after release touches nothing freed
}

void tst_Loading::releaseMisses()
{
    auto t = makeItem(QStringLiteral(R"(<rect id="r"/><logic><define id="d" type="dis"/></logic>)"));
    VelVectorium* engine = t->engine();
    // Release looks among the definitions only. The id of a part gives false and leaves the part
    // where it was.
    QVERIFY(!engine->releaseSvgElement(QStringLiteral("r")));
    QCOMPARE(engine->getParts().size(), 1);
    QCOMPARE(engine->getDefines().size(), 1);
    QVERIFY(engine->getObj(QStringLiteral("r")));
}

void tst_Loading::releaseBuild()
{
    auto t = makeItem(QStringLiteral(R"(<logic><build id="b" process="M_x"/><build id="b" process="L_y"/>)"
                                     R"(<build id="c"/></logic>)"));
    VelVectorium* engine = t->engine();
    // Fetched before the release, so that the comparison below can show that the first of the two
    // builds with this id went and the second stayed.
    VelSVGBuild* second = engine->getBuilds().at(1);
    QVERIFY(engine->releaseSvgBuild(QStringLiteral("b")));
    QCOMPARE(engine->getBuilds().size(), 2);
    QCOMPARE(engine->getComponent(QStringLiteral("b")), second);
    // The second call takes the remaining "b". The count goes from 3 to 2 to 1, and "c" is what is
    // left.
    QVERIFY(engine->releaseSvgBuild(QStringLiteral("b")));
    QVERIFY(!engine->getComponent(QStringLiteral("b")));
    QVERIFY(!engine->releaseSvgBuild(QStringLiteral("b")));
    QCOMPARE(engine->getBuilds().size(), 1);
}

// Unlike releaseSvgElement(), deleteSVGElement() is given an XML element and takes its object out
// of one list alone. The test follows which list that is for each tag, and when the object itself
// ends.
void tst_Loading::deleteSVGElement()
{
    const QString xml =
        testutil::collectionOf(QStringLiteral("T"), QStringLiteral(R"(<logic><define id="p" type="customizePoint"/>)"
                                                                   R"(<define id="t" type="text" method="null"/>)"
                                                                   R"(<editor id="p"/><build id="b"/></logic>)"));
    TestItem t(xml, QStringLiteral("T"));
    VelVectorium* engine = t.engine();
    VelSVGElement* p = engine->getObj(QStringLiteral("p"));
    VelSVGElement* text = engine->getObj(QStringLiteral("t"));
    QSignalSpy destroyed(p, &QObject::destroyed);

    // These elements belong to a document of their own, so the engine must find its objects by tag
    // and id and not by the identity of the node.
    QDomDocument doc;
    // By index the children are: 0 define p, 1 define t, 2 build b, 3 editor p, 4 other p. The
    // calls below pick them out of this order.
    doc.setContent(QStringLiteral(R"(<x><define id="p"/><define id="t"/><build id="b"/><editor id="p"/>)"
                                  R"(<other id="p"/></x>)"));
    const QDomElement root = doc.documentElement();
    engine->deleteSVGElement(root.childNodes().at(0).toElement());
    engine->deleteSVGElement(root.childNodes().at(1).toElement());
    QVERIFY(!engine->getObj(QStringLiteral("p")));
    QVERIFY(engine->getDefines().isEmpty());
    // Editors and texts keep their entries, and the elements stay alive.
    QCOMPARE(engine->getEditors().value(0), p);
    QCOMPARE(engine->getTexts().value(0), text);
    QCOMPARE(destroyed.count(), 0);
    // Evaluates while the editors and texts still point to elements that are no longer
    // definitions. That has to work, because those elements have not been freed.
    engine->buildSVG();

    engine->deleteSVGElement(root.childNodes().at(4).toElement()); // another tag does nothing
    QCOMPARE(engine->getEditors().size(), 1);
    // The editor tag clears the entry in the editor list, the last place where the lookups still
    // showed p.
    engine->deleteSVGElement(root.childNodes().at(3).toElement());
    QVERIFY(engine->getEditors().isEmpty());
    engine->deleteSVGElement(root.childNodes().at(2).toElement());
    QVERIFY(engine->getBuilds().isEmpty());
    QVERIFY(!engine->getComponent(QStringLiteral("b")));

    t.item.reset(); // the removed elements are released with the engine
    // The spy outlives `p`, which may not be used any more from here on.
    QCOMPARE(destroyed.count(), 1);
}

void tst_Loading::renameFollowsIndex()
{
    auto t = makeItem(QStringLiteral(R"(<rect id="k"/><logic><define id="a" type="customizePoint"/>)"
                                     R"(<define id="b" type="customizePoint"/><editor id="b"/></logic>)"));
    VelVectorium* engine = t->engine();
    VelSVGElement* a = engine->getObj(QStringLiteral("a"));
    VelSVGElement* b = engine->getObj(QStringLiteral("b"));

    // Both definitions now bear the id "a". A rename has to move the object in the index while
    // keeping its place in the template order, since that place decides who is found.
    b->setParameters(QStringLiteral("ID"), QStringLiteral("a"));
    QCOMPARE(engine->getObj(QStringLiteral("a")), a); // first in template order still wins
    QVERIFY(!engine->getObj(QStringLiteral("b")));
    // Only b has an editor entry, so the same id leads to b here and to a in getObj().
    QCOMPARE(engine->getEditor(QStringLiteral("a")), b);
    QVERIFY(!engine->getEditor(QStringLiteral("b")));

    a->setParameters(QStringLiteral("ID"), QStringLiteral("z"));
    // Once a has given up the id, b becomes reachable under it. An index that kept only one object
    // per id would have lost b at the first rename.
    QCOMPARE(engine->getObj(QStringLiteral("a")), b);
    QCOMPARE(engine->getObj(QStringLiteral("z")), a);
    // An element answers with itself for its current id and with null for its former one.
    QCOMPARE(a->isContainElement(QStringLiteral("z")), a);
    QVERIFY(!a->isContainElement(QStringLiteral("a")));

    // A definition renamed to a part's id stays behind the part.
    a->setParameters(QStringLiteral("ID"), QStringLiteral("k"));
    QCOMPARE(tagOf(engine->getObj(QStringLiteral("k"))), QStringLiteral("rect"));
    engine->getParts().at(0)->setParameters(QStringLiteral("ID"), QStringLiteral("r"));
    // With the part renamed away, the definition that stood behind it comes forward, just as b did
    // above.
    QCOMPARE(engine->getObj(QStringLiteral("k")), a);

    QCOMPARE(a->getParameters(QStringLiteral("ID")).toString(), QStringLiteral("k"));
    // Parameter names are matched by exact case: "ID" is known, "id" gives an invalid value.
    QVERIFY(!a->getParameters(QStringLiteral("id")).isValid());
}

void tst_Loading::deepGroups()
{
    // Deeper than any recursive loader's stack would allow, but within what
    // QDomDocument itself can parse.
    const int depth = 15000;
    QString content;
    // An opening and a closing tag take 7 characters per level, so 20 leaves ample room and the
    // text grows without being moved.
    content.reserve(depth * 20);
    for (int i = 0; i < depth; ++i)
        content += QStringLiteral("<g>");
    content += QStringLiteral(R"(<rect id="innermost"/><logic><define id="d" type="dis"/></logic>)");
    for (int i = 0; i < depth; ++i)
        content += QStringLiteral("</g>");
    content += QStringLiteral(R"(<rect id="after"/>)");
    auto t = makeItem(content);
    VelVectorium* engine = t->engine();
    // The outermost group and "after": having gone down 15000 levels, the loader must come back to
    // the top and go on there.
    QCOMPARE(engine->getParts().size(), 2);
    QCOMPARE(engine->getDefines().size(), 1);
    VelSVGPartElement* part = engine->getParts().at(0);
    // Walks down in a loop, as recursion would meet the same limit of the stack. It ends when the
    // cast gives null, at the rect, which is not a group. The whole chain is destroyed when `t`
    // leaves scope, so release has to cope with this depth as well.
    int levels = 0;
    while (auto* group = qobject_cast<VelSVGPartGroup*>(part)) {
        QCOMPARE(group->getChildren().size(), 1);
        part = group->getChildren().at(0);
        ++levels;
    }
    QCOMPARE(levels, depth);
    QCOMPARE(part->getId(), QStringLiteral("innermost"));
}

void tst_Loading::destructionReleasesEverything()
{
    auto t = makeItem(QStringLiteral(R"(<g id="g"><g id="h"><circle id="c"/></g><rect id="r"/></g>)"
                                     R"(<logic><define id="d" type="dis"/><define id="t" type="text"/>)"
                                     R"(<editor id="d"/><build id="b"/></logic>)"));
    VelVectorium* engine = t->engine();
    auto* g = qobject_cast<VelSVGPartGroup*>(engine->getParts().at(0));
    auto* h = qobject_cast<VelSVGPartGroup*>(g->getChildren().at(0));
    // Six objects: two nested groups, the part inside each of them and two definitions. The editor
    // entry for d adds none, as it refers to the definition itself.
    QList<QObject*> all{g,
                        h,
                        h->getChildren().at(0),
                        g->getChildren().at(1),
                        engine->getObj(QStringLiteral("d")),
                        engine->getObj(QStringLiteral("t"))};
    int destroyed = 0;
    // The lambda refers to the local counter, which is still in scope when the item is reset
    // below. Each object announces its end once, so the sum shows whether all of them went.
    for (QObject* o : all)
        connect(o, &QObject::destroyed, this, [&destroyed] { ++destroyed; });
    t->item.reset();
    // By now the pointers in `all` are stale. Only the size of the list is read.
    QCOMPARE(destroyed, all.size());
}

void tst_Loading::itemServices()
{
    auto t = makeItem(QStringLiteral(R"(<rect id="r"/>)"), QStringLiteral("VelChemistryShaobei"));
    VelDisciplineItem* item = t->item.get();
    QCOMPARE(item->getParameters(QStringLiteral("Type")).toString(), QStringLiteral("VelChemistryShaobei"));
    QCOMPARE(item->getParameters(QStringLiteral("State")).toInt(), 0);
    QCOMPARE(item->getParameters(QStringLiteral("needFill")).toBool(), true);
    QCOMPARE(item->getParameters(QStringLiteral("bFlatLine")).toBool(), false);
    QVERIFY(item->isShowAdjust());
    QVERIFY(!item->isLocked());
    QVERIFY(item->getDataMatirx().isIdentity());
    // The number and both ends of the key list are fixed, so a key that is added or moved to an
    // end shows here.
    QCOMPARE(item->getColorKeys().size(), 36);
    QCOMPARE(item->getColorKeys().first(), QStringLiteral("ArtObj_Color"));
    QCOMPARE(item->getColorKeys().last(), QStringLiteral("ArtVectObj_BKColor"));

    item->setBorderWidth(2.9f);
    // The width is cut to a whole number and not rounded: 2.9 gives 2. The key "any" was never set
    // up, so the width does not depend on it.
    QCOMPARE(item->getWidthInfo(QStringLiteral("any")), 2);
    QCOMPARE(item->getPenStyle(QStringLiteral("a")), Qt::SolidLine);
    QCOMPARE(item->getPenStyle(QStringLiteral("b")), Qt::SolidLine);
    // These names are what getColorInfo() takes as its second argument; colorInfo() tests the
    // colours they lead to when nothing has been set.
    QCOMPARE(item->getDrawColorInfo(QStringLiteral("x")), QStringLiteral("ArtObj_Color0"));
    QCOMPARE(item->getFillColorInfo(QStringLiteral("x")), QStringLiteral("ArtObj_Color1"));
    QCOMPARE(item->getLiquidColorInfo(QStringLiteral("b"), QStringLiteral("p")), QStringLiteral("ArtObj_LiquidColor"));

    QPainterPath path;
    item->customizeBuild(nullptr, &path);
    // The item's customizeBuild() accepts a null build and adds nothing to the path.
    QVERIFY(path.isEmpty());
}

void tst_Loading::colorInfo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QColor>("expected");

    // A colour is written as its ARGB value in signed decimal: 0xff000000 becomes "-16777216".
    // Without the cast to qint32 the text would be the unsigned 4278190080.
    const QString black = QString::number(qint32(0xff000000));
    QTest::newRow("draw default") << "draw"
                                  << "ArtObj_Color0" << QColor(0, 127, 255);
    QTest::newRow("draw default, any info") << "draw"
                                            << "whatever" << QColor(0, 127, 255);
    // For fill and liquid an invalid QColor is the regular answer when the table has no entry,
    // while draw falls back to a colour.
    QTest::newRow("fill default is invalid") << "fill"
                                             << "ArtObj_Color1" << QColor();
    QTest::newRow("liquid default is invalid") << "liquid"
                                               << "ArtObj_LiquidColor" << QColor();
    // The number after the comma is the opacity from 0 to 1. Half of 255 is 127.5, which may end
    // as 127 or 128, and the comparison in colorInfo() allows for that.
    QTest::newRow("draw value and alpha") << "draw" << black + ",0.5" << QColor(0, 0, 0, 128);
    QTest::newRow("fill value and alpha") << "fill" << QString::number(qint32(0xffff0000)) + ",1" << QColor(255, 0, 0);
    // The form with value and alpha is read for draw and fill. For liquid the same text counts as
    // a name that is not in the table.
    QTest::newRow("liquid ignores value form") << "liquid" << black + ",1" << QColor();
    // Depends on colorInfo() setting "ArtObj_Color5" before it asks. The table of a new item is
    // not filled by this row.
    QTest::newRow("table entry") << "liquid"
                                 << "ArtObj_Color5" << QColor(1, 2, 3);
}

void tst_Loading::colorInfo()
{
    QFETCH(QString, kind);
    QFETCH(QString, info);
    QFETCH(QColor, expected);
    auto t = makeItem(QString());
    t->item->setColorValue(QStringLiteral("ArtObj_Color5"), QColor(1, 2, 3));
    const QColor got = t->item->getColorInfo(kind, info);
    // Validity is compared first and the channels only for valid colours, because an invalid
    // QColor still returns numbers for them.
    QCOMPARE(got.isValid(), expected.isValid());
    if (expected.isValid()) {
        // rgb() reports every colour as opaque, so a wrong alpha would pass here unnoticed and is
        // checked on its own in the next line.
        QCOMPARE(got.rgb(), expected.rgb());
        QVERIFY(std::abs(got.alpha() - expected.alpha()) <= 1);
    }
}

QTEST_MAIN(tst_Loading)
#include "tst_loading.moc"
