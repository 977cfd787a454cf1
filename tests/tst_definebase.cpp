// The grammar and protocol that every definition shares: arguments read per
// method, "Para" value changes, "Visible" and "ID", and the custom point.

#include "definetestutil.h"
#include "testutil.h"

#include "VelSVGDefineCustomizePoint.h"
#include "VelSVGDefineElement.h"
#include "VelSVGDefinePoint.h"
#include "VelSVGTool.h"

#include <limits>

using definetest::pointOf;
using testutil::makeItem;

namespace {

// Gives null both for an id that is not found and for an element that is no definition, since
// qobject_cast passes null through. Tests that are not sure of the element check it before use.
VelSVGDefineElement* defineOf(VelVectorium* engine, const QString& id)
{
    return qobject_cast<VelSVGDefineElement*>(engine->getObj(id, true));
}

// Placed so that each pairing has its own middle: a and b give (5, 2), c and b give (15, 12), a
// and c give (10, 10). A test can thus tell from the result which argument was replaced.
const char* const twoPoints = R"(
    <define id="a" type="point" method="null" para1="0" para2="0"/>
    <define id="b" type="point" method="null" para1="10" para2="4"/>
    <define id="c" type="point" method="null" para1="20" para2="20"/>)";

} // namespace

// Items are built anew in each test, so renaming or moving a definition in one cannot affect
// another.
class tst_DefineBase : public QObject
{
    Q_OBJECT

private slots:
    void argumentsPerMethod_data();
    void argumentsPerMethod();
    void valueAtConstruction();
    void paraChange_data();
    void paraChange();
    void otherValueChangesDoNothing();
    void visible_data();
    void visible();
    void idAndUnknownNames();
    void customizePoint();
    void rangeOfTypesWithoutOne_data();
    void rangeOfTypesWithoutOne();
};

// Shows that the method decides how many arguments are kept, not the number of attributes present.
void tst_DefineBase::argumentsPerMethod_data()
{
    QTest::addColumn<QString>("define");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("paras");

    // Five attributes are offered in each row built by the helper below, more than the listed
    // methods read, so a method that reads too many would show up as well as one that reads too
    // few.
    const QString all = QStringLiteral(R"(para1="A" para2="B" para3="C" para4="D" para5="E")");
    const auto row = [&](const char* name, const char* type, const char* method, const QStringList& paras) {
        QTest::newRow(name) << QStringLiteral(R"(<define id="r" type="%1" method="%2" %3/>)")
                                   .arg(QLatin1String(type), QLatin1String(method), all)
                            << QString::fromLatin1(method) << paras;
    };
    // The coordinates of a "null" point are not references to other definitions, so its argument
    // list stays empty even though para1 and para2 are present.
    row("point null reads numbers, not paras", "point", "null", {});
    row("point middle", "point", "middle", {"A", "B"});
    row("point oneOf", "point", "oneOf", {"A"});
    row("point getCenter", "point", "getCenter", {"A"});
    row("point onCircle", "point", "onCircle", {"A", "B"});
    row("point interWithTwoLine", "point", "interWithTwoLine", {"A", "B"});
    row("point interWithTwoArrow", "point", "interWithTwoArrow", {"A", "B"});
    row("point interWithArrowAndCircle", "point", "interWithArrowAndCircle", {"A", "B", "C"});
    row("point interLeftRightWithLineAndCircle", "point", "interLeftRightWithLineAndCircle", {"A", "B", "C"});
    row("point ptAccordBaseDistance", "point", "ptAccordBaseDistance", {"A", "B", "C"});
    row("point ptAccordDesDistance", "point", "ptAccordDesDistance", {"A", "B", "C"});
    row("point rotate", "point", "rotate", {"A", "B", "C"});
    row("point angleMidPoint", "point", "angleMidPoint", {"A", "B", "C", "D"});
    // Method names are case-sensitive: "Middle" is not "middle" and reads nothing. The "vertdis"
    // row checks the same for distances.
    row("point unknown method", "point", "Middle", {});
    row("point no method", "point", "", {});
    row("dis vertDis", "dis", "vertDis", {"A", "B"});
    row("dis twoPoint", "dis", "twoPoint", {"A", "B"});
    row("dis getRadius", "dis", "getRadius", {"A"});
    row("dis max", "dis", "max", {"A", "B"});
    row("dis min", "dis", "min", {"A", "B"});
    row("dis angleOfLine", "dis", "angleOfLine", {"A", "B"});
    row("dis rateOfDis", "dis", "rateOfDis", {"A", "B"});
    row("dis unknown method", "dis", "vertdis", {});

    // Only para3 is given, yet three entries are expected, with empty strings for the first two.
    // Dropping the gaps would turn the angle into the first argument.
    QTest::newRow("missing attributes keep their places")
        << QStringLiteral(R"(<define id="r" type="point" method="rotate" para3="90"/>)") << "rotate"
        << QStringList{"", "", "90"};
    // The method text is kept as written, but this type does not act on it, even when it is a
    // method that points know.
    QTest::newRow("custom point reads no arguments")
        << QStringLiteral(R"(<define id="r" type="customizePoint" method="middle" %1/>)").arg(all) << "middle"
        << QStringList{};
}

// The names A to E refer to nothing in this template, so building the item also has to cope with
// references that cannot be resolved. The test looks only at the stored texts.
void tst_DefineBase::argumentsPerMethod()
{
    QFETCH(QString, define);
    QFETCH(QString, method);
    QFETCH(QStringList, paras);
    auto t = makeItem(QStringLiteral("<logic>%1</logic>").arg(define));
    VelSVGDefineElement* r = defineOf(t->engine(), QStringLiteral("r"));
    QVERIFY(r);
    QCOMPARE(r->getMethod(), method);
    QCOMPARE(r->getParas(), paras);
}

// The element comes from a separate document and is not part of the template. It still finds a and
// b through the engine it is given, which therefore has to be built first.
void tst_DefineBase::valueAtConstruction()
{
    auto t = makeItem(QStringLiteral("<logic>%1</logic>").arg(QLatin1String(twoPoints)));
    QDomDocument document;
    document.setContent(QStringLiteral(R"(<define id="r" type="point" method="middle" para1="a" para2="b"/>)"));
    // Made outside the engine's evaluation: the constructor alone computes the value.
    const VelSVGDefinePoint r(t->engine(), t->item.get(), document.documentElement());
    QCOMPARE(r.getParas(), (QStringList{"a", "b"}));
    // The middle of (0, 0) and (10, 4), available with no call to recaculate.
    QCOMPARE(r.getPoint(), QPointF(5, 2));
}

// Positions count from 1 and end at the number of arguments the method reads, which is 2 for
// "middle". Rejected names leave both the arguments and the result unchanged.
void tst_DefineBase::paraChange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("paras");
    QTest::addColumn<QPointF>("afterRecaculate");

    // c replaces a, so the middle becomes ((20 + 10) / 2, (20 + 4) / 2).
    QTest::newRow("Para1") << "Para1" << QStringList{"c", "b"} << QPointF(15, 12);
    QTest::newRow("Para2") << "Para2" << QStringList{"a", "c"} << QPointF(10, 10);
    // The part after "Para" is read as a number, so "02" addresses the second argument.
    QTest::newRow("leading zero") << "Para02" << QStringList{"a", "c"} << QPointF(10, 10);
    QTest::newRow("Para0 is out of range") << "Para0" << QStringList{"a", "b"} << QPointF(5, 2);
    QTest::newRow("Para3 is out of range") << "Para3" << QStringList{"a", "b"} << QPointF(5, 2);
    QTest::newRow("negative position") << "Para-1" << QStringList{"a", "b"} << QPointF(5, 2);
    QTest::newRow("no number") << "Para" << QStringList{"a", "b"} << QPointF(5, 2);
    QTest::newRow("not a number") << "Parax" << QStringList{"a", "b"} << QPointF(5, 2);
    // The prefix has to match exactly and stand at the very start; this row and the next break one
    // condition each.
    QTest::newRow("case differs") << "para1" << QStringList{"a", "b"} << QPointF(5, 2);
    QTest::newRow("not at the start") << "XPara1" << QStringList{"a", "b"} << QPointF(5, 2);
}

void tst_DefineBase::paraChange()
{
    QFETCH(QString, name);
    QFETCH(QStringList, paras);
    QFETCH(QPointF, afterRecaculate);
    auto t = makeItem(QStringLiteral(R"(<logic>%1<define id="r" type="point" method="middle" para1="a" )"
                                     R"(para2="b"/></logic>)")
                          .arg(QLatin1String(twoPoints)));
    VelSVGDefineElement* r = defineOf(t->engine(), QStringLiteral("r"));
    // The new value is an id, not a position; it replaces the text of the argument and is looked
    // up when the definition is next evaluated.
    r->changeValue(name, QStringLiteral("c"));
    QCOMPARE(r->getParas(), paras);
    // The new argument takes effect at the next evaluation, not before.
    QCOMPARE(pointOf(t->engine(), "r"), QPointF(5, 2));
    r->recaculate();
    QCOMPARE(pointOf(t->engine(), "r"), afterRecaculate);
}

// changeValue and setParameters are separate routes: "Visible" takes effect through setParameters,
// as the visible test shows, but is ignored here.
void tst_DefineBase::otherValueChangesDoNothing()
{
    auto t = makeItem(QStringLiteral(R"(<logic>%1<define id="r" type="point" method="middle" para1="a" )"
                                     R"(para2="b"/><define id="u" type="customizePoint"/></logic>)")
                          .arg(QLatin1String(twoPoints)));
    // One definition with arguments and one without, so both kinds are shown to ignore names they
    // do not handle.
    for (const char* id : {"r", "u"}) {
        VelSVGDefineElement* d = defineOf(t->engine(), QString::fromLatin1(id));
        const QPointF before = pointOf(t->engine(), d->getId());
        d->changeValue(QStringLiteral("Nothing"), QPointF(1, 1));
        d->changeValue(QStringLiteral("Visible"), false);
        QCOMPARE(pointOf(t->engine(), d->getId()), before);
        QCOMPARE(d->getParameters(QStringLiteral("Visible")), QVariant(true));
    }
}

// The expected values follow QVariant's conversion to bool: 0 and the text "false" give false, and
// so do values that cannot be converted or are invalid. Passing such a value therefore hides the
// element instead of being ignored.
void tst_DefineBase::visible_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("string false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("not convertible") << QVariant(QPointF(1, 1)) << false;
    QTest::newRow("invalid") << QVariant() << false;
}

void tst_DefineBase::visible()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    auto t = makeItem(QStringLiteral(R"(<logic><define id="r" type="dis"/></logic>)"));
    VelSVGDefineElement* r = defineOf(t->engine(), QStringLiteral("r"));
    // Definitions start out visible, so the rows that expect false prove that the write had an
    // effect.
    QCOMPARE(r->getParameters(QStringLiteral("Visible")), QVariant(true));
    r->setParameters(QStringLiteral("Visible"), value);
    QCOMPARE(r->getParameters(QStringLiteral("Visible")), QVariant(expected));
    QCOMPARE(r->getId(), QStringLiteral("r"));
}

// Names are matched with their case, and an unknown one gives an invalid variant rather than an
// empty value.
void tst_DefineBase::idAndUnknownNames()
{
    auto t = makeItem(QStringLiteral("<logic>%1</logic>").arg(QLatin1String(twoPoints)));
    VelSVGDefineElement* b = defineOf(t->engine(), QStringLiteral("b"));
    QCOMPARE(b->getParameters(QStringLiteral("ID")), QVariant(QStringLiteral("b")));
    QVERIFY(!b->getParameters(QStringLiteral("Nothing")).isValid());
    QVERIFY(!b->getParameters(QStringLiteral("visible")).isValid());
    // Renaming changes how the element is found: the new id resolves to its position and the old
    // one no longer does.
    b->setParameters(QStringLiteral("ID"), QStringLiteral("renamed"));
    QCOMPARE(b->getParameters(QStringLiteral("ID")), QVariant(QStringLiteral("renamed")));
    QCOMPARE(VelSVGTool::getPosition(t->engine(), QStringLiteral("renamed")), QPointF(10, 4));
    // (0, 0) is the answer for an id that cannot be resolved. b is used because its real position,
    // (10, 4), differs from that; with a the two cases would look alike.
    QCOMPARE(VelSVGTool::getPosition(t->engine(), QStringLiteral("b")), QPointF(0, 0));
}

// A custom point holds a position that is set from outside. It computes nothing itself, so the
// method and the two numbers in its markup are ignored and it starts at (0, 0).
void tst_DefineBase::customizePoint()
{
    auto t = makeItem(QStringLiteral(R"(<logic><define id="u" type="customizePoint" method="null" para1="5" )"
                                     R"(para2="5"/><define id="m" type="point" method="middle" para1="u" )"
                                     R"(para2="u"/></logic>)"));
    VelVectorium* engine = t->engine();
    auto* u = qobject_cast<VelSVGDefineCustomizePoint*>(engine->getObj(QStringLiteral("u"), true));
    QVERIFY(u);
    QCOMPARE(pointOf(engine, "u"), QPointF(0, 0));

    u->setParameters(QStringLiteral("Point"), QPointF(3, 4));
    QCOMPARE(pointOf(engine, "u"), QPointF(3, 4));
    // editProcess returns the position the point has and does not follow the request; only an
    // explicit write moves it.
    QCOMPARE(u->editProcess(QPointF(10, 10)), QPointF(3, 4));
    QCOMPARE(pointOf(engine, "u"), QPointF(3, 4));
    // Evaluating again must not reset the point, or a position set by a user would be lost
    // whenever the template is recalculated.
    u->recaculate();
    QCOMPARE(pointOf(engine, "u"), QPointF(3, 4));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    u->setParameters(QStringLiteral("Point"), QPointF(nan, 1));
    // The finite x of 1 is not taken over either: a position is written whole or not at all.
    u->setParameters(QStringLiteral("Point"), QPointF(1, std::numeric_limits<double>::infinity()));
    QCOMPARE(pointOf(engine, "u"), QPointF(3, 4));

    // A position reference with its bare id writes it; others read it.
    VelSVGTool::setPosition(engine, QStringLiteral("u"), QPointF(-2, 8));
    QCOMPARE(pointOf(engine, "u"), QPointF(-2, 8));
    // m names u for both arguments, so its middle equals u's position, negative x included. It is
    // evaluated here by hand before its value is read.
    engine->getObj(QStringLiteral("m"), true)->recaculate();
    QCOMPARE(pointOf(engine, "m"), QPointF(-2, 8));
}

// The elements carry neither a method nor arguments, so the answer must come from the type alone.
void tst_DefineBase::rangeOfTypesWithoutOne_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : {"customizePoint", "line", "circle", "matrix", "text"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

// A type without a range of its own reports it as satisfied. This differs from a "vertDis"
// distance whose side was never recorded, which reports the opposite.
void tst_DefineBase::rangeOfTypesWithoutOne()
{
    QFETCH(QString, type);
    auto t = makeItem(QStringLiteral(R"(<logic><define id="r" type="%1"/></logic>)").arg(type));
    VelSVGDefineElement* r = defineOf(t->engine(), QStringLiteral("r"));
    QVERIFY(r);
    QVERIFY(r->isSatisfiedRange());
}

QTEST_MAIN(tst_DefineBase)
#include "tst_definebase.moc"
