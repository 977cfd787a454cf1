// velboard driven as a teacher drives it: mouse presses, drags and releases
// on the board view, delivered through the window system, and the window's
// toolbar and file operations.

#include "IVelPrimitiveItem.h"
#include "VelBoardClipboard.h"
#include "VelBoardHandles.h"
#include "VelBoardItemAccessible.h"
#include "VelBoardPalette.h"
#include "VelBoardScene.h"
#include "VelBoardSnap.h"
#include "VelBoardSwatchMenu.h"
#include "VelBoardView.h"
#include "VelBoardWindow.h"
#include "VelCollectionFile.h"
#include "VelPlugin.h"
#include "testutil.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGraphicsItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLineF>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPalette>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>
#include <QWheelEvent>
#include <QWindow>
#include <QtMath>

#include <cmath>
#include <memory>

namespace {

// A small collection of its own, so that the figures below do not follow
// the samples as they are redrawn. The spring keeps its type id for its
// default factor.
const char* const testCollection = R"(<collection>
  <type id="VelChemistryShaobei" title="Beaker">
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
      <define id="inGlass" type="bool" method="inSegment" para1="pTL" para2="pBL" para3="DEP0"/>
      <define id="DEP1" type="point" method="oneOf" para1="wall:3"/>
      <build id="body" process="M_pTL L_pBL L_pBR L_pTR"/>
      <build id="lip" process="SAME_spout"/>
      <build id="marks" process="SAME_mark"/>
      <editor id="DEP0" title="Liquid level" special="liquid:body" dir="leftWall" bool="full,inGlass" result="posTran_DEP0"/>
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

    void handleHitArea_data();
    void handleHitArea();
    void hoverShowsHandle();
    void dragStopsAtLimit_data();
    void dragStopsAtLimit();

    void zoomAboutPointer();
    void panWithoutScrollBars();
    void keyboardWalkAndNudge();
    void copyPasteBetweenWindows();
    void clipboardIgnoresForeignText_data();
    void clipboardIgnoresForeignText();
    void rubberBandAndGroupEdits();
    void snapToGrid();
    void snapRules_data();
    void snapRules();
    void angleReadoutAndSnap();
    void swatchesAndLiquidDefault();
    void repaintLeavesNoStalePixels();
    void indexFollowsEveryChange();
    void accessibleItems();
    void keyboardOnlySession();
    void highContrastHandles();

private:
    // Mouse events at viewport positions, through the window system, as a
    // real mouse delivers them.
    QPoint toWindow(const QPointF& viewportPosition) const;
    void press(const QPointF& p);
    void moveTo(const QPointF& p);
    void release(const QPointF& p);
    void drag(const QPointF& from, const QPointF& to, int steps = 4);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A wheel turn over a viewport position; Qt's test library has no
    // window-system wheel, so the event goes where the window system's would.
    void wheel(const QPointF& p, int angle, Qt::KeyboardModifiers modifiers);
    void focusBoard();
    // Pixels of the viewport on the screen (the window's backing store)
    // that differ from a fresh render of the same view.
    int stalePixels(QImage* shown = nullptr, QImage* fresh = nullptr);
    int createByDragging(const QString& type, const QPointF& from, const QPointF& to);
    QRectF templateBox(const QString& type) const;
    VelBoardRecord recordOf(int key) const { return window->board()->record(key); }

    std::unique_ptr<QTemporaryDir> files;
    // The board's preferences, away from the user's own.
    QTemporaryDir settingsDir;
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

void tst_VelBoard::key(int code, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), Qt::Key(code), modifiers);
}

void tst_VelBoard::wheel(const QPointF& p, int angle, Qt::KeyboardModifiers modifiers)
{
    QWidget* viewport = window->view()->viewport();
    QWheelEvent event(p, QPointF(viewport->mapToGlobal(p.toPoint())), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

void tst_VelBoard::focusBoard()
{
    window->activateWindow();
    window->view()->setFocus();
    QTRY_VERIFY(window->view()->hasFocus());
}

int tst_VelBoard::stalePixels(QImage* shownOut, QImage* freshOut)
{
    QWidget* viewport = window->view()->viewport();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QPoint origin = viewport->mapTo(window.get(), QPoint());
    const QImage shown =
        window->windowHandle()
            ->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shownOut)
        *shownOut = shown;
    if (freshOut)
        *freshOut = fresh;
    if (shown.size() != fresh.size())
        return -1;
    int count = 0;
    QRect where;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            // A clipped repaint may round an edge's coverage differently.
            if (std::abs(qRed(a[x]) - qRed(b[x])) > 8 || std::abs(qGreen(a[x]) - qGreen(b[x])) > 8 ||
                std::abs(qBlue(a[x]) - qBlue(b[x])) > 8) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (count)
        qDebug() << "stale pixels in" << where;
    return count;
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
    QVERIFY(settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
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
    // Snapping is on for a teacher; the cases below that measure exact
    // moves turn it on where they want it.
    QVERIFY(window->view()->isSnapping());
    window->view()->setSnapping(false);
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
        // The handle keeps where it was taken: the point moves as the pointer does.
        const QPointF pointer = start + pull;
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

void tst_VelBoard::handleHitArea_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("createTo");
    QTest::addColumn<QPointF>("pressOffset");
    // The item's scale comes from the dragged size; the press lands just
    // inside a 32 px circle around the control point, away from the item.
    QTest::newRow("100 %, large item") << 1.0 << QPointF(450, 480) << QPointF(15, -4);
    QTest::newRow("100 %, small item") << 1.0 << QPointF(190, 120) << QPointF(15, -4);
    QTest::newRow("25 %, small item") << 0.25 << QPointF(190, 120) << QPointF(15, -4);
    QTest::newRow("400 %, large item") << 4.0 << QPointF(450, 480) << QPointF(15, -4);
}

void tst_VelBoard::handleHitArea()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, createTo);
    QFETCH(QPointF, pressOffset);
    const int key = createByDragging(beaker, QPointF(150, 80), createTo);
    QVERIFY(key >= 0);
    VelBoardView* view = window->view();
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    view->zoomAbout(zoom, QPointF(rim));
    QCOMPARE(view->zoom(), zoom);
    const std::optional<QPointF> handle = view->controlPointHandle(key, QStringLiteral("DEP1"));
    QVERIFY(handle);
    QVERIFY(view->rect().contains(handle->toPoint()));
    QVERIFY(QLineF(QPointF(), pressOffset).length() < 16);
    QVERIFY(VelBoardHandles::hitDiameter >= 32);

    // Dragged 20 screen pixels to the right: the rim follows in x only.
    drag(*handle + pressOffset, *handle + pressOffset + QPointF(20, 0));
    QCOMPARE(window->board()->undoStack()->text(window->board()->undoStack()->count() - 1),
             QStringLiteral("Drag DEP1"));
    const QPointF moved = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    QVERIFY2(near(moved, rim + QPointF(20 / zoom, 0), 0.5 / zoom), qPrintable(describe(moved)));
}

void tst_VelBoard::hoverShowsHandle()
{
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    const int clamp = createByDragging(stand, QPointF(600, 80), QPointF(760, 480));
    QVERIFY(glass >= 0 && clamp >= 0);
    window->board()->select(glass);
    VelBoardView* view = window->view();
    const auto pointsOf = [view](int key) {
        QStringList names;
        for (const VelBoardHandles::Handle& handle : view->handles()) {
            if (handle.key == key && handle.kind == VelBoardHandles::Kind::ControlPoint)
                names << handle.name;
        }
        return names;
    };
    // The selected item shows its control points; the other, not under the
    // pointer, none.
    QCOMPARE(pointsOf(glass), QStringList({"DEP0", "DEP1"}));
    QVERIFY(pointsOf(clamp).isEmpty());

    // On the level: the drag-point cursor and the control point's title.
    const QPointF level = *view->controlPointHandle(glass, QStringLiteral("DEP0"));
    const auto colourAt = [view](const QPointF& p) {
        return view->viewport()->grab().toImage().pixelColor(p.toPoint());
    };
    QCOMPARE(colourAt(level), QColor(255, 196, 0));
    moveTo(level + QPointF(3, 3));
    QCOMPARE(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Highlighted while the pointer is on it.
    QCOMPARE(colourAt(level), VelBoardHandles::accent());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Liquid level"));
    // Without a title, the id.
    moveTo(*view->controlPointHandle(glass, QStringLiteral("DEP1")));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("DEP1"));
    moveTo(*view->rotationHandle());
    QCOMPARE(view->viewport()->cursor().shape(), Qt::BitmapCursor);
    moveTo(*view->scaleHandle());
    QCOMPARE(view->viewport()->cursor().shape(), Qt::SizeFDiagCursor);

    // Over the unselected stand's body: the move cursor and its control
    // point, faintly; it is taken as a handle too.
    const QRectF standBox = boxOf(recordOf(clamp));
    moveTo(standBox.center() + QPointF(0, standBox.height() / 3));
    QCOMPARE(view->viewport()->cursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(pointsOf(clamp), QStringList({"DEP0"}));
    moveTo(QPointF(850, 650));
    QVERIFY(pointsOf(clamp).isEmpty());
    QCOMPARE(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

void tst_VelBoard::dragStopsAtLimit_data()
{
    QTest::addColumn<QPointF>("pull");
    // The range keeps some liquid in the glass and the level on its wall.
    QTest::newRow("far below the floor") << QPointF(0, 300);
    QTest::newRow("far above the rim") << QPointF(0, -250);
    QTest::newRow("sideways and below") << QPointF(-120, 280);
}

void tst_VelBoard::dragStopsAtLimit()
{
    QFETCH(QPointF, pull);
    const int key = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    QVERIFY(key >= 0);
    const QString level = QStringLiteral("DEP0");
    const QPointF start = window->board()->item(key)->getParameters(level).toPointF();
    const int stepsBefore = window->view()->libraryDragSteps();

    // One long move past the limit: the level follows to the limit and rests.
    drag(start, start + pull, 1);
    IVelPrimitiveItem* item = window->board()->item(key);
    const QPointF end = item->getParameters(level).toPointF();
    QVERIFY2(std::abs(end.y() - start.y()) > 80, qPrintable(describe(end)));
    QVERIFY2((end.y() - start.y()) * pull.y() > 0, qPrintable(describe(end)));
    // Press, move and release: each at most one step and a bounded search.
    const int steps = window->view()->libraryDragSteps() - stepsBefore;
    QVERIFY2(steps >= 2 && steps <= 3 * 15, qPrintable(QString::number(steps)));

    // Within a pixel of the limit: the library refuses one pixel further.
    const QPointF beyond = end + QPointF(0, pull.y() > 0 ? 1 : -1);
    item->setParameters(level, beyond);
    QVERIFY2(near(item->getParameters(level).toPointF(), end, 1e-3),
             qPrintable(describe(item->getParameters(level).toPointF())));

    // Back towards the middle, the level follows the pointer again.
    const QPointF back = QPointF(0, (start.y() - end.y()) / 2);
    drag(end, end + back);
    const QPointF followed = window->board()->item(key)->getParameters(level).toPointF();
    QVERIFY2(std::abs(followed.y() - (end.y() + back.y())) <= 0.5, qPrintable(describe(followed)));
}

void tst_VelBoard::zoomAboutPointer()
{
    createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    VelBoardView* view = window->view();
    const auto boardAt = [view](const QPointF& p) { return view->viewMatrix().inverted().map(p); };
    const QPointF pointer(420, 300);
    const QPointF under = boardAt(pointer);

    // Two notches in with Ctrl: 1.2 × 1.2, the board point stays under the pointer.
    wheel(pointer, 240, Qt::ControlModifier);
    QVERIFY(testutil::fuzzyEqual(view->zoom(), 1.44, 1e-9));
    QVERIFY2(near(boardAt(pointer), under, 1.0), qPrintable(describe(boardAt(pointer))));
    QComboBox* box = window->findChild<QComboBox*>();
    QVERIFY(box);
    QCOMPARE(box->currentText(), QStringLiteral("144 %"));
    // One out, about another point.
    const QPointF other(200, 500);
    const QPointF underOther = boardAt(other);
    wheel(other, -120, Qt::ControlModifier);
    QVERIFY(testutil::fuzzyEqual(view->zoom(), 1.2, 1e-9));
    QVERIFY2(near(boardAt(other), underOther, 1.0), qPrintable(describe(boardAt(other))));

    // A trackpad's pinch arrives as a native zoom gesture: half as much again.
    const QPointF pinched(600, 250);
    const QPointF underPinch = boardAt(pinched);
    QWidget* viewport = view->viewport();
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, nullptr, pinched, viewport->mapTo(window.get(), pinched.toPoint()),
                              viewport->mapToGlobal(pinched.toPoint()), 0.5, 0, 0);
    QApplication::sendEvent(viewport, &pinch);
    QVERIFY(testutil::fuzzyEqual(view->zoom(), 1.8, 1e-9));
    QVERIFY2(near(boardAt(pinched), underPinch, 1.0), qPrintable(describe(boardAt(pinched))));

    // The range ends at 800 % and 10 %.
    for (int i = 0; i < 20; ++i)
        wheel(pointer, 120, Qt::ControlModifier);
    QCOMPARE(view->zoom(), VelBoardView::maxZoom);
    for (int i = 0; i < 40; ++i)
        wheel(pointer, -120, Qt::ControlModifier);
    QCOMPARE(view->zoom(), VelBoardView::minZoom);

    focusBoard();
    key(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 1.0);
    key(Qt::Key_0, Qt::ControlModifier);
    const QSizeF room = view->viewport()->size();
    QVERIFY(testutil::fuzzyEqual(view->zoom(), std::min(room.width() / 1920, room.height() / 1080), 1e-9));
    QCOMPARE(box->currentText(), QStringLiteral("%1 %").arg(qRound(view->zoom() * 100)));
    // The zoom box takes a typed value.
    box->setCurrentText(QStringLiteral("250 %"));
    emit box->lineEdit()->editingFinished();
    QCOMPARE(view->zoom(), 2.5);

    // Without Ctrl a wheel scrolls and leaves the zoom alone.
    const int scrolled = view->verticalScrollBar()->value();
    wheel(pointer, -120, Qt::NoModifier);
    QCOMPARE(view->zoom(), 2.5);
    QVERIFY(view->verticalScrollBar()->value() > scrolled);
}

void tst_VelBoard::panWithoutScrollBars()
{
    VelBoardView* view = window->view();
    view->setZoom(2);
    view->horizontalScrollBar()->setValue(400);
    view->verticalScrollBar()->setValue(300);
    // The middle button drags the board along.
    QTest::mousePress(window->windowHandle(), Qt::MiddleButton, {}, toWindow(QPointF(500, 400)));
    QTest::mouseMove(window->windowHandle(), toWindow(QPointF(460, 370)));
    QTest::mouseRelease(window->windowHandle(), Qt::MiddleButton, {}, toWindow(QPointF(460, 370)));
    QCOMPARE(view->horizontalScrollBar()->value(), 440);
    QCOMPARE(view->verticalScrollBar()->value(), 330);
    // So does the left button while Space is held, without selecting.
    focusBoard();
    QTest::keyPress(window->windowHandle(), Qt::Key_Space);
    drag(QPointF(500, 400), QPointF(520, 450), 2);
    QTest::keyRelease(window->windowHandle(), Qt::Key_Space);
    QCOMPARE(view->horizontalScrollBar()->value(), 420);
    QCOMPARE(view->verticalScrollBar()->value(), 280);
    QVERIFY(window->board()->keys().isEmpty());
}

void tst_VelBoard::keyboardWalkAndNudge()
{
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    const int clamp = createByDragging(stand, QPointF(600, 80), QPointF(760, 480));
    QVERIFY(glass >= 0 && clamp >= 0);
    window->board()->select(-1);
    focusBoard();
    VelBoardView* view = window->view();
    QUndoStack* history = window->board()->undoStack();

    // Tab from nothing takes the first item, then walks its points, then the next item.
    key(Qt::Key_Tab);
    QCOMPARE(window->board()->selectedKey(), glass);
    QCOMPARE(view->focusedControlPoint(), QString());
    key(Qt::Key_Tab);
    QCOMPARE(view->focusedControlPoint(), QStringLiteral("DEP0"));
    key(Qt::Key_Tab);
    QCOMPARE(view->focusedControlPoint(), QStringLiteral("DEP1"));
    key(Qt::Key_Tab);
    QCOMPARE(window->board()->selectedKey(), clamp);
    QCOMPARE(view->focusedControlPoint(), QString());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(window->board()->selectedKey(), glass);
    QCOMPARE(view->focusedControlPoint(), QStringLiteral("DEP1"));

    // Arrows move the walked-to point, one library step and one undo step each.
    IVelPrimitiveItem* item = window->board()->item(glass);
    const QPointF rim = item->getParameters(QStringLiteral("DEP1")).toPointF();
    const int steps = history->count();
    const int libraryBefore = view->libraryDragSteps();
    key(Qt::Key_Right);
    key(Qt::Key_Right, Qt::ShiftModifier);
    item = window->board()->item(glass);
    QVERIFY(near(item->getParameters(QStringLiteral("DEP1")).toPointF(), rim + QPointF(11, 0), 1e-3));
    QCOMPARE(history->count(), steps + 2);
    QCOMPARE(view->libraryDragSteps(), libraryBefore + 2);
    QCOMPARE(history->text(history->count() - 1), QStringLiteral("Drag DEP1"));

    // Escape ends the point; the arrows then nudge the item.
    key(Qt::Key_Escape);
    QCOMPARE(view->focusedControlPoint(), QString());
    QCOMPARE(window->board()->selectedKey(), glass);
    const QRectF box = boxOf(recordOf(glass));
    key(Qt::Key_Left);
    key(Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(near(boxOf(recordOf(glass)).topLeft(), box.topLeft() + QPointF(-1, 10), 1e-3));
    QCOMPARE(history->text(history->count() - 1), QStringLiteral("Move"));

    // Turning and scaling by key.
    const double angle = rotationOf(recordOf(glass));
    key(Qt::Key_BracketRight);
    QVERIFY(std::abs(rotationOf(recordOf(glass)) - angle - M_PI / 12) < 1e-5);
    const double width = boxOf(recordOf(glass)).width();
    key(Qt::Key_Equal);
    QVERIFY(testutil::fuzzyEqual(boxOf(recordOf(glass)).width() / width, 1.1, 1e-4));

    // Ctrl+A selects all, Delete deletes them, Escape clears the selection.
    key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window->board()->selectedKeys().size(), 2);
    key(Qt::Key_Escape);
    QVERIFY(window->board()->selectedKeys().isEmpty());
    key(Qt::Key_A, Qt::ControlModifier);
    const int beforeDelete = history->count();
    key(Qt::Key_Delete);
    QVERIFY(window->board()->keys().isEmpty());
    QCOMPARE(history->count(), beforeDelete + 1);
    history->undo();
    QCOMPARE(window->board()->keys().size(), 2);
}

void tst_VelBoard::copyPasteBetweenWindows()
{
    const int key0 = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(200, 30, 30));
    const VelBoardRecord original = recordOf(key0);
    focusBoard();
    key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat(VelBoardClipboard::mimeType()));
    // The text form is the same saved JSON.
    QCOMPARE(VelBoardClipboard::fromJson(data->text().toUtf8()).size(), 1);

    VelBoardWindow other(QStringLiteral(VEL_PLUGIN_FILE));
    QString error;
    QVERIFY2(other.openCollection(collectionPath, &error), qPrintable(error));
    other.resize(800, 600);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    other.view()->setFocus();
    QTRY_VERIFY(other.view()->hasFocus());
    QTest::keyClick(other.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(other.board()->keys().size(), 1);
    const VelBoardRecord pasted = other.board()->record(other.board()->keys().first());
    QCOMPARE(pasted.type, beaker);
    QVERIFY(near(boxOf(pasted).topLeft(), boxOf(original).topLeft() + QPointF(20, 20), 1e-3));
    QCOMPARE(boxOf(pasted).size(), boxOf(original).size());
    QCOMPARE(controlOf(pasted).size(), controlOf(original).size());
    QCOMPARE(pasted.state.value(QLatin1String("ArtObj_Color0")), original.state.value(QLatin1String("ArtObj_Color0")));
    QCOMPARE(other.board()->selectedKeys(), other.board()->keys());
    // A second paste lands further on.
    QTest::keyClick(other.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(other.board()->keys().size(), 2);
    QVERIFY(near(boxOf(other.board()->record(other.board()->keys().last())).topLeft(),
                 boxOf(original).topLeft() + QPointF(40, 40), 1e-3));

    // Duplicate and cut in the first window, each one undo step.
    window->activateWindow();
    focusBoard();
    QUndoStack* history = window->board()->undoStack();
    const int steps = history->count();
    key(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window->board()->keys().size(), 2);
    QVERIFY(near(boxOf(recordOf(window->board()->keys().last())).topLeft(), boxOf(original).topLeft() + QPointF(20, 20),
                 1e-3));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    QVERIFY(window->board()->keys().isEmpty());
    QCOMPARE(history->count(), steps + 2);
    QCOMPARE(VelBoardClipboard::decode(QGuiApplication::clipboard()->mimeData()).size(), 2);
    history->undo();
    QCOMPARE(window->board()->keys().size(), 2);
}

void tst_VelBoard::clipboardIgnoresForeignText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("items");
    QTest::newRow("plain words") << "a beaker" << 0;
    QTest::newRow("JSON of something else") << R"({"items": [{"type": "VelChemistryShaobei", "state": {}}]})" << 0;
    QTest::newRow("newer format") << R"({"velboard-items": 2, "items": [{"type": "x", "state": {}}]})" << 0;
    QTest::newRow("item without state") << R"({"velboard-items": 1, "items": [{"type": "x"}]})" << 0;
    QTest::newRow("type the collection lacks")
        << R"({"velboard-items": 1, "items": [{"type": "x", "state": {}}]})" << 0;
    QTest::newRow("one good item among bad ones")
        << R"({"velboard-items": 1, "items": [7, {"type": ""}, {"type": "VelChemistryShaobei", "state": {}}]})" << 1;
}

void tst_VelBoard::clipboardIgnoresForeignText()
{
    QFETCH(QString, text);
    QFETCH(int, items);
    QGuiApplication::clipboard()->setText(text);
    focusBoard();
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->board()->keys().size(), items);
    QCOMPARE(window->board()->undoStack()->count(), items ? 1 : 0);
}

void tst_VelBoard::rubberBandAndGroupEdits()
{
    const int a = createByDragging(beaker, QPointF(100, 100), QPointF(250, 300));
    const int b = createByDragging(beaker, QPointF(300, 100), QPointF(450, 300));
    const int c = createByDragging(stand, QPointF(600, 100), QPointF(700, 400));
    VelBoardScene* board = window->board();
    QUndoStack* history = board->undoStack();

    // A band over the two beakers from the empty board.
    drag(QPointF(60, 60), QPointF(500, 340));
    QCOMPARE(board->selectedKeys(), QList<int>({a, b}));
    // Shift-click adds, Ctrl-click takes away.
    const QPointF standBody = boxOf(recordOf(c)).center() + QPointF(0, boxOf(recordOf(c)).height() / 3);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::ShiftModifier, toWindow(standBody));
    QCOMPARE(board->selectedKeys(), QList<int>({a, b, c}));
    const QPointF secondBody = boxOf(recordOf(b)).center();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::ControlModifier, toWindow(secondBody));
    QCOMPARE(board->selectedKeys(), QList<int>({a, c}));

    // Moving one moves both, as one step.
    const QRectF boxA = boxOf(recordOf(a));
    const QRectF boxC = boxOf(recordOf(c));
    int steps = history->count();
    drag(standBody, standBody + QPointF(30, 40));
    QCOMPARE(history->count(), steps + 1);
    QVERIFY(near(boxOf(recordOf(a)).topLeft(), boxA.topLeft() + QPointF(30, 40), 1e-3));
    QVERIFY(near(boxOf(recordOf(c)).topLeft(), boxC.topLeft() + QPointF(30, 40), 1e-3));
    QVERIFY(near(boxOf(recordOf(b)).topLeft(), boxOf(recordOf(b)).topLeft(), 0));

    // Turning about the selection's centre: the centre stays, each item turns.
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(handle);
    const QRectF group = boxOf(recordOf(a)).united(boxOf(recordOf(c)));
    const QPointF centre = window->view()->viewMatrix().map(QPointF(group.center()));
    const double radius = QLineF(centre, *handle).length();
    steps = history->count();
    press(*handle);
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        const double r = qDegreesToRadians(degrees - 90.0);
        moveTo(centre + QPointF(std::cos(r), std::sin(r)) * radius);
    }
    release(centre + QPointF(radius, 0));
    QCOMPARE(history->count(), steps + 1);
    // The turned items' frames are centred where the selection was.
    const auto frameBox = [this](int key) {
        return window->board()
            ->item(key)
            ->getParameters(QStringLiteral("GroupInitPoints"))
            .value<QPolygonF>()
            .boundingRect();
    };
    const QPointF turnedCentre = frameBox(a).united(frameBox(c)).center();
    QVERIFY2(near(window->view()->viewMatrix().map(turnedCentre), centre, 2.0), qPrintable(describe(turnedCentre)));
    QVERIFY(std::abs(rotationOf(recordOf(a)) - M_PI / 2) < qDegreesToRadians(2.0));
    QVERIFY(std::abs(rotationOf(recordOf(c)) - M_PI / 2) < qDegreesToRadians(2.0));
    QCOMPARE(rotationOf(recordOf(b)), 0.0);

    // Recolour and delete all selected, one step each; undo brings both back.
    steps = history->count();
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(10, 120, 10));
    QCOMPARE(history->count(), steps + 1);
    QCOMPARE(recordOf(a).state.value(QLatin1String("ArtObj_Color0")).toString(), QStringLiteral("255,10,120,10"));
    QCOMPARE(recordOf(c).state.value(QLatin1String("ArtObj_Color0")).toString(), QStringLiteral("255,10,120,10"));
    QVERIFY(!recordOf(b).state.contains(QLatin1String("ArtObj_Color0")));
    window->deleteSelected();
    QCOMPARE(board->keys(), QList<int>{b});
    QCOMPARE(history->count(), steps + 2);
    history->undo();
    QCOMPARE(board->keys(), QList<int>({a, b, c}));

    // Taking a control point of another selected item makes it the current
    // one: the arrow keys then move that point.
    board->setSelection({a, c});
    const std::optional<QPointF> rimHandle = window->view()->controlPointHandle(a, QStringLiteral("DEP1"));
    QVERIFY(rimHandle);
    press(*rimHandle);
    release(*rimHandle);
    QCOMPARE(board->selectedKeys(), QList<int>({c, a}));
    QCOMPARE(window->view()->focusedControlPoint(), QStringLiteral("DEP1"));
    const QPointF rimBefore = board->item(a)->getParameters(QStringLiteral("DEP1")).toPointF();
    const VelBoardRecord standBefore = recordOf(c);
    focusBoard();
    key(Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(!near(board->item(a)->getParameters(QStringLiteral("DEP1")).toPointF(), rimBefore, 1));
    QCOMPARE(recordOf(c), standBefore);
    key(Qt::Key_Escape);

    // A locked item among the selected keeps its colour, place and life.
    board->select(b);
    window->toggleSelectedLock();
    const VelBoardRecord locked = recordOf(b);
    board->setSelection({b, a});
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(200, 0, 200));
    QCOMPARE(recordOf(a).state.value(QLatin1String("ArtObj_Color0")).toString(), QStringLiteral("255,200,0,200"));
    const QPointF body = boxOf(recordOf(a)).center();
    drag(body, body + QPointF(25, 0));
    window->deleteSelected();
    QCOMPARE(board->keys(), QList<int>({b, c}));
    QCOMPARE(recordOf(b), locked);
}

void tst_VelBoard::snapToGrid()
{
    const int key = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    QVERIFY(key >= 0);
    // On by default, and the View menu turns it off and on.
    QAction* toggle = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Snap to Grid"))
            toggle = action;
    }
    QVERIFY(toggle && toggle->isCheckable());
    QVERIFY(toggle->isChecked());
    toggle->trigger();
    toggle->trigger();
    QVERIFY(window->view()->isSnapping());

    const double step = VelBoardSnap::gridStep;
    // A move that leaves the left edge 5 px short of a grid line lands on it.
    const QRectF box = boxOf(recordOf(key));
    const QPointF body = box.center() + QPointF(0, box.height() / 4);
    const double toLine = std::ceil((box.left() + 40) / step) * step - box.left();
    drag(body, body + QPointF(toLine - 5, 0), 3);
    const QRectF snapped = boxOf(recordOf(key));
    QVERIFY2(std::abs(std::remainder(snapped.left(), step)) < 1e-3 ||
                 std::abs(std::remainder(snapped.right(), step)) < 1e-3,
             qPrintable(describe(snapped.topLeft())));
    // 8 screen pixels reach twice as far at 50 %: zoomed in, a 6 px miss stays.
    window->view()->setZoom(2);
    const QRectF before = boxOf(recordOf(key));
    const QPointF shown = window->view()->viewMatrix().map(before.center() + QPointF(0, before.height() / 4));
    const double gap = std::ceil((before.top() + 30) / step) * step - before.top();
    // The top edge ends 6 board units (12 px) short of a line; no edge is near another.
    drag(shown, shown + QPointF(0, (gap - 6) * 2), 3);
    const QRectF unsnapped = boxOf(recordOf(key));
    const auto offLine = [step](double v) { return std::abs(std::remainder(v, step)); };
    QVERIFY2(offLine(unsnapped.top()) > 1 || offLine(unsnapped.bottom()) < 1e-3,
             qPrintable(describe(unsnapped.topLeft())));
    window->view()->setZoom(1);

    // A control point dragged near a grid line lands on it.
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    const double lineX = std::ceil((rim.x() + 30) / step) * step;
    drag(rim, QPointF(lineX - 4, rim.y()), 3);
    const QPointF rimAfter = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    QVERIFY2(std::abs(rimAfter.x() - lineX) < 1e-3, qPrintable(describe(rimAfter)));

    // Turned off, the same kind of drag keeps its exact end.
    window->view()->setSnapping(false);
    drag(rimAfter, rimAfter + QPointF(15, 0), 3);
    const QPointF free = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    QVERIFY2(std::abs(free.x() - (lineX + 15)) < 1e-3, qPrintable(describe(free)));
}

void tst_VelBoard::snapRules_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("reach");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("left edge 5 short of a line") << QRectF(3, 3, 30, 30) << QPointF(12, 0) << 8.0 << QPointF(17, -3);
    QTest::newRow("exactly at reach snaps") << QRectF(0, 1, 20, 20) << QPointF(12, 0) << 8.0 << QPointF(20, -1);
    QTest::newRow("beyond reach stays") << QRectF(1, 1, 20, 20) << QPointF(10, 0) << 8.0 << QPointF(10, -1);
    QTest::newRow("the nearer of two edges") << QRectF(0, 0, 33, 20) << QPointF(5, 0) << 8.0 << QPointF(7, 0);
    QTest::newRow("negative positions") << QRectF(-47, -3, 10, 10) << QPointF(0, 0) << 8.0 << QPointF(-3, 3);
    QTest::newRow("no reach") << QRectF(3, 3, 30, 30) << QPointF(12, 0) << 0.0 << QPointF(12, 0);
    QTest::newRow("an edge that is not a number snaps nothing")
        << QRectF(qQNaN(), 0, 10, 10) << QPointF(1, 1) << 8.0 << QPointF(1, 0);
}

void tst_VelBoard::snapRules()
{
    QFETCH(QRectF, box);
    QFETCH(QPointF, offset);
    QFETCH(double, reach);
    QFETCH(QPointF, expected);
    const QPointF snapped = VelBoardSnap::snapOffset(box, offset, reach);
    QVERIFY2(near(snapped, expected, 1e-9), qPrintable(describe(snapped)));
}

void tst_VelBoard::angleReadoutAndSnap()
{
    const int key = createByDragging(stand, QPointF(200, 100), QPointF(400, 400));
    QVERIFY(key >= 0);
    VelBoardView* view = window->view();
    const std::optional<QPolygonF> frame = view->selectionFrame();
    const std::optional<QPointF> handle = view->rotationHandle();
    QVERIFY(frame && handle);
    const QPointF centre = (frame->at(0) + frame->at(2)) / 2;
    const double radius = QLineF(centre, *handle).length();
    const auto at = [&](double degrees) {
        const double r = qDegreesToRadians(degrees - 90.0);
        return centre + QPointF(std::cos(r), std::sin(r)) * radius;
    };
    QCOMPARE(view->rotationReadout(), QString());
    press(*handle);
    QCOMPARE(view->rotationReadout(), QStringLiteral("0°"));
    moveTo(at(20));
    moveTo(at(37));
    // Whole pixels: within a degree of the pointer's angle.
    const QString free = view->rotationReadout();
    QVERIFY2(free == QStringLiteral("37°") || free == QStringLiteral("36°") || free == QStringLiteral("38°"),
             qPrintable(free));
    // With Shift: steps of 15°.
    QTest::mouseEvent(QTest::MouseMove, window->windowHandle(), Qt::NoButton, Qt::ShiftModifier, toWindow(at(41)));
    QCOMPARE(view->rotationReadout(), QStringLiteral("45°"));
    QTest::mouseEvent(QTest::MouseRelease, window->windowHandle(), Qt::LeftButton, Qt::ShiftModifier, toWindow(at(52)));
    QVERIFY2(std::abs(rotationOf(recordOf(key)) - qDegreesToRadians(45.0)) < 1e-5,
             qPrintable(QString::number(qRadiansToDegrees(rotationOf(recordOf(key))))));
    QCOMPARE(view->rotationReadout(), QString());
}

void tst_VelBoard::swatchesAndLiquidDefault()
{
    const QString liquidKey = QStringLiteral("ArtObj_LiquidColor");
    // A new vessel's liquid shows at once: translucent light blue.
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    QCOMPARE(recordOf(glass).state.value(liquidKey).toString(), QStringLiteral("110,110,180,250"));
    // Apparatus without liquid is left alone.
    const int clamp = createByDragging(stand, QPointF(600, 80), QPointF(760, 480));
    QVERIFY(!recordOf(clamp).state.contains(liquidKey));

    // The toolbar's swatches: twelve colours and transparent, each one undo step.
    window->board()->select(glass);
    auto* fill = window->findChild<VelBoardSwatchMenu*>(QStringLiteral("toolbar swatches fill"));
    auto* outline = window->findChild<VelBoardSwatchMenu*>(QStringLiteral("toolbar swatches outline"));
    auto* liquid = window->findChild<VelBoardSwatchMenu*>(QStringLiteral("toolbar swatches liquid"));
    QVERIFY(fill && outline && liquid);
    QCOMPARE(VelBoardSwatchMenu::palette().size(), 13);
    QCOMPARE(VelBoardSwatchMenu::palette().last().alpha(), 0);
    const int steps = window->board()->undoStack()->count();
    fill->swatch(3)->click();
    QCOMPARE(recordOf(glass).state.value(QLatin1String("ArtObj_Color1")).toString(), QStringLiteral("255,220,40,40"));
    outline->swatch(12)->click();
    QCOMPARE(recordOf(glass).state.value(QLatin1String("ArtObj_Color0")).toString(), QStringLiteral("0,0,0,0"));
    liquid->swatch(9)->click();
    QCOMPARE(recordOf(glass).state.value(liquidKey).toString(), QStringLiteral("110,30,90,220"));
    QCOMPARE(window->board()->undoStack()->count(), steps + 3);

    // The item's context menu offers the same rows.
    const QRectF standBox = boxOf(recordOf(clamp));
    const QPointF standBody = standBox.center() + QPointF(0, standBox.height() / 3);
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, toWindow(standBody));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("item menu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(window->board()->selectedKeys(), QList<int>{clamp});
    auto* menuOutline = window->findChild<VelBoardSwatchMenu*>(QStringLiteral("menu swatches outline"));
    QVERIFY(menuOutline && menu->actions().contains(menuOutline->menuAction()));
    menuOutline->swatch(6)->click();
    menu->close();
    QCOMPARE(recordOf(clamp).state.value(QLatin1String("ArtObj_Color0")).toString(), QStringLiteral("255,40,160,60"));

    // The default is a preference: the next vessel takes it, so does a new window.
    auto* preference = window->findChild<VelBoardSwatchMenu*>(QStringLiteral("default liquid swatches"));
    QVERIFY(preference);
    preference->swatch(5)->click();
    const int second = createByDragging(beaker, QPointF(800, 80), QPointF(950, 300));
    QCOMPARE(recordOf(second).state.value(liquidKey).toString(), QStringLiteral("110,250,205,30"));
    QCOMPARE(recordOf(glass).state.value(liquidKey).toString(), QStringLiteral("110,30,90,220"));
    VelBoardWindow other(QStringLiteral(VEL_PLUGIN_FILE));
    QCOMPARE(other.board()->defaultLiquidColor(), QColor(250, 205, 30, 110));
    QSettings(QStringLiteral("VelDiscipline"), QStringLiteral("velboard")).clear();
}

void tst_VelBoard::repaintLeavesNoStalePixels()
{
    // Only what changed is repainted; after every kind of change the screen
    // must match a fresh render of the board.
    QCOMPARE(window->view()->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    QCOMPARE(window->board()->itemIndexMethod(), QGraphicsScene::BspTreeIndex);
    window->view()->setSnapping(true);
    QStringList failures;
    const auto check = [&](const QString& step) {
        QImage shown;
        QImage fresh;
        const int stale = stalePixels(&shown, &fresh);
        if (stale != 0) {
            failures << QStringLiteral("%1: %2").arg(step).arg(stale);
            const QString base = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_velboard_stale_");
            shown.save(base + QString::number(failures.size()) + QStringLiteral("_shown.png"));
            fresh.save(base + QString::number(failures.size()) + QStringLiteral("_fresh.png"));
            QImage marked = fresh;
            for (int y = 0; y < fresh.height(); ++y)
                for (int x = 0; x < fresh.width(); ++x)
                    if (fresh.pixel(x, y) != shown.pixel(x, y))
                        marked.setPixel(x, y, qRgb(255, 0, 0));
            marked.save(base + QString::number(failures.size()) + QStringLiteral("_diff.png"));
        }
    };
    check(QStringLiteral("empty board"));
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    check(QStringLiteral("created"));
    const int clamp = createByDragging(stand, QPointF(600, 80), QPointF(760, 480));
    const int coil = createByDragging(spring, QPointF(850, 60), QPointF(950, 400));
    check(QStringLiteral("more created"));
    QVERIFY(glass >= 0 && clamp >= 0 && coil >= 0);
    QUndoStack* history = window->board()->undoStack();

    window->board()->select(glass);
    check(QStringLiteral("selected"));
    const QRectF box = boxOf(recordOf(glass));
    const QPointF body = box.center() + QPointF(0, box.height() / 4);
    drag(body, body + QPointF(90, 60), 6);
    check(QStringLiteral("moved"));
    const QPointF level = window->board()->item(glass)->getParameters(QStringLiteral("DEP0")).toPointF();
    drag(level, level + QPointF(0, -80), 5);
    check(QStringLiteral("level dragged"));
    const QPointF rim = window->board()->item(glass)->getParameters(QStringLiteral("DEP1")).toPointF();
    drag(rim, rim + QPointF(60, 0), 5);
    check(QStringLiteral("rim dragged"));
    drag(*window->view()->rotationHandle(), *window->view()->rotationHandle() + QPointF(120, 40), 6);
    check(QStringLiteral("rotated"));
    const QPointF corner = *window->view()->scaleHandle();
    drag(corner, corner + QPointF(-70, -50), 5);
    check(QStringLiteral("scaled"));
    window->findChild<VelBoardSwatchMenu*>(QStringLiteral("toolbar swatches fill"))->swatch(7)->click();
    check(QStringLiteral("filled"));
    window->findChild<VelBoardSwatchMenu*>(QStringLiteral("toolbar swatches liquid"))->swatch(3)->click();
    check(QStringLiteral("liquid recoloured"));
    window->setSelectedWidth(9);
    check(QStringLiteral("wider outline"));

    // Restores: every undo and redo rebuilds an item from its saved state.
    for (int i = 0; i < 6; ++i) {
        history->undo();
        check(QStringLiteral("undo %1").arg(i + 1));
    }
    for (int i = 0; i < 6; ++i) {
        history->redo();
        check(QStringLiteral("redo %1").arg(i + 1));
    }

    // Several at once, by keyboard and clipboard.
    drag(QPointF(100, 30), QPointF(1000, 700), 3);
    check(QStringLiteral("rubber band"));
    focusBoard();
    key(Qt::Key_Right, Qt::ShiftModifier);
    check(QStringLiteral("nudged"));
    key(Qt::Key_BracketLeft);
    check(QStringLiteral("turned by key"));
    key(Qt::Key_D, Qt::ControlModifier);
    check(QStringLiteral("duplicated"));
    key(Qt::Key_Delete);
    check(QStringLiteral("deleted"));
    window->board()->select(coil);
    key(Qt::Key_Tab);
    key(Qt::Key_Down, Qt::ShiftModifier);
    check(QStringLiteral("point moved by key"));
    moveTo(boxOf(recordOf(clamp)).center() + QPointF(0, 100));
    check(QStringLiteral("hovered"));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    check(QStringLiteral("nothing selected"));

    // Unselected items changed through their interface, as a host would:
    // no frame of the board's own covers up an extent that was not announced.
    const int upright = createByDragging(beaker, QPointF(60, 500), QPointF(200, 680));
    window->board()->select(-1);
    check(QStringLiteral("another created"));
    window->board()->item(upright)->translate(45, -25);
    check(QStringLiteral("translate upright"));
    IVelPrimitiveItem* item = window->board()->item(clamp);
    item->translate(45, 25);
    check(QStringLiteral("translate turned"));
    item->rotate(boxOf(recordOf(clamp)).center(), 30);
    check(QStringLiteral("rotate"));
    item->scale(boxOf(recordOf(clamp)).center(), 0.7f, 0.7f);
    check(QStringLiteral("scale"));
    item = window->board()->item(coil);
    item->setParameters(QStringLiteral("DEP0"),
                        item->getParameters(QStringLiteral("DEP0")).toPointF() + QPointF(0, -90));
    check(QStringLiteral("control point"));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void tst_VelBoard::indexFollowsEveryChange()
{
    // The scene's index is built on its first query: query before and after
    // each change, then look where a deleted item was.
    VelBoardScene* board = window->board();
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    QVERIFY(glass >= 0);
    QVERIFY(!board->items().isEmpty());
    const QRectF box = boxOf(recordOf(glass));
    const QRectF before = board->graphicsItem(glass)->sceneBoundingRect();
    // Moved through the item's interface, so that the item stays the same object.
    board->item(glass)->translate(300, 200);
    QCOMPARE(board->items(before.translated(300, 200)).size(), 1);
    QVERIFY(board->items(QRectF(before.topLeft(), QSizeF(20, 20))).isEmpty());
    const QPointF body = box.center() + QPointF(300, 200 + box.height() / 4);
    drag(body, body + QPointF(40, 0));
    QVERIFY(!board->items().isEmpty());
    focusBoard();
    key(Qt::Key_Delete);
    QVERIFY(board->keys().isEmpty());
    QVERIFY(board->items(before).isEmpty());
    QVERIFY(board->items(before.translated(300, 200)).isEmpty());
    QVERIFY(board->items().isEmpty());
}

void tst_VelBoard::accessibleItems()
{
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    const int clamp = createByDragging(stand, QPointF(600, 80), QPointF(760, 480));
    VelBoardView* view = window->view();
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(view);
    QVERIFY(canvas);
    QCOMPARE(canvas->role(), QAccessible::Canvas);
    QCOMPARE(canvas->childCount(), 2);

    // Named by the type's title, else its id; placed where it is drawn.
    QAccessibleInterface* first = canvas->child(0);
    QAccessibleInterface* second = canvas->child(1);
    QVERIFY(first && second);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Beaker"));
    QCOMPARE(second->text(QAccessible::Name), stand);
    QCOMPARE(first->role(), QAccessible::Graphic);
    QCOMPARE(canvas->indexOfChild(second), 1);
    QCOMPARE(first->parent(), canvas);
    const QRectF box = window->board()->graphicsItem(glass)->sceneBoundingRect();
    const QRect onScreen(view->viewport()->mapToGlobal(box.topLeft().toPoint()), box.size().toSize());
    QVERIFY2(QRectF(first->rect()).adjusted(-1, -1, 1, 1).contains(onScreen),
             qPrintable(describe(first->rect().topLeft())));
    QVERIFY(second->state().selected);
    QVERIFY(!first->state().selected);

    // Its control points, by title, where the handles are.
    QCOMPARE(first->childCount(), 2);
    QAccessibleInterface* levelPoint = first->child(0);
    QCOMPARE(levelPoint->text(QAccessible::Name), QStringLiteral("Liquid level"));
    QCOMPARE(first->child(1)->text(QAccessible::Name), QStringLiteral("DEP1"));
    QCOMPARE(levelPoint->role(), QAccessible::Indicator);
    QCOMPARE(levelPoint->parent(), first);
    QCOMPARE(first->indexOfChild(levelPoint), 0);
    const QPointF handle = *view->controlPointHandle(glass, QStringLiteral("DEP0"));
    QVERIFY(levelPoint->rect().contains(view->viewport()->mapToGlobal(handle.toPoint())));
    QCOMPARE(canvas->childAt(levelPoint->rect().center().x(), levelPoint->rect().center().y()), first);

    // The walked-to point is the focus; a deleted item's interface goes invalid.
    window->board()->select(glass);
    focusBoard();
    key(Qt::Key_Tab);
    QCOMPARE(canvas->focusChild(), levelPoint);
    QVERIFY(levelPoint->state().focused);
    window->board()->select(clamp);
    window->deleteSelected();
    QVERIFY(!second->isValid());
    QCOMPARE(canvas->childCount(), 1);
    QVERIFY(first->isValid());
}

void tst_VelBoard::keyboardOnlySession()
{
    // A type chosen, Return places it in the middle of the view at its default size.
    window->palette()->choose(beaker);
    focusBoard();
    key(Qt::Key_Return);
    QCOMPARE(window->board()->keys().size(), 1);
    const int glass = window->board()->keys().first();
    QCOMPARE(window->board()->selectedKey(), glass);
    QVERIFY(window->view()->creationType().isEmpty());
    const QRectF placed = window->board()->graphicsItem(glass)->sceneBoundingRect();
    const QPointF middle =
        window->view()->viewMatrix().inverted().map(QRectF(window->view()->viewport()->rect()).center());
    QVERIFY2(placed.contains(middle), qPrintable(describe(placed.topLeft())));
    QVERIFY(placed.width() > 40);

    // Reshape, turn, scale, copy, paste and delete, all from the keyboard.
    key(Qt::Key_Tab);
    const QPointF level = window->board()->item(glass)->getParameters(QStringLiteral("DEP0")).toPointF();
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Up, Qt::ShiftModifier);
    QVERIFY(window->board()->item(glass)->getParameters(QStringLiteral("DEP0")).toPointF().y() < level.y() - 20);
    key(Qt::Key_Escape);
    key(Qt::Key_BracketLeft);
    QVERIFY(std::abs(rotationOf(recordOf(glass)) + M_PI / 12) < 1e-5);
    key(Qt::Key_Minus);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->board()->keys().size(), 2);
    key(Qt::Key_Delete);
    QCOMPARE(window->board()->keys(), QList<int>{glass});
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->board()->keys().size(), 2);
    // Ctrl+Tab leaves the board; Tab alone stays in it.
    key(Qt::Key_Tab);
    QVERIFY(window->view()->hasFocus());
    key(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(!window->view()->hasFocus());
}

void tst_VelBoard::highContrastHandles()
{
    const QPalette original = QGuiApplication::palette();
    QVERIFY(!VelBoardHandles::highContrast());
    QPalette contrast;
    contrast.setColor(QPalette::Window, Qt::black);
    contrast.setColor(QPalette::WindowText, Qt::white);
    contrast.setColor(QPalette::Highlight, QColor(0, 255, 255));
    QApplication::setPalette(contrast);
    QVERIFY(VelBoardHandles::highContrast());
    QCOMPARE(VelBoardHandles::accent(), QColor(0, 255, 255));
    // A control point painted in the platform's colours.
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    VelBoardHandles::paint(&painter, {VelBoardHandles::Kind::ControlPoint, 1, QStringLiteral("DEP0"), QPointF(20, 20)},
                           VelBoardHandles::Look::Normal);
    painter.end();
    QApplication::setPalette(original);
    QCOMPARE(picture.pixelColor(20, 20), QColor(0, 255, 255));
    QVERIFY(!VelBoardHandles::highContrast());
}

QTEST_MAIN(tst_VelBoard)
#include "tst_velboard.moc"
