// Evaluation remembers what references resolved to, and text outlines. These
// tests change every input that a remembered answer depends on (ids,
// released and newly loaded elements, arguments, processes, actions, text
// anchors and strings) and check that the next evaluation follows.

#include "testutil.h"

#include "VelSVGBuild.h"
#include "VelSVGDefineText.h"
#include "VelSVGElement.h"
#include "VelSVGTool.h"

#include <QFontMetrics>

using testutil::makeItem;

namespace {

// m is the middle of A and B; C, a polyline and a polygon stand by to be
// named instead.
const char* const middle = R"(
    <polyline id="pl" points="0,0 100,0 100,100"/>
    <polygon id="pg" points="0,0 100,0 100,100"/>
    <logic>
      <define id="A" type="point" method="null" para1="10" para2="20"/>
      <define id="B" type="point" method="null" para1="30" para2="40"/>
      <define id="C" type="point" method="null" para1="50" para2="60"/>
      <define id="m" type="point" method="middle" para1="A" para2="B"/>
      <build id="b" process="M_A L_B"/>
    </logic>)";

QPointF pointOf(VelVectorium* engine, const char* id)
{
    return VelSVGTool::getPosition(engine, QString::fromLatin1(id));
}

VelSVGElement* element(VelVectorium* engine, const char* id)
{
    return engine->getObj(QString::fromLatin1(id), true);
}

QVector<QPointF> outlinePoints(const QPainterPath& path)
{
    QVector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

} // namespace

class tst_Resolution : public QObject
{
    Q_OBJECT

private slots:
    void idChanges_data();
    void idChanges();
    void releasedElementResolvesToNothing();
    void loadedPartComesFirst();
    void loadedElementAnswersMissingName();
    void argumentChanges_data();
    void argumentChanges();
    void processChange();
    void resultChange();
    void lineArgumentRenamed();
    void enginesKeepTheirOwnAnswers();
    void textOutlineFollowsItsInputs();
};

// Renames, then evaluates: "m" follows what "A" and "B" name now.
void tst_Resolution::idChanges_data()
{
    QTest::addColumn<QStringList>("renames"); // pairs: old id, new id
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("nothing renamed") << QStringList() << QPointF(20, 30);
    QTest::newRow("argument renamed away: (0, 0) in its place") << QStringList{"A", "Z"} << QPointF(15, 20);
    QTest::newRow("another element takes the name") << QStringList{"A", "Z", "C", "A"} << QPointF(40, 50);
    QTest::newRow("renamed back") << QStringList{"A", "Z", "Z", "A"} << QPointF(20, 30);
    QTest::newRow("both arguments swapped by name") << QStringList{"A", "T", "B", "A", "T", "B"} << QPointF(20, 30);
}

void tst_Resolution::idChanges()
{
    QFETCH(QStringList, renames);
    QFETCH(QPointF, expected);
    auto t = makeItem(QString::fromLatin1(middle));
    VelVectorium* engine = t->engine();
    engine->buildSVG();
    for (int i = 0; i + 1 < renames.size(); i += 2)
        engine->getObj(renames.at(i), true)->setParameters(QStringLiteral("ID"), renames.at(i + 1));
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), expected);
}

void tst_Resolution::releasedElementResolvesToNothing()
{
    auto t = makeItem(QString::fromLatin1(middle));
    VelVectorium* engine = t->engine();
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), QPointF(20, 30));
    QVERIFY(engine->releaseSvgElement(QStringLiteral("A")));
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), QPointF(15, 20));
    QCOMPARE(outlinePoints(*engine->getComponent(QStringLiteral("b"))->getPath()),
             (QVector<QPointF>{QPointF(0, 0), QPointF(30, 40)}));
}

// Parts are found before definitions: a part named "A" loaded later takes
// over the name from the definition.
void tst_Resolution::loadedPartComesFirst()
{
    auto t = makeItem(QString::fromLatin1(middle));
    VelVectorium* engine = t->engine();
    engine->buildSVG();
    QDomDocument more;
    const QDomElement collection = testutil::parseCollection(
        testutil::collectionOf(QStringLiteral("T"), R"(<circle id="A" cx="70" cy="80" r="5"/>)"), more);
    engine->loadSVG(collection, QStringLiteral("T"));
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), QPointF(50, 60));
}

// A name that found nothing is looked up again once an element takes it,
// while the answers found before stay.
void tst_Resolution::loadedElementAnswersMissingName()
{
    auto t = makeItem(QString::fromLatin1(middle));
    VelVectorium* engine = t->engine();
    element(engine, "m")->changeValue(QStringLiteral("Para2"), QStringLiteral("X"));
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), QPointF(5, 10));
    QDomDocument more;
    const QDomElement collection = testutil::parseCollection(
        testutil::collectionOf(QStringLiteral("T"),
                               R"(<logic><define id="X" type="point" method="null" para1="50" para2="80"/></logic>)"),
        more);
    engine->loadSVG(collection, QStringLiteral("T"));
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), QPointF(30, 50));
}

// "ParaN" replaces an argument; plain ids and "id:n" positions in either
// of the first two arguments, and in a third one.
void tst_Resolution::argumentChanges_data()
{
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("first argument to another point") << 1 << "C" << QPointF(40, 50);
    QTest::newRow("second argument to another point") << 2 << "C" << QPointF(30, 40);
    QTest::newRow("first argument to a polyline point") << 1 << "pl:2" << QPointF(65, 70);
    QTest::newRow("second argument to a polyline point") << 2 << "pl:1" << QPointF(55, 10);
    QTest::newRow("a polygon answers no points") << 1 << "pg:2" << QPointF(15, 20);
    QTest::newRow("bare polyline id: no Point") << 1 << "pl" << QPointF(15, 20);
    QTest::newRow("to nothing") << 2 << "nothing" << QPointF(5, 10);
}

void tst_Resolution::argumentChanges()
{
    QFETCH(int, argument);
    QFETCH(QString, value);
    const QString para = QStringLiteral("Para%1").arg(argument);
    QFETCH(QPointF, expected);
    auto t = makeItem(QString::fromLatin1(middle));
    VelVectorium* engine = t->engine();
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), QPointF(20, 30));
    element(engine, "m")->changeValue(para, value);
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), expected);
    // And back: an "id:n" argument replaced by a plain id again.
    element(engine, "m")->changeValue(para, argument == 1 ? QStringLiteral("A") : QStringLiteral("B"));
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "m"), QPointF(20, 30));
}

void tst_Resolution::processChange()
{
    auto t = makeItem(QString::fromLatin1(middle));
    VelVectorium* engine = t->engine();
    engine->buildSVG();
    VelSVGBuild* build = engine->getComponent(QStringLiteral("b"));
    build->changeValue(QStringLiteral("Process"), QStringLiteral("M_C L_pl:1 L_m"));
    engine->buildSVG();
    QCOMPARE(outlinePoints(*build->getPath()), (QVector<QPointF>{QPointF(50, 60), QPointF(100, 0), QPointF(20, 30)}));
    element(engine, "C")->setParameters(QStringLiteral("ID"), QStringLiteral("gone"));
    engine->buildSVG();
    QCOMPARE(outlinePoints(*build->getPath()), (QVector<QPointF>{QPointF(0, 0), QPointF(100, 0), QPointF(20, 30)}));
}

// "Result" replaces the drag's actions: the step moves what the new list names.
void tst_Resolution::resultChange()
{
    auto t = makeItem(R"(
        <logic>
          <define id="A" type="point" method="null" para1="10" para2="20"/>
          <define id="DEP0" type="point" method="null" para1="0" para2="0"/>
          <editor id="DEP0" result="posTran_DEP0"/>
        </logic>)");
    VelVectorium* engine = t->engine();
    engine->buildSVG();
    engine->editProcessWithoutAdjustItemMatrix(QMatrix(), QStringLiteral("DEP0"), QPointF(5, 5));
    VEL_COMPARE_POINT(pointOf(engine, "DEP0"), QPointF(5, 5));
    VEL_COMPARE_POINT(pointOf(engine, "A"), QPointF(10, 20));
    element(engine, "DEP0")->setParameters(QStringLiteral("Result"), QStringLiteral("posTran_A"));
    engine->editProcessWithoutAdjustItemMatrix(QMatrix(), QStringLiteral("DEP0"), QPointF(7, 8));
    VEL_COMPARE_POINT(pointOf(engine, "DEP0"), QPointF(5, 5));
    VEL_COMPARE_POINT(pointOf(engine, "A"), QPointF(12, 23));
}

// A crossing of two lines: renaming a line leaves no line under that name,
// so the point keeps its value; a new line of that name is used at once.
void tst_Resolution::lineArgumentRenamed()
{
    auto t = makeItem(R"(
        <logic>
          <define id="a" type="point" method="null" para1="0" para2="0"/>
          <define id="b" type="point" method="null" para1="10" para2="10"/>
          <define id="c" type="point" method="null" para1="0" para2="10"/>
          <define id="d" type="point" method="null" para1="10" para2="0"/>
          <define id="e" type="point" method="null" para1="0" para2="4"/>
          <define id="f" type="point" method="null" para1="10" para2="4"/>
          <define id="L1" type="line" method="lineWithTwoPt" para1="a" para2="b"/>
          <define id="L2" type="line" method="lineWithTwoPt" para1="c" para2="d"/>
          <define id="L3" type="line" method="lineWithTwoPt" para1="e" para2="f"/>
          <define id="x" type="point" method="interWithTwoLine" para1="L1" para2="L2"/>
        </logic>)");
    VelVectorium* engine = t->engine();
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "x"), QPointF(5, 5));
    element(engine, "L2")->setParameters(QStringLiteral("ID"), QStringLiteral("old"));
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "x"), QPointF(5, 5));
    element(engine, "L3")->setParameters(QStringLiteral("ID"), QStringLiteral("L2"));
    engine->buildSVG();
    VEL_COMPARE_POINT(pointOf(engine, "x"), QPointF(4, 4));
}

// Two engines of one template, evaluated in turn, each with its own values.
void tst_Resolution::enginesKeepTheirOwnAnswers()
{
    auto first = makeItem(QString::fromLatin1(middle));
    auto second = makeItem(QString::fromLatin1(middle));
    element(second->engine(), "A")->setParameters(QStringLiteral("Point"), QPointF(90, 80));
    for (int round = 0; round < 3; ++round) {
        first->engine()->buildSVG();
        second->engine()->buildSVG();
        VEL_COMPARE_POINT(pointOf(first->engine(), "m"), QPointF(20, 30));
        VEL_COMPARE_POINT(pointOf(second->engine(), "m"), QPointF(60, 60));
    }
}

// The label's outline, reused between evaluations and paints, is the one
// that its current anchor, string and font give.
void tst_Resolution::textOutlineFollowsItsInputs()
{
    auto t = makeItem(R"(
        <logic>
          <define id="DEP0" type="point" method="null" para1="20" para2="30"/>
          <define id="label" type="text" method="samePoint" para1="DEP0" para2="Ab" para3="DejaVu Sans" para4="-" para5="333333" para6="-" para7="12"/>
          <editor id="DEP0" result="posTran_DEP0"/>
        </logic>)");
    VelVectorium* engine = t->engine();
    auto* label = dynamic_cast<VelSVGDefineText*>(element(engine, "label"));
    QVERIFY(label);
    const auto fresh = [label](const QPointF& at, const QString& text) {
        const int half = QFontMetrics(label->getFont()).ascent() / 2;
        QPainterPath path;
        path.addText(QPointF(at.x() - half, at.y() + half), label->getFont(), text);
        return path;
    };
    engine->buildSVG();
    QCOMPARE(label->text2Path(), fresh(QPointF(20, 30), QStringLiteral("Ab")));
    const QRectF before = label->getBoundingBox();

    engine->editProcessWithoutAdjustItemMatrix(QMatrix(), QStringLiteral("DEP0"), QPointF(25, 37));
    QCOMPARE(label->text2Path(), fresh(QPointF(25, 37), QStringLiteral("Ab")));
    QCOMPARE(label->getBoundingBox(), fresh(QPointF(25, 37), QStringLiteral("Ab")).boundingRect());
    QVERIFY(testutil::fuzzyEqual(label->getBoundingBox(), before.translated(5, 7), 0.05));

    label->setParameters(QStringLiteral("Text"), QStringLiteral("Abcd"));
    QCOMPARE(label->text2Path(), fresh(QPointF(25, 37), QStringLiteral("Abcd")));
    QVERIFY(label->getBoundingBox().width() > before.width());
}

QTEST_MAIN(tst_Resolution)
#include "tst_resolution.moc"
