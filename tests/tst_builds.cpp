// Builds: outlines from processes, compact boxes, arcs, "SAME", process
// changes, parameters and liquid entries.

#include "configurableitem.h"

#include "VelSVGBuild.h"
#include "VelSVGPartElement.h"

#include <QFile>

namespace {

// Fixed positions that the processes of these tests name.
const QVector<QPair<QString, QPointF>>& fixturePoints()
{
    // Some ids share a position on purpose: b and v1 are both (10, 0). v1 and v2 differ only in y,
    // h1 and h2 only in x, which gives the flat outlines of compactBox.
    static const QVector<QPair<QString, QPointF>> points = {
        {"a", {0, 0}},    {"b", {10, 0}}, {"c", {10, 10}}, {"v1", {10, 0}},
        {"v2", {10, 50}}, {"h1", {0, 5}}, {"h2", {40, 5}}, {"d", {30, 40}},
    };
    return points;
}

QStringList fixtureIds()
{
    // Derived from the table, so a point added there is both declared in the template and placed
    // by makeBuild.
    QStringList ids;
    for (const auto& p : fixturePoints())
        ids << p.first;
    return ids;
}

// One build "b0" with `process` (or `attributes` verbatim) over the fixture
// points, evaluated.
std::unique_ptr<ConfigurableTestItem> makeBuild(const QString& attributes)
{
    // The template only declares the points; their positions are set afterwards. The rebuild must
    // come last, because an outline is computed at a build and does not follow a moved point by
    // itself.
    auto t = std::make_unique<ConfigurableTestItem>(
        pointsAnd(fixtureIds(), QStringLiteral(R"(<build id="b0" %1/>)").arg(attributes)));
    for (const auto& p : fixturePoints())
        t->setPoint(p.first, p.second);
    t->rebuild();
    return t;
}

QString processAttr(const QString& process)
{
    // Returns the whole attribute, so that a caller can put others beside it, as
    // customizedIgnoresProcesses does with customize.
    return QStringLiteral(R"(process="%1")").arg(process);
}

// "M0,0 L10,0 C..." for the elements of a path.
QString describe(const QPainterPath& path)
{
    QStringList out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // The second control point and the end of a curve are data elements and get no letter, so
        // a curve reads as one C followed by three coordinate pairs.
        const char* kind = e.isMoveTo() ? "M" : e.isLineTo() ? "L" : e.isCurveTo() ? "C" : "";
        out << QStringLiteral("%1%2,%3").arg(QLatin1String(kind)).arg(e.x).arg(e.y);
    }
    return out.join(QLatin1Char(' '));
}

// Element by element, each point within 1e-3; a curve is 'C' with its
// first control point, then 'c' twice for the second and the end.
void comparePath(const QPainterPath& path, const QVector<QPair<char, QPointF>>& expected)
{
    QString actualText = describe(path);
    // The sizes must agree before the loop, which indexes both sequences with the same i.
    QVERIFY2(path.elementCount() == expected.size(), qPrintable(actualText));
    for (int i = 0; i < expected.size(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const char kind = e.isMoveTo() ? 'M' : e.isLineTo() ? 'L' : e.isCurveTo() ? 'C' : 'c';
        QVERIFY2(kind == expected.at(i).first, qPrintable(actualText));
        QVERIFY2(std::abs(e.x - expected.at(i).second.x()) < 1e-3 && std::abs(e.y - expected.at(i).second.y()) < 1e-3,
                 qPrintable(QStringLiteral("element %1 of %2").arg(i).arg(actualText)));
    }
}

// A circle of radius 10 about (100, 100), points on it at 0, 45, 90, 180
// and 270 degrees clockwise from its rightmost point and one just before it
// (n), and a free point x at (0, 0).
QString circleTemplate(const QString& process, const QString& radius = QStringLiteral("10"))
{
    // The radius is text, so a test can pass a value like 3e38 unchanged. The two-argument arg()
    // fills both places in one pass, so nothing inside the process text is taken for a marker.
    return QStringLiteral(R"(<circle id="c" cx="100" cy="100" r="%2"/><logic>)"
                          R"(<define id="s" type="point" method="onCircle" para1="c" para2="0"/>)"
                          R"(<define id="t" type="point" method="onCircle" para1="c" para2="0.785"/>)"
                          R"(<define id="e" type="point" method="onCircle" para1="c" para2="1.57"/>)"
                          R"(<define id="w" type="point" method="onCircle" para1="c" para2="3.14"/>)"
                          R"(<define id="u" type="point" method="onCircle" para1="c" para2="4.71"/>)"
                          R"(<define id="n" type="point" method="onCircle" para1="c" para2="-0.0001"/>)"
                          R"(<define id="x" type="customizePoint"/>)"
                          R"(<build id="b0" process="%1"/></logic>)")
        .arg(process, radius);
}

} // namespace

// Most tests load a small template whose build is called b0, rebuild, and read its outline or
// compact box. The data-driven ones keep a process text and its expected result in each row. The
// later tests change a loaded build through its setters and check what changes at once and what
// waits for the next build.
class tst_Builds : public QObject
{
    Q_OBJECT

private slots:
    void outline_data();
    void outline();
    void compactBox_data();
    void compactBox();
    void arcs_data();
    void arcs();
    void longArcsStayOnTheCircle_data();
    void longArcsStayOnTheCircle();
    void overflowingArcAddsNothing();
    void arcParaOfCirclePoints();
    void sameParts_data();
    void sameParts();
    void sameUsesThePartsOwnMatrix();
    void customizedIgnoresProcesses();
    void changeProcess();
    void textAndMapsAgreeOnSamples();
    void parameters();
    void liquidEntries();
    void nonFiniteLiquidInfoIsRefused();
};

void tst_Builds::outline_data()
{
    QTest::addColumn<QString>("process");
    QTest::addColumn<QString>("expected");

    QTest::newRow("M then two L: three elements, open") << "M_a L_b L_c"
                                                        << "M0,0 L10,0 L10,10";
    QTest::newRow("LA draws like L") << "M_a LA_b LA_c"
                                     << "M0,0 L10,0 L10,10";
    QTest::newRow("lone M") << "M_c"
                            << "M10,10";
    QTest::newRow("second M starts a subpath") << "M_a L_b M_c L_d"
                                               << "M0,0 L10,0 M10,10 L30,40";
    // QPainterPath itself puts a move to (0, 0) in front of a line on an empty path.
    QTest::newRow("L first starts at the origin") << "L_b"
                                                  << "M0,0 L10,0";
    // Only L_c survives after the M, so the line runs straight from (0, 0) to (10, 10). Actions
    // are matched with their case.
    QTest::newRow("unknown and wrong-case words add nothing") << "M_a l_b X_c m_d L_c"
                                                              << "M0,0 L10,10";
    // For M and L an unresolved reference still draws, to (0, 0). A and SAME differ: the rows
    // below expect them to add nothing.
    QTest::newRow("reference naming nothing goes to the origin") << "M_b L_nothing"
                                                                 << "M10,0 L0,0";
    QTest::newRow("index into an element without points") << "M_b L_c:1"
                                                          << "M10,0 L0,0";
    // M_b_c is read as M with b; the c has no effect.
    QTest::newRow("third part of a piece is dropped") << "M_b_c L_c"
                                                      << "M10,0 L10,10";
    QTest::newRow("empty process") << ""
                                   << "";
    // An arc needs a start element from an earlier step. Without one it leaves no trace, not even
    // a move to the origin.
    QTest::newRow("A as first process has no start") << "A_b M_a L_b"
                                                     << "M0,0 L10,0";
    // LA draws but does not count as a start for an arc, unlike M and L. The leading move to the
    // origin comes from the line on an empty path.
    QTest::newRow("A after LA only has no start") << "LA_b A_c"
                                                  << "M0,0 L10,0";
    // The failed arc leaves the current position at a, so the next line starts there and not at b.
    QTest::newRow("A between points that are not on circles") << "M_a A_b L_c"
                                                              << "M0,0 L10,10";
    QTest::newRow("A naming nothing") << "M_a A_nothing L_c"
                                      << "M0,0 L10,10";
    QTest::newRow("SAME naming nothing") << "M_a SAME_nothing L_b"
                                         << "M0,0 L10,0";
    // Here c is a defined point, not a drawn part, and SAME copies parts only.
    QTest::newRow("SAME naming a definition") << "M_a SAME_c L_b"
                                              << "M0,0 L10,0";
    // SvgSegment stands for the top-level parts, as sameParts shows; this template has none.
    QTest::newRow("SAME of a template without parts") << "M_a SAME_SvgSegment L_b"
                                                      << "M0,0 L10,0";
}

void tst_Builds::outline()
{
    QFETCH(QString, process);
    QFETCH(QString, expected);
    auto t = makeBuild(processAttr(process));
    // Comparing the text form makes a failure print both outlines.
    QCOMPARE(describe(*t->build("b0")->getPath()), expected);
}

void tst_Builds::compactBox_data()
{
    QTest::addColumn<QString>("process");
    QTest::addColumn<QRectF>("expected");

    // The line has no width of its own: x stays 10 and the box grows to the right, from 0 to 2.
    QTest::newRow("vertical outline is 2 wide") << "M_v1 L_v2" << QRectF(10, 0, 2, 50);
    QTest::newRow("horizontal outline is 2 high") << "M_h1 L_h2" << QRectF(0, 5, 40, 2);
    QTest::newRow("diagonal outline") << "M_a L_d" << QRectF(0, 0, 30, 40);
    // A box with neither width nor height is not widened, unlike one that is flat in a single
    // direction.
    QTest::newRow("lone M keeps its empty box") << "M_d" << QRectF(30, 40, 0, 0);
    // QPainterPath replaces a move that directly follows another, so only d is left.
    QTest::newRow("M twice is one element") << "M_a M_d" << QRectF(30, 40, 0, 0);
    QTest::newRow("nothing built") << "X_a" << QRectF();
}

void tst_Builds::compactBox()
{
    QFETCH(QString, process);
    QFETCH(QRectF, expected);
    auto t = makeBuild(processAttr(process));
    const QRectF box = t->build("b0")->getCompactBoundingBox();
    // The tolerance grows with the coordinates, about 0.004 at 40, and would let a tiny box pass
    // for an empty one. The isNull check keeps the two apart.
    QVERIFY2(
        testutil::fuzzyEqual(box, expected) && box.isNull() == expected.isNull(),
        qPrintable(QStringLiteral("box %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
}

using PathElements = QVector<QPair<char, QPointF>>;
// QtTest stores column values in QVariant, which needs the type declared. The alias is needed too,
// because the comma inside the template arguments would split the macro's argument.
Q_DECLARE_METATYPE(PathElements)

void tst_Builds::arcs_data()
{
    QTest::addColumn<QString>("process");
    QTest::addColumn<PathElements>("expected");

    // The quarter from 0 to 90 degrees: k = 4/3 (sqrt 2 - 1) r.
    const double k = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0) * 10.0;
    // With r = 10, k is about 5.523, so the control points lie at (110, 105.523) and (105.523,
    // 110), on the tangents at both ends.
    const PathElements quarter{{'C', {110, 100 + k}}, {'c', {100 + k, 110}}, {'c', {100, 110}}};
    const QPointF s(110, 100);
    const QPointF t(100 + 10 * std::sqrt(0.5), 100 + 10 * std::sqrt(0.5));

    // Since y grows downwards, going from (110, 100) to (100, 110) is clockwise on the screen.
    QTest::newRow("quarter arc clockwise") << "M_s A_e" << (PathElements{{'M', s}} + quarter);
    // Three quarters, drawn as three quarter curves (one curve would swing
    // out to (90, 67.8) and (132.2, 110)).
    const double kq = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0) * 10.0;
    // The end angle of 90 degrees is below the start angle of 180, so a full turn is added: 90 +
    // 360 - 180 = 270 degrees.
    QTest::newRow("sweep past the rightmost point wraps once")
        << "M_w A_e"
        << PathElements{{'M', {90, 100}},       {'C', {90, 100 - kq}},  {'c', {100 - kq, 90}}, {'c', {100, 90}},
                        {'C', {100 + kq, 90}},  {'c', {110, 100 - kq}}, {'c', {110, 100}},     {'C', {110, 100 + kq}},
                        {'c', {100 + kq, 110}}, {'c', {100, 110}}};
    // The control points lie 4/3 tan(sweep / 4) r from the ends: for 180 degrees 4/3 * 1 * 10 =
    // 13.3333. Only a longer sweep is cut into quarters.
    QTest::newRow("half turn stays one curve")
        << "M_s A_w" << PathElements{{'M', s}, {'C', {110, 113.3333}}, {'c', {90, 113.3333}}, {'c', {90, 100}}};
    // Equal start and end mean no arc, not a full circle. The line then continues from s.
    QTest::newRow("zero sweep adds nothing") << "M_s A_s L_e" << PathElements{{'M', s}, {'L', {100, 110}}};
    QTest::newRow("A after L starts at the L point")
        << "M_x L_s A_e" << (PathElements{{'M', {0, 0}}, {'L', s}} + quarter);
    // The line has reached t, but the arc is still computed from s. Its control points are
    // therefore those of the quarter from s, attached to the path at t.
    QTest::newRow("A after LA starts at the last M") << "M_s LA_t A_e" << (PathElements{{'M', s}, {'L', t}} + quarter);
    // The second arc starts again from s, not from where the first one ended. For the first, of 45
    // degrees, the control points lie 4/3 tan(11.25°) * 10 = 2.6522 from the ends.
    QTest::newRow("A after A starts at the last M")
        << "M_s A_t A_e"
        << (PathElements{{'M', s}, {'C', {110, 102.6522}}, {'c', {108.9464, 105.1957}}, {'c', t}} + quarter);
    QTest::newRow("A after SAME starts at the last M") << "M_s SAME_x A_e" << (PathElements{{'M', s}} + quarter);
    // A start or end that does not lie on a circle makes the arc add nothing; what was drawn
    // before it stays.
    QTest::newRow("start element not on a circle") << "M_x A_e" << PathElements{{'M', {0, 0}}};
    QTest::newRow("end element not on a circle") << "M_s A_x" << PathElements{{'M', s}};
    QTest::newRow("end is the circle part itself") << "M_s A_c" << PathElements{{'M', s}};
    QTest::newRow("A as the only process") << "A_e" << PathElements{};
}

void tst_Builds::arcs()
{
    QFETCH(QString, process);
    QFETCH(PathElements, expected);
    // No positions are set: the circle points follow from their angles, and the free point x stays
    // at (0, 0).
    ConfigurableTestItem t(circleTemplate(process));
    t.rebuild();
    comparePath(*t.build("b0")->getPath(), expected);
}

// A sweep beyond a half turn is cut into quarter curves that stay on the
// circle: the outline's box is the circle's, however long the sweep.
void tst_Builds::longArcsStayOnTheCircle_data()
{
    QTest::addColumn<QString>("process");
    QTest::addColumn<int>("curves");
    QTest::addColumn<QRectF>("box");

    QTest::newRow("half turn: one curve") << "M_s A_w" << 1 << QRectF(90, 100, 20, 10);
    // From 90 degrees round to 45 is 315 degrees, or three and a half quarters, so a fourth,
    // shorter curve is needed.
    QTest::newRow("seven eighths: four") << "M_e A_t" << 4 << QRectF(90, 90, 20, 20);
    QTest::newRow("three quarters: three") << "M_s A_u" << 3 << QRectF(90, 90, 20, 20);
    // n lies 0.0001 before s, so the sweep is almost a full turn and not a tiny step backwards.
    QTest::newRow("to a point just behind the start: four") << "M_s A_n" << 4 << QRectF(90, 90, 20, 20);
    // Four curves from s to n, then three for the 270 degrees from w to e. The L between them
    // gives the second arc its start.
    QTest::newRow("two long arcs") << "M_s A_n L_w A_e" << 7 << QRectF(90, 90, 20, 20);
}

void tst_Builds::longArcsStayOnTheCircle()
{
    QFETCH(QString, process);
    QFETCH(int, curves);
    QFETCH(QRectF, box);
    ConfigurableTestItem t(circleTemplate(process));
    t.rebuild();
    const QPainterPath& path = *t.build("b0")->getPath();
    int found = 0;
    // A curve takes three elements but only its first is a CurveTo, so this counts curves.
    for (int i = 0; i < path.elementCount(); ++i)
        found += path.elementAt(i).isCurveTo() ? 1 : 0;
    QVERIFY2(found == curves, qPrintable(describe(path)));
    // boundingRect follows the curve itself. controlPointRect would reach down to 113.33 for the
    // half turn, whose true lowest point is 110.
    const QRectF actual = path.boundingRect();
    QVERIFY2(std::abs(actual.left() - box.left()) < 0.01 && std::abs(actual.top() - box.top()) < 0.01 &&
                 std::abs(actual.right() - box.right()) < 0.01 && std::abs(actual.bottom() - box.bottom()) < 0.01,
             qPrintable(describe(path)));
    // Every curve ends on the circle.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // The end of a curve lies two elements after its CurveTo; the range check keeps that index
        // inside the path.
        if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element end = path.elementAt(i + 2);
            QVERIFY2(std::abs(std::hypot(end.x - 100, end.y - 100) - 10) < 1e-3, qPrintable(describe(path)));
        }
    }
}

// A curve that does not fit single precision adds nothing, rather than a
// curve to the origin.
void tst_Builds::overflowingArcAddsNothing()
{
    // Single precision ends near 3.4e38. The start at 3e38 still fits, but the half turn's control
    // points would lie 4/3 * 3e38 = 4e38 away, so the arc is dropped and only the move is left.
    ConfigurableTestItem t(circleTemplate(QStringLiteral("M_s A_w"), QStringLiteral("3e38")));
    t.rebuild();
    const QPainterPath& path = *t.build("b0")->getPath();
    QVERIFY2(path.elementCount() == 1 && path.elementAt(0).isMoveTo(), qPrintable(describe(path)));

    // Nearly a full turn of a circle of radius 1e33 overflowed as one curve;
    // in quarters it fits, and never reaches for the origin.
    ConfigurableTestItem huge(
        QStringLiteral(R"(<circle id="c" cx="0" cy="0" r="1e33"/><logic>)"
                       R"(<define id="a" type="point" method="onCircle" para1="c" para2="0.000001"/>)"
                       R"(<define id="b" type="point" method="onCircle" para1="c" para2="0"/>)"
                       R"(<build id="b0" process="M_a A_b"/></logic>)"));
    // As one curve the control points would lie about 5e39 from the ends, beyond single precision.
    // In quarters that distance is about 5.5e32.
    huge.rebuild();
    const QPainterPath& full = *huge.build("b0")->getPath();
    // One move and four curves of three elements each.
    QVERIFY2(full.elementCount() == 13, qPrintable(describe(full)));
    for (int i = 1; i < full.elementCount(); ++i) {
        const QPainterPath::Element e = full.elementAt(i);
        // Curve ends lie on the circle and control points outside it, so no distance may fall much
        // below 1e33. A point replaced by the origin would give 0.
        QVERIFY2(std::hypot(e.x, e.y) > 9e32, qPrintable(describe(full)));
    }
    const QPainterPath::Element end = full.elementAt(12);
    // The arc ends at angle 0, which is (1e33, 0); 1e29 is a ten-thousandth of the radius.
    QVERIFY2(std::hypot(end.x - 1e33, end.y) < 1e29, qPrintable(describe(full)));
}

void tst_Builds::arcParaOfCirclePoints()
{
    // What the arcs above rely on: the angle grows clockwise, 2 pi at the
    // rightmost point.
    ConfigurableTestItem t(circleTemplate(QStringLiteral("M_s")));
    const QVariantMap s = t.engine()->getObj(QStringLiteral("s"))->getParameters(QStringLiteral("ArcPara")).toMap();
    const QVariantMap e = t.engine()->getObj(QStringLiteral("e"))->getParameters(QStringLiteral("ArcPara")).toMap();
    // The point is defined with angle 0 but reports a full turn. From s to e the difference is
    // therefore a quarter minus a full turn, and adding one turn gives the quarter that arcs
    // expects.
    QVERIFY(testutil::fuzzyEqual(s.value("angle").toDouble(), 6.2831852));
    QVERIFY(testutil::fuzzyEqual(e.value("angle").toDouble(), 1.5707963));
    QVERIFY(testutil::fuzzyEqual(e.value("cx").toDouble(), 100));
    QVERIFY(testutil::fuzzyEqual(e.value("rx").toDouble(), 10));
}

void tst_Builds::sameParts_data()
{
    QTest::addColumn<QString>("process");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("elements");

    // A rect of 5 elements, a circle of 13, a group whose rect lies at 100.
    QTest::newRow("every top-level part") << "SAME_SvgSegment" << QRectF(0, 0, 55, 55) << 18;
    QTest::newRow("one part") << "SAME_r" << QRectF(0, 0, 10, 20) << 5;
    // For SAME the suffix is ignored: the whole part is copied, not its point 2.
    QTest::newRow("index suffix names the part") << "SAME_r:2" << QRectF(0, 0, 10, 20) << 5;
    QTest::newRow("a group adds nothing") << "SAME_g" << QRectF() << 0;
    QTest::newRow("a part inside a group is not found") << "SAME_inner" << QRectF() << 0;
    QTest::newRow("two SAME add both") << "SAME_r SAME_c" << QRectF(0, 0, 55, 55) << 18;
}

void tst_Builds::sameParts()
{
    QFETCH(QString, process);
    QFETCH(QRectF, box);
    QFETCH(int, elements);
    ConfigurableTestItem t(QStringLiteral(R"(<rect id="r" x="0" y="0" width="10" height="20"/>)"
                                          R"(<circle id="c" cx="50" cy="50" r="5"/>)"
                                          R"(<g id="g"><rect id="inner" x="100" y="100" width="5" height="5"/></g>)"
                                          R"(<logic><build id="b0" process="%1"/></logic>)")
                               .arg(process));
    t.rebuild();
    VelSVGBuild* build = t.build("b0");
    QCOMPARE(build->getPath()->elementCount(), elements);
    // The element count alone would not notice a part copied to the wrong place, so the box is
    // checked too.
    QVERIFY(testutil::fuzzyEqual(build->getCompactBoundingBox(), box));
}

void tst_Builds::sameUsesThePartsOwnMatrix()
{
    ConfigurableTestItem t(QStringLiteral(R"(<path id="p" d="M0,0L10,0L10,5"/>)"
                                          R"(<logic><build id="b0" process="SAME_p"/></logic>)"));
    t.rebuild();
    QCOMPARE(t.build("b0")->getCompactBoundingBox(), QRectF(0, 0, 10, 5));
    auto* part = qobject_cast<VelSVGPartElement*>(t.engine()->getObj(QStringLiteral("p")));
    // The cast gives null if the object is not a part element, so this stops before the pointer is
    // used.
    QVERIFY(part);
    part->transform(QMatrix(1, 0, 0, 1, 100, 0));
    // The part's matrix is read when the build runs, so the shift by 100 shows up only after
    // another rebuild.
    t.rebuild();
    QCOMPARE(t.build("b0")->getCompactBoundingBox(), QRectF(100, 0, 10, 5));
}

void tst_Builds::customizedIgnoresProcesses()
{
    auto t = makeBuild(QStringLiteral(R"(customize="1" )") + processAttr("M_a L_b L_c"));
    VelSVGBuild* build = t->build("b0");
    QCOMPARE(build->getCustomize(), QStringLiteral("1"));
    // The processes are still parsed and can be read; they are only left out when the outline is
    // built.
    QCOMPARE(build->getProcesses().size(), 3);
    QVERIFY(build->getPath()->isEmpty());
    QVERIFY(build->getCompactBoundingBox().isNull());

    // The outline comes from the item alone.
    t->item->customOutline = QPainterPath();
    t->item->customOutline->addRect(5, 6, 7, 8);
    // The item's outline is fetched during a build, so setting it has no effect until the rebuild.
    t->rebuild();
    QCOMPARE(build->getCompactBoundingBox(), QRectF(5, 6, 7, 8));

    // Any other value builds from the processes.
    auto other = makeBuild(QStringLiteral(R"(customize="2" )") + processAttr("M_a L_b"));
    QCOMPARE(other->build("b0")->getCustomize(), QStringLiteral("2"));
    QCOMPARE(describe(*other->build("b0")->getPath()), QStringLiteral("M0,0 L10,0"));
    // Without the attribute the value reads "0", not an empty string.
    QCOMPARE(makeBuild(processAttr("M_a"))->build("b0")->getCustomize(), QStringLiteral("0"));
}

void tst_Builds::changeProcess()
{
    auto t = makeBuild(processAttr("M_a L_b L_c"));
    VelSVGBuild* build = t->build("b0");
    build->changeValue(QStringLiteral("Process"), QStringLiteral("M_c L_d"));
    // The parsed steps change at once, even though the outline does not.
    QCOMPARE(build->getProcesses().size(), 2);
    QCOMPARE(build->getProcesses().at(0).value("action").toString(), QStringLiteral("M"));
    QCOMPARE(build->getProcesses().at(1).value("para").toString(), QStringLiteral("d"));
    // The outline follows only at the next build.
    QCOMPARE(describe(*build->getPath()), QStringLiteral("M0,0 L10,0 L10,10"));
    // Running the one build is enough, as the points it names have not moved; no rebuild of the
    // whole item is needed.
    build->buildProcess();
    QCOMPARE(describe(*build->getPath()), QStringLiteral("M10,10 L30,40"));

    // The same grammar as loading: an empty piece and a piece without "_".
    build->changeValue(QStringLiteral("Process"), QStringLiteral("M_b  L"));
    // The two spaces enclose an empty piece, so the text splits into "M_b", "" and "L". The empty
    // piece draws nothing, and the L without a reference goes to the origin.
    QCOMPARE(build->getProcesses().size(), 3);
    QCOMPARE(build->getProcesses().at(1).value("action").toString(), QString());
    QCOMPARE(build->getProcesses().at(2).value("para").toString(), QString());
    build->buildProcess();
    QCOMPARE(describe(*build->getPath()), QStringLiteral("M10,0 L0,0"));

    // Other names, the case included, change nothing.
    build->changeValue(QStringLiteral("process"), QStringLiteral("M_d"));
    build->changeValue(QStringLiteral("Visible"), false);
    // Still the three steps of the last accepted text. Visibility is changed through
    // setParameters, not through changeValue.
    QCOMPARE(build->getProcesses().size(), 3);
    QVERIFY(build->isVisible());
}

// Loading compiles a build's steps straight from its process text; the same
// steps from the process maps draw the same outline, on every sample build.
void tst_Builds::textAndMapsAgreeOnSamples()
{
    QFile file(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomElement collection = document.documentElement();
    int compared = 0;
    for (QDomElement entry = collection.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString type = entry.attribute(QStringLiteral("id"));
        VelDisciplineItem item(collection, type);
        VelVectorium* engine = item.getEngine();
        // These items are made without the test helpers, so the first build has to be started
        // here.
        engine->buildSVG();
        const QDomNodeList elements = entry.elementsByTagName(QStringLiteral("build"));
        // Elements and builds are paired by index below, in document order, so their numbers must
        // agree first.
        QCOMPARE(elements.size(), engine->getBuilds().size());
        for (int i = 0; i < elements.size(); ++i) {
            VelSVGBuild* build = engine->getBuilds().at(i);
            // A copy, not a reference: buildProcess below redraws the build's own path, and a
            // reference would end up comparing that path with itself.
            const QPainterPath fromText = *build->getPath();
            const QVector<VelSVGBuild::Process> processes = build->getProcesses();
            QCOMPARE(processes,
                     VelSVGBuild::parseProcess(elements.at(i).toElement().attribute(QStringLiteral("process"))));
            // Replaces the steps compiled from the text with ones made from the maps; the next
            // call then draws from these.
            build->setProcesses(processes);
            build->buildProcess();
            const QPainterPath& fromMaps = *build->getPath();
            QCOMPARE(fromMaps.elementCount(), fromText.elementCount());
            for (int k = 0; k < fromText.elementCount(); ++k) {
                const QPainterPath::Element a = fromText.elementAt(k);
                const QPainterPath::Element b = fromMaps.elementAt(k);
                // Compared without tolerance, since both ways must do the same arithmetic on the
                // same points.
                QVERIFY2(a.type == b.type && a.x == b.x && a.y == b.y,
                         qPrintable(type + QLatin1Char('/') + build->getId()));
            }
            ++compared;
        }
    }
    // Without this the test would pass on a sample file that has no builds.
    QVERIFY(compared > 0);
}

void tst_Builds::parameters()
{
    auto t = makeBuild(processAttr("M_a"));
    VelSVGBuild* build = t->build("b0");
    QCOMPARE(build->getParameters(QStringLiteral("ID")), QVariant(QStringLiteral("b0")));
    QCOMPARE(build->getParameters(QStringLiteral("Visible")), QVariant(true));
    // Names are matched with their case; an unknown one gives an invalid QVariant.
    QVERIFY(!build->getParameters(QStringLiteral("id")).isValid());
    // The process text can be changed through changeValue but not read back as a parameter;
    // getProcesses is the way to read it.
    QVERIFY(!build->getParameters(QStringLiteral("Process")).isValid());

    build->setParameters(QStringLiteral("Visible"), false);
    QCOMPARE(build->getParameters(QStringLiteral("Visible")), QVariant(false));
    // Text is accepted as well as a bool and converted.
    build->setParameters(QStringLiteral("Visible"), QStringLiteral("true"));
    QVERIFY(build->isVisible());
    // "ID" is read-only on a build: the engine finds builds by their first id.
    build->setParameters(QStringLiteral("ID"), QStringLiteral("other"));
    QCOMPARE(build->getId(), QStringLiteral("b0"));
    QCOMPARE(t->engine()->getComponent(QStringLiteral("b0")), build);

    auto noId = std::make_unique<ConfigurableTestItem>(QStringLiteral(R"(<logic><build process="M_a"/></logic>)"));
    // A build without an id still loads and keeps an empty one.
    QCOMPARE(noId->engine()->getBuilds().first()->getId(), QString());
}

void tst_Builds::liquidEntries()
{
    auto t = makeBuild(processAttr("M_a L_b L_c"));
    VelSVGBuild* build = t->build("b0");
    QVERIFY(build->getLiquidPoints().isEmpty());

    build->addLiquidPoint(QStringLiteral("p"));
    build->addLiquidPoint(QStringLiteral("q"));
    build->addLiquidPoint(QStringLiteral("p"));
    // Held by reference, so the checks further down see what setLiquidInfo writes without asking
    // for the entries again.
    const auto& entries = build->getLiquidPoints();
    QCOMPARE(entries.size(), 3);
    for (const auto& entry : entries) {
        // A new entry holds an empty integer QRect; once info arrives, the checks read it as a
        // QRectF. The conversion by toRectF covers both.
        QCOMPARE(entry.value("rect").userType(), int(QMetaType::QRect));
        QVERIFY(entry.value("rect").toRect().isEmpty());
        QCOMPARE(entry.value("transform").value<QMatrix>(), QMatrix());
    }
    QCOMPARE(entries.at(1).value("id").toString(), QStringLiteral("q"));

    // Only the first entry of a point registered twice receives its info.
    const QMatrix m(1, 0, 0, 1, 5, -3);
    build->setLiquidInfo(QStringLiteral("p"), QRectF(0, 40, 50, 60), m);
    // The rectangle is stored as given: the shift by (5, -3) is kept beside it and not applied to
    // it.
    QCOMPARE(entries.at(0).value("rect").toRectF(), QRectF(0, 40, 50, 60));
    QCOMPARE(entries.at(0).value("transform").value<QMatrix>(), m);
    QVERIFY(entries.at(2).value("rect").toRectF().isEmpty());
    QCOMPARE(entries.at(2).value("transform").value<QMatrix>(), QMatrix());
    QVERIFY(entries.at(1).value("rect").toRectF().isEmpty());

    // A point that never registered changes nothing.
    build->setLiquidInfo(QStringLiteral("never"), QRectF(1, 2, 3, 4), m);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).value("rect").toRectF(), QRectF(0, 40, 50, 60));
    QVERIFY(entries.at(1).value("rect").toRectF().isEmpty());

    // A rebuild keeps the entries: only the points change them.
    t->rebuild();
    QCOMPARE(build->getLiquidPoints().at(0).value("rect").toRectF(), QRectF(0, 40, 50, 60));
}

void tst_Builds::nonFiniteLiquidInfoIsRefused()
{
    auto t = makeBuild(processAttr("M_a L_b L_c"));
    VelSVGBuild* build = t->build("b0");
    build->addLiquidPoint(QStringLiteral("p"));
    build->setLiquidInfo(QStringLiteral("p"), QRectF(0, 40, 50, 60), QMatrix());
    const qreal nan = std::nan("");
    // A bad number in either argument refuses the whole call. Here the rectangle is bad and the
    // matrix is fine; in the next call it is the other way round.
    build->setLiquidInfo(QStringLiteral("p"), QRectF(0, nan, 50, 60), QMatrix());
    build->setLiquidInfo(QStringLiteral("p"), QRectF(0, 0, 1, 1), QMatrix(1, 0, 0, 1, qInf(), 0));
    // The finite rectangle of the second refused call must not get through either, so the first
    // accepted info is still there.
    QCOMPARE(build->getLiquidPoints().at(0).value("rect").toRectF(), QRectF(0, 40, 50, 60));
    QCOMPARE(build->getLiquidPoints().at(0).value("transform").value<QMatrix>(), QMatrix());
}

// The include below brings in the meta-object code, which is needed here because the Q_OBJECT
// class is declared in a source file rather than a header.
QTEST_MAIN(tst_Builds)
#include "tst_builds.moc"
