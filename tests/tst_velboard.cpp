// velboard driven as a teacher drives it: mouse presses, drags and releases
// on the board view, delivered through the window system, and the window's
// toolbar and file operations.

#include "IVelPrimitiveItem.h"
#include "VelBoardClipboard.h"
#include "VelBoardFile.h"
#include "VelBoardHandles.h"
#include "VelBoardItemAccessible.h"
#include "VelBoardPalette.h"
#include "VelBoardPlaceholder.h"
#include "VelBoardScene.h"
#include "VelBoardSnap.h"
#include "VelBoardSwatchMenu.h"
#include "VelBoardView.h"
#include "VelBoardWindow.h"
#include "VelCollectionFile.h"
#include "VelDisciplineItem.h"
#include "VelPlugin.h"
#include "VelTemplateMetadata.h"
#include "VelVectorium.h"
#include "testutil.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLineF>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>
#include <QTreeWidget>
#include <QUndoStack>
#include <QWheelEvent>
#include <QWindow>
#include <QtMath>

#include <cmath>
#include <functional>
#include <memory>

#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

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

// These ids serve as input and as expected text. The test collection gives a title to the beaker
// alone, so the stand and the spring are expected to appear under their bare ids until
// openTitledCollection names the spring.
const QString beaker = QStringLiteral("VelChemistryShaobei");
const QString stand = QStringLiteral("VelChemistryTiejiatai");
const QString spring = QStringLiteral("VelPhysicsTanHuang");

// Reads the box from the saved state and not from the live item, so a check with it also covers
// what a board file would hold. The four numbers are x, y, width and height; a state without the
// key reads as four zeros.
QRectF boxOf(const VelBoardRecord& record)
{
    const QJsonArray b = record.state.value(QLatin1String("Plinth_BoundingBox")).toArray();
    return QRectF(b.at(0).toDouble(), b.at(1).toDouble(), b.at(2).toDouble(), b.at(3).toDouble());
}

// The matrix leads from template coordinates to board coordinates. dragControlPoint inverts it to
// compare a handle's place with the saved control point, and reloadChangedCollection takes the
// scale from its first number.
QMatrix dataMatrixOf(const VelBoardRecord& record)
{
    const QJsonArray m = record.state.value(QLatin1String("Plinth_DataMatrix")).toArray();
    return QMatrix(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(), m.at(3).toDouble(), m.at(4).toDouble(),
                   m.at(5).toDouble());
}

// The angle is in radians, positive for a clockwise turn on the screen. An item whose state has no
// angle reads as 0, the same as one that was not turned.
double rotationOf(const VelBoardRecord& record)
{
    return record.state.value(QLatin1String("Plinth_RotationAngle")).toDouble();
}

// The saved control-point positions, in template coordinates.
QVector<QPointF> controlOf(const VelBoardRecord& record)
{
    // The saved text is a flat list of x and y in turn: "1,2,3,4" gives (1, 2) and (3, 4). Entry n
    // belongs to the control point DEPn. An absent or empty text splits into one empty part, which
    // makes no pair and so gives no points.
    const QStringList parts = record.state.value(QLatin1String("Control")).toString().split(QLatin1Char(','));
    QVector<QPointF> points;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        points.append(QPointF(parts.at(i).toDouble(), parts.at(i + 1).toDouble()));
    return points;
}

// The tolerance is a distance in a straight line, not one for each axis, and a distance equal to
// it still counts as near.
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
    // For a box twice as wide as high, a drag of 100 by 100 gives 2 >= 1, so the width limits and
    // the result is 100 by 50. A drag of 300 by 100 gives 2 < 3, so the height limits and the
    // result is 200 by 100. The signs of the drag are dropped, so its direction does not matter.
    const double aspect = box.width() / box.height();
    const double w = std::abs(drag.x());
    const double h = std::abs(drag.y());
    return aspect >= w / h ? QSizeF(w, w / aspect) : QSizeF(aspect * h, h);
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty, just as an empty file does. Callers that
    // compare two files should know that at least one of them has content.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Written as editors save: a new file renamed over the old one.
bool replaceFile(const QString& path, const QByteArray& content)
{
    // The content goes to a temporary file that takes the place of the old one at commit(). A
    // short write stops before the commit, and the old file then stays. The rename puts a new file
    // under the same path, which is what a watch on that path has to live through.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

// Each channel is compared on its own and alpha is left out. A tolerance of 10 around pure red
// accepts (245, 10, 10) but not (244, 0, 0), so blended edge pixels mostly fall out of the count.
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

// Answers the next message box with `button` as soon as it is shown.
void answerNextBox(QMessageBox::StandardButton button, QString* text = nullptr)
{
    // A message box runs an event loop of its own and holds up the caller, so the answer has to be
    // arranged before the action that brings the box. The function is shared because it must be
    // able to start itself again from a timer.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [button, text, poll] {
        // Until the box is up there is no active modal widget, and a box without the wanted button
        // is waited over as well. The next look comes 10 ms later, with no limit on the number of
        // looks.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->button(button)) {
            QTimer::singleShot(10, *poll);
            return;
        }
        // The text is taken before the click, because the click closes the box. A caller can tell
        // from an untouched string that no box was answered.
        if (text)
            *text = box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
        *poll = nullptr;
    };
    // The first look waits for an event loop to run, which here is that of the box. The timer
    // holds a copy of the function, so clearing the shared one at the end does not destroy the
    // closure that is running; it breaks the circle in which the function holds a pointer to
    // itself.
    QTimer::singleShot(0, *poll);
}

// A missing file and one that is not JSON both give an empty object, so a lookup in it yields an
// undefined value and the comparison fails there.
QJsonObject jsonOf(const QString& path)
{
    return QJsonDocument::fromJson(readAll(path)).object();
}

} // namespace

// Every case runs against a real window built by init() in a folder of its own, so keys, undo
// counts and selection start afresh. The preferences in settingsDir last for the whole run
// instead: a case that changes one has to put it back, and a case that reads a list there may find
// entries of earlier cases.
class tst_VelBoard : public QObject
{
    Q_OBJECT

private slots:
    // Qt's test library calls these three by their names: initTestCase() once before everything,
    // init() and cleanup() around each case and around each data row of a case.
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
    void installedCollection();
    void grabView();
    void hostileCollectionKeepsTheBoard_data();
    void hostileCollectionKeepsTheBoard();
    void boardOfManyUnknownTypes();
    void specialFilesAreNotRead();
    void boardItemLimit();

    void fullDiskKeepsOldBoard();
    void faultyDiskKeepsOldBoard_data();
    void faultyDiskKeepsOldBoard();
    void unknownKeysSurvive();
    void unknownTypeKeptAsPlaceholder();
    void itemOfRemovedTypeStays();
    void boardNamesItsCollections();
    void promptBeforeLosingChanges_data();
    void promptBeforeLosingChanges();
    void suffixes();
    void recentBoards();
    void dropBoardFile();
    void recoveryAfterKill();
    void commandLine();
    void recoveryFileFollowsChanges();
    void paletteSearchBothLanguages();
    void paletteSections();
    void dragFromPalette();
    void undoTextsInTeachersWords();
    void severalCollections();
    void chineseMenus();
    void samplesHaveTheirWords();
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
    void placeholderFollowsIndexAndClipboard();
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
    // Opens the test collection with titles and categories on the beaker.
    void openTitledCollection();
    // The key is taken as an int and turned into Qt::Key inside. The stroke goes to the fixture's
    // own window; cases with a second window send theirs through that window's handle.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A wheel turn over a viewport position; Qt's test library has no
    // window-system wheel, so the event goes where the window system's would.
    void wheel(const QPointF& p, int angle, Qt::KeyboardModifiers modifiers);
    void focusBoard();
    // Pixels of the viewport on the screen (the window's backing store)
    // that differ from a fresh render of the same view.
    int stalePixels(QImage* shown = nullptr, QImage* fresh = nullptr);
    // Returns the key of the last item on the board, or -1 for an empty board. On a board that
    // already has items, a failed creation shows as the key of an older item, so cases that depend
    // on the new one also look at its type or at the number of keys.
    int createByDragging(const QString& type, const QPointF& from, const QPointF& to);
    QRectF templateBox(const QString& type) const;
    VelBoardRecord recordOf(int key) const { return window->board()->record(key); }

    // A pointer, so that init() can make a new folder for each case and cleanup() can remove it
    // between cases.
    std::unique_ptr<QTemporaryDir> files;
    // The board's preferences, away from the user's own.
    QTemporaryDir settingsDir;
    QString collectionPath;
    std::unique_ptr<VelBoardWindow> window;
};

QPoint tst_VelBoard::toWindow(const QPointF& p) const
{
    // Positions are rounded to whole pixels here, as a real pointer has no finer ones. That is why
    // several checks further down allow a degree of angle or a pixel of distance.
    return window->view()->viewport()->mapTo(window.get(), p.toPoint());
}

void tst_VelBoard::press(const QPointF& p)
{
    // The event is handed to the native window and not to a widget. Qt itself then finds the
    // widget under the point and the one that holds the mouse, so a widget lying over the view
    // would be noticed.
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
    // With four steps a drag of 100 pixels moves to 25, 50, 75 and 100 and is released at 100. The
    // way in between matters: the view sees several moves, as it does from a hand. With one step
    // the whole way comes as a single jump.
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
    // The viewport receives the event and not the view, because a scroll area gets its wheel
    // events through its viewport. The position is given in the viewport's coordinates and on the
    // screen, and 120 units of angle make one notch.
    QWidget* viewport = window->view()->viewport();
    QWheelEvent event(p, QPointF(viewport->mapToGlobal(p.toPoint())), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

void tst_VelBoard::focusBoard()
{
    // Activation is answered by the window system and may take a few turns of the event loop,
    // hence the waiting check. A failure here leaves this helper alone; the case goes on and is
    // reported as failed.
    window->activateWindow();
    window->view()->setFocus();
    QTRY_VERIFY(window->view()->hasFocus());
}

int tst_VelBoard::stalePixels(QImage* shownOut, QImage* freshOut)
{
    // Two pictures of the viewport are set side by side: what the window has on the screen after
    // its partial repaints, and a complete repaint made on the spot. A region that was changed but
    // not announced for repainting keeps its old pixels in the first and shows up as a difference.
    QWidget* viewport = window->view()->viewport();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The viewport starts some way into the window, beside the palette and under the toolbar, and
    // grabWindow() counts from the window's corner.
    const QPoint origin = viewport->mapTo(window.get(), QPoint());
    const QImage shown =
        window->windowHandle()
            ->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    // The order of the two grabs matters. The screen is read first, before grab() makes the widget
    // paint itself again. Both are brought to the same 32-bit format, so that their lines can be
    // read as arrays of pixels.
    const QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shownOut)
        *shownOut = shown;
    if (freshOut)
        *freshOut = fresh;
    // Pictures of different sizes cannot be compared, and the answer is -1. Callers expect exactly
    // 0, so this counts as a failure too.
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
                // Counted when one channel is off by more than 8. The rectangle around all such
                // pixels grows along and is printed below, which tells where on the board to look
                // when a step fails.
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
    // Choosing a type in the palette arms the view for one creation; the drag that follows is then
    // taken as the new item's size and not as a rubber band. Without the choice the same drag
    // would select.
    window->palette()->choose(type);
    drag(from, to);
    // New items are expected at the end of the key list, in the order in which they were made.
    const QList<int> keys = window->board()->keys();
    return keys.isEmpty() ? -1 : keys.last();
}

QRectF tst_VelBoard::templateBox(const QString& type) const
{
    // Makes a throwaway item straight from the board's plugin, with no parameters, to learn the
    // box of the template at its own size. The item does not join the board, and the unique_ptr
    // deletes it on return. An unknown type leaves the slot null and gives an empty rectangle.
    IVelPrimitiveItem* slot = nullptr;
    window->board()->plugin()->createPrimitiveItem(type, QJsonObject(), &slot);
    const std::unique_ptr<IVelPrimitiveItem> item(slot);
    return item ? item->getParameters(QStringLiteral("BoundingBox")).toRectF() : QRectF();
}

void tst_VelBoard::initTestCase()
{
    // Settings and recovery files of the test's own, not the user's.
    QVERIFY(settingsDir.isValid());
    // The path has to be set before the first QSettings object of the format is made; one made
    // earlier would go on using the user's own file.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QStandardPaths::setTestModeEnabled(true);
    // The application's name is part of the data folder and of the settings file. It therefore
    // comes before the lines below, which look up that folder, remove what an earlier run left in
    // it and empty the settings.
    QCoreApplication::setApplicationName(QStringLiteral("tst_velboard"));
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QSettings().clear();
    qApp->setProperty("scaleDpi", 1.0);
    qApp->setProperty("scalefactor", QStringLiteral("1"));
}

void tst_VelBoard::init()
{
    // The folder comes first, then the collection file in it, then the window that opens the file.
    // Each case may overwrite or spoil the file without touching the next one.
    files = std::make_unique<QTemporaryDir>();
    QVERIFY(files->isValid());
    collectionPath = files->filePath(QStringLiteral("collection.xml"));
    QVERIFY(replaceFile(collectionPath, testCollection));
    window = std::make_unique<VelBoardWindow>(QStringLiteral(VEL_PLUGIN_FILE));
    // A window whose plugin did not load still exists, so its readiness is asked for before
    // anything else; otherwise every later check would fail for a reason that has nothing to do
    // with it.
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
    // With snapping on, a drag may end some pixels beside the pointer, and the cases that compare
    // a move with the pulled distance to a thousandth would fail.
    window->view()->setSnapping(false);
}

void tst_VelBoard::cleanup()
{
    // The window goes before the folder, because the collection it has open and watches lies in
    // there.
    window.reset();
    files.reset();
}

void tst_VelBoard::createByDrag_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("beaker, down and right, height limits") << beaker << QPointF(100, 100) << QPointF(260, 300);
    // The box of this row is expected with the size of the mirrored drag, but starting at the
    // press point like the others: it extends to the right and down from (400, 400).
    QTest::newRow("beaker, up and left, sized as mirrored") << beaker << QPointF(400, 400) << QPointF(240, 200);
    QTest::newRow("spring, wide drag, height limits") << spring << QPointF(100, 100) << QPointF(500, 250);
    QTest::newRow("iron stand, tall drag, width limits") << stand << QPointF(300, 50) << QPointF(360, 500);
}

void tst_VelBoard::createByDrag()
{
    QFETCH(QString, type);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    // Worked out from the template's own box before anything is created, so the expectation does
    // not rest on the item under test.
    const QSizeF expected = fitted(templateBox(type), to - from);

    const int key = createByDragging(type, from, to);
    QVERIFY(key >= 0);
    QCOMPARE(window->board()->keys().size(), 1);
    QCOMPARE(window->board()->item(key)->getItemType(), type);
    const QRectF box = boxOf(recordOf(key));
    // The saved box starts at the press point in each row, also in the one dragged up and to the
    // left. The size below is compared separately, with a relative tolerance, since the scale
    // passes through the library's own numbers.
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

// The factor multiplies the template's box. Most types come at their own size; the spring is the
// one here whose type id carries another default.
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

    // The pointer wanders by (4, 6), about 7.2 pixels, between press and release. A size taken
    // from that way would be a few pixels, so the check of the size below tells a tap from a tiny
    // drag.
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
    // The item is centred on a first rectangle that is two units wide and has the template's
    // shape. For a box of 40 by 80 that rectangle is 2 by 4, so the centre lies at the tap plus
    // (1, 2).
    QVERIFY2(near(box.center(), centre, 0.01), qPrintable(describe(box.center())));
}

// Each row pulls a point in a direction that its rule does not fully allow. The part of the pull
// that has to be ignored is what the row tests: 20 down for the rim, 15 to the right for the
// spring.
void tst_VelBoard::dragControlPoint_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QPointF>("pull");
    // The axes on which the point follows the pointer; none for a slanted guide.
    QTest::addColumn<QPointF>("follows");
    // The undo step names the point by its title, else by its id.
    QTest::addColumn<QString>("undo");
    QTest::newRow("beaker rim follows in x only")
        << beaker << "DEP1" << QPointF(30, 20) << QPointF(1, 0) << "Drag DEP1";
    // An empty point in the fourth column stands for a slanted guide, on which neither axis
    // follows the pointer exactly. The case then checks the direction of the motion and not the
    // end point.
    QTest::newRow("beaker liquid level slides along the wall")
        << beaker << "DEP0" << QPointF(0, -40) << QPointF() << "Move Liquid level";
    QTest::newRow("spring stretches along its axis")
        << spring << "DEP0" << QPointF(15, 40) << QPointF(0, 1) << "Drag DEP0";
    QTest::newRow("clamp slides along the rod") << stand << "DEP0" << QPointF(12, -30) << QPointF(0, 1) << "Drag DEP0";
}

void tst_VelBoard::dragControlPoint()
{
    QFETCH(QString, type);
    QFETCH(QString, point);
    QFETCH(QPointF, pull);
    QFETCH(QPointF, follows);
    QFETCH(QString, undo);
    const int key = createByDragging(type, QPointF(150, 80), QPointF(450, 480));
    QVERIFY(key >= 0);
    IVelPrimitiveItem* item = window->board()->item(key);
    const QPointF start = item->getParameters(point).toPointF();
    // Asks the library itself which control point lies at the press position. Without this check a
    // drag that misses the point would move the whole item, and the later failure would say little
    // about the cause.
    QCOMPARE(item->isPickAdjusters(start), point);

    drag(start, start + pull);
    // The item is looked up again by its key after the drag. The key stays the same through edits
    // and undo, and a pointer taken before an edit should not be relied on after it.
    item = window->board()->item(key);
    const QPointF end = item->getParameters(point).toPointF();
    if (follows.isNull()) {
        // Along the slanted left wall: up and inwards, never off the wall.
        QVERIFY2(end.y() < start.y() - 10, qPrintable(describe(end)));
        QVERIFY2(end.x() < start.x(), qPrintable(describe(end)));
    } else {
        // The handle keeps where it was taken: the point moves as the pointer does.
        const QPointF pointer = start + pull;
        // Follows is 1 on the axis that takes the pointer and 0 on the one that keeps its start.
        // With a start of (300, 100), a pull of (30, 20) and follows (1, 0), the expected end is
        // (330, 100).
        const QPointF expected(follows.x() ? pointer.x() : start.x(), follows.y() ? pointer.y() : start.y());
        QVERIFY2(near(end, expected, 1e-3), qPrintable(describe(end)));
    }

    // The saved state holds the same position in template coordinates.
    const VelBoardRecord record = recordOf(key);
    // The digits after "DEP" are the place of the point in the saved list: DEP1 gives 1, the
    // second pair.
    const int index = point.mid(3).toInt();
    const QVector<QPointF> control = controlOf(record);
    QVERIFY(index < control.size());
    // The end is known in board coordinates and the saved list is in template coordinates, so the
    // item's matrix is applied backwards. This ties what is drawn to what is saved; a drag that
    // moved the picture but did not reach the state would fail here.
    const QPointF inTemplate = dataMatrixOf(record).inverted().map(end);
    QVERIFY2(near(control.at(index), inTemplate, 1e-3), qPrintable(describe(control.at(index))));
    // The creation and the drag make two steps, however many mouse moves the drag had.
    QCOMPARE(window->board()->undoStack()->count(), 2);
    QCOMPARE(window->board()->undoStack()->text(1), undo);
}

void tst_VelBoard::moveRotateAndScale()
{
    const int key = createByDragging(stand, QPointF(200, 100), QPointF(400, 400));
    QVERIFY(key >= 0);
    const VelBoardRecord created = recordOf(key);
    const QRectF box = boxOf(created);

    // The body, away from the clamp's control point.
    const QPointF body = box.center() + QPointF(0, box.height() / 4);
    // The press is a quarter of the height below the centre. The clamp's point sits at y = 65 on a
    // stand that reaches from 10 to 192, so it is above the middle and out of the way.
    drag(body, body + QPointF(50, 30));
    const VelBoardRecord moved = recordOf(key);
    QVERIFY2(near(boxOf(moved).topLeft(), box.topLeft() + QPointF(50, 30), 1e-3),
             qPrintable(describe(boxOf(moved).topLeft())));
    QCOMPARE(boxOf(moved).size(), box.size());
    // The control points are saved in template coordinates, so moving the item changes its matrix
    // and leaves these numbers alone.
    QCOMPARE(controlOf(moved), controlOf(created));

    // A quarter turn clockwise, dragging the rotation handle around the centre.
    const std::optional<QPolygonF> frame = window->view()->selectionFrame();
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(frame && handle);
    // Corners 0 and 2 of the frame lie opposite each other, so their middle is the centre, also
    // when the frame is turned.
    const QPointF centre = (frame->at(0) + frame->at(2)) / 2;
    const double radius = QLineF(centre, *handle).length();
    press(*handle);
    // Angles count from straight up, where the handle stands, while the cosine and sine start at
    // the right; hence the 90 that is taken off. At 90 degrees the pointer is at the centre plus
    // (radius, 0), which is where the release below takes place.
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
    // The handle is asked for again, because the turn has carried it to another corner of the
    // screen; the place it had before the turn would now miss it.
    QVERIFY(corner);
    drag(*corner, centre + (*corner - centre) * 1.5, 5);
    const VelBoardRecord scaled = recordOf(key);
    // The scale is the ratio of the pointer's distances from the centre, after and before, so a
    // pull to 1.5 times the distance gives 1.5 times the width. The height has to grow by the same
    // ratio, and the angle has to stay.
    const double ratio = boxOf(scaled).width() / boxOf(turned).width();
    QVERIFY2(std::abs(ratio - 1.5) < 0.01, qPrintable(QString::number(ratio)));
    QVERIFY(testutil::fuzzyEqual(boxOf(scaled).height() / boxOf(turned).height(), ratio, 1e-6));
    QVERIFY(std::abs(rotationOf(scaled) - rotationOf(turned)) < 1e-6);

    QStringList steps;
    for (int i = 0; i < window->board()->undoStack()->count(); ++i)
        steps << window->board()->undoStack()->text(i);
    // The stand has no title. Its creation is named by the type id, and the later steps stand as
    // bare verbs; with a title they would read like "Rotate Beaker".
    QCOMPARE(steps, QStringList({QStringLiteral("Create ") + stand, "Move", "Rotate", "Scale"}));
}

void tst_VelBoard::lockedItemStaysPut()
{
    const int key = createByDragging(beaker, QPointF(200, 100), QPointF(400, 400));
    QVERIFY(key >= 0);
    // The lock is toggled on the item that the creation left selected. The record taken two lines
    // on already holds the flag, so the comparison further down covers lock and state together.
    window->toggleSelectedLock();
    QVERIFY(window->board()->isLocked(key));
    const VelBoardRecord locked = recordOf(key);
    QVERIFY(locked.locked);
    QVERIFY(!window->view()->rotationHandle());
    QVERIFY(!window->view()->scaleHandle());

    const QRectF box = boxOf(locked);
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    // Four ways of changing the item are tried in a row: a move, a pull at a control point, a new
    // colour and a deletion. The whole record is compared at the end, so a trace of any of them
    // would be seen.
    drag(box.center(), box.center() + QPointF(60, 0));
    drag(rim, rim + QPointF(40, 0));
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, Qt::red);
    window->deleteSelected();
    QCOMPARE(window->board()->keys(), QList<int>{key});
    QCOMPARE(recordOf(key), locked);

    window->toggleSelectedLock();
    // The same drag as before, now on the unlocked item. That it works shows the earlier drags
    // were well aimed and were stopped by the lock alone.
    drag(box.center(), box.center() + QPointF(60, 0));
    QVERIFY(near(boxOf(recordOf(key)).topLeft(), box.topLeft() + QPointF(60, 0), 1e-3));
    window->deleteSelected();
    QVERIFY(window->board()->keys().isEmpty());
}

void tst_VelBoard::undoRedoEveryChange()
{
    QUndoStack* history = window->board()->undoStack();
    // The first entry is the empty board, and each step() adds the board after one more change.
    // Entry i is therefore the state after i undo steps, which the two loops at the end rely on.
    QVector<QVector<VelBoardRecord>> states{window->board()->records()};
    const auto step = [&]() { states.append(window->board()->records()); };

    // Each step is made through the same mouse or window call that a teacher would use, and the
    // places for the next drag are read from the item afterwards. Fixed positions would miss once
    // the item has moved.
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
    // Ends to the right of the centre at the handle's own distance. The six moves go along a
    // straight line and not an arc, which is enough for a turn, since the angle of the pointer
    // decides.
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
    // Index 7 is the state after the liquid was coloured: create, rim, move, turn, scale, outline,
    // liquid. The text puts alpha first, so QColor(40, 90, 220, 160) is saved as "160,40,90,220".
    QCOMPARE(states.at(7).value(0).state.value(QLatin1String("ArtObj_LiquidColor")).toString(),
             QStringLiteral("160,40,90,220"));
    QCOMPARE(states.at(8).value(0).state.value(QLatin1String("Plinth_BorderWidth")).toDouble(), 5.0);

    // Starts at the last state but one, since the board is in the last one now, and goes down to
    // the empty board. The text at i names the step that has just been undone.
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
    // The three items carry different kinds of state: a dragged level with two colours, a turned
    // item with a wider line, and a locked one. Each has to come back from the file.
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
    // Makes sure that the pull at the handle did turn the spring. With an angle of 0 the
    // comparison after loading would pass without testing the angle.
    QVERIFY(saved.at(1).state.value(QLatin1String("Plinth_RotationAngle")).toDouble() != 0);
    Q_UNUSED(second);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("board.json"));
    QString error;
    QVERIFY2(window->saveBoard(path, &error), qPrintable(error));
    // The undo history counts as clean at the saved state, and the window judges by it whether
    // there are changes to save.
    QVERIFY(window->board()->undoStack()->isClean());

    // Opened in a new window, and again over a changed board in this one.
    VelBoardWindow other(QStringLiteral(VEL_PLUGIN_FILE));
    QVERIFY2(other.openCollection(collectionPath, &error), qPrintable(error));
    QVERIFY2(other.openBoard(path, &error), qPrintable(error));
    // The records are compared as a whole, with types, states and locks, and in the same order.
    QCOMPARE(other.board()->records(), saved);
    QVERIFY(other.board()->isLocked(other.board()->keys().at(2)));

    window->newBoard();
    QVERIFY(window->board()->keys().isEmpty());
    // Opened a second time in the window that made the board, after it was emptied. The history
    // then starts with nothing in it, so undo cannot lead back into the board that was there
    // before.
    QVERIFY2(window->openBoard(path, &error), qPrintable(error));
    QCOMPARE(window->board()->records(), saved);
    QCOMPARE(window->board()->undoStack()->count(), 0);
}

void tst_VelBoard::brokenBoardFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // The smallest item that is accepted, with an empty state. It stands first in the list of one
    // row, so that the message has to name the second item; items are counted from 1 there.
    const QByteArray item = R"({"type": "VelChemistryShaobei", "locked": false, "state": {}})";
    QTest::newRow("not JSON") << QByteArray(R"({ "format": "velboard", )") << "not a board file";
    QTest::newRow("JSON of something else") << QByteArray(R"({"title": "notes"})") << "not a velboard board file";
    QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << "not a velboard board file";
    QTest::newRow("newer version") << QByteArray(R"({"format": "velboard", "version": 2, "items": []})")
                                   << "newer velboard (board version 2)";
    // The text "1" is not the number 1 and is refused, as is the fraction in the next row. Both
    // are kept apart from a newer version, which has its own message.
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
}

void tst_VelBoard::brokenBoardFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // Two items are on the board before the broken file is opened, so that there is something to
    // lose: items, undo steps and a selection.
    createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    createByDragging(spring, QPointF(400, 100), QPointF(450, 360));
    const QVector<VelBoardRecord> before = window->board()->records();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.json"));
    QVERIFY(replaceFile(path, content));

    QString error;
    QVERIFY(!window->openBoard(path, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // The message starts with the bare name of the file, without its folder.
    QVERIFY2(error.startsWith(QStringLiteral("broken.json: ")), qPrintable(error));
    // The file has to be found good as a whole before the board is touched. A reader that replaced
    // the items one by one would leave a half-filled board here.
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
    // Guards the replacement below: if the text of the test collection changes and no longer has
    // this line, replace() would do nothing and the wait would be blamed.
    QVERIFY(original.contains(shortSpout));

    const int key = createByDragging(beaker, QPointF(200, 200), QPointF(400, 460));
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    drag(rim, rim + QPointF(20, 0));
    const VelBoardRecord before = recordOf(key);
    // The first number of the matrix is the horizontal scale, as long as the item is not turned.
    // The spout's 20 extra units become 20 × scale on the board: at a scale of 2 the left edge
    // moves by 40.
    const double scale = dataMatrixOf(before).m11();

    // Both signals are watched from before the first edit. Success and failure are counted apart,
    // so the last check can tell that the broken edit was not taken for a reload.
    QSignalSpy reloaded(window.get(), &VelBoardWindow::collectionReloaded);
    QSignalSpy failed(window.get(), &VelBoardWindow::collectionReloadFailed);
    QByteArray edited = original;
    edited.replace(shortSpout, longSpout);
    QVERIFY(replaceFile(path, edited));
    // The window finds the change on its own, through its watch on the file, so the case waits for
    // the signal and calls no reload.
    QVERIFY(reloaded.wait(5000));
    // The longer spout reaches 20 template units further up and left; the
    // dragged rim stays where it was dragged.
    const VelBoardRecord after = recordOf(key);
    QVERIFY2(testutil::fuzzyEqual(boxOf(before).left() - boxOf(after).left(), 20 * scale, 1e-3),
             qPrintable(describe(boxOf(after).topLeft())));
    // The control points were dragged by the teacher and must survive a new template. They are
    // laid over the reloaded item and not taken from it.
    QCOMPARE(controlOf(after), controlOf(before));
    QCOMPARE(window->board()->selectedKey(), key);
    QCOMPARE(window->board()->item(key)->getParameters(QStringLiteral("State")).toInt(), 1);

    // The watch survives the rename: a second edit is seen too.
    QVERIFY(replaceFile(path, original));
    // With the old spout back, the whole record has to equal the one from before both edits. Two
    // reloads leave no drift behind.
    QVERIFY(reloaded.wait(5000));
    QCOMPARE(recordOf(key), before);

    // A broken edit leaves the board and the collection as they were.
    QVERIFY(replaceFile(path, R"(<collection><type id="x">)"));
    QVERIFY(failed.wait(5000));
    QCOMPARE(recordOf(key), before);
    // The palette still lists the three types, so the broken file did not replace the collection
    // either.
    QCOMPARE(window->palette()->types(), QStringList({beaker, stand, spring}));
    QCOMPARE(reloaded.count(), 2);
}

void tst_VelBoard::exportBoard()
{
    QTemporaryDir dir;
    QString error;
    // There is nothing to give a picture its size, so an empty board is refused with a message of
    // its own.
    QVERIFY(!window->exportBoard(dir.filePath(QStringLiteral("empty.png")), &error));
    QVERIFY2(error.contains(QStringLiteral("empty")), qPrintable(error));

    const int key = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(255, 0, 0));
    const QString png = dir.filePath(QStringLiteral("board.png"));
    QVERIFY2(window->exportBoard(png, &error), qPrintable(error));
    const QImage image(png);
    // The picture is as large as the drawn content, each side rounded up to whole pixels, plus 32
    // for the margins. A content of 200.4 by 260 gives 233 by 292.
    const QRectF content = window->board()->graphicsItem(key)->sceneBoundingRect();
    QCOMPARE(image.size(), QSize(int(std::ceil(content.width())) + 32, int(std::ceil(content.height())) + 32));
    QVERIFY(pixelsNear(image, Qt::red, 10) > 100);
    // Exporting leaves the selection shown.
    QCOMPARE(window->board()->item(key)->getParameters(QStringLiteral("State")).toInt(), 1);

    const QString svg = dir.filePath(QStringLiteral("board.svg"));
    QVERIFY2(window->exportBoard(svg, &error), qPrintable(error));
    const QByteArray text = readAll(svg);
    QVERIFY(text.contains("<svg"));
    // The generator writes colours as hexadecimal text, so the red of the outline can be looked
    // for in the file itself.
    QVERIFY(text.contains("#ff0000"));

    // The suffix decides the format, and one that is neither PNG nor SVG is refused before
    // anything is drawn.
    QVERIFY(!window->exportBoard(dir.filePath(QStringLiteral("board.bmp")), &error));
    QVERIFY2(error.contains(QStringLiteral("PNG or SVG")), qPrintable(error));

    // A board wider than a picture can be is refused in both formats, and
    // the message says why: a size beyond int once failed as "Cannot write"
    // for PNG while SVG reported success.
    const int far = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    // One item is moved a million units to the side. The picture would have to span the way
    // between the two, although the items themselves are small.
    window->board()->graphicsItem(far)->moveBy(1e6, 0);
    for (const QString& name : {QStringLiteral("far.png"), QStringLiteral("far.svg")}) {
        QVERIFY(!window->exportBoard(dir.filePath(name), &error));
        QVERIFY2(error.contains(QStringLiteral("too large to export")), qPrintable(error));
        // The refusal comes before a file is made, so no empty or broken picture is left under the
        // name.
        QVERIFY(!QFileInfo::exists(dir.filePath(name)));
    }
}

void tst_VelBoard::bundledCollection()
{
    QString error;
    QVERIFY2(window->openCollection(VelCollectionFile::bundledPath(), &error), qPrintable(error));
    // The copy built into the program has to be byte for byte the one in the source folder; after
    // an edit of the samples a stale copy is noticed here.
    QCOMPARE(readAll(VelCollectionFile::bundledPath()),
             readAll(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml")));
    VelCollectionFile samples;
    QVERIFY(samples.load(VelCollectionFile::bundledPath()));
    const QStringList types = samples.typeIds();
    QCOMPARE(window->palette()->types(), types);

    // Every type has a picture and comes onto the board with a tap.
    for (int i = 0; i < types.size(); ++i) {
        // The icon starts out transparent, so counting pixels with some alpha tells whether the
        // type was drawn at all. A handful of pixels is not accepted as a picture.
        const QImage icon = window->palette()->iconOf(types.at(i)).pixmap(48, 48).toImage();
        int painted = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                painted += qAlpha(icon.pixel(x, y)) > 0;
        QVERIFY2(painted > 20, qPrintable(types.at(i)));

        // Four rows of eight taps fit the window; then a fresh board.
        const int onBoard = i % 32;
        // After 32 items the board is emptied and the taps start at the top left again, so no tap
        // falls outside the window.
        if (i > 0 && onBoard == 0)
            window->newBoard();
        window->palette()->choose(types.at(i));
        const QPointF tap(60 + (onBoard % 8) * 110, 60 + (onBoard / 8) * 150);
        press(tap);
        release(tap);
        // Counts the items after each tap. A tap that lands on an earlier item and selects it,
        // instead of creating, would leave the number behind.
        QCOMPARE(window->board()->keys().size(), onBoard + 1);
        const VelBoardRecord made = recordOf(window->board()->keys().last());
        QCOMPARE(made.type, types.at(i));
        QVERIFY2(boxOf(made).width() > 2 && boxOf(made).height() > 2, qPrintable(types.at(i)));
    }
}

// An installed velboard opens the samples installed beside its program
// folder; without them, its bundled copy.
void tst_VelBoard::installedCollection()
{
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // The prefix holds a bin folder and nothing else so far, so the path falls back to the
    // built-in copy. The same call after the copy below has to answer differently: the choice
    // follows what is on the disk at the time.
    QCOMPARE(VelCollectionFile::defaultPath(bin), VelCollectionFile::bundledPath());

    const QString folder = VelCollectionFile::installedFolder(bin);
    // The folder is reached from the program's own folder, one step up and then down into share. A
    // prefix moved to another place keeps working, since no absolute path is involved.
    QCOMPARE(folder, prefix.filePath(QStringLiteral("share/VelDiscipline/templates")));
    QVERIFY(QDir().mkpath(folder));
    const QString installed = QDir(folder).filePath(QStringLiteral("samples.xml"));
    QVERIFY(QFile::copy(QStringLiteral(VEL_SOURCE_DIR "/templates/samples.xml"), installed));
    QCOMPARE(VelCollectionFile::defaultPath(bin), installed);
    QString error;
    QVERIFY2(window->openCollection(VelCollectionFile::defaultPath(bin), &error), qPrintable(error));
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
    // The spring is the last item made and therefore the selected one, so this is its handle.
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(handle);
    drag(*handle, *handle + QPointF(60, 10));
    window->board()->select(glass);

    const QImage shot = window->grab().toImage();
    // The picture is kept beside the test program, where a person can look at the whole window
    // after a run.
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_velboard_view.png");
    QVERIFY(shot.save(file));
    // The counts are low limits, well below what the items cover. They show that the chosen
    // colours reach the screen in the window itself, with its palette and toolbar around the view.
    QVERIFY(pixelsNear(shot, water, 12) > 500);
    QVERIFY(pixelsNear(shot, QColor(20, 40, 90), 12) > 100);
}

void tst_VelBoard::openTitledCollection()
{
    // Derives a second collection by replacing text in the first. The beaker and the spring get
    // titles in two languages and a category, while the stand is left without any, so each case
    // can meet both kinds of type.
    QByteArray titled = testCollection;
    titled.replace(
        R"(<type id="VelChemistryShaobei" title="Beaker">)",
        R"(<type id="VelChemistryShaobei" title="Beaker" title-zh="烧杯" category="Chemistry/Vessels" )"
        R"(description="A glass for heating and mixing liquids." description-zh="加热和混合液体的玻璃杯。">)");
    // The title starts with a small letter here and with a capital in the plain collection. Tests
    // that expect "Move liquid level" depend on which of the two is open.
    titled.replace(R"(<editor id="DEP0" title="Liquid level" special)",
                   R"(<editor id="DEP0" title="liquid level" title-zh="液面" special)");
    titled.replace(R"(<type id="VelPhysicsTanHuang">)",
                   R"(<type id="VelPhysicsTanHuang" title="Spring" title-zh="弹簧" category="Physics/Mechanics">)");
    // A replacement that finds nothing leaves the text as it was without an error. Looking for the
    // two Chinese words shows that both were made.
    QVERIFY(titled.contains("液面"));
    QVERIFY(titled.contains("烧杯"));
    QVERIFY(replaceFile(collectionPath, titled));
    QString error;
    QVERIFY2(window->openCollection(collectionPath, &error), qPrintable(error));
}

void tst_VelBoard::fullDiskKeepsOldBoard()
{
    // A disk of 64 KB, as small as the failing save needs.
    if (geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root");
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("cannot mount a tmpfs here");
    // Declared after the folder, so it runs before the folder is removed: the disk is taken off
    // first, and QTemporaryDir then deletes an empty directory. It also runs when a check leaves
    // the case early.
    const auto unmount = qScopeGuard([&mountPoint] { umount(mountPoint.constData()); });

    const int key = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    const QString path = dir.filePath(QStringLiteral("board.json"));
    QString error;
    QVERIFY2(window->saveBoard(path, &error), qPrintable(error));
    const QByteArray small = readAll(path);
    // The first save has to be small, so that it fits and leaves a good file for the failing save
    // to endanger.
    QVERIFY(small.size() < 4096);

    // Eighty items do not fit beside the old file.
    const VelBoardRecord one = recordOf(key);
    // Fills the board with 80 copies of one record in a single call, which is quicker than 80
    // drags and bypasses the mouse.
    QVERIFY(window->board()->replaceBoard(QVector<VelBoardRecord>(80, one), &error));
    window->board()->select(window->board()->keys().first());
    // A change made through the window, so that the board has something unsaved. Whether it still
    // has it after the failed save is checked below.
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, Qt::red);
    QVERIFY(window->isModified());
    // The text alone is larger than the whole disk, so the save has to fail whatever else lies on
    // it.
    QVERIFY(VelBoardFile::toJson(window->board()->records()).size() > 64 * 1024);
    QVERIFY(!window->saveBoard(path, &error));
    QVERIFY2(error.contains(QStringLiteral("left as it was")), qPrintable(error));
    // Three things hold after the failure: the old file has its old bytes, the board still counts
    // as changed, so that closing would ask, and the folder has no temporary file left in it.
    QCOMPARE(readAll(path), small);
    QVERIFY(window->isModified());
    QVERIFY(!window->board()->undoStack()->isClean());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("board.json")});

    // The file layer alone says so too, for a new file.
    const QString other = dir.filePath(QStringLiteral("other.json"));
    QVERIFY(!VelBoardFile::write(other, window->board()->records(), &error));
    QVERIFY(!QFile::exists(other));
}

void tst_VelBoard::faultyDiskKeepsOldBoard_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("short writes without an error") << "short";
    QTest::newRow("the sync to disk fails") << "sync";
}

void tst_VelBoard::faultyDiskKeepsOldBoard()
{
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.json"));
    const QByteArray old = R"({"format": "velboard", "version": 1, "items": []})";
    QVERIFY(replaceFile(path, old));

    // The save runs in a child process, because the library that spoils its writes has to be
    // loaded before the program starts. The test's own process keeps its normal file functions and
    // can read the result.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELBOARD_CHILD"), QStringLiteral("write"));
    environment.insert(QStringLiteral("VELBOARD_CHILD_OUT"), path);
    environment.insert(QStringLiteral("VEL_FAULTY_PATH"), dir.path());
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VEL_FAULTYIO_SHIM));
    // Under AddressSanitizer its own runtime comes first; the shim follows.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    // The environment is captured by reference and gets a new fault mode for each run, while the
    // other variables stay. The error text of the child comes back along with its exit code, to be
    // shown when a check fails.
    const auto run = [&](const QString& mode) {
        QProcess child;
        environment.insert(QStringLiteral("VEL_FAULTY_IO"), mode);
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(VELBOARD_CHILD), QStringList());
        child.waitForFinished(30000);
        return std::make_pair(child.exitCode(), QString::fromLocal8Bit(child.readAllStandardError()));
    };
    const auto [code, message] = run(fault);
    // The child answers 3 for a save that reported failure. A short write without an error, or a
    // sync that fails, has to be noticed by the program; going by write's error code alone would
    // give 0.
    QVERIFY2(code == 3, qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("left as it was")), qPrintable(message));
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("board.json")});
    // The same save on a sound disk succeeds.
    const auto [sound, said] = run(QStringLiteral("none"));
    // The same child with the fault switched off. Its success shows that the failures above came
    // from the fault and not from the child or its paths.
    QVERIFY2(sound == 0, qPrintable(said));
    // The file on the sound disk is far larger than the old empty board, so it was really
    // replaced.
    QVERIFY(readAll(path).size() > 40 * 1024);
}

void tst_VelBoard::unknownKeysSurvive()
{
    const int key = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    // Starts from the record of a real item, so that the state in the file is one the library can
    // restore; the unknown key is added on top.
    VelBoardRecord record = recordOf(key);
    QJsonObject state = record.state;
    state.insert(QStringLiteral("IgnoreEraser"), true);
    const QJsonObject item{{QStringLiteral("type"), beaker},
                           {QStringLiteral("locked"), false},
                           {QStringLiteral("note"), QStringLiteral("for lesson 3")},
                           {QStringLiteral("state"), state}};
    // Each of the three levels of the file gets a key that velboard has no use for: a title beside
    // the item list, a note beside the item's type, and one inside its saved state. They are kept
    // in different places, so each is checked on its own.
    const QJsonObject root{{QStringLiteral("format"), QStringLiteral("velboard")},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("title"), QStringLiteral("Acids and bases")},
                           {QStringLiteral("items"), QJsonArray{item}}};
    const QString in = files->filePath(QStringLiteral("in.json"));
    const QString out = files->filePath(QStringLiteral("out.json"));
    QVERIFY(replaceFile(in, QJsonDocument(root).toJson()));
    QString error;
    QVERIFY2(window->openBoard(in, &error), qPrintable(error));
    // Moved first: the kept keys do not depend on the item being untouched.
    const int opened = window->board()->keys().first();
    const QPointF centre = boxOf(recordOf(opened)).center();
    drag(centre, centre + QPointF(30, 10));
    QVERIFY2(window->saveBoard(out, &error), qPrintable(error));

    const QJsonObject saved = jsonOf(out);
    QCOMPARE(saved.value(QLatin1String("title")).toString(), QStringLiteral("Acids and bases"));
    const QJsonObject savedItem = saved.value(QLatin1String("items")).toArray().at(0).toObject();
    QCOMPARE(savedItem.value(QLatin1String("note")).toString(), QStringLiteral("for lesson 3"));
    const QJsonObject savedState = savedItem.value(QLatin1String("state")).toObject();
    QCOMPARE(savedState.value(QLatin1String("IgnoreEraser")), QJsonValue(true));
    // The matrix differs from the one in the file, so the state was written anew from the moved
    // item. The unknown key was therefore carried over and not merely copied along with an
    // unchanged object.
    QVERIFY(savedState.value(QLatin1String("Plinth_DataMatrix")) != state.value(QLatin1String("Plinth_DataMatrix")));
}

void tst_VelBoard::unknownTypeKeptAsPlaceholder()
{
    // The known item comes first in the file and the stranger second, so the placeholder has a
    // normal neighbour and index 1 in the lists below.
    const int key = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    const QJsonObject known{{QStringLiteral("type"), beaker},
                            {QStringLiteral("locked"), false},
                            {QStringLiteral("state"), recordOf(key).state}};
    // Written by a velboard that had a collection with a microscope.
    const QByteArray stranger = R"({"locked": true, "state": {"Control": "1,2,3,4", "Plinth_BoundingBox": [500, 200, )"
                                R"(120, 90], "Plinth_DataMatrix": [1.5, 0, 0, 1.5, 480, 180], "Plinth_RotationAngle": )"
                                R"(0.25, "ArtObj_Color0": "255,1,2,3", "Lens": {"power": [10, 40]}}, "type": )"
                                R"("VelPhysicsXianWeiJing", "zoom": 40})";
    const QJsonObject strange = QJsonDocument::fromJson(stranger).object();
    QVERIFY(!strange.isEmpty());
    const QJsonObject root{{QStringLiteral("format"), QStringLiteral("velboard")},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("items"), QJsonArray{known, strange}}};
    const QString in = files->filePath(QStringLiteral("in.json"));
    QVERIFY(replaceFile(in, QJsonDocument(root).toJson()));
    // The item is parsed and written again in compact form before it is compared. Line breaks and
    // indentation in the file do not matter then, but every key and number of the item does.
    const auto itemBytes = [](const QString& path, int index) {
        const QJsonObject item = jsonOf(path).value(QLatin1String("items")).toArray().at(index).toObject();
        return QJsonDocument(item).toJson(QJsonDocument::Compact);
    };

    QString error;
    QVERIFY2(window->openBoard(in, &error), qPrintable(error));
    QCOMPARE(window->board()->keys().size(), 2);
    // Opening succeeds in spite of the unknown type, and the window keeps the type's id to tell
    // the teacher what is missing.
    QCOMPARE(window->missingTypes(), QStringList{QStringLiteral("VelPhysicsXianWeiJing")});
    const QString once = files->filePath(QStringLiteral("once.json"));
    QVERIFY2(window->saveBoard(once, &error), qPrintable(error));
    // Compared with the first file after one save and, below, after a second one made from the
    // first. A loss that needs two rounds to show would be caught by the latter.
    QCOMPARE(itemBytes(once, 1), itemBytes(in, 1));
    QVERIFY2(window->openBoard(once, &error), qPrintable(error));
    const QString twice = files->filePath(QStringLiteral("twice.json"));
    QVERIFY2(window->saveBoard(twice, &error), qPrintable(error));
    QCOMPARE(itemBytes(twice, 1), itemBytes(in, 1));

    // Drawn where its box was, picked there; moved and deleted like any item
    // once unlocked.
    const int placeholder = window->board()->keys().at(1);
    // The middle of the saved box, (500 + 60, 200 + 45). The item can be picked there although
    // nothing is known about its shape.
    QCOMPARE(window->board()->keyAt(QPointF(560, 245)), placeholder);
    QVERIFY(window->board()->graphicsItem(placeholder)->sceneBoundingRect().contains(QRectF(500, 200, 120, 90)));
    press(QPointF(560, 245));
    release(QPointF(560, 245));
    QCOMPARE(window->board()->selectedKey(), placeholder);
    // The file had the item locked. It can be selected in that state, but the lock has to go
    // before the drag below can move it.
    window->toggleSelectedLock();
    QVERIFY(!window->board()->isLocked(placeholder));
    // A pull of (40, 20) takes the box from (500, 200) to (540, 220). The nested object in the
    // state and the extra key beside it have to stay as they were.
    drag(QPointF(560, 245), QPointF(600, 265));
    const VelBoardRecord moved = recordOf(placeholder);
    QCOMPARE(boxOf(moved), QRectF(540, 220, 120, 90));
    QCOMPARE(moved.state.value(QLatin1String("Lens")), strange.value(QLatin1String("state")).toObject().value("Lens"));
    QCOMPARE(moved.extra.value(QLatin1String("zoom")).toInt(), 40);
    window->deleteSelected();
    QCOMPARE(window->board()->keys().size(), 1);
    window->board()->undoStack()->undo();
    // The deleted placeholder comes back under the same key and with its moved state.
    QCOMPARE(recordOf(placeholder), moved);

    // A collection that has the type turns it into a real item.
    QByteArray withMicroscope = testCollection;
    withMicroscope.replace("</collection>", R"(<type id="VelPhysicsXianWeiJing"><rect id="r" x="0" y="0" )"
                                            R"(width="40" height="30"/><logic><build id="b" process="SAME_r"/></logic>)"
                                            R"(</type></collection>)");
    const QString second = files->filePath(QStringLiteral("microscope.xml"));
    QVERIFY(replaceFile(second, withMicroscope));
    // The collection is added to the open ones, and the placeholder that the undo brought back is
    // on the board at that moment. The list of missing types becomes empty without the board being
    // opened again.
    QVERIFY2(window->addCollection(second, &error), qPrintable(error));
    QVERIFY(window->missingTypes().isEmpty());
}

void tst_VelBoard::itemOfRemovedTypeStays()
{
    const int key = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    const VelBoardRecord before = recordOf(key);
    QByteArray without = testCollection;
    // The type is renamed and not removed, so the other collection is still well formed and loads
    // without complaint; it just has no beaker.
    without.replace("VelChemistryShaobei", "SomethingElse");
    const QString other = files->filePath(QStringLiteral("other.xml"));
    QVERIFY(replaceFile(other, without));
    QString error;
    QVERIFY2(window->openCollection(other, &error), qPrintable(error));
    // Still the beaker, drawn from the template it was made with.
    QVERIFY(window->missingTypes().isEmpty());
    // The item is still of the library's own class and not a placeholder. It lives on with the
    // template it was made from, and the report names the type that the new collection lacks.
    QVERIFY(qobject_cast<VelDisciplineItem*>(window->board()->item(key)->getObject()));
    QCOMPARE(recordOf(key), before);
    QVERIFY2(window->lastReport().contains(beaker), qPrintable(window->lastReport()));
    // Saved and opened again without its type, it is a placeholder.
    const QString path = files->filePath(QStringLiteral("b.json"));
    QVERIFY(window->saveBoard(path, &error));
    // Reading the file makes each item anew, and now there is no template to make a beaker from.
    // The record nevertheless equals the one from before, so nothing is lost by saving in this
    // state.
    QVERIFY(window->openBoard(path, &error));
    QCOMPARE(window->missingTypes(), QStringList{beaker});
    QCOMPARE(window->board()->records(), QVector<VelBoardRecord>{before});
}

void tst_VelBoard::boardNamesItsCollections()
{
    QTemporaryDir lesson;
    QVERIFY(QDir(lesson.path()).mkpath(QStringLiteral("boards")));
    const QString collection = lesson.filePath(QStringLiteral("mine.xml"));
    QByteArray own = testCollection;
    // The renamed type exists in this file alone. A board with such an item shows by its missing
    // types whether the file was found.
    own.replace("VelPhysicsTanHuang", "MySpring");
    QVERIFY(replaceFile(collection, own));
    QString error;
    QVERIFY2(window->addCollection(collection, &error), qPrintable(error));
    window->palette()->choose(QStringLiteral("MySpring"));
    press(QPointF(300, 300));
    release(QPointF(300, 300));
    QCOMPARE(window->board()->keys().size(), 1);
    const QString path = lesson.filePath(QStringLiteral("boards/one.json"));
    QVERIFY2(window->saveBoard(path, &error), qPrintable(error));
    // The board file lists each open collection twice over, by a path relative to the board and by
    // an absolute one. The first entry is the collection from init(), the second the one added
    // here. As the board lies in a subfolder, the relative path begins with "..".
    const QJsonArray named = jsonOf(path).value(QLatin1String("collections")).toArray();
    QCOMPARE(named.size(), 2);
    QCOMPARE(named.at(1).toObject().value(QLatin1String("relative")).toString(), QStringLiteral("../mine.xml"));
    QCOMPARE(named.at(1).toObject().value(QLatin1String("absolute")).toString(),
             QFileInfo(collection).absoluteFilePath());
    QCOMPARE(jsonOf(path).value(QLatin1String("items")).toArray().at(0).toObject().value("type").toString(),
             QStringLiteral("MySpring"));

    // A fresh velboard with another collection loads the board's own.
    VelBoardWindow other(QStringLiteral(VEL_PLUGIN_FILE));
    QVERIFY2(other.openCollection(VelCollectionFile::bundledPath(), &error), qPrintable(error));
    QVERIFY2(other.openBoard(path, &error), qPrintable(error));
    // The second window was given the samples alone. Opening the board brought in the collection
    // that the board names, and its items are real ones at once.
    QVERIFY(other.collectionPaths().contains(QFileInfo(collection).absoluteFilePath()));
    QVERIFY(other.missingTypes().isEmpty());
    QCOMPARE(other.board()->records(), window->board()->records());

    // Moved together, the board finds it by the relative path.
    QTemporaryDir moved;
    QVERIFY(QDir(moved.path()).mkpath(QStringLiteral("boards")));
    QVERIFY(QFile::copy(path, moved.filePath(QStringLiteral("boards/one.json"))));
    QVERIFY(QFile::copy(collection, moved.filePath(QStringLiteral("mine.xml"))));
    VelBoardWindow third(QStringLiteral(VEL_PLUGIN_FILE));
    QVERIFY2(third.openCollection(VelCollectionFile::bundledPath(), &error), qPrintable(error));
    // The first copy of the collection is deleted before the moved board is opened. The absolute
    // path in the file then leads nowhere, and only the relative one can find the type.
    QVERIFY(QFile::remove(collection));
    QVERIFY2(third.openBoard(moved.filePath(QStringLiteral("boards/one.json")), &error), qPrintable(error));
    QVERIFY(third.missingTypes().isEmpty());
}

void tst_VelBoard::promptBeforeLosingChanges_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    // Four ways of leaving a board times three answers make twelve rows. The button is passed as
    // an int, which the test library can store in a column without further declarations.
    for (const char* action : {"quit", "close", "new", "open"}) {
        QTest::addRow("%s, save", action) << action << int(QMessageBox::Save);
        QTest::addRow("%s, discard", action) << action << int(QMessageBox::Discard);
        QTest::addRow("%s, cancel", action) << action << int(QMessageBox::Cancel);
    }
}

void tst_VelBoard::promptBeforeLosingChanges()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    const QString path = files->filePath(QStringLiteral("lesson.json"));
    QString error;
    QVERIFY2(window->saveBoard(path, &error), qPrintable(error));
    // The bytes on the disk before the second item is added. After Cancel and Discard the file has
    // to have exactly these.
    const QByteArray saved = readAll(path);
    const QString otherPath = files->filePath(QStringLiteral("other.json"));
    // The file to be opened holds an empty board, so opening it and starting a new board leave the
    // same picture, and the two can share the checks at the end.
    QVERIFY(VelBoardFile::write(otherPath, {}, &error));
    QVERIFY(!window->isWindowModified());
    createByDragging(spring, QPointF(400, 100), QPointF(450, 360));
    QVERIFY(window->isWindowModified());
    const QVector<VelBoardRecord> changed = window->board()->records();

    QString asked;
    // Has to be set up before the action, which does not return until the box is closed.
    answerNextBox(QMessageBox::StandardButton(answer), &asked);
    if (action == QLatin1String("quit"))
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    else if (action == QLatin1String("close"))
        window->close();
    else if (action == QLatin1String("new"))
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    else
        window->askOpenBoardFile(otherPath);
    // The text is filled in when the box is answered. If no box came, it stays empty and fails
    // here, even where the later checks would pass.
    QVERIFY2(asked.contains(QStringLiteral("not saved")), qPrintable(asked));

    const bool ends = action == QLatin1String("quit") || action == QLatin1String("close");
    // After Cancel nothing may have happened: the window is open, the board and its path are the
    // same, it still counts as changed and the file is untouched.
    if (answer == QMessageBox::Cancel) {
        QVERIFY(window->isVisible());
        QCOMPARE(window->board()->records(), changed);
        QVERIFY(window->isWindowModified());
        QCOMPARE(readAll(path), saved);
        QCOMPARE(window->boardPath(), path);
        return;
    }
    if (answer == QMessageBox::Save) {
        // The file is read back through the board reader and compared as records, which also shows
        // that a save made from the question box writes a valid file.
        QVector<VelBoardRecord> written;
        QVERIFY(VelBoardFile::read(path, &written, &error));
        QCOMPARE(written, changed);
    } else {
        QCOMPARE(readAll(path), saved);
    }
    if (ends) {
        QVERIFY(!window->isVisible());
    } else {
        QVERIFY(window->isVisible());
        QVERIFY(window->board()->keys().isEmpty());
        QVERIFY(!window->isWindowModified());
        // A new board has no path, so the next save has to ask for a name and cannot overwrite the
        // lesson. An opened one carries the path of the other file.
        QCOMPARE(window->boardPath(), action == QLatin1String("open") ? otherPath : QString());
    }
}

void tst_VelBoard::suffixes()
{
    createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    QString error;
    QVERIFY2(window->saveBoard(files->filePath(QStringLiteral("lesson1")), &error), qPrintable(error));
    // The name without a suffix gets ".json", and the window remembers the completed name.
    // Otherwise the next save would go to a different file than the first.
    QCOMPARE(window->boardPath(), files->filePath(QStringLiteral("lesson1.json")));
    QVERIFY(QFile::exists(files->filePath(QStringLiteral("lesson1.json"))));
    QVERIFY(!QFile::exists(files->filePath(QStringLiteral("lesson1"))));
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("lesson1")));
    // A suffix of the teacher's own stays.
    QVERIFY2(window->saveBoard(files->filePath(QStringLiteral("lesson2.board")), &error), qPrintable(error));
    QVERIFY(QFile::exists(files->filePath(QStringLiteral("lesson2.board"))));
    // The file is known as a board although its suffix is not the usual one, and the XML
    // collection is not. openFile() uses the same distinction to decide what to do with a path.
    QVERIFY(VelBoardWindow::isBoardFile(files->filePath(QStringLiteral("lesson2.board"))));
    QVERIFY(!VelBoardWindow::isBoardFile(collectionPath));
    QVERIFY(window->openFile(files->filePath(QStringLiteral("lesson2.board")), &error));
    QCOMPARE(window->boardPath(), files->filePath(QStringLiteral("lesson2.board")));

    // Export takes the chosen filter's format for a bare name.
    QVERIFY2(window->exportBoard(files->filePath(QStringLiteral("picture")), &error, QStringLiteral("svg")),
             qPrintable(error));
    QVERIFY(readAll(files->filePath(QStringLiteral("picture.svg"))).contains("<svg"));
    QVERIFY2(window->exportBoard(files->filePath(QStringLiteral("picture")), &error, QStringLiteral("png")),
             qPrintable(error));
    QVERIFY(!QImage(files->filePath(QStringLiteral("picture.png"))).isNull());
    // With neither a suffix nor a chosen format there is nothing to go by, and the export is
    // refused.
    QVERIFY(!window->exportBoard(files->filePath(QStringLiteral("picture")), &error));
}

void tst_VelBoard::recentBoards()
{
    createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    QString error;
    const QString first = files->filePath(QStringLiteral("first.json"));
    const QString second = files->filePath(QStringLiteral("second.json"));
    // Saving puts a board at the front of the list, and so does opening. After first, second and
    // first again the order is first, second, and the first is not listed twice next to itself.
    QVERIFY(window->saveBoard(first, &error));
    QVERIFY(window->saveBoard(second, &error));
    QVERIFY(window->openBoard(first, &error));
    // The list lives in the settings shared by the whole run, so entries of earlier cases may
    // follow; the first two are compared and the rest left out.
    QCOMPARE(window->recentBoards().mid(0, 2), QStringList({first, second}));
    // Kept for the next start.
    VelBoardWindow other(QStringLiteral(VEL_PLUGIN_FILE));
    QCOMPARE(other.recentBoards().mid(0, 2), QStringList({first, second}));
}

void tst_VelBoard::dropBoardFile()
{
    createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    const QString path = files->filePath(QStringLiteral("dropped.json"));
    QString error;
    QVERIFY(window->saveBoard(path, &error));
    const QVector<VelBoardRecord> saved = window->board()->records();
    // The board is emptied without a question, since this call does not ask. What appears
    // afterwards can have come from the dropped file alone.
    window->newBoard();
    QVERIFY(window->board()->keys().isEmpty());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget* target = window->view()->viewport();
    const QPoint at(200, 200);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // A real drag offers itself first, and the drop follows if the offer was accepted. Both events
    // are sent by hand here, in that order, to the viewport on which they would arrive.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // The check waits, so the file may be opened after the drop event has returned.
    QTRY_COMPARE(window->board()->records(), saved);
    QCOMPARE(window->boardPath(), path);
}

void tst_VelBoard::recoveryFileFollowsChanges()
{
    // Shortens the wait between a change and the writing of the recovery file to 50 ms, so that
    // the waiting checks below end quickly.
    window->setRecoveryPause(50);
    const QString recovery = window->recoveryFile();
    QVERIFY(recovery.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    // A board without changes has no recovery file; it appears after the first one.
    QVERIFY(!QFile::exists(recovery));
    createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    QTRY_VERIFY(QFile::exists(recovery));
    QVector<VelBoardRecord> kept;
    QString error;
    QVERIFY2(VelBoardFile::read(recovery, &kept, &error), qPrintable(error));
    QCOMPARE(kept, window->board()->records());
    // A running window's file is not offered to another.
    QVERIFY(!VelBoardWindow::orphanedRecoveryFiles().contains(recovery));
    // Saved, the board needs no recovery.
    QVERIFY(window->saveBoard(files->filePath(QStringLiteral("b.json")), &error));
    // The save removes the file before it returns, so no waiting is needed here.
    QVERIFY(!QFile::exists(recovery));
    // Undoing past the saved state makes the board differ from its file again, and the recovery
    // file comes back. The redo leads to the saved state and it goes away. The file thus follows
    // whether there is something to lose and not the number of edits.
    window->board()->undoStack()->undo();
    QTRY_VERIFY(QFile::exists(recovery));
    window->board()->undoStack()->redo();
    QTRY_VERIFY(!QFile::exists(recovery));
}

void tst_VelBoard::commandLine()
{
    createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    QString error;
    QByteArray own = testCollection;
    // As in the other cases with this name, the renamed spring exists in one collection alone. The
    // board below therefore needs both collections, one for each of its items.
    own.replace("VelPhysicsTanHuang", "MySpring");
    const QString mine = files->filePath(QStringLiteral("mine.xml"));
    QVERIFY(replaceFile(mine, own));
    QVERIFY2(window->addCollection(mine, &error), qPrintable(error));
    window->palette()->choose(QStringLiteral("MySpring"));
    press(QPointF(500, 300));
    release(QPointF(500, 300));
    const QString board = files->filePath(QStringLiteral("lesson.json"));
    QVERIFY2(window->saveBoard(board, &error), qPrintable(error));

    // Starts velboard as a process of its own, with arguments as a shell would pass them. Its
    // settings and data go to a folder made for this one start, so that no run sees the recent
    // files or preferences of another.
    const auto start = [this](const QStringList& arguments, QJsonObject* opened) {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VELBOARD_CHILD"), QStringLiteral("list"));
        const QString out = home.filePath(QStringLiteral("opened.json"));
        // The child writes what it has open to this file. The file lies in the temporary folder,
        // so it has to be read before the lambda returns and the folder is removed.
        environment.insert(QStringLiteral("VELBOARD_CHILD_OUT"), out);
        QProcess velboard;
        velboard.setProcessEnvironment(environment);
        velboard.start(QStringLiteral(VELBOARD_CHILD), arguments);
        velboard.waitForFinished(30000);
        *opened = jsonOf(out);
        return std::make_pair(velboard.exitCode(), QString::fromLocal8Bit(velboard.readAllStandardError()));
    };
    QJsonObject opened;
    // A board opens with the collections it names; collections join the samples.
    auto [code, said] = start({board}, &opened);
    QVERIFY2(code == 0, qPrintable(said));
    QCOMPARE(opened.value(QLatin1String("board")).toString(), board);
    // The types of the board's items in their order, which shows that both were found and the
    // board was opened, not just its collections.
    QCOMPARE(opened.value(QLatin1String("types")).toArray().toVariantList(),
             QVariantList({beaker, QStringLiteral("MySpring")}));
    QStringList collections;
    for (const QJsonValue& path : opened.value(QLatin1String("collections")).toArray())
        collections << path.toString();
    // The samples that velboard starts with come first, then the two that the board names. The
    // first path depends on the build and is left out of the comparison.
    QCOMPARE(collections.size(), 3);
    QCOMPARE(collections.mid(1), QStringList({collectionPath, mine}));

    // The names from the structured binding are reused through std::tie, which assigns to them
    // instead of declaring new ones.
    std::tie(code, said) = start({mine, collectionPath}, &opened);
    QVERIFY2(code == 0, qPrintable(said));
    collections.clear();
    for (const QJsonValue& path : opened.value(QLatin1String("collections")).toArray())
        collections << path.toString();
    // The collections keep the order of the arguments. The order matters to the user, since a
    // later file wins where two have the same type.
    QCOMPARE(collections.mid(1), QStringList({mine, collectionPath}));
    QVERIFY(opened.value(QLatin1String("types")).toArray().isEmpty());

    // What cannot be opened stops the start with the reason.
    std::tie(code, said) = start({files->filePath(QStringLiteral("none.xml"))}, &opened);
    // A start that cannot open its argument ends with exit code 2 and the reason on the error
    // output. No window with an empty board is left standing.
    QCOMPARE(code, 2);
    QVERIFY2(said.contains(QStringLiteral("none.xml")), qPrintable(said));
    QVERIFY(replaceFile(files->filePath(QStringLiteral("broken.json")), "{"));
    std::tie(code, said) = start({files->filePath(QStringLiteral("broken.json"))}, &opened);
    QCOMPARE(code, 2);
    QVERIFY2(said.contains(QStringLiteral("not a board file")), qPrintable(said));
}

void tst_VelBoard::recoveryAfterKill()
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString placed = home.filePath(QStringLiteral("placed.json"));
    const QString restored = home.filePath(QStringLiteral("restored.json"));
    // The data folder of the child, made up of the data home, the organisation and the program.
    // The test looks into it directly, as the recovery files are what it is about.
    const QString folder = home.filePath(QStringLiteral("data/VelDiscipline/velboard"));

    QProcess teacher;
    environment.insert(QStringLiteral("VELBOARD_CHILD"), QStringLiteral("change"));
    environment.insert(QStringLiteral("VELBOARD_CHILD_OUT"), placed);
    teacher.setProcessEnvironment(environment);
    // The child's messages go to the test's own error output, so they can be read in the log if it
    // gets stuck.
    teacher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    teacher.start(QStringLiteral(VELBOARD_CHILD), QStringList());
    QVERIFY(teacher.waitForStarted());
    // The first file shows that the child has placed its item, the second wait that the item has
    // reached a recovery file. Killing it between the two would lose the change and test nothing.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(placed), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(folder).entryList({QStringLiteral("recovery-*.json")}).isEmpty(), 20000);
    // SIGKILL cannot be caught, so the child has no chance to save or to tidy up. What it leaves
    // on the disk is what a power cut would leave.
    QCOMPARE(::kill(pid_t(teacher.processId()), SIGKILL), 0);
    QVERIFY(teacher.waitForFinished());
    QCOMPARE(teacher.exitStatus(), QProcess::CrashExit);

    QProcess again;
    // The second child runs with the same data folder and takes up what the first has left. The
    // shared folder is the only link between the two.
    environment.insert(QStringLiteral("VELBOARD_CHILD"), QStringLiteral("restore"));
    environment.insert(QStringLiteral("VELBOARD_CHILD_OUT"), restored);
    again.setProcessEnvironment(environment);
    again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    again.start(QStringLiteral(VELBOARD_CHILD), QStringList());
    QVERIFY(again.waitForFinished(30000));
    QCOMPARE(again.exitCode(), 0);
    QVector<VelBoardRecord> before;
    QVector<VelBoardRecord> after;
    QString error;
    QVERIFY2(VelBoardFile::read(placed, &before, &error), qPrintable(error));
    QVERIFY2(VelBoardFile::read(restored, &after, &error), qPrintable(error));
    QCOMPARE(before.size(), 1);
    // Compared with the board that the first child wrote down before it was killed, so the
    // restored item has the same type, place and state.
    QCOMPARE(after, before);
    // Taken and saved, nothing is left to offer.
    QVERIFY(QDir(folder).entryList({QStringLiteral("recovery-*.json")}).isEmpty());
}

void tst_VelBoard::paletteSearchBothLanguages()
{
    openTitledCollection();
    VelBoardPalette* palette = window->palette();
    QCOMPARE(palette->shownTypes().size(), 3);
    const QStringList beakerOnly{beaker};
    struct Case
    {
        const char* words;
        QStringList types;
    };
    // The rows try different capitals, Chinese words, words of the description and a part of an
    // id. "beaker spring" finds nothing, because every word has to occur in the same type; each
    // word alone finds one. "vel" is in all three ids and shows the order of the sections, with
    // the stand last.
    const Case cases[] = {
        {"beaker", beakerOnly},   {"BEAKER", beakerOnly},           {"烧杯", beakerOnly},
        {"混合液体", beakerOnly}, {"heating mix", beakerOnly},      {"Shaobei", beakerOnly},
        {"弹簧", {spring}},       {"vel", {beaker, spring, stand}}, {"beaker spring", {}},
    };
    for (const Case& c : cases) {
        palette->setSearch(QString::fromUtf8(c.words));
        QCOMPARE(palette->shownTypes(), c.types);
    }
    palette->setSearch(QString());
    QCOMPARE(palette->shownTypes().size(), 3);

    // Titles and tooltips in the chosen language.
    QCOMPARE(palette->entryOf(beaker)->text(0), QStringLiteral("Beaker"));
    QVERIFY(palette->entryOf(beaker)->toolTip(0).contains(QStringLiteral("heating and mixing")));
    QVERIFY(palette->entryOf(beaker)->toolTip(0).contains(QStringLiteral("liquid level")));
    // The stand has no title in either language, so its id takes the place.
    QCOMPARE(palette->entryOf(stand)->text(0), stand);
    window->setLanguage(QStringLiteral("zh"));
    QCOMPARE(palette->entryOf(beaker)->text(0), QStringLiteral("烧杯"));
    QVERIFY(palette->entryOf(beaker)->toolTip(0).contains(QStringLiteral("液面")));
    window->setLanguage(QStringLiteral("en"));
}

void tst_VelBoard::paletteSections()
{
    openTitledCollection();
    VelBoardPalette* palette = window->palette();
    // A category such as "Physics/Mechanics" becomes one heading with both parts. Types without a
    // category are gathered at the end under "Other".
    QCOMPARE(palette->sections(), QStringList({QStringLiteral("Chemistry › Vessels"),
                                               QStringLiteral("Physics › Mechanics"), QStringLiteral("Other")}));
    QTreeWidgetItem* vessels = palette->tree()->topLevelItem(0);
    QVERIFY(vessels->isExpanded());
    // A heading can be folded but not chosen; otherwise a click on it could arm something that is
    // not a type.
    QVERIFY(!(vessels->flags() & Qt::ItemIsSelectable));
    // Collapsed by a click on its arrow, and kept so when the collection reloads.
    const QRect row = palette->tree()->visualItemRect(vessels);
    // The arrow stands in the indentation left of the heading, so half its width is the middle of
    // the arrow. A click on the text itself is a different thing.
    QTest::mouseClick(palette->tree()->viewport(), Qt::LeftButton, {},
                      QPoint(palette->tree()->indentation() / 2, row.center().y()));
    QVERIFY(!vessels->isExpanded());
    QString error;
    QVERIFY(window->reloadCollection(&error));
    // The reload makes the tree anew, and the item is therefore fetched again. That it is still
    // folded shows that the state was kept outside the tree.
    QVERIFY(!palette->tree()->topLevelItem(0)->isExpanded());

    // A click arms the type: the next tap creates it.
    palette->tree()->topLevelItem(0)->setExpanded(true);
    QTreeWidgetItem* entry = palette->entryOf(beaker);
    QTest::mouseClick(palette->tree()->viewport(), Qt::LeftButton, {}, palette->tree()->visualItemRect(entry).center());
    QCOMPARE(window->view()->creationType(), beaker);
}

void tst_VelBoard::dragFromPalette()
{
    openTitledCollection();
    VelBoardPalette* palette = window->palette();
    QTreeWidgetItem* entry = palette->entryOf(spring);
    QVERIFY(entry->flags() & Qt::ItemIsDragEnabled);
    // The second heading is Physics, and the spring is its first child. The next line checks this
    // by the id stored with the entry, so a change in the order fails there and not in the drop.
    const QModelIndex index = palette->tree()->model()->index(0, 0, palette->tree()->model()->index(1, 0));
    QCOMPARE(index.data(Qt::UserRole).toString(), spring);
    // The caller owns the data that a model hands out, hence the unique_ptr. It has to outlive
    // both events, which keep a plain pointer to it.
    std::unique_ptr<QMimeData> data(palette->tree()->model()->mimeData({index}));
    QVERIFY(data);
    QVERIFY(data->hasFormat(VelBoardPalette::typeMimeType()));

    QWidget* target = window->view()->viewport();
    const QPoint at(420, 260);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    // The view takes the type from the dragged data and makes the item at the drop position. No
    // type was chosen in the palette before, so an armed creation cannot be the cause.
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(window->board()->keys().size(), 1);
    const VelBoardRecord made = recordOf(window->board()->keys().first());
    QCOMPARE(made.type, spring);
    // Selected, with its frame and handles on the screen as a fresh render has them.
    QCOMPARE(window->board()->selectedKey(), window->board()->keys().first());
    QCOMPARE(stalePixels(), 0);

    // The same item as a tap at that place.
    window->palette()->choose(spring);
    press(at);
    release(at);
    QCOMPARE(window->board()->keys().size(), 2);
    // Dropped and tapped at the same point, the two items have the same box, so dropping uses the
    // default size and the centring of a tap.
    QCOMPARE(boxOf(made), boxOf(recordOf(window->board()->keys().last())));
    QCOMPARE(window->board()->undoStack()->text(0), QStringLiteral("Create Spring"));
}

void tst_VelBoard::undoTextsInTeachersWords()
{
    openTitledCollection();
    const int key = createByDragging(beaker, QPointF(150, 100), QPointF(400, 420));
    const QPointF level = window->board()->item(key)->getParameters(QStringLiteral("DEP0")).toPointF();
    drag(level, level + QPointF(0, -40));
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    drag(rim, rim + QPointF(20, 0));
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(handle);
    drag(*handle, *handle + QPointF(60, 30));
    // The texts are read from the history itself, in the order in which the steps were made:
    // creation, level, rim, turn.
    QStringList steps;
    for (int i = 0; i < window->board()->undoStack()->count(); ++i)
        steps << window->board()->undoStack()->text(i);
    // The rim has no title: its id stands.
    QCOMPARE(steps, QStringList({"Create Beaker", "Move liquid level", "Drag DEP1", "Rotate Beaker"}));
    QStringList offered;
    for (const QAction* action : window->findChildren<QAction*>())
        offered << action->text();
    QVERIFY2(offered.contains(QStringLiteral("&Undo Rotate Beaker")), qPrintable(offered.join(QLatin1Char('|'))));
    // The two undos take back the turn and the rim, in that order. The menu then has to offer the
    // level for undo and the rim for redo, each by its own words.
    window->board()->undoStack()->undo();
    window->board()->undoStack()->undo();
    offered.clear();
    for (const QAction* action : window->findChildren<QAction*>())
        offered << action->text();
    QVERIFY(offered.contains(QStringLiteral("&Undo Move liquid level")));
    QVERIFY(offered.contains(QStringLiteral("&Redo Drag DEP1")));
    // Both steps are redone, so that the history has four entries again and the next one gets
    // index 4.
    window->board()->undoStack()->redo();
    window->board()->undoStack()->redo();
    window->setLanguage(QStringLiteral("zh"));
    drag(*window->view()->rotationHandle(), *window->view()->rotationHandle() + QPointF(-30, 10));
    // The title follows the chosen language at the time of the step. The verb is English still,
    // because no translation of the program is installed in this case; that comes from another
    // source than the titles.
    QCOMPARE(window->board()->undoStack()->text(4), QStringLiteral("Rotate 烧杯"));
    window->setLanguage(QStringLiteral("en"));
}

void tst_VelBoard::severalCollections()
{
    QString error;
    QVERIFY2(window->openCollection(VelCollectionFile::bundledPath(), &error), qPrintable(error));
    VelCollectionFile samples;
    QVERIFY(samples.load(VelCollectionFile::bundledPath()));
    // The test collection after the samples: its three types win.
    QVERIFY2(window->addCollection(collectionPath, &error), qPrintable(error));
    QCOMPARE(window->collectionPaths().size(), 2);
    // The three ids of the test collection are already among the samples, so the list of types
    // does not grow and keeps its order. What changes is the template behind them, and the report
    // names the ids that occur twice.
    QCOMPARE(window->palette()->types(), samples.typeIds());
    QVERIFY(window->lastReport().contains(beaker));
    const int key = createByDragging(beaker, QPointF(100, 100), QPointF(300, 360));
    const QRectF ours = templateBox(beaker);
    QVERIFY(ours.isValid());
    QVERIFY(window->board()->item(key));

    // A change in the later file reloads it alone.
    QSignalSpy reloaded(window.get(), &VelBoardWindow::collectionReloaded);
    QByteArray mine = testCollection;
    // A new type is written into the later of the two files. It can be told from the samples by
    // its id and has to come at the end of the palette.
    mine.replace("</collection>", R"(<type id="MyOwn"><rect id="r" x="0" y="0" width="40" height="30"/>)"
                                  R"(<logic><build id="b" process="SAME_r"/></logic></type></collection>)");
    QVERIFY(replaceFile(collectionPath, mine));
    QVERIFY(reloaded.wait(5000));
    QCOMPARE(window->palette()->types(), samples.typeIds() + QStringList{QStringLiteral("MyOwn")});
}

void tst_VelBoard::chineseMenus()
{
    // The translation is installed for the whole application and has to be there before the window
    // is built, since the menus get their texts as they are made.
    QVERIFY(VelBoardWindow::installTranslation(QStringLiteral("zh")));
    VelBoardWindow chinese(QStringLiteral(VEL_PLUGIN_FILE));
    QStringList menus;
    for (QAction* action : chinese.menuBar()->actions())
        menus << action->text();
    // No entry of any menu (the menu bar's, the swatches', the item's) is
    // left in English; the language's own name and recent files' paths
    // are not words to translate.
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    QStringList english;
    for (const QMenu* menu : chinese.findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions()) {
            const QString text = action->text();
            // An entry of the recent boards shows a file's name and has the full path in its
            // tooltip. If the name part of the tooltip equals the text, the entry is such a file
            // and is left out.
            const bool recentFile = QFileInfo(action->toolTip()).fileName() == text;
            if (action->isSeparator() || text.isEmpty() || text == QLatin1String("English") || recentFile)
                continue;
            if (!text.contains(han))
                english << text;
        }
    }
    // The translators are removed before the checks. A failed check leaves the case at once, and
    // the cases after it would then meet Chinese texts where they expect English ones.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QVERIFY2(menus.contains(QStringLiteral("文件(&F)")), qPrintable(menus.join(QLatin1Char(' '))));
    QVERIFY2(menus.contains(QStringLiteral("模板(&T)")), qPrintable(menus.join(QLatin1Char(' '))));
    QVERIFY2(menus.contains(QStringLiteral("视图(&V)")), qPrintable(menus.join(QLatin1Char(' '))));
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('|'))));
}

void tst_VelBoard::samplesHaveTheirWords()
{
    const QStringList categories{"Chemistry/Vessels",
                                 "Chemistry/Heating and support",
                                 "Chemistry/Transfer and separation",
                                 "Chemistry/Stoppers and small items",
                                 "Physics/Mechanics",
                                 "Physics/Optics",
                                 "Physics/Electricity",
                                 "Physics/Magnetism",
                                 "Physics/Heat",
                                 "Physics/Meters"};
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    VelCollectionFile samples;
    QVERIFY(samples.load(VelCollectionFile::bundledPath()));
    const QVector<VelTemplateMetadata::Type> types = VelTemplateMetadata::read(samples.document().documentElement());
    // Every type that the collection offers has an entry in the words that were read, so none can
    // escape the loop below.
    QCOMPARE(types.size(), samples.typeIds().size());
    QSet<QString> titles;
    for (const VelTemplateMetadata::Type& type : types) {
        const char* id = qPrintable(type.id);
        QVERIFY2(!type.title.isEmpty() && !type.description.isEmpty(), id);
        QVERIFY2(type.titleZh.contains(han) && type.descriptionZh.contains(han), id);
        QVERIFY2(!type.title.contains(han) && !type.description.contains(han), id);
        QVERIFY2(categories.contains(type.category), id);
        QVERIFY2(type.description.endsWith(QLatin1Char('.')) && type.descriptionZh.endsWith(QStringLiteral("。")), id);
        // Two types with the same title could not be told apart in the palette or in the undo
        // texts.
        QVERIFY2(!titles.contains(type.title), id);
        titles.insert(type.title);
        QVERIFY2(!type.controlPoints.isEmpty(), id);
        for (const VelTemplateMetadata::ControlPoint& point : type.controlPoints)
            QVERIFY2(!point.title.isEmpty() && point.titleZh.contains(han), qPrintable(type.id + point.id));
    }

    // Found by name in either language: the type asked for is shown, and
    // every type shown has the words somewhere in its title, description or id.
    QString error;
    QVERIFY2(window->openCollection(VelCollectionFile::bundledPath(), &error), qPrintable(error));
    // Applies the rule of the search to the words themselves, independently of the palette: the
    // text has to occur in the id, a title or a description, in any case of the letters. An id
    // that is not found answers false.
    const auto matches = [&types](const QString& id, const QString& words) {
        for (const VelTemplateMetadata::Type& type : types) {
            if (type.id != id)
                continue;
            for (const QString& text : {type.id, type.title, type.titleZh, type.description, type.descriptionZh})
                if (text.contains(words, Qt::CaseInsensitive))
                    return true;
        }
        return false;
    };
    const QVector<QPair<QString, QString>> searches{
        {QStringLiteral("beaker"), beaker},
        {QStringLiteral("弹簧测力计"), QStringLiteral("VelPhysicsTanhuangcheng")},
        {QStringLiteral("lens"), QStringLiteral("VelPhysicsTutoujing")},
        {QStringLiteral("lens"), QStringLiteral("VelPhysicsAotoujing")}};
    for (const auto& search : searches) {
        window->palette()->setSearch(search.first);
        const QStringList shown = window->palette()->shownTypes();
        QVERIFY2(shown.contains(search.second), qPrintable(search.first));
        // The search has to hide something as well. A palette that ignored the words and showed
        // all types would contain the wanted one too.
        QVERIFY2(shown.size() < types.size(), qPrintable(search.first));
        for (const QString& id : shown)
            QVERIFY2(matches(id, search.first), qPrintable(search.first + QLatin1Char(' ') + id));
    }
    window->palette()->setSearch(QString());
    // As many headings as there are categories in the list above, so each category is in use.
    QCOMPARE(window->palette()->sections().size(), 10);
}

void tst_VelBoard::handleHitArea_data()
{
    // The area around a control point is meant to keep its size on the screen, whatever the zoom
    // and the size of the item. The rows vary these two and leave the offset of the press the
    // same.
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
    // Zooms with the rim as the fixed point, so that the handle stays inside the view even at 400
    // %.
    view->zoomAbout(zoom, QPointF(rim));
    QCOMPARE(view->zoom(), zoom);
    const std::optional<QPointF> handle = view->controlPointHandle(key, QStringLiteral("DEP1"));
    QVERIFY(handle);
    QVERIFY(view->rect().contains(handle->toPoint()));
    // The offset (15, -4) has a length of about 15.5, so it lies just inside a circle of diameter
    // 32.
    QVERIFY(QLineF(QPointF(), pressOffset).length() < 16);
    QVERIFY(VelBoardHandles::hitDiameter >= 32);

    // Dragged 20 screen pixels to the right: the rim follows in x only.
    drag(*handle + pressOffset, *handle + pressOffset + QPointF(20, 0));
    QCOMPARE(window->board()->undoStack()->text(window->board()->undoStack()->count() - 1),
             QStringLiteral("Drag DEP1"));
    const QPointF moved = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    // The pull is in screen pixels and the point in board units: 20 pixels are 80 units at 25 %
    // and 5 units at 400 %. The tolerance is half a pixel on the screen, turned into units in the
    // same way.
    QVERIFY2(near(moved, rim + QPointF(20 / zoom, 0), 0.5 / zoom), qPrintable(describe(moved)));
}

void tst_VelBoard::hoverShowsHandle()
{
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    const int clamp = createByDragging(stand, QPointF(600, 80), QPointF(760, 480));
    QVERIFY(glass >= 0 && clamp >= 0);
    // The stand was made last and is selected, so the beaker has to be chosen here to have the two
    // roles the right way round.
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
    // Renders the viewport anew and reads one pixel. The handles are drawn by the view over the
    // board, so this is the place to see their colour.
    const auto colourAt = [view](const QPointF& p) {
        return view->viewport()->grab().toImage().pixelColor(p.toPoint());
    };
    QCOMPARE(colourAt(level), QColor(255, 196, 0));
    // Three pixels beside the centre, so the handle answers to its area and not to one point. The
    // pointer stays within the handle, and the highlight is read at the centre.
    moveTo(level + QPointF(3, 3));
    QCOMPARE(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Highlighted while the pointer is on it.
    QCOMPARE(colourAt(level), VelBoardHandles::accent());
    // A tooltip is shown after a while, so the check waits. Its text is the title that the
    // collection gives to the control point.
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
    // A third of the height below the centre, on the rod or near the foot and clear of the clamp's
    // point. The points of an item that is not selected appear when the pointer is over its body.
    moveTo(standBox.center() + QPointF(0, standBox.height() / 3));
    QCOMPARE(view->viewport()->cursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(pointsOf(clamp), QStringList({"DEP0"}));
    // A place with no item. The faint points go away and the arrow returns, so nothing of the
    // hovering is left behind.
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
    // The view counts how often it asks the library to move a control point. The difference to
    // this start value is the cost of the one drag below.
    const int stepsBefore = window->view()->libraryDragSteps();

    // One long move past the limit: the level follows to the limit and rests.
    drag(start, start + pull, 1);
    IVelPrimitiveItem* item = window->board()->item(key);
    const QPointF end = item->getParameters(level).toPointF();
    QVERIFY2(std::abs(end.y() - start.y()) > 80, qPrintable(describe(end)));
    // Both differences have the same sign, so the level went the way it was pulled. A level that
    // sprang to the opposite end would fail here.
    QVERIFY2((end.y() - start.y()) * pull.y() > 0, qPrintable(describe(end)));
    // Press, move and release: each at most one step and a bounded search.
    const int steps = window->view()->libraryDragSteps() - stepsBefore;
    // Three events, press, move and release, with up to 15 requests each make 45. A search in
    // steps of one pixel over a way of 250 or 300 would need far more.
    QVERIFY2(steps >= 2 && steps <= 3 * 15, qPrintable(QString::number(steps)));

    // Within a pixel of the limit: the library refuses one pixel further.
    const QPointF beyond = end + QPointF(0, pull.y() > 0 ? 1 : -1);
    // Asks the library directly, past the view, to go one unit further the same way. It refuses
    // and leaves the point where it is, so the drag has come as close to the limit as one unit.
    item->setParameters(level, beyond);
    QVERIFY2(near(item->getParameters(level).toPointF(), end, 1e-3),
             qPrintable(describe(item->getParameters(level).toPointF())));

    // Back towards the middle, the level follows the pointer again.
    const QPointF back = QPointF(0, (start.y() - end.y()) / 2);
    // Half the way back to the start. If the level had gone from 240 to 400, the pull would be -80
    // and the expected place 320. The level must not wait until the pointer has made up the
    // distance it had gone beyond the limit.
    drag(end, end + back);
    const QPointF followed = window->board()->item(key)->getParameters(level).toPointF();
    QVERIFY2(std::abs(followed.y() - (end.y() + back.y())) <= 0.5, qPrintable(describe(followed)));
}

void tst_VelBoard::zoomAboutPointer()
{
    createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    VelBoardView* view = window->view();
    // The view matrix leads from the board to the screen, so its inverse tells which board point
    // lies under a pixel.
    const auto boardAt = [view](const QPointF& p) { return view->viewMatrix().inverted().map(p); };
    const QPointF pointer(420, 300);
    const QPointF under = boardAt(pointer);

    // Two notches in with Ctrl: 1.2 × 1.2, the board point stays under the pointer.
    wheel(pointer, 240, Qt::ControlModifier);
    // A notch is 120 units and multiplies the zoom by 1.2, so 240 units give 1.44. The board point
    // is compared within one unit, because scroll positions are whole pixels.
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
    // The value of the gesture is the relative change and not a factor: 0.5 takes the zoom from
    // 1.2 to 1.2 × 1.5 = 1.8.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, nullptr, pinched, viewport->mapTo(window.get(), pinched.toPoint()),
                              viewport->mapToGlobal(pinched.toPoint()), 0.5, 0, 0);
    QApplication::sendEvent(viewport, &pinch);
    QVERIFY(testutil::fuzzyEqual(view->zoom(), 1.8, 1e-9));
    QVERIFY2(near(boardAt(pinched), underPinch, 1.0), qPrintable(describe(boardAt(pinched))));

    // The range ends at 800 % and 10 %.
    for (int i = 0; i < 20; ++i)
        wheel(pointer, 120, Qt::ControlModifier);
    // Twenty notches would multiply the zoom by about 38, far past the end, so the value has to
    // stop exactly at the limit. The forty notches down are enough to go from one end of the range
    // to the other.
    QCOMPARE(view->zoom(), VelBoardView::maxZoom);
    for (int i = 0; i < 40; ++i)
        wheel(pointer, -120, Qt::ControlModifier);
    QCOMPARE(view->zoom(), VelBoardView::minZoom);

    focusBoard();
    key(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 1.0);
    key(Qt::Key_0, Qt::ControlModifier);
    const QSizeF room = view->viewport()->size();
    // Ctrl+0 fits a page of 1920 by 1080 into the viewport, and the tighter direction decides, so
    // that the whole page is seen.
    QVERIFY(testutil::fuzzyEqual(view->zoom(), std::min(room.width() / 1920, room.height() / 1080), 1e-9));
    QCOMPARE(box->currentText(), QStringLiteral("%1 %").arg(qRound(view->zoom() * 100)));
    // The zoom box takes a typed value.
    box->setCurrentText(QStringLiteral("250 %"));
    // Setting the text by program does not count as typing, so the signal that follows a typed
    // entry is sent by hand.
    emit box->lineEdit()->editingFinished();
    QCOMPARE(view->zoom(), 2.5);

    // Without Ctrl a wheel scrolls and leaves the zoom alone.
    const int scrolled = view->verticalScrollBar()->value();
    wheel(pointer, -120, Qt::NoModifier);
    QCOMPARE(view->zoom(), 2.5);
    // A negative angle is a turn towards the user, which moves the view down the board and raises
    // the scroll value.
    QVERIFY(view->verticalScrollBar()->value() > scrolled);
}

void tst_VelBoard::panWithoutScrollBars()
{
    VelBoardView* view = window->view();
    // At twice the size the board is larger than the viewport, so the scroll bars have room in
    // both directions. The values set next are away from either end, so that no move is cut short.
    view->setZoom(2);
    view->horizontalScrollBar()->setValue(400);
    view->verticalScrollBar()->setValue(300);
    // The middle button drags the board along.
    QTest::mousePress(window->windowHandle(), Qt::MiddleButton, {}, toWindow(QPointF(500, 400)));
    QTest::mouseMove(window->windowHandle(), toWindow(QPointF(460, 370)));
    QTest::mouseRelease(window->windowHandle(), Qt::MiddleButton, {}, toWindow(QPointF(460, 370)));
    // The board is dragged 40 to the left and 30 up, and the scroll values rise by the same
    // amounts: 400 becomes 440 and 300 becomes 330. The signs are opposite because the board
    // follows the hand.
    QCOMPARE(view->horizontalScrollBar()->value(), 440);
    QCOMPARE(view->verticalScrollBar()->value(), 330);
    // So does the left button while Space is held, without selecting.
    focusBoard();
    QTest::keyPress(window->windowHandle(), Qt::Key_Space);
    // Space is held from before the press until after the release. The pull of (20, 50) lowers the
    // values to 420 and 280.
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
    // The key -1 stands for no item and clears the selection that the last creation left.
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
    // Backwards from the second item leads to the last point of the first one and not to the item,
    // so the walk back is the exact reverse.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(window->board()->selectedKey(), glass);
    QCOMPARE(view->focusedControlPoint(), QStringLiteral("DEP1"));

    // Arrows move the walked-to point, one library step and one undo step each.
    IVelPrimitiveItem* item = window->board()->item(glass);
    const QPointF rim = item->getParameters(QStringLiteral("DEP1")).toPointF();
    const int steps = history->count();
    const int libraryBefore = view->libraryDragSteps();
    // An arrow moves by 1 unit and by 10 with Shift, so the two strokes add up to 11. Each stroke
    // costs the library one request, since no limit is in the way and nothing has to be searched.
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
    // One to the left and ten down. The arrows now move the whole item, because no point has the
    // focus any more.
    QVERIFY(near(boxOf(recordOf(glass)).topLeft(), box.topLeft() + QPointF(-1, 10), 1e-3));
    QCOMPARE(history->text(history->count() - 1), QStringLiteral("Move Beaker"));

    // Turning and scaling by key.
    const double angle = rotationOf(recordOf(glass));
    key(Qt::Key_BracketRight);
    // One stroke of the bracket turns by 15 degrees, which is π/12, and the equals key scales by a
    // tenth. Both are measured against the value just before, since the item has been changed by
    // the steps above.
    QVERIFY(std::abs(rotationOf(recordOf(glass)) - angle - M_PI / 12) < 1e-5);
    const double width = boxOf(recordOf(glass)).width();
    key(Qt::Key_Equal);
    QVERIFY(testutil::fuzzyEqual(boxOf(recordOf(glass)).width() / width, 1.1, 1e-4));

    // Ctrl+A selects all, Delete deletes them, Escape clears the selection.
    key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window->board()->selectedKeys().size(), 2);
    // Escape gives up the whole selection here, since no control point is in focus. Ctrl+A then
    // has to select both again for the deletion.
    key(Qt::Key_Escape);
    QVERIFY(window->board()->selectedKeys().isEmpty());
    key(Qt::Key_A, Qt::ControlModifier);
    const int beforeDelete = history->count();
    key(Qt::Key_Delete);
    QVERIFY(window->board()->keys().isEmpty());
    // Two items go in one step, and the single undo below brings both back.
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
    // The clipboard has a format of velboard's own and plain text beside it. The first is what
    // another velboard takes; the second can pass through a program that keeps text alone.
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
    // Sent to the second window's handle, as the key() helper always types into the first one.
    QTest::keyClick(other.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(other.board()->keys().size(), 1);
    const VelBoardRecord pasted = other.board()->record(other.board()->keys().first());
    QCOMPARE(pasted.type, beaker);
    // A pasted item is shifted by (20, 20) from the place of the copied one, so it does not hide
    // it on the same board. The shift is the same in another window.
    QVERIFY(near(boxOf(pasted).topLeft(), boxOf(original).topLeft() + QPointF(20, 20), 1e-3));
    QCOMPARE(boxOf(pasted).size(), boxOf(original).size());
    QCOMPARE(controlOf(pasted).size(), controlOf(original).size());
    QCOMPARE(pasted.state.value(QLatin1String("ArtObj_Color0")), original.state.value(QLatin1String("ArtObj_Color0")));
    // The pasted items become the selection, which lets the next key act on them.
    QCOMPARE(other.board()->selectedKeys(), other.board()->keys());
    // A second paste lands further on.
    QTest::keyClick(other.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(other.board()->keys().size(), 2);
    // The second paste of the same content is shifted by (40, 40), so the copies form a row and do
    // not lie on each other.
    QVERIFY(near(boxOf(other.board()->record(other.board()->keys().last())).topLeft(),
                 boxOf(original).topLeft() + QPointF(40, 40), 1e-3));

    // Duplicate and cut in the first window, each one undo step.
    window->activateWindow();
    focusBoard();
    QUndoStack* history = window->board()->undoStack();
    const int steps = history->count();
    // Duplicating uses the same shift as a first paste.
    key(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window->board()->keys().size(), 2);
    QVERIFY(near(boxOf(recordOf(window->board()->keys().last())).topLeft(), boxOf(original).topLeft() + QPointF(20, 20),
                 1e-3));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    QVERIFY(window->board()->keys().isEmpty());
    // The duplicate is one step and the cut of both items another. The selecting in between
    // changes nothing on the board and leaves no step.
    QCOMPARE(history->count(), steps + 2);
    // The clipboard is filled again by the cut and now holds two items instead of the one copied
    // at the start.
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
    // Bad entries are passed over one by one and the good one among them is pasted, whereas a
    // board file with one broken item is refused as a whole.
    QTest::newRow("one good item among bad ones")
        << R"({"velboard-items": 1, "items": [7, {"type": ""}, {"type": "VelChemistryShaobei", "state": {}}]})" << 1;
    QTest::newRow("locked flag that a board file refuses")
        << R"({"velboard-items": 1, "items": [{"type": "VelChemistryShaobei", "locked": "no", "state": {}},)"
           R"( {"type": "VelChemistryShaobei", "locked": false, "state": {}}]})"
        << 1;
}

void tst_VelBoard::clipboardIgnoresForeignText()
{
    QFETCH(QString, text);
    QFETCH(int, items);
    QGuiApplication::clipboard()->setText(text);
    focusBoard();
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->board()->keys().size(), items);
    // A paste that brings nothing must not leave an empty undo step, which would make the board
    // count as changed.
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
    // The stand is clicked below its middle, away from the clamp's point. The current item is the
    // last in the list, which the checks of the order depend on.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::ShiftModifier, toWindow(standBody));
    QCOMPARE(board->selectedKeys(), QList<int>({a, b, c}));
    const QPointF secondBody = boxOf(recordOf(b)).center();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::ControlModifier, toWindow(secondBody));
    QCOMPARE(board->selectedKeys(), QList<int>({a, c}));

    // Moving one moves both, as one step.
    const QRectF boxA = boxOf(recordOf(a));
    const QRectF boxB = boxOf(recordOf(b));
    const QRectF boxC = boxOf(recordOf(c));
    int steps = history->count();
    // The press is on the stand, which is selected together with the first beaker. The second
    // beaker was taken out of the selection and shows that the move concerns selected items alone.
    drag(standBody, standBody + QPointF(30, 40));
    QCOMPARE(history->count(), steps + 1);
    QVERIFY(near(boxOf(recordOf(a)).topLeft(), boxA.topLeft() + QPointF(30, 40), 1e-3));
    QVERIFY(near(boxOf(recordOf(c)).topLeft(), boxC.topLeft() + QPointF(30, 40), 1e-3));
    QCOMPARE(boxOf(recordOf(b)), boxB);
    // A step of several items counts them; one of one item names it.
    QCOMPARE(history->text(history->count() - 1), QStringLiteral("Move 2 items"));

    // Turning about the selection's centre: the centre stays, each item turns.
    const std::optional<QPointF> handle = window->view()->rotationHandle();
    QVERIFY(handle);
    // The centre of the group is the middle of the rectangle around both boxes. Neither of them is
    // turned yet, so the saved boxes can be joined as they are.
    const QRectF group = boxOf(recordOf(a)).united(boxOf(recordOf(c)));
    const QPointF centre = window->view()->viewMatrix().map(QPointF(group.center()));
    const double radius = QLineF(centre, *handle).length();
    steps = history->count();
    press(*handle);
    // The same walk of the pointer along an arc as for a single item, from straight up to the
    // right in steps of 10 degrees.
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        const double r = qDegreesToRadians(degrees - 90.0);
        moveTo(centre + QPointF(std::cos(r), std::sin(r)) * radius);
    }
    release(centre + QPointF(radius, 0));
    QCOMPARE(history->count(), steps + 1);
    QCOMPARE(history->text(history->count() - 1), QStringLiteral("Rotate 2 items"));
    // The turned items' frames are centred where the selection was.
    const auto frameBox = [this](int key) {
        return window->board()
            ->item(key)
            ->getParameters(QStringLiteral("GroupInitPoints"))
            .value<QPolygonF>()
            .boundingRect();
    };
    const QPointF turnedCentre = frameBox(a).united(frameBox(c)).center();
    // Allows two pixels, since the handle was taken and released on whole pixels. The angles below
    // are given two degrees for the same reason.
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
    // An item whose outline was not coloured has no such key in its state. Its absence shows that
    // the colouring did not touch the beaker outside the selection.
    QVERIFY(!recordOf(b).state.contains(QLatin1String("ArtObj_Color0")));
    window->deleteSelected();
    QCOMPARE(board->keys(), QList<int>{b});
    QCOMPARE(history->count(), steps + 2);
    history->undo();
    // The first and third item return to their old places around the second. If they were added at
    // the end, the order of drawing and of the Tab walk would change with an undo.
    QCOMPARE(board->keys(), QList<int>({a, b, c}));

    // Taking a control point of another selected item makes it the current
    // one: the arrow keys then move that point.
    board->setSelection({a, c});
    const std::optional<QPointF> rimHandle = window->view()->controlPointHandle(a, QStringLiteral("DEP1"));
    QVERIFY(rimHandle);
    press(*rimHandle);
    release(*rimHandle);
    // A press on the rim of the first beaker moves it to the end of the selection, and the end is
    // where the current item stands. Both stay selected.
    QCOMPARE(board->selectedKeys(), QList<int>({c, a}));
    QCOMPARE(window->view()->focusedControlPoint(), QStringLiteral("DEP1"));
    const QPointF rimBefore = board->item(a)->getParameters(QStringLiteral("DEP1")).toPointF();
    const VelBoardRecord standBefore = recordOf(c);
    focusBoard();
    key(Qt::Key_Down, Qt::ShiftModifier);
    // The arrow moves the focused point and not the selection, so the stand, though selected,
    // keeps its record.
    QVERIFY(!near(board->item(a)->getParameters(QStringLiteral("DEP1")).toPointF(), rimBefore, 1));
    QCOMPARE(recordOf(c), standBefore);
    key(Qt::Key_Escape);

    // A locked item among the selected keeps its colour, place and life.
    board->select(b);
    window->toggleSelectedLock();
    const VelBoardRecord locked = recordOf(b);
    // The locked beaker is selected first and the unlocked one is current. Colour, drag and
    // deletion then go to the selection as a whole, and each has to leave the locked one out.
    board->setSelection({b, a});
    window->setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(200, 0, 200));
    QCOMPARE(recordOf(a).state.value(QLatin1String("ArtObj_Color0")).toString(), QStringLiteral("255,200,0,200"));
    const QPointF body = boxOf(recordOf(a)).center();
    drag(body, body + QPointF(25, 0));
    window->deleteSelected();
    // The deletion took the unlocked beaker alone. The locked one is compared as a whole record,
    // which covers its colour and its place as well.
    QCOMPARE(board->keys(), QList<int>({b, c}));
    QCOMPARE(recordOf(b), locked);
}

void tst_VelBoard::snapToGrid()
{
    const int key = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    QVERIFY(key >= 0);
    // On by default, and the View menu turns it off and on.
    QAction* toggle = nullptr;
    // Looks the action up by its English text, ampersand included, among all actions of the
    // window.
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Snap to Grid"))
            toggle = action;
    }
    QVERIFY(toggle && toggle->isCheckable());
    QVERIFY(toggle->isChecked());
    // init() has turned the view's snapping off directly, and the action is still checked. The
    // first trigger unchecks it and the second checks it again, which turns the view's snapping on
    // for the rest of the case.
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
    // Either edge may be the one that landed, because the nearer of the two decides. The remainder
    // is 0 on a line and grows to half a step between two lines.
    QVERIFY2(std::abs(std::remainder(snapped.left(), step)) < 1e-3 ||
                 std::abs(std::remainder(snapped.right(), step)) < 1e-3,
             qPrintable(describe(snapped.topLeft())));
    // 8 screen pixels reach twice as far at 50 %: zoomed in, a 6 px miss stays.
    window->view()->setZoom(2);
    const QRectF before = boxOf(recordOf(key));
    const QPointF shown = window->view()->viewMatrix().map(before.center() + QPointF(0, before.height() / 4));
    // Works as above, for the top edge. The pull is given in screen pixels, so at twice the size
    // the way in board units is doubled.
    const double gap = std::ceil((before.top() + 30) / step) * step - before.top();
    // The top edge ends 6 board units (12 px) short of a line; no edge is near another.
    drag(shown, shown + QPointF(0, (gap - 6) * 2), 3);
    const QRectF unsnapped = boxOf(recordOf(key));
    const auto offLine = [step](double v) { return std::abs(std::remainder(v, step)); };
    // The top edge has to be clearly off a line, unless the bottom edge happened to be near one
    // and took the item with it.
    QVERIFY2(offLine(unsnapped.top()) > 1 || offLine(unsnapped.bottom()) < 1e-3,
             qPrintable(describe(unsnapped.topLeft())));
    window->view()->setZoom(1);

    // A control point dragged near a grid line lands on it.
    const QPointF rim = window->board()->item(key)->getParameters(QStringLiteral("DEP1")).toPointF();
    // A grid line some way to the right of the rim. The pointer stops 4 short of it, within reach
    // at 100 %, and the point has to land on the line itself.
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
    // The left edge comes to 3 + 12 = 15 and lacks 5 to the line at 20, so the offset becomes 17.
    // The right edge at 45 is 5 past the line at 40; at equal distance the left edge decides. The
    // top edge at 3 goes back to 0, hence the -3.
    QTest::newRow("left edge 5 short of a line") << QRectF(3, 3, 30, 30) << QPointF(12, 0) << 8.0 << QPointF(17, -3);
    QTest::newRow("exactly at reach snaps") << QRectF(0, 1, 20, 20) << QPointF(12, 0) << 8.0 << QPointF(20, -1);
    // The left edge comes to 11 and the right edge to 31, both 9 away from the nearest line, so x
    // stays as it is. In y the top edge at 1 goes back to 0. The two axes are decided
    // independently.
    QTest::newRow("beyond reach stays") << QRectF(1, 1, 20, 20) << QPointF(10, 0) << 8.0 << QPointF(10, -1);
    // The left edge at 5 is 5 from a line, the right edge at 38 only 2. The nearer one decides, so
    // the offset grows by 2 to 7.
    QTest::newRow("the nearer of two edges") << QRectF(0, 0, 33, 20) << QPointF(5, 0) << 8.0 << QPointF(7, 0);
    // The left edge at -47 is 7 short of -40 and the right edge at -37 is 3 past it, so x moves by
    // -3. Rounding towards zero would pick wrong lines on this side.
    QTest::newRow("negative positions") << QRectF(-47, -3, 10, 10) << QPointF(0, 0) << 8.0 << QPointF(-3, 3);
    QTest::newRow("no reach") << QRectF(3, 3, 30, 30) << QPointF(12, 0) << 0.0 << QPointF(12, 0);
    // A left edge that is not a number makes the right edge one as well, and no distance to a line
    // compares as near. The offset in x comes back unchanged, while y still snaps from 1 to 0.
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
    // Gives the place of the pointer for an angle that counts clockwise from straight up, on the
    // circle on which the handle lies.
    const auto at = [&](double degrees) {
        const double r = qDegreesToRadians(degrees - 90.0);
        return centre + QPointF(std::cos(r), std::sin(r)) * radius;
    };
    // The readout is empty outside a turn, appears with the press at 0 degrees and is gone again
    // after the release.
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
    // Released at 52 degrees with Shift still held: 45 is 7 away and 60 is 8, so the item ends at
    // exactly 45. The tolerance can be far smaller than for a free turn, because the pixel of the
    // pointer no longer matters.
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
    // Alpha comes first in the saved text: 110 of 255, then the light blue. An item without this
    // key would have been left with the template's own look.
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
    // The last swatch is the transparent one, with alpha 0.
    QCOMPARE(VelBoardSwatchMenu::palette().last().alpha(), 0);
    const int steps = window->board()->undoStack()->count();
    fill->swatch(3)->click();
    QCOMPARE(recordOf(glass).state.value(QLatin1String("ArtObj_Color1")).toString(), QStringLiteral("255,220,40,40"));
    outline->swatch(12)->click();
    QCOMPARE(recordOf(glass).state.value(QLatin1String("ArtObj_Color0")).toString(), QStringLiteral("0,0,0,0"));
    liquid->swatch(9)->click();
    // The liquid's swatch keeps the translucency of 110, while the fill above was saved with 255.
    // The same row of colours is thus applied differently for the two.
    QCOMPARE(recordOf(glass).state.value(liquidKey).toString(), QStringLiteral("110,30,90,220"));
    QCOMPARE(window->board()->undoStack()->count(), steps + 3);

    // The item's context menu offers the same rows.
    const QRectF standBox = boxOf(recordOf(clamp));
    const QPointF standBody = standBox.center() + QPointF(0, standBox.height() / 3);
    // A right click selects the item under it before the menu opens, so that the menu's entries
    // concern that item and not the beaker selected before.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, toWindow(standBody));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("item menu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(window->board()->selectedKeys(), QList<int>{clamp});
    auto* menuOutline = window->findChild<VelBoardSwatchMenu*>(QStringLiteral("menu swatches outline"));
    QVERIFY(menuOutline && menu->actions().contains(menuOutline->menuAction()));
    // The swatch is clicked inside the menu's own submenu, which need not be open for that. The
    // menu is closed afterwards, so it does not hold the mouse in the steps below.
    menuOutline->swatch(6)->click();
    menu->close();
    QCOMPARE(recordOf(clamp).state.value(QLatin1String("ArtObj_Color0")).toString(), QStringLiteral("255,40,160,60"));

    // The default is a preference: the next vessel takes it, so does a new window.
    auto* preference = window->findChild<VelBoardSwatchMenu*>(QStringLiteral("default liquid swatches"));
    QVERIFY(preference);
    // Changes the colour for vessels made from now on. The two comparisons below show both sides:
    // the new one has it, the one on the board keeps its blue.
    preference->swatch(5)->click();
    const int second = createByDragging(beaker, QPointF(800, 80), QPointF(950, 300));
    QCOMPARE(recordOf(second).state.value(liquidKey).toString(), QStringLiteral("110,250,205,30"));
    QCOMPARE(recordOf(glass).state.value(liquidKey).toString(), QStringLiteral("110,30,90,220"));
    VelBoardWindow other(QStringLiteral(VEL_PLUGIN_FILE));
    QCOMPARE(other.board()->defaultLiquidColor(), QColor(250, 205, 30, 110));
    // The preference lies in the settings of the whole run, so it is removed. Cases that run later
    // would otherwise get yellow liquid in their new vessels.
    QSettings().remove(QStringLiteral("board/liquidColor"));
}

void tst_VelBoard::repaintLeavesNoStalePixels()
{
    // Only what changed is repainted; after every kind of change the screen
    // must match a fresh render of the board.
    QCOMPARE(window->view()->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    QCOMPARE(window->board()->itemIndexMethod(), QGraphicsScene::BspTreeIndex);
    window->view()->setSnapping(true);
    // Failures are gathered and reported together at the end, so one run shows all the steps that
    // leave pixels behind and not just the first.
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
            // Marks every pixel that differs at all, also those within the tolerance of the count.
            // The picture can therefore show more red than the number beside it says.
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
    // The way is made in several moves, each with its own partial repaint. A single jump would
    // test two positions only, the start and the end.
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
        // Six steps back undo the width, the two colours, the scaling, the turn and the rim. The
        // frame and the handles have to follow the item at each of them.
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
    // With the spring selected, Tab goes to its one control point, and the arrow then moves that
    // point and not the item.
    window->board()->select(coil);
    key(Qt::Key_Tab);
    key(Qt::Key_Down, Qt::ShiftModifier);
    check(QStringLiteral("point moved by key"));
    moveTo(boxOf(recordOf(clamp)).center() + QPointF(0, 100));
    check(QStringLiteral("hovered"));
    // The first Escape gives up the control point and the second the selection.
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    check(QStringLiteral("nothing selected"));

    // Unselected items changed through their interface, as a host would:
    // no frame of the board's own covers up an extent that was not announced.
    const int upright = createByDragging(beaker, QPointF(60, 500), QPointF(200, 680));
    window->board()->select(-1);
    check(QStringLiteral("another created"));
    // From here the items are changed behind the view's back. They have to announce their own old
    // and new extent; no selection frame is there to have the area repainted for them.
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
    // Lists each failed step with its number of stale pixels, or -1 where the sizes differed.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void tst_VelBoard::indexFollowsEveryChange()
{
    // The scene's index is built on its first query: query before and after
    // each change, then look where a deleted item was.
    VelBoardScene* board = window->board();
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    QVERIFY(glass >= 0);
    // This query also makes the scene build its index. A change that is not announced can go
    // unnoticed before that, because the index is then built from the new positions.
    QVERIFY(!board->items().isEmpty());
    const QRectF box = boxOf(recordOf(glass));
    const QRectF before = board->graphicsItem(glass)->sceneBoundingRect();
    // Moved through the item's interface, so that the item stays the same object.
    board->item(glass)->translate(300, 200);
    // The item is found at its new place and not at its old one. Both have to be asked, since an
    // index with stale entries can fail in either direction.
    QCOMPARE(board->items(before.translated(300, 200)).size(), 1);
    QVERIFY(board->items(QRectF(before.topLeft(), QSizeF(20, 20))).isEmpty());
    // The box was read before the translation, so its shift of (300, 200) is added by hand; the
    // quarter of the height keeps the press clear of the control points.
    const QPointF body = box.center() + QPointF(300, 200 + box.height() / 4);
    drag(body, body + QPointF(40, 0));
    QVERIFY(!board->items().isEmpty());
    focusBoard();
    key(Qt::Key_Delete);
    QVERIFY(board->keys().isEmpty());
    // Asked at each place where the item has been, and for the whole scene. An index that missed
    // one of the moves would still hold an entry for the deleted item.
    QVERIFY(board->items(before).isEmpty());
    QVERIFY(board->items(before.translated(300, 200)).isEmpty());
    QVERIFY(board->items().isEmpty());
}

void tst_VelBoard::placeholderFollowsIndexAndClipboard()
{
    // An item of a type that no open collection has, as a board file brings
    // it, with a key of its own.
    const QByteArray file = R"({"format": "velboard", "version": 1, "items": [{"type": "VelPhysicsXianWeiJing", )"
                            R"("note": "from the biology room", "state": {"Plinth_BoundingBox": [300, 200, 120, 90], )"
                            R"("Plinth_DataMatrix": [1, 0, 0, 1, 300, 200]}}]})";
    const QString in = files->filePath(QStringLiteral("stranger.json"));
    QVERIFY(replaceFile(in, file));
    QString error;
    QVERIFY2(window->openBoard(in, &error), qPrintable(error));
    VelBoardScene* board = window->board();
    QCOMPARE(board->keys().size(), 1);
    const int stranger = board->keys().first();
    QVERIFY(qobject_cast<VelBoardPlaceholder*>(board->item(stranger)->getObject()));
    QVERIFY(board->items(QPointF(360, 245)).contains(board->graphicsItem(stranger)));
    QCOMPARE(stalePixels(), 0);

    // While it is dragged, the index and the screen follow it at every step.
    press(QPointF(360, 245));
    // Four moves of (50, 50), so the pointer ends at (560, 445) and the box at (500, 400). The
    // query at each step asks under the pointer, where the item has to be at that moment.
    for (int i = 1; i <= 4; ++i) {
        moveTo(QPointF(360, 245) + QPointF(50, 50) * i);
        QVERIFY2(board->items(QPointF(360, 245) + QPointF(50, 50) * i).contains(board->graphicsItem(stranger)),
                 qPrintable(QString::number(i)));
        QCOMPARE(stalePixels(), 0);
    }
    // The corner where the item lay before the drag, now left by it.
    QVERIFY(board->items(QPointF(310, 210)).isEmpty());
    release(QPointF(560, 445));
    QCOMPARE(boxOf(recordOf(stranger)), QRectF(500, 400, 120, 90));
    QCOMPARE(stalePixels(), 0);

    // Another item passing over a part of it repaints that part only; the
    // rest of its outline still meets it.
    const int glass = createByDragging(beaker, QPointF(300, 380), QPointF(380, 480));
    QVERIFY(glass >= 0);
    QCOMPARE(stalePixels(), 0);
    const QPointF body = boxOf(recordOf(glass)).center() + QPointF(0, 20);
    press(body);
    for (int i = 1; i <= 6; ++i) {
        // Six moves of (37, 3) add up to the (222, 18) of the release. The beaker is led across
        // the placeholder in small steps, so that it covers and uncovers different parts of the
        // outline.
        moveTo(body + QPointF(37, 3) * i);
        QCOMPARE(stalePixels(), 0);
    }
    release(body + QPointF(222, 18));
    QCOMPARE(stalePixels(), 0);
    window->board()->select(stranger);

    // Its own keys travel through the clipboard; a board without its type
    // does not paste an empty frame, and says so.
    window->view()->copySelection();
    const QVector<VelBoardRecord> copied = VelBoardClipboard::decode(QGuiApplication::clipboard()->mimeData());
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied.first().extra.value(QLatin1String("note")).toString(), QStringLiteral("from the biology room"));
    const int steps = board->undoStack()->count();
    focusBoard();
    key(Qt::Key_V, Qt::ControlModifier);
    // The board has the placeholder and the beaker, and the paste adds nothing to them. Neither
    // does it add an undo step; the report names the type that could not be pasted.
    QCOMPARE(board->keys().size(), 2);
    QCOMPARE(board->undoStack()->count(), steps);
    QVERIFY2(window->lastReport().contains(QLatin1String("VelPhysicsXianWeiJing")), qPrintable(window->lastReport()));

    // A beaker's own keys are pasted with it.
    VelBoardRecord noted;
    noted.type = beaker;
    noted.extra.insert(QStringLiteral("note"), QStringLiteral("for group 2"));
    QGuiApplication::clipboard()->setMimeData(VelBoardClipboard::encode({noted}));
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(board->keys().size(), 3);
    QCOMPARE(recordOf(board->keys().last()).extra.value(QLatin1String("note")).toString(),
             QStringLiteral("for group 2"));
}

void tst_VelBoard::accessibleItems()
{
    const int glass = createByDragging(beaker, QPointF(150, 80), QPointF(450, 480));
    const int clamp = createByDragging(stand, QPointF(600, 80), QPointF(760, 480));
    VelBoardView* view = window->view();
    // Asks for the interface in the way that a screen reader's request arrives. The board is one
    // canvas, and its items are the children of it, in the order they were made.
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
    // The reported rectangle is widened by one pixel on each side before the comparison, since the
    // two are rounded to whole pixels in different ways.
    QVERIFY2(QRectF(first->rect()).adjusted(-1, -1, 1, 1).contains(onScreen),
             qPrintable(describe(first->rect().topLeft())));
    // The stand was made last and is the selected one, and the state has to say so for each item.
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
    // Asked for the child at a control point, the canvas answers with the item and not with the
    // point, which is a child of the item. A reader goes down one level at a time.
    QCOMPARE(canvas->childAt(levelPoint->rect().center().x(), levelPoint->rect().center().y()), first);

    // The walked-to point is the focus; a deleted item's interface goes invalid.
    window->board()->select(glass);
    focusBoard();
    key(Qt::Key_Tab);
    // The interface of the point is the same object that was handed out before, so a reader that
    // keeps it recognises the focus.
    QCOMPARE(canvas->focusChild(), levelPoint);
    QVERIFY(levelPoint->state().focused);
    window->board()->select(clamp);
    window->deleteSelected();
    // The interface object outlives the item it stood for and answers that it is no longer valid.
    // The other one is not affected.
    QVERIFY(!second->isValid());
    QCOMPARE(canvas->childCount(), 1);
    QVERIFY(first->isValid());
}

void tst_VelBoard::keyboardOnlySession()
{
    // A type chosen, Return places it in the middle of the view at its default size.
    window->palette()->choose(beaker);
    focusBoard();
    // No pointer is involved: Return alone turns the armed type into an item, selects it and ends
    // the creation.
    key(Qt::Key_Return);
    QCOMPARE(window->board()->keys().size(), 1);
    const int glass = window->board()->keys().first();
    QCOMPARE(window->board()->selectedKey(), glass);
    QVERIFY(window->view()->creationType().isEmpty());
    const QRectF placed = window->board()->graphicsItem(glass)->sceneBoundingRect();
    // The middle of the viewport, taken back to board coordinates, has to lie within the new item.
    const QPointF middle =
        window->view()->viewMatrix().inverted().map(QRectF(window->view()->viewport()->rect()).center());
    QVERIFY2(placed.contains(middle), qPrintable(describe(placed.topLeft())));
    QVERIFY(placed.width() > 40);

    // Reshape, turn, scale, copy, paste and delete, all from the keyboard.
    key(Qt::Key_Tab);
    // Three strokes with Shift ask for 30 units upwards. The level slides along a slightly slanted
    // wall, so the check asks for 20 and leaves some room.
    const QPointF level = window->board()->item(glass)->getParameters(QStringLiteral("DEP0")).toPointF();
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Up, Qt::ShiftModifier);
    QVERIFY(window->board()->item(glass)->getParameters(QStringLiteral("DEP0")).toPointF().y() < level.y() - 20);
    key(Qt::Key_Escape);
    key(Qt::Key_BracketLeft);
    // The left bracket turns the other way than the right one, so the angle is negative.
    QVERIFY(std::abs(rotationOf(recordOf(glass)) + M_PI / 12) < 1e-5);
    key(Qt::Key_Minus);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->board()->keys().size(), 2);
    key(Qt::Key_Delete);
    // The pasted copy is the selection after the paste, so Delete takes the copy and leaves the
    // first beaker.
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
    // The high contrast is recognised from the application's palette, black behind white here, and
    // the handles then take the palette's highlight in place of their own colour.
    QApplication::setPalette(contrast);
    QVERIFY(VelBoardHandles::highContrast());
    QCOMPARE(VelBoardHandles::accent(), QColor(0, 255, 255));
    // A control point painted in the platform's colours.
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    // Painted onto a small picture of its own, with no view around it, at its centre. The pixel
    // there tells which colour the handle is filled with.
    VelBoardHandles::paint(&painter, {VelBoardHandles::Kind::ControlPoint, 1, QStringLiteral("DEP0"), QPointF(20, 20)},
                           VelBoardHandles::Look::Normal);
    painter.end();
    // The palette is put back before the checks that follow, as a failed one would leave the case
    // and hand the contrast to the next.
    QApplication::setPalette(original);
    QCOMPARE(picture.pixelColor(20, 20), QColor(0, 255, 255));
    QVERIFY(!VelBoardHandles::highContrast());
}

void tst_VelBoard::hostileCollectionKeepsTheBoard_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const int deep = 30000; // QDom's parser overflows its stack here
    // The elements are closed properly, so the file is well formed and the depth alone is the
    // reason for refusing it. The undeclared prefix in front must not end the inspection before
    // the deep part is reached.
    QTest::newRow("deep after an undeclared prefix") << QByteArray("<c><x:y/>") + QByteArray("<g>").repeated(deep) +
                                                            QByteArray("</g>").repeated(deep) + QByteArray("</c>")
                                                     << QStringLiteral("nest deeper than 500");
    // The file has about 10000 characters, but 2000 references to a text of 4000 would make 8
    // million of them. It has to be refused by what it would become and not by its size on the
    // disk.
    QTest::newRow("one short entity, many references")
        << QByteArray(R"(<!DOCTYPE c [<!ENTITY e ")") + QByteArray(4000, 'x') + QByteArray(R"(">]><c><t id="a" d=")") +
               QByteArray("&e;").repeated(2000) + QByteArray(R"("/></c>)")
        << QStringLiteral("entity references would expand");
    QTest::newRow("too many elements in a type")
        << QByteArray(R"(<c><t id="a">)") + QByteArray("<rect/>").repeated(VelDocumentScreen::maxTypeElements) +
               QByteArray("</t></c>")
        << QStringLiteral("more than");
    // Qt's reader compares each attribute of a tag with those before it.
    QByteArray attributes;
    // The names are all different, since an element may not carry the same attribute twice; a
    // repeated name would be refused for that reason instead.
    for (int i = 0; i < 80000; ++i)
        attributes += " a" + QByteArray::number(i) + R"(="")";
    QTest::newRow("an element of many attributes")
        << QByteArray(R"(<c><t id="a"><rect)") + attributes + QByteArray("/></t></c>")
        << QStringLiteral("more than 256 attributes");
    // Comments take part in the count of nodes although they draw nothing. One more than the limit
    // is enough.
    QTest::newRow("many comments") << QByteArray(R"(<c><t id="a">)") +
                                          QByteArray("<!---->").repeated(VelDocumentScreen::maxNodes + 1) +
                                          QByteArray("</t></c>")
                                   << QStringLiteral("attributes, texts, comments and instructions");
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
    // First the file layer alone, then the window that uses it. Both have to give the same reason,
    // so the message is carried up unchanged in its core.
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
    // Here nobody asked for the file to be opened; the watch noticed it. The reason comes as the
    // first argument of the signal, and the items and types are those from before.
    QVERIFY(failed.wait(5000));
    QVERIFY2(failed.first().first().toString().contains(message), qPrintable(failed.first().first().toString()));
    QCOMPARE(recordOf(key), before);
    QCOMPARE(window->palette()->types(), QStringList({beaker, stand, spring}));
}

// Each unknown type was looked up in a list of those found so far. A board
// as large as a board file may be, of types no collection has, opens as
// placeholders and names a few of them.
void tst_VelBoard::boardOfManyUnknownTypes()
{
    const int count = VelBoardFile::maxItems;
    // The records are filled in by hand and written straight to a file, as making this many items
    // by mouse would take too long.
    QVector<VelBoardRecord> records(count);
    for (int i = 0; i < count; ++i) {
        // Items 0 and 1 share a type, as do 2 and 3, so each id has to be listed once. The boxes
        // stand in rows of 100, ten units apart and eight wide, and do not overlap.
        records[i].type = QStringLiteral("Unknown%1").arg(i / 2); // each type twice
        records[i].state =
            QJsonObject{{QStringLiteral("Plinth_BoundingBox"), QJsonArray{i % 100 * 10, i / 100 * 10, 8, 8}}};
    }
    const QString path = files->filePath(QStringLiteral("strangers.json"));
    QVERIFY(replaceFile(path, VelBoardFile::toJson(records)));
    QString error;
    QVERIFY2(window->openBoard(path, &error), qPrintable(error));
    QCOMPARE(window->board()->keys().size(), count);
    const QStringList missing = window->missingTypes();
    QCOMPARE(missing.size(), count / 2);
    QCOMPARE(missing.first(), QStringLiteral("Unknown0"));
    QCOMPARE(missing.last(), QStringLiteral("Unknown%1").arg(count / 2 - 1));
    // Of the 5000 types the report names the first twenty, Unknown0 to Unknown19, and counts the
    // other 4980. The list from missingTypes() above is complete all the same.
    QVERIFY2(window->lastReport().contains(QStringLiteral("Unknown19 and 4980 more")),
             qPrintable(window->lastReport().right(100)));
    QVERIFY(!window->lastReport().contains(QStringLiteral("Unknown20,")));
}

// A FIFO once blocked velboard for good, and the zero device was read to 2 GB.
void tst_VelBoard::specialFilesAreNotRead()
{
    const QString fifo = files->filePath(QStringLiteral("board.fifo"));
    // A FIFO with nobody writing to it: a plain open for reading would wait on it. The zero device
    // is the other extreme, which opens at once and has no end.
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        QVector<VelBoardRecord> records;
        QString error;
        // The kind of the file has to be looked at before its content. The board reader and the
        // collection reader refuse both paths with the same words.
        QVERIFY(!VelBoardFile::read(path, &records, &error));
        QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
        VelCollectionFile collection;
        QVERIFY(!collection.load(path));
        QVERIFY2(collection.errorMessage().contains(QStringLiteral("not a regular file")),
                 qPrintable(collection.errorMessage()));
    }
    // Without a suffix velboard looks into a file to tell a board from a
    // collection; opening a FIFO there once waited for a writer for good.
    const QString bare = files->filePath(QStringLiteral("lesson"));
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {bare}), 0);
    for (const QString& path : {bare, QStringLiteral("/dev/zero")}) {
        // The question whether this is a board is answered with no, and openFile() then still has
        // to refuse the path with the reason and without waiting.
        QVERIFY(!VelBoardWindow::isBoardFile(path));
        QString error;
        QVERIFY(!window->openFile(path, &error));
        QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
    }
}

void tst_VelBoard::boardItemLimit()
{
    // One item more than a board may have. The same list less its last entry is accepted below, so
    // the limit itself still belongs to the permitted range.
    QVector<VelBoardRecord> records(VelBoardFile::maxItems + 1);
    for (VelBoardRecord& record : records) {
        record.type = beaker;
        record.state = QJsonObject{{QStringLiteral("Plinth_State"), 0}};
    }
    QString error;
    // No place for the result is given, so the text is checked without being kept.
    QVERIFY(!VelBoardFile::fromJson(VelBoardFile::toJson(records), nullptr, &error));
    QVERIFY2(error.contains(QStringLiteral("velboard opens boards of up to 10000")), qPrintable(error));
    records.removeLast();
    QVERIFY2(VelBoardFile::fromJson(VelBoardFile::toJson(records), nullptr, &error), qPrintable(error));
}

// Creates the application object, with widgets, that the windows, the clipboard and the event loop
// of these cases need.
QTEST_MAIN(tst_VelBoard)
#include "tst_velboard.moc"
