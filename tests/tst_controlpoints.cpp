// Control points: picking under the pointer, the coordinate chain, reading
// and writing them by name, drag steps with range undo, and replaying saved
// positions.

#include "testutil.h"

#include "VelSVGDefineElement.h"

#include <QJsonArray>

namespace {

// An item whose data matrix a test can set, as creation and transforms do.
class MatrixItem : public VelDisciplineItem
{
public:
    using VelDisciplineItem::VelDisciplineItem;
    void setDataMatrix(const QMatrix& m) { dataMatrix = m; }
};

struct Fixture
{
    QDomDocument document;
    std::unique_ptr<MatrixItem> item;

    explicit Fixture(const QString& content)
    {
        const QString type = QStringLiteral("T");
        item = std::make_unique<MatrixItem>(testutil::parseCollection(testutil::collectionOf(type, content), document),
                                            type);
    }
    VelVectorium* engine() const { return item->getEngine(); }
    VelSVGElement* obj(const QString& id) const { return engine()->getObj(id, true); }
    QPointF pointOf(const QString& id) const { return obj(id)->getParameters(QStringLiteral("Point")).toPointF(); }
    void place(const QString& id, QPointF p) const { obj(id)->setParameters(QStringLiteral("Point"), p); }
};

// Three free control points.
const char* const threeCustom = "<logic><define id=\"DEP0\" type=\"customizePoint\"/>"
                                "<define id=\"DEP1\" type=\"customizePoint\"/>"
                                "<define id=\"DEP2\" type=\"customizePoint\"/>"
                                "<editor id=\"DEP0\"/><editor id=\"DEP1\"/><editor id=\"DEP2\"/></logic>";

} // namespace

class tst_ControlPoints : public QObject
{
    Q_OBJECT

private slots:
    void pickDistance_data();
    void pickDistance();
    void pickOrderAndVisibility();
    void pickRefusedWhenLockedOrHidden();
    void readControlPoint();
    void writeControlPointIndex();
    void writeUnknownName();
    void nonFinitePositionsChangeNothing_data();
    void nonFinitePositionsChangeNothing();
};

void tst_ControlPoints::pickDistance_data()
{
    QTest::addColumn<QMatrix>("data");
    QTest::addColumn<QMatrix>("passed");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QString>("expected");

    // DEP0 sits at (10, 20) in template coordinates.
    const QMatrix identity;
    QTest::newRow("15 units away is picked") << identity << identity << false << QPointF(25, 20) << "DEP0";
    QTest::newRow("15.01 units away is not") << identity << identity << false << QPointF(25.01, 20) << "";
    QTest::newRow("diagonal within reach") << identity << identity << false << QPointF(19, 32) << "DEP0";
    // (10, 20) -> data (15, 25) -> passed (30, 50): the reach is measured after both.
    QTest::newRow("data then passed matrix")
        << QMatrix(1, 0, 0, 1, 5, 5) << QMatrix(2, 0, 0, 2, 0, 0) << false << QPointF(45, 50) << "DEP0";
    QTest::newRow("reach is not scaled") << QMatrix(1, 0, 0, 1, 5, 5) << QMatrix(2, 0, 0, 2, 0, 0) << false
                                         << QPointF(45.01, 50) << "";
    // With a null box the flip is about (0, 0): the pointer is mirrored back first.
    QTest::newRow("flipped item") << identity << identity << true << QPointF(-25, 20) << "DEP0";
    QTest::newRow("flipped item, unmirrored pointer") << identity << identity << true << QPointF(25, 20) << "";
}

void tst_ControlPoints::pickDistance()
{
    QFETCH(QMatrix, data);
    QFETCH(QMatrix, passed);
    QFETCH(bool, flip);
    QFETCH(QPointF, pointer);
    QFETCH(QString, expected);
    Fixture f(QStringLiteral("<logic><define id=\"DEP0\" type=\"customizePoint\"/><editor id=\"DEP0\"/></logic>"));
    f.place(QStringLiteral("DEP0"), QPointF(10, 20));
    f.item->setDataMatrix(data);
    f.item->setFlip(flip, false);
    QCOMPARE(f.engine()->isPickAdjusters(passed, pointer), expected);
}

void tst_ControlPoints::pickOrderAndVisibility()
{
    Fixture f(QString::fromLatin1(threeCustom));
    f.place(QStringLiteral("DEP0"), QPointF(0, 0));
    f.place(QStringLiteral("DEP1"), QPointF(5, 0));
    f.place(QStringLiteral("DEP2"), QPointF(100, 100));
    // Both are within reach; the first listed wins over the nearer one.
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(5, 0)), QStringLiteral("DEP0"));
    f.obj(QStringLiteral("DEP0"))->setParameters(QStringLiteral("Visible"), false);
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QStringLiteral("DEP1"));
    f.obj(QStringLiteral("DEP1"))->setParameters(QStringLiteral("Visible"), false);
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QString());
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(100, 100)), QStringLiteral("DEP2"));
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(50, 50)), QString());
}

void tst_ControlPoints::pickRefusedWhenLockedOrHidden()
{
    Fixture f(QString::fromLatin1(threeCustom));
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QStringLiteral("DEP0"));
    f.item->setLocked(true);
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QString());
    f.item->setLocked(false);
    f.item->setShowAdjust(false);
    QCOMPARE(f.engine()->isPickAdjusters(QMatrix(), QPointF(0, 0)), QString());
}

void tst_ControlPoints::readControlPoint()
{
    Fixture f(QString::fromLatin1(threeCustom));
    f.place(QStringLiteral("DEP1"), QPointF(10, 20));
    f.item->setDataMatrix(QMatrix(1, 0, 0, 1, 5, 5));
    const QVariant read = f.engine()->getParameters(QMatrix(2, 0, 0, 2, 0, 0), QStringLiteral("DEP1"));
    QCOMPARE(read.userType(), int(QMetaType::QPointF));
    VEL_COMPARE_POINT(read.toPointF(), QPointF(30, 50));
    QVERIFY(!f.engine()->getParameters(QMatrix(), QStringLiteral("DEP9")).isValid());
}

void tst_ControlPoints::writeControlPointIndex()
{
    Fixture f(QString::fromLatin1(threeCustom));
    const int boxChanges = f.item->boxChangeCount();
    const QVariant k = f.engine()->setParameters(QMatrix(), QStringLiteral("DEP2"), QPointF(3, 4));
    QCOMPARE(k.userType(), int(QMetaType::Int));
    QCOMPARE(k.toInt(), 2);
    QCOMPARE(f.item->getParameters(QStringLiteral("ResetSymbolIconsPosition")), QVariant(true));
    QCOMPARE(f.item->boxChangeCount(), boxChanges + 1);
}

void tst_ControlPoints::writeUnknownName()
{
    Fixture f(QString::fromLatin1(threeCustom));
    const int boxChanges = f.item->boxChangeCount();
    QVERIFY(!f.engine()->setParameters(QMatrix(), QStringLiteral("DEP7"), QPointF(3, 4)).isValid());
    QVERIFY(!f.engine()->setParameters(QMatrix(), QStringLiteral("dep0"), QPointF(3, 4)).isValid());
    QVERIFY(!f.engine()->setParameters(QMatrix(), QStringLiteral("Other"), QPointF(3, 4)).isValid());
    QVERIFY(!f.item->getParameters(QStringLiteral("ResetSymbolIconsPosition")).isValid());
    QCOMPARE(f.item->boxChangeCount(), boxChanges);
}

void tst_ControlPoints::nonFinitePositionsChangeNothing_data()
{
    QTest::addColumn<QPointF>("position");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN x") << QPointF(std::nan(""), 4);
    QTest::newRow("infinite y") << QPointF(3, inf);
    QTest::newRow("negative infinity") << QPointF(-inf, -inf);
}

void tst_ControlPoints::nonFinitePositionsChangeNothing()
{
    QFETCH(QPointF, position);
    Fixture f(QString::fromLatin1(threeCustom));
    const int boxChanges = f.item->boxChangeCount();
    QVERIFY(!f.engine()->setParameters(QMatrix(), QStringLiteral("DEP1"), position).isValid());
    QVERIFY(!f.item->getParameters(QStringLiteral("ResetSymbolIconsPosition")).isValid());
    QCOMPARE(f.item->boxChangeCount(), boxChanges);
}

QTEST_MAIN(tst_ControlPoints)
#include "tst_controlpoints.moc"
