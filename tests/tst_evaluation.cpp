// Full evaluation, the drawing's box, shape and hit testing.

#include "configurableitem.h"

#include "VelSVGDefineText.h"

namespace {

// Two squares: "first" over (0, 0)-(10, 10), "second" over (20, 20)-(40, 40).
std::unique_ptr<ConfigurableTestItem> makeTwoSquares(const QString& extraLogic = QString())
{
    // The extra logic goes behind the two builds, so "first" stays the first build whatever a test
    // adds.
    auto t = std::make_unique<ConfigurableTestItem>(
        pointsAnd({"p1", "p2", "p3", "p4", "q1", "q2", "q3", "q4"},
                  QStringLiteral(R"(<build id="first" process="M_p1 L_p2 L_p3 L_p4"/>)"
                                 R"(<build id="second" process="M_q1 L_q2 L_q3 L_q4"/>)") +
                      extraLogic));
    const QVector<QPair<QString, QPointF>> points = {
        {"p1", {0, 0}},   {"p2", {10, 0}},  {"p3", {10, 10}}, {"p4", {0, 10}},
        {"q1", {20, 20}}, {"q2", {40, 20}}, {"q3", {40, 40}}, {"q4", {20, 40}},
    };
    // Setting a point only stores it. The paths are made from the points in rebuild(), so all
    // eight have to be in place before that call.
    for (const auto& p : points)
        t->setPoint(p.first, p.second);
    t->rebuild();
    return t;
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A null rectangle stands for "no box", so it is compared separately and a tiny box cannot pass
// for none within the tolerance. The arguments are evaluated more than once, so they must be
// expressions that can be repeated without changing the result.
#define VEL_COMPARE_RECT(actual, expected)                                                                             \
    QVERIFY2(testutil::fuzzyEqual((actual), (expected)) && (actual).isNull() == (expected).isNull(),                   \
             qPrintable(rectText(actual) + QStringLiteral(" vs ") + rectText(expected)))

} // namespace

// Each test builds its own drawing, because evaluation leaves a cached box and a recompute flag in
// the engine that would otherwise carry over.
class tst_Evaluation : public QObject
{
    Q_OBJECT

private slots:
    void visibility_data();
    void visibility();
    void boundingRectFollowsDataMatrix();
    void recomputeFlag();
    void emptyDrawings_data();
    void emptyDrawings();
    void nothingToEvaluateLeavesBuilds();
    void containsControlPoints_data();
    void containsControlPoints();
    void hitTestingDoesNotEvaluate();
    void textsWidenTheBox_data();
    void textsWidenTheBox();
    void buildOtherInfoWidensTheCachedBox();
};

// Box and shape follow different rules for hidden builds. The first build counts for the box even
// when hidden, a later one only when visible, and the shape takes visible builds alone.
void tst_Evaluation::visibility_data()
{
    QTest::addColumn<bool>("hideFirst");
    QTest::addColumn<bool>("hideSecond");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QRectF>("shapeBox");
    QTest::addColumn<bool>("hitsFirst");
    QTest::addColumn<bool>("hitsSecond");

    QTest::newRow("both visible") << false << false << QRectF(0, 0, 40, 40) << QRectF(0, 0, 40, 40) << true << true;
    // The box still starts at (0, 0) because of the hidden first square, while the shape covers
    // only the second, from (20, 20) with size 20.
    QTest::newRow("hidden first build is measured, not hit")
        << true << false << QRectF(0, 0, 40, 40) << QRectF(20, 20, 20, 20) << false << true;
    QTest::newRow("hidden later build is neither measured nor hit")
        << false << true << QRectF(0, 0, 10, 10) << QRectF(0, 0, 10, 10) << true << false;
    // The box falls back to the first build, but nothing is left for the shape or to be hit.
    QTest::newRow("both hidden") << true << true << QRectF(0, 0, 10, 10) << QRectF() << false << false;
}

void tst_Evaluation::visibility()
{
    QFETCH(bool, hideFirst);
    QFETCH(bool, hideSecond);
    QFETCH(QRectF, box);
    QFETCH(QRectF, shapeBox);
    QFETCH(bool, hitsFirst);
    QFETCH(bool, hitsSecond);
    auto t = makeTwoSquares();
    t->build("first")->setParameters(QStringLiteral("Visible"), !hideFirst);
    t->build("second")->setParameters(QStringLiteral("Visible"), !hideSecond);
    // The box is cached, so the new visibility reaches boundingRect() only after another
    // evaluation.
    t->rebuild();
    VelVectorium* engine = t->engine();
    VEL_COMPARE_RECT(engine->getSvgRect(), box);
    VEL_COMPARE_RECT(engine->boundingRect(0), box);
    VEL_COMPARE_RECT(engine->shape().boundingRect(), shapeBox);
    for (int mode : {0, 1}) {
        QCOMPARE(engine->contains(QPointF(5, 5), mode), hitsFirst);
        QCOMPARE(engine->contains(QPointF(30, 30), mode), hitsSecond);
        // (15, 15) lies inside the common box but between the squares, so a test against the box
        // alone would wrongly report a hit.
        QVERIFY(!engine->contains(QPointF(15, 15), mode));
    }
}

void tst_Evaluation::boundingRectFollowsDataMatrix()
{
    auto t = makeTwoSquares();
    VelVectorium* engine = t->engine();
    t->item->setDataMatrix(QMatrix(2, 0, 0, 2, 5, 7));
    // The matrix doubles and then shifts by (5, 7): x runs from 5 to 2 * 40 + 5 = 85, which gives
    // a width of 80. No rebuild is needed, since the cached box is mapped when it is read.
    VEL_COMPARE_RECT(engine->boundingRect(0), QRectF(5, 7, 80, 80));
    VEL_COMPARE_RECT(engine->boundingRect(1), QRectF(5, 7, 80, 80));
    // The box of the mapped corners, in template coordinates before mapping.
    t->item->setDataMatrix(QMatrix(0, 1, -1, 0, 0, 0));
    // This matrix sends (x, y) to (-y, x), so the corner (40, 40) lands on (-40, 40) and the box
    // reaches from -40 to 0 in x.
    VEL_COMPARE_RECT(engine->boundingRect(0), QRectF(-40, 0, 40, 40));
    VEL_COMPARE_RECT(engine->getSvgRect(), QRectF(0, 0, 40, 40));
}

// Follows the flag through both states: while it is clear, boundingRect() answers from the cache,
// and while it is set, the box is measured again on each call.
void tst_Evaluation::recomputeFlag()
{
    auto t = makeTwoSquares();
    VelVectorium* engine = t->engine();
    QVERIFY(!engine->getReComputeBoundingRect());
    t->build("second")->setParameters(QStringLiteral("Visible"), false);
    // The cached box until asked to recompute.
    VEL_COMPARE_RECT(engine->boundingRect(0), QRectF(0, 0, 40, 40));
    engine->setReComputeBoundingRect(true);
    QVERIFY(engine->getReComputeBoundingRect());
    VEL_COMPARE_RECT(engine->boundingRect(0), QRectF(0, 0, 10, 10));
    t->build("second")->setParameters(QStringLiteral("Visible"), true);
    // The flag was not set a second time. Reading the box does not clear it, so the visible square
    // is picked up at once.
    VEL_COMPARE_RECT(engine->boundingRect(0), QRectF(0, 0, 40, 40));

    t->build("second")->setParameters(QStringLiteral("Visible"), false);
    // A full evaluation stores the box of that moment, here (0, 0, 10, 10), and clears the flag.
    t->rebuild();
    QVERIFY(!engine->getReComputeBoundingRect());
    t->build("second")->setParameters(QStringLiteral("Visible"), true);
    VEL_COMPARE_RECT(engine->boundingRect(0), QRectF(0, 0, 10, 10));
    // getSvgRect() measures the builds as they are now and leaves the cache alone, so the two
    // answers may differ until the next evaluation.
    VEL_COMPARE_RECT(engine->getSvgRect(), QRectF(0, 0, 40, 40));
}

// Box, shape and hits come from builds. Definitions, texts and plain parts give none of them on
// their own.
void tst_Evaluation::emptyDrawings_data()
{
    QTest::addColumn<QString>("content");

    QTest::newRow("definitions without builds")
        << R"(<logic><define id="a" type="customizePoint"/><editor id="a"/></logic>)";
    QTest::newRow("text without builds") << R"(<logic><define id="t" type="text"/></logic>)";
    QTest::newRow("parts without builds") << R"(<rect id="r" x="0" y="0" width="10" height="10"/>)";
    QTest::newRow("empty type entry") << "";
}

void tst_Evaluation::emptyDrawings()
{
    QFETCH(QString, content);
    ConfigurableTestItem t(content);
    t.rebuild();
    QVERIFY(t.engine()->getSvgRect().isNull());
    QVERIFY(t.engine()->boundingRect(0).isNull());
    QVERIFY(t.engine()->shape().isEmpty());
    // The origin is tried because a null rectangle sits there; (5, 5) lies inside the rectangle
    // part of one row.
    QVERIFY(!t.engine()->contains(QPointF(0, 0), 0));
    QVERIFY(!t.engine()->contains(QPointF(5, 5), 0));
}

// A drawing without any definition is not evaluated at all, even if it has builds.
void tst_Evaluation::nothingToEvaluateLeavesBuilds()
{
    ConfigurableTestItem t(QStringLiteral(R"(<logic><build id="b" process="M_x"/></logic>)"));
    VelVectorium* engine = t.engine();
    // Set by hand as a marker: a full evaluation clears the flag, so finding it still set proves
    // that none took place.
    engine->setReComputeBoundingRect(true);
    t.rebuild();
    QCOMPARE(t.build("b")->getPath()->elementCount(), 0);
    QVERIFY(engine->getReComputeBoundingRect());

    // One definition is enough for a full evaluation.
    ConfigurableTestItem withDefine(
        QStringLiteral(R"(<logic><define id="x" type="customizePoint"/><build id="b" process="M_x"/></logic>)"));
    withDefine.engine()->setReComputeBoundingRect(true);
    withDefine.rebuild();
    // "M_x" adds a single move to the path, hence one element.
    QCOMPARE(withDefine.build("b")->getPath()->elementCount(), 1);
    QVERIFY(!withDefine.engine()->getReComputeBoundingRect());
}

// Control points are hit only in mode 1, only while visible, and up to and including the radius.
void tst_Evaluation::containsControlPoints_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pointVisible");
    QTest::addColumn<bool>("expected");

    QTest::newRow("mode 0 ignores control points") << QPointF(100, 100) << 0 << true << false;
    QTest::newRow("mode 1 on the point") << QPointF(100, 100) << 1 << true << true;
    QTest::newRow("exactly radius away") << QPointF(110, 100) << 1 << true << true;
    // The offset is (-6, -8), and the root of 36 + 64 is 10. The distance is measured in a
    // straight line and the limit itself still counts.
    QTest::newRow("exactly radius away, diagonal") << QPointF(94, 92) << 1 << true << true;
    QTest::newRow("just beyond radius") << QPointF(110.01, 100) << 1 << true << false;
    QTest::newRow("hidden control point") << QPointF(100, 100) << 1 << false << false;
    // The control point is hidden here, so the hit can come only from the first square.
    QTest::newRow("builds still hit in mode 1") << QPointF(5, 5) << 1 << false << true;
    QTest::newRow("mode 2 is not mode 1") << QPointF(100, 100) << 2 << true << false;
}

void tst_Evaluation::containsControlPoints()
{
    QFETCH(QPointF, point);
    QFETCH(int, mode);
    QFETCH(bool, pointVisible);
    QFETCH(bool, expected);
    auto t = makeTwoSquares(QStringLiteral(R"(<define id="DEP0" type="customizePoint"/><editor id="DEP0"/>)"));
    // The rows at 110, 110.01 and (94, 92) are worked out for a radius of 10, so a changed default
    // should fail here and not in a puzzling way below.
    QCOMPARE(t->engine()->getRadius(), 10);
    // The point is far from both squares, so a hit there is its own. No rebuild follows, because
    // contains() reads the current position of a control point.
    t->setPoint(QStringLiteral("DEP0"), QPointF(100, 100));
    t->engine()->getObj(QStringLiteral("DEP0"))->setParameters(QStringLiteral("Visible"), pointVisible);
    QCOMPARE(t->engine()->contains(point, mode), expected);
}

// The first square grows from 10 to 15, and (12, 12) lies outside the old outline and inside the
// new one. It is hit only after rebuild(), so hit testing works on the paths of the last
// evaluation.
void tst_Evaluation::hitTestingDoesNotEvaluate()
{
    auto t = makeTwoSquares();
    t->setPoint(QStringLiteral("p3"), QPointF(15, 15));
    t->setPoint(QStringLiteral("p2"), QPointF(15, 0));
    t->setPoint(QStringLiteral("p4"), QPointF(0, 15));
    QVERIFY(!t->engine()->contains(QPointF(12, 12), 0));
    VEL_COMPARE_RECT(t->engine()->shape().boundingRect(), QRectF(0, 0, 40, 40));
    t->rebuild();
    QVERIFY(t->engine()->contains(QPointF(12, 12), 0));
}

namespace {

// A label "Hi" anchored at (60, 70).
const QString label =
    QStringLiteral(R"(<define id="label" type="text" method="null" para1="60" para2="70" para3="%1"/>)");

// The cast is not checked, so the drawing must contain the label and it must be a text definition.
VelSVGDefineText* textOf(const ConfigurableTestItem& t)
{
    return static_cast<VelSVGDefineText*>(t.engine()->getObj(QStringLiteral("label")));
}

} // namespace

void tst_Evaluation::textsWidenTheBox_data()
{
    QTest::addColumn<bool>("withBuilds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("textVisible");
    QTest::addColumn<bool>("measured");

    QTest::newRow("visible text widens the builds' box") << true << "Hi" << true << true;
    QTest::newRow("hidden text is not measured") << true << "Hi" << false << false;
    QTest::newRow("empty text is not measured") << true << "" << true << false;
    // A text can widen an existing box but cannot start one.
    QTest::newRow("text without builds gives no box") << false << "Hi" << true << false;
}

void tst_Evaluation::textsWidenTheBox()
{
    QFETCH(bool, withBuilds);
    QFETCH(QString, text);
    QFETCH(bool, textVisible);
    QFETCH(bool, measured);
    const QString builds =
        withBuilds ? QStringLiteral(R"(<build id="first" process="M_p1 L_p2 L_p3 L_p4"/>)") : QString();
    auto t = std::make_unique<ConfigurableTestItem>(pointsAnd({"p1", "p2", "p3", "p4"}, builds + label.arg(text)));
    t->setPoint(QStringLiteral("p2"), QPointF(10, 0));
    t->setPoint(QStringLiteral("p3"), QPointF(10, 10));
    t->setPoint(QStringLiteral("p4"), QPointF(0, 10));
    textOf(*t)->setParameters(QStringLiteral("Visible"), textVisible);
    t->rebuild();
    const QRectF textBox = textOf(*t)->getBoundingBox();
    // The text has a box of its own even when it is hidden or empty. When the drawing's box does
    // not grow, the text was skipped, and it is not merely that there was nothing to add.
    QVERIFY(!textBox.isNull());
    const QRectF buildBox = withBuilds ? QRectF(0, 0, 10, 10) : QRectF();
    // The expected box uses the text's own measurement, because glyph sizes depend on the font in
    // use.
    const QRectF expected = measured ? buildBox.united(textBox) : buildBox;
    VEL_COMPARE_RECT(t->engine()->getSvgRect(), expected);
    VEL_COMPARE_RECT(t->engine()->boundingRect(0), expected);
    // Texts are never part of the shape.
    VEL_COMPARE_RECT(t->engine()->shape().boundingRect(), buildBox);
}

void tst_Evaluation::buildOtherInfoWidensTheCachedBox()
{
    auto t = std::make_unique<ConfigurableTestItem>(
        pointsAnd({"p1", "p2", "p3", "p4"},
                  QStringLiteral(R"(<build id="first" process="M_p1 L_p2 L_p3 L_p4"/>)") + label.arg("Hi")));
    // The other three points stay at the origin. The path shrinks to a diagonal, but its box is
    // still (0, 0, 10, 10).
    t->setPoint(QStringLiteral("p3"), QPointF(10, 10));
    t->rebuild();
    VelSVGDefineText* text = textOf(*t);
    const QRectF before = t->engine()->boundingRect(0);
    text->setParameters(QStringLiteral("Point"), QPointF(200, 300));
    VEL_COMPARE_RECT(t->engine()->boundingRect(0), before);
    // Adds the text's present box to the cached one without a full evaluation. The cache only
    // grows, so the area around the text's old place at (60, 70) stays included.
    t->engine()->buildOtherInfo(QJsonObject());
    VEL_COMPARE_RECT(t->engine()->boundingRect(0), before.united(text->getBoundingBox()));
}

// The application object that this creates must exist before the text tests run, since Qt needs it
// to measure fonts.
QTEST_MAIN(tst_Evaluation)
#include "tst_evaluation.moc"
