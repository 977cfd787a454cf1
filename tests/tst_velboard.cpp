// velboard driven as a teacher drives it: mouse presses, drags and releases
// on the board view, delivered through the window system, and the window's
// toolbar and file operations.

#include "IVelPrimitiveItem.h"
#include "VelBoardFile.h"
#include "VelBoardPalette.h"
#include "VelBoardScene.h"
#include "VelBoardView.h"
#include "VelBoardWindow.h"
#include "VelCollectionFile.h"
#include "VelPlugin.h"
#include "VelVectorium.h"
#include "testutil.h"

#include <QFile>
#include <QGraphicsItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineF>
#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWindow>
#include <QtMath>

#include <cmath>
#include <memory>

namespace {

// A small collection of its own, so that the figures below do not follow
// the samples as they are redrawn. The spring keeps its type id for its
// default factor.
const char* const testCollection = R"(<collection>
  <type id="VelChemistryShaobei">
    <path id="wall" d="M0,0L4,100L76,100L80,0"/>
    <path id="spout" d="M0,0L-6,-6"/>
    <line id="mark" x1="62" y1="30" x2="76" y2="30"/>
    <logic>
      <define id="pTL" type="point" method="oneOf" para1="wall:0"/>
      <define id="pBL" type="point" method="oneOf" para1="wall:1"/>
      <define id="pBR" type="point" method="oneOf" para1="wall:2"/>
      <define id="pTR" type="point" method="oneOf" para1="wall:3"/>
      <define id="leftWall" type="line" method="lineWithTwoPt" para1="pTL" para2="pBL"/>
      <define id="bottom" type="line" method="lineWithTwoPt" para1="pBL" para2="pBR"/>
      <define id="DEP0" type="point" method="null" para1="2" para2="40"/>
      <define id="depth" type="dis" method="vertDis" para1="DEP0" para2="bottom"/>
      <define id="full" type="bool" method="satisfyRange" para1="depth" para2="4" para3="98" para4="0"/>
      <define id="DEP1" type="point" method="oneOf" para1="wall:3"/>
      <build id="body" process="M_pTL L_pBL L_pBR L_pTR"/>
      <build id="lip" process="SAME_spout"/>
      <build id="marks" process="SAME_mark"/>
      <editor id="DEP0" special="liquid:body" dir="leftWall" bool="full" result="posTran_DEP0"/>
      <editor id="DEP1" result="posTranX_DEP1,wall:2"/>
    </logic>
  </type>
  <type id="VelChemistryTiejiatai">
    <rect id="base" x="0" y="180" width="90" height="12"/>
    <line id="rod" x1="20" y1="10" x2="20" y2="180"/>
    <logic>
      <define id="rodTop" type="point" method="oneOf" para1="rod:0"/>
      <define id="rodFoot" type="point" method="oneOf" para1="rod:1"/>
      <define id="rodLine" type="line" method="lineWithTwoPt" para1="rodTop" para2="rodFoot"/>
      <define id="DEP0" type="point" method="null" para1="20" para2="65"/>
      <define id="onRod" type="bool" method="inSegment" para1="rodTop" para2="rodFoot" para3="DEP0"/>
      <build id="stand" process="SAME_base SAME_rod"/>
      <editor id="DEP0" dir="rodLine" bool="onRod" result="posTran_DEP0"/>
    </logic>
  </type>
  <type id="VelPhysicsTanHuang">
    <circle id="ring" cx="20" cy="6" r="6"/>
    <logic>
      <define id="top" type="point" method="null" para1="20" para2="12"/>
      <define id="DEP0" type="point" method="null" para1="20" para2="92"/>
      <define id="length" type="dis" method="twoPoint" para1="top" para2="DEP0"/>
      <define id="coilAxis" type="line" method="lineWithTwoPt" para1="top" para2="DEP0"/>
      <define id="notInverted" type="bool" method="satisfyRange" para1="length" para2="20" para3="400"/>
      <build id="hanger" process="SAME_ring"/>
      <build id="coil" process="M_top L_DEP0"/>
      <editor id="DEP0" dir="coilAxis" bool="notInverted" result="posTranY_DEP0"/>
    </logic>
  </type>
</collection>
)";

const QString beaker = QStringLiteral("VelChemistryShaobei");
const QString stand = QStringLiteral("VelChemistryTiejiatai");
const QString spring = QStringLiteral("VelPhysicsTanHuang");

QRectF boxOf(const VelBoardRecord& record)
{
    const QJsonArray b = record.state.value(QLatin1String("Plinth_BoundingBox")).toArray();
    return QRectF(b.at(0).toDouble(), b.at(1).toDouble(), b.at(2).toDouble(), b.at(3).toDouble());
}

QMatrix dataMatrixOf(const VelBoardRecord& record)
{
    const QJsonArray m = record.state.value(QLatin1String("Plinth_DataMatrix")).toArray();
    return QMatrix(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(), m.at(3).toDouble(), m.at(4).toDouble(),
                   m.at(5).toDouble());
}

double rotationOf(const VelBoardRecord& record)
{
    return record.state.value(QLatin1String("Plinth_RotationAngle")).toDouble();
}

// The saved control-point positions, in template coordinates.
QVector<QPointF> controlOf(const VelBoardRecord& record)
{
    const QStringList parts = record.state.value(QLatin1String("Control")).toString().split(QLatin1Char(','));
    QVector<QPointF> points;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        points.append(QPointF(parts.at(i).toDouble(), parts.at(i + 1).toDouble()));
    return points;
}

bool near(const QPointF& a, const QPointF& b, double tolerance)
{
    return QLineF(a, b).length() <= tolerance;
}

QString describe(const QPointF& p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// The largest size of `box`'s aspect ratio within a dragged rectangle.
QSizeF fitted(const QRectF& box, const QPointF& drag)
{
    const double aspect = box.width() / box.height();
    const double w = std::abs(drag.x());
    const double h = std::abs(drag.y());
    return aspect >= w / h ? QSizeF(w, w / aspect) : QSizeF(aspect * h, h);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Written as editors save: a new file renamed over the old one.
bool replaceFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

int pixelsNear(const QImage& image, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

class tst_VelBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createByDrag_data();
    void createByDrag();
    void tapCreatesDefaultSize_data();
    void tapCreatesDefaultSize();
    void dragControlPoint_data();
    void dragControlPoint();
    void moveRotateAndScale();
    void lockedItemStaysPut();
    void undoRedoEveryChange();
    void saveAndReopen();
    void brokenBoardFile_data();
    void brokenBoardFile();
    void reloadChangedCollection();
    void exportBoard();
    void bundledCollection();
    void grabView();
    void hostileCollectionKeepsTheBoard_data();
    void hostileCollectionKeepsTheBoard();
    void boardOfManyUnknownTypes();
    void specialFilesAreNotRead();
    void boardItemLimit();

private:
    // Mouse events at viewport positions, through the window system, as a
    // real mouse delivers them.
    QPoint toWindow(const QPointF& viewportPosition) const;
    void press(const QPointF& p);
    void moveTo(const QPointF& p);
    void release(const QPointF& p);
    void drag(const QPointF& from, const QPointF& to, int steps = 4);
    int createByDragging(const QString& type, const QPointF& from, const QPointF& to);
    QRectF templateBox(const QString& type) const;
    VelBoardRecord recordOf(int key) const { return window->board()->record(key); }

    std::unique_ptr<QTemporaryDir> files;
    QString collectionPath;
    std::unique_ptr<VelBoardWindow> window;
};

QPoint tst_VelBoard::toWindow(const QPointF& p) const
{
    return window->view()->viewport()->mapTo(window.get(), p.toPoint());
}

void tst_VelBoard::press(const QPointF& p)
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, toWindow(p));
}

void tst_VelBoard::moveTo(const QPointF& p)
{
    QTest::mouseMove(window->windowHandle(), toWindow(p));
}

void tst_VelBoard::release(const QPointF& p)
{
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, toWindow(p));
}

void tst_VelBoard::drag(const QPointF& from, const QPointF& to, int steps)
{
    press(from);
    for (int i = 1; i <= steps; ++i)
        moveTo(from + (to - from) * i / steps);
    release(to);
}

int tst_VelBoard::createByDragging(const QString& type, const QPointF& from, const QPointF& to)
{
    window->palette()->choose(type);
    drag(from, to);
    const QList<int> keys = window->board()->keys();
    return keys.isEmpty() ? -1 : keys.last();
}

QRectF tst_VelBoard::templateBox(const QString& type) const
{
    IVelPrimitiveItem* slot = nullptr;
    window->board()->plugin()->createPrimitiveItem(type, QJsonObject(), &slot);
    const std::unique_ptr<IVelPrimitiveItem> item(slot);
    return item ? item->getParameters(QStringLiteral("BoundingBox")).toRectF() : QRectF();
}

void tst_VelBoard::initTestCase()
{
    qApp->setProperty("scaleDpi", 1.0);
    qApp->setProperty("scalefactor", QStringLiteral("1"));
}

void tst_VelBoard::init()
{
    files = std::make_unique<QTemporaryDir>();
    QVERIFY(files->isValid());
    collectionPath = files->filePath(QStringLiteral("collection.xml"));
    QVERIFY(replaceFile(collectionPath, testCollection));
    window = std::make_unique<VelBoardWindow>(QStringLiteral(VEL_PLUGIN_FILE));
    QVERIFY2(window->isReady(), qPrintable(window->startupError()));
    QString error;
    QVERIFY2(window->openCollection(collectionPath, &error), qPrintable(error));
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Positions below are board positions and view positions at once.
    QVERIFY(window->view()->viewMatrix().isIdentity());
}

void tst_VelBoard::cleanup()
{
    window.reset();
    files.reset();
}

void tst_VelBoard::createByDrag_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("beaker, down and right, height limits") << beaker << QPointF(100, 100) << QPointF(260, 300);
    QTest::newRow("beaker, up and left, sized as mirrored") << beaker << QPointF(400, 400) << QPointF(240, 200);
    QTest::newRow("spring, wide drag, height limits") << spring << QPointF(100, 100) << QPointF(500, 250);
    QTest::newRow("iron stand, tall drag, width limits") << stand << QPointF(300, 50) << QPointF(360, 500);
}

void tst_VelBoard::createByDrag()
{
    QFETCH(QString, type);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    const QSizeF expected = fitted(templateBox(type), to - from);

    const int key = createByDragging(type, from, to);
    QVERIFY(key >= 0);
    QCOMPARE(window->board()->keys().size(), 1);
    QCOMPARE(window->board()->item(key)->getItemType(), type);
    const QRectF box = boxOf(recordOf(key));
    QVERIFY2(near(box.topLeft(), from, 0.01), qPrintable(describe(box.topLeft())));
    QVERIFY2(testutil::fuzzyEqual(box.width(), expected.width(), 1e-3) &&
                 testutil::fuzzyEqual(box.height(), expected.height(), 1e-3),
             qPrintable(describe(QPointF(box.width(), box.height()))));

    // The new item is selected, and the tool is back to selection.
    QCOMPARE(window->board()->selectedKey(), key);
    QCOMPARE(window->board()->item(key)->getParameters(QStringLiteral("State")).toInt(), 1);
    QVERIFY(window->view()->creationType().isEmpty());
    QCOMPARE(window->board()->undoStack()->count(), 1);
}

void tst_VelBoard::tapCreatesDefaultSize_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("factor");
    QTest::newRow("beaker: template size") << beaker << 1.0;
    QTest::newRow("spring: its type's factor 2.5") << spring << 2.5;
}

void tst_VelBoard::tapCreatesDefaultSize()
{
    QFETCH(QString, type);
    QFETCH(double, factor);
    const QRectF templ = templateBox(type);
    const QPointF tap(400, 300);

    window->palette()->choose(type);
    // A little wobble under the tap distance is still a tap.
    press(tap);
    moveTo(tap + QPointF(4, 6));
    release(tap + QPointF(4, 6));
    const int key = window->board()->keys().value(0, -1);
    QVERIFY(key >= 0);
    const QRectF box = boxOf(recordOf(key));
    QVERIFY2(testutil::fuzzyEqual(box.width(), templ.width() * factor, 1e-4) &&
                 testutil::fuzzyEqual(box.height(), templ.height() * factor, 1e-4),
             qPrintable(describe(QPointF(box.width(), box.height()))));
    // Centred where the drawing started, two units wide, at the tap.
    const QPointF centre = tap + QPointF(1, templ.height() / templ.width());
    QVERIFY2(near(box.center(), centre, 0.01), qPrintable(describe(box.center())));
}

void tst_VelBoard::dragControlPoint_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QPointF>("pull");
    // The axes on which the point follows the pointer; none for a slanted guide.
    QTest::addColumn<QPointF>("follows");
    QTest::newRow("beaker rim follows in x only") << beaker << "DEP1" << QPointF(30, 20) << QPointF(1, 0);
    QTest::newRow("beaker liquid level slides along the wall") << beaker << "DEP0" << QPointF(0, -40) << QPointF();
    QTest::newRow("spring stretches along its axis") << spring << "DEP0" << QPointF(15, 40) << QPointF(0, 1);
    QTest::newRow("clamp slides along the rod") << stand << "DEP0" << QPointF(12, -30) << QPointF(0, 1);
}

void tst_VelBoard::dragControlPoint()
{
    QFETCH(QString, type);
    QFETCH(QString, point);
    QFETCH(QPointF, pull);
    QFETCH(QPointF, follows);
    const int key = createByDragging(type, QPointF(150, 80), QPointF(450, 480));
    QVERIFY(key >= 0);
    IVelPrimitiveItem* item = window->board()->item(key);
    const QPointF start = item->getParameters(point).toPointF();
    QCOMPARE(item->isPickAdjusters(start), point);

    drag(start, start + pull);
    item = window->board()->item(key);
    const QPointF end = item->getParameters(point).toPointF();
    if (follows.isNull()) {
        // Along the slanted left wall: up and inwards, never off the wall.
        QVERIFY2(end.y() < start.y() - 10, qPrintable(describe(end)));
        QVERIFY2(end.x() < start.x(), qPrintable(describe(end)));
    } else {
        // The mouse presses on whole pixels.
        const QPointF pointer = QPointF(start.toPoint()) + pull;
        const QPointF expected(follows.x() ? pointer.x() : start.x(), follows.y() ? pointer.y() : start.y());
        QVERIFY2(near(end, expected, 1e-3), qPrintable(describe(end)));
    }

    // The saved state holds the same position in template coordinates.
    const VelBoardRecord record = recordOf(key);
    const int index = point.mid(3).toInt();
    const QVector<QPointF> control = controlOf(record);
    QVERIFY(index < control.size());
    const QPointF inTemplate = dataMatrixOf(record).inverted().map(end);
    QVERIFY2(near(control.at(index), inTemplate, 1e-3), qPrintable(describe(control.at(index))));
    QCOMPARE(window->board()->undoStack()->count(), 2);
    QCOMPARE(window->board()->undoStack()->text(1), QStringLiteral("Drag %1").arg(point));
}

void tst_VelBoard::moveRotateAndScale()
{
    const int key = createByDragging(stand, QPointF(200, 100), QPointF(400, 400));
    QVERIFY(key >= 0);
    const VelBoardRecord created = recordOf(key);
    const QRectF box = boxOf(created);

    // The body, away from the clamp's control point.
    const QPointF body = box.center() + QPointF(0, box.height() / 4);
    drag(body, body + QPointF(50, 30));
    const VelBoardRecord moved = recordOf(key);
    QVERIFY2(near(boxOf(moved).topLeft(), box.topLeft() + QPointF(50, 30), 1e-3),
             qPrintable(describe(boxOf(moved).topLeft())));
    QCOMPARE(boxOf(moved).size(), box.size());
    QCOMPARE(controlOf(moved), controlOf(created));

    // A quarter turn clockwise, dragging the rotation handle around the centre.
    const std::optional<QPolygonF> frame = window->view()->selectionFrame();
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(frame && handle);
    const QPointF centre = (frame->at(0) + frame->at(2)) / 2;
    const double radius = QLineF(centre, *handle).length();
    press(*handle);
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        const double a = qDegreesToRadians(degrees - 90.0);
        moveTo(centre + QPointF(std::cos(a), std::sin(a)) * radius);
    }
    release(centre + QPointF(radius, 0));
    const VelBoardRecord turned = recordOf(key);
    // The handle lands on whole pixels, so the turn is a quarter within a degree.
    QVERIFY2(std::abs(rotationOf(turned) - M_PI / 2) < qDegreesToRadians(1.0),
             qPrintable(QString::number(rotationOf(turned))));
    const std::optional<QPolygonF> turnedFrame = window->view()->selectionFrame();
    QVERIFY(turnedFrame);
    QVERIFY(near((turnedFrame->at(0) + turnedFrame->at(2)) / 2, centre, 0.01));
    // The frame's top edge now runs down the right side.
    QVERIFY(turnedFrame->at(1).y() > turnedFrame->at(0).y() + 10);

    // The scaling handle pulled out to one and a half times its distance.
    const std::optional<QPointF> corner = window->view()->scaleHandle();
    QVERIFY(corner);
    drag(*corner, centre + (*corner - centre) * 1.5, 5);
    const VelBoardRecord scaled = recordOf(key);
    const double ratio = boxOf(scaled).width() / boxOf(turned).width();
    QVERIFY2(std::abs(ratio - 1.5) < 0.01, qPrintable(QString::number(ratio)));
    QVERIFY(testutil::fuzzyEqual(boxOf(scaled).height() / boxOf(turned).height(), ratio, 1e-6));
    QVERIFY(std::abs(rotationOf(scaled) - rotationOf(turned)) < 1e-6);

    QStringList steps;
    for (int i = 0; i < window->board()->undoStack()->count(); ++i)
        steps << window->board()->undoStack()->text(i);
    QCOMPARE(steps, QStringList({QStringLiteral("Create ") + stand, "Move", "Rotate", "Scale"}));
}

void tst_VelBoard::lockedItemStaysPut()
{
    const int key = createByDragging(beaker, QPointF(200, 100), QPointF(400, 400));
    QVERIFY(key >= 0);
    window->toggleSelectedLock();
    QVERIFY(window->board()->isLocked(key));
    const VelBoardRecord locked = recordOf(key);
    QVERIFY(locked.locked);
    QVERIFY(!window->view()->rotationHandle());
    QVERIFY(!window->view()->scaleHandle());

    const QRectF box = boxOf(locked);
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    drag(box.center(), box.center() + QPointF(60, 0));
    drag(rim, rim + QPointF(40, 0));
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, Qt::red);
    window->deleteSelected();
    QCOMPARE(window->board()->keys(), QList<int>{key});
    QCOMPARE(recordOf(key), locked);

    window->toggleSelectedLock();
    drag(box.center(), box.center() + QPointF(60, 0));
    QVERIFY(near(boxOf(recordOf(key)).topLeft(), box.topLeft() + QPointF(60, 0), 1e-3));
    window->deleteSelected();
    QVERIFY(window->board()->keys().isEmpty());
}

void tst_VelBoard::undoRedoEveryChange()
{
    QUndoStack* history = window->board()->undoStack();
    QVector<QVector<VelBoardRecord>> states{window->board()->records()};
    const auto step = [&]() { states.append(window->board()->records()); };

    const int key = createByDragging(beaker, QPointF(150, 100), QPointF(400, 420));
    step();
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    drag(rim, rim + QPointF(25, 0));
    step();
    const QPointF body = boxOf(recordOf(key)).center();
    drag(body, body + QPointF(-40, 60));
    step();
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(handle);
    const QPointF centre = boxOf(recordOf(key)).center();
    drag(*handle, centre + QPointF(QLineF(centre, *handle).length(), 0), 6);
    step();
    const std::optional<QPointF> corner = window->view()->scaleHandle();
    QVERIFY(corner);
    drag(*corner, centre + (*corner - centre) * 0.8);
    step();
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(200, 30, 30));
    step();
    window->setSelectedColor(VelBoardWindow::ColorRole::Liquid, QColor(40, 90, 220, 160));
    step();
    window->setSelectedWidth(5);
    step();
    window->toggleSelectedLock();
    step();
    window->toggleSelectedLock();
    step();
    window->deleteSelected();
    step();

    // Every step changed the board and is one undo step.
    QCOMPARE(history->count(), states.size() - 1);
    for (int i = 1; i < states.size(); ++i)
        QVERIFY2(states.at(i) != states.at(i - 1), qPrintable(history->text(i - 1)));
    QCOMPARE(states.at(7).value(0).state.value(QLatin1String("ArtObj_LiquidColor")).toString(),
             QStringLiteral("160,40,90,220"));
    QCOMPARE(states.at(8).value(0).state.value(QLatin1String("Plinth_BorderWidth")).toDouble(), 5.0);

    for (int i = states.size() - 2; i >= 0; --i) {
        history->undo();
        QVERIFY2(window->board()->records() == states.at(i), qPrintable(history->text(i)));
    }
    for (int i = 1; i < states.size(); ++i) {
        history->redo();
        QVERIFY2(window->board()->records() == states.at(i), qPrintable(history->text(i - 1)));
    }
}

void tst_VelBoard::saveAndReopen()
{
    const int first = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    const QPointF level = window->board()->item(first)->getParameters(QStringLiteral("DEP0")).toPointF();
    drag(level, level + QPointF(0, -50));
    window->setSelectedColor(VelBoardWindow::ColorRole::Liquid, QColor(60, 140, 230, 180));
    window->setSelectedColor(VelBoardWindow::ColorRole::Fill, QColor(240, 250, 255));
    const int second = createByDragging(spring, QPointF(500, 80), QPointF(560, 420));
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(handle);
    drag(*handle, *handle + QPointF(80, 40));
    window->setSelectedWidth(4);
    createByDragging(stand, QPointF(700, 100), QPointF(850, 400));
    window->toggleSelectedLock();
    const QVector<VelBoardRecord> saved = window->board()->records();
    QCOMPARE(saved.size(), 3);
    QVERIFY(saved.at(1).state.value(QLatin1String("Plinth_RotationAngle")).toDouble() != 0);
    Q_UNUSED(second);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("board.json"));
    QString error;
    QVERIFY2(window->saveBoard(path, &error), qPrintable(error));
    QVERIFY(window->board()->undoStack()->isClean());

    // Opened in a new window, and again over a changed board in this one.
    VelBoardWindow other(QStringLiteral(VEL_PLUGIN_FILE));
    QVERIFY2(other.openCollection(collectionPath, &error), qPrintable(error));
    QVERIFY2(other.openBoard(path, &error), qPrintable(error));
    QCOMPARE(other.board()->records(), saved);
    QVERIFY(other.board()->isLocked(other.board()->keys().at(2)));

    window->newBoard();
    QVERIFY(window->board()->keys().isEmpty());
    QVERIFY2(window->openBoard(path, &error), qPrintable(error));
    QCOMPARE(window->board()->records(), saved);
    QCOMPARE(window->board()->undoStack()->count(), 0);
}

void tst_VelBoard::brokenBoardFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QByteArray item = R"({"type": "VelChemistryShaobei", "locked": false, "state": {}})";
    QTest::newRow("not JSON") << QByteArray("{ \"format\": \"velboard\", ") << "not a board file";
    QTest::newRow("JSON of something else") << QByteArray(R"({"title": "notes"})") << "not a velboard board file";
    QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << "not a velboard board file";
    QTest::newRow("newer version") << QByteArray(R"({"format": "velboard", "version": 2, "items": []})")
                                   << "newer velboard (board version 2)";
    QTest::newRow("version not a number")
        << QByteArray(R"({"format": "velboard", "version": "1", "items": []})") << "no valid version";
    QTest::newRow("version with a fraction")
        << QByteArray(R"({"format": "velboard", "version": 1.5, "items": []})") << "no valid version";
    QTest::newRow("no item list") << QByteArray(R"({"format": "velboard", "version": 1})") << "no list of items";
    QTest::newRow("item without type") << QByteArray(R"({"format": "velboard", "version": 1, "items": [)" + item +
                                                     R"(, {"state": {}}]})")
                                       << "Item 2 of the board is broken: it has no type";
    QTest::newRow("item state not an object")
        << QByteArray(R"({"format": "velboard", "version": 1, "items": [{"type": "VelPhysicsTanHuang", "state": 3}]})")
        << "Item 1 of the board is broken: it has no saved state";
    QTest::newRow("locked flag not a bool")
        << QByteArray(R"({"format": "velboard", "version": 1, "items": [{"type": "x", "state": {}, "locked": 1}]})")
        << "its locked flag";
    QTest::newRow("type the collection lacks") << QByteArray(R"({"format": "velboard", "version": 1, "items": [)" +
                                                             item + R"(, {"type": "VelPhysicsNothing", "state": {}}]})")
                                               << "does not have: VelPhysicsNothing";
}

void tst_VelBoard::brokenBoardFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    createByDragging(spring, QPointF(400, 100), QPointF(450, 360));
    const QVector<VelBoardRecord> before = window->board()->records();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.json"));
    QVERIFY(replaceFile(path, content));

    QString error;
    QVERIFY(!window->openBoard(path, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.startsWith(QStringLiteral("broken.json: ")), qPrintable(error));
    QCOMPARE(window->board()->records(), before);
    QCOMPARE(window->board()->undoStack()->count(), 2);
    QCOMPARE(window->board()->selectedKey(), window->board()->keys().last());
}

void tst_VelBoard::reloadChangedCollection()
{
    // The collection that init() opened, edited as a template author does.
    const QString& path = collectionPath;
    const QByteArray original = testCollection;
    const QByteArray shortSpout = R"(<path id="spout" d="M0,0L-6,-6"/>)";
    const QByteArray longSpout = R"(<path id="spout" d="M0,0L-26,-26"/>)";
    QVERIFY(original.contains(shortSpout));

    const int key = createByDragging(beaker, QPointF(200, 200), QPointF(400, 460));
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    drag(rim, rim + QPointF(20, 0));
    const VelBoardRecord before = recordOf(key);
    const double scale = dataMatrixOf(before).m11();

    QSignalSpy reloaded(window.get(), &VelBoardWindow::collectionReloaded);
    QSignalSpy failed(window.get(), &VelBoardWindow::collectionReloadFailed);
    QByteArray edited = original;
    edited.replace(shortSpout, longSpout);
    QVERIFY(replaceFile(path, edited));
    QVERIFY(reloaded.wait(5000));
    // The longer spout reaches 20 template units further up and left; the
    // dragged rim stays where it was dragged.
    const VelBoardRecord after = recordOf(key);
    QVERIFY2(testutil::fuzzyEqual(boxOf(before).left() - boxOf(after).left(), 20 * scale, 1e-3),
             qPrintable(describe(boxOf(after).topLeft())));
    QCOMPARE(controlOf(after), controlOf(before));
    QCOMPARE(window->board()->selectedKey(), key);
    QCOMPARE(window->board()->item(key)->getParameters(QStringLiteral("State")).toInt(), 1);

    // The watch survives the rename: a second edit is seen too.
    QVERIFY(replaceFile(path, original));
    QVERIFY(reloaded.wait(5000));
    QCOMPARE(recordOf(key), before);

    // A broken edit leaves the board and the collection as they were.
    QVERIFY(replaceFile(path, "<collection><type id=\"x\">"));
    QVERIFY(failed.wait(5000));
    QCOMPARE(recordOf(key), before);
    QCOMPARE(window->palette()->types(), QStringList({beaker, stand, spring}));
    QCOMPARE(reloaded.count(), 2);
}

void tst_VelBoard::exportBoard()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!window->exportBoard(dir.filePath(QStringLiteral("empty.png")), &error));
    QVERIFY2(error.contains(QStringLiteral("empty")), qPrintable(error));

    const int key = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(255, 0, 0));
    const QString png = dir.filePath(QStringLiteral("board.png"));
    QVERIFY2(window->exportBoard(png, &error), qPrintable(error));
    const QImage image(png);
    const QRectF content = window->board()->graphicsItem(key)->sceneBoundingRect();
    QCOMPARE(image.size(), QSize(int(std::ceil(content.width())) + 32, int(std::ceil(content.height())) + 32));
    QVERIFY(pixelsNear(image, Qt::red, 10) > 100);
    // Exporting leaves the selection shown.
    QCOMPARE(window->board()->item(key)->getParameters(QStringLiteral("State")).toInt(), 1);

    const QString svg = dir.filePath(QStringLiteral("board.svg"));
    QVERIFY2(window->exportBoard(svg, &error), qPrintable(error));
    const QByteArray text = readAll(svg);
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("#ff0000"));

    QVERIFY(!window->exportBoard(dir.filePath(QStringLiteral("board.bmp")), &error));
    QVERIFY2(error.contains(QStringLiteral("PNG or SVG")), qPrintable(error));
}

void tst_VelBoard::bundledCollection()
{
    QString error;
    QVERIFY2(window->openCollection(VelCollectionFile::bundledPath(), &error), qPrintable(error));
    QCOMPARE(readAll(VelCollectionFile::bundledPath()),
             readAll(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml")));
    VelCollectionFile samples;
    QVERIFY(samples.load(VelCollectionFile::bundledPath()));
    const QStringList types = samples.typeIds();
    QCOMPARE(window->palette()->types(), types);

    // Every type has a picture and comes onto the board with a tap.
    for (int i = 0; i < types.size(); ++i) {
        const QImage icon = window->palette()->item(i)->icon().pixmap(48, 48).toImage();
        int painted = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                painted += qAlpha(icon.pixel(x, y)) > 0;
        QVERIFY2(painted > 20, qPrintable(types.at(i)));

        window->palette()->choose(types.at(i));
        const QPointF tap(60 + (i % 8) * 110, 60 + (i / 8) * 150);
        press(tap);
        release(tap);
        QCOMPARE(window->board()->keys().size(), i + 1);
        const VelBoardRecord made = recordOf(window->board()->keys().last());
        QCOMPARE(made.type, types.at(i));
        QVERIFY2(boxOf(made).width() > 2 && boxOf(made).height() > 2, qPrintable(types.at(i)));
    }
}

void tst_VelBoard::grabView()
{
    // The bundled samples, as a teacher first meets them.
    QString error;
    QVERIFY2(window->openCollection(VelCollectionFile::bundledPath(), &error), qPrintable(error));
    const int glass = createByDragging(beaker, QPointF(120, 120), QPointF(330, 420));
    const QPointF level = window->board()->item(glass)->getParameters(QStringLiteral("DEP0")).toPointF();
    drag(level, level + QPointF(0, -60));
    const QColor water(70, 150, 235);
    window->setSelectedColor(VelBoardWindow::ColorRole::Liquid, water);
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(20, 40, 90));
    createByDragging(stand, QPointF(420, 80), QPointF(560, 430));
    createByDragging(spring, QPointF(640, 60), QPointF(700, 380));
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(handle);
    drag(*handle, *handle + QPointF(60, 10));
    window->board()->select(glass);

    const QImage shot = window->grab().toImage();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_velboard_view.png");
    QVERIFY(shot.save(file));
    QVERIFY(pixelsNear(shot, water, 12) > 500);
    QVERIFY(pixelsNear(shot, QColor(20, 40, 90), 12) > 100);
}

void tst_VelBoard::hostileCollectionKeepsTheBoard_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const int deep = 30000; // QDom's parser overflows its stack here
    QTest::newRow("deep after an undeclared prefix") << QByteArray("<c><x:y/>") + QByteArray("<g>").repeated(deep) +
                                                            QByteArray("</g>").repeated(deep) + QByteArray("</c>")
                                                     << QStringLiteral("nest deeper than 500");
    QTest::newRow("one short entity, many references")
        << QByteArray("<!DOCTYPE c [<!ENTITY e \"") + QByteArray(4000, 'x') + QByteArray("\">]><c><t id=\"a\" d=\"") +
               QByteArray("&e;").repeated(2000) + QByteArray("\"/></c>")
        << QStringLiteral("entity references would expand");
    QTest::newRow("too many elements in a type")
        << QByteArray("<c><t id=\"a\">") + QByteArray("<rect/>").repeated(VelDocumentScreen::maxTypeElements) +
               QByteArray("</t></c>")
        << QStringLiteral("more than");
}

// A file that would crash or exhaust the parser is refused before it
// replaces the open collection: the board keeps its items and types.
void tst_VelBoard::hostileCollectionKeepsTheBoard()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const int key = createByDragging(beaker, QPointF(200, 200), QPointF(400, 460));
    const VelBoardRecord before = recordOf(key);
    const QString path = files->filePath(QStringLiteral("hostile.xml"));
    QVERIFY(replaceFile(path, content));
    VelCollectionFile file;
    QVERIFY(!file.load(path));
    QVERIFY2(file.errorMessage().contains(message), qPrintable(file.errorMessage()));
    QString error;
    QVERIFY(!window->openCollection(path, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(recordOf(key), before);
    QCOMPARE(window->palette()->types(), QStringList({beaker, stand, spring}));

    // The same file replacing the open collection on disk.
    QSignalSpy failed(window.get(), &VelBoardWindow::collectionReloadFailed);
    QVERIFY(replaceFile(collectionPath, content));
    QVERIFY(failed.wait(5000));
    QVERIFY2(failed.first().first().toString().contains(message), qPrintable(failed.first().first().toString()));
    QCOMPARE(recordOf(key), before);
    QCOMPARE(window->palette()->types(), QStringList({beaker, stand, spring}));
}

// Each unknown type was looked up in a list of those found so far: 300,000
// of them would take an hour.
void tst_VelBoard::boardOfManyUnknownTypes()
{
    const int key = createByDragging(beaker, QPointF(200, 200), QPointF(400, 460));
    const VelBoardRecord before = recordOf(key);
    const int count = 300000;
    QVector<VelBoardRecord> records(count);
    for (int i = 0; i < count; ++i)
        records[i].type = QStringLiteral("Unknown%1").arg(i / 2); // each type twice
    records.append(before);
    QString error;
    QVERIFY(!window->board()->replaceBoard(records, &error));
    QVERIFY2(error.startsWith(QStringLiteral("The board uses 150000 item types that the open collection does not "
                                             "have: Unknown0, Unknown1, ")),
             qPrintable(error.left(200)));
    QVERIFY2(error.endsWith(QStringLiteral("Unknown19 and 149980 more.")), qPrintable(error.right(100)));
    QCOMPARE(recordOf(key), before);
}

// A FIFO once blocked velboard for good, and the zero device was read to 2 GB.
void tst_VelBoard::specialFilesAreNotRead()
{
    const QString fifo = files->filePath(QStringLiteral("board.fifo"));
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        QVector<VelBoardRecord> records;
        QString error;
        QVERIFY(!VelBoardFile::read(path, &records, &error));
        QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
        VelCollectionFile collection;
        QVERIFY(!collection.load(path));
        QVERIFY2(collection.errorMessage().contains(QStringLiteral("not a regular file")),
                 qPrintable(collection.errorMessage()));
    }
}

void tst_VelBoard::boardItemLimit()
{
    QVector<VelBoardRecord> records(VelBoardFile::maxItems + 1);
    for (VelBoardRecord& record : records) {
        record.type = beaker;
        record.state = QJsonObject{{QStringLiteral("Plinth_State"), 0}};
    }
    QString error;
    QVERIFY(!VelBoardFile::fromJson(VelBoardFile::toJson(records), nullptr, &error));
    QVERIFY2(error.contains(QStringLiteral("velboard opens boards of up to 10000")), qPrintable(error));
    records.removeLast();
    QVERIFY2(VelBoardFile::fromJson(VelBoardFile::toJson(records), nullptr, &error), qPrintable(error));
}

QTEST_MAIN(tst_VelBoard)
#include "tst_velboard.moc"
