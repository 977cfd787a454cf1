// Golden screenshots of the board: a selected beaker with its handles at
// 100 % and 200 %, and the angle readout while it turns, rendered offscreen
// with one bundled font, driven by window-system mouse events.
//
// Regenerate after an intended change of the board's look with
// scripts/update-goldens.sh (VEL_UPDATE_GOLDENS=1 writes instead of comparing).
// With VEL_BOARD_SHOTS=<folder> the test also writes the pictures of
// docs/velboard.md there (docs/make-board-images.sh).

#include "IVelPrimitiveItem.h"
#include "VelBoardScene.h"
#include "VelBoardView.h"
#include "goldenimage.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QGraphicsItem>
#include <QLineF>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

namespace {

// A collection of the test's own, so that the pictures do not follow the
// samples as they are redrawn.
const char* const collection = R"(<collection>
  <type id="VelChemistryShaobei" title="Beaker">
    <path id="glass" d="M-7,-5L0,2L0,100L80,100L80,2L84,-2"/>
    <line id="mark1" x1="0" y1="30" x2="12" y2="30"/>
    <line id="mark2" x1="0" y1="50" x2="8" y2="50"/>
    <logic>
      <define id="pTL" type="point" method="oneOf" para1="glass:1"/>
      <define id="pBL" type="point" method="oneOf" para1="glass:2"/>
      <define id="pBR" type="point" method="oneOf" para1="glass:3"/>
      <define id="pTR" type="point" method="oneOf" para1="glass:4"/>
      <define id="leftWall" type="line" method="lineWithTwoPt" para1="pTL" para2="pBL"/>
      <define id="floor" type="line" method="lineWithTwoPt" para1="pBL" para2="pBR"/>
      <define id="DEP0" type="point" method="null" para1="0" para2="55"/>
      <define id="depth" type="dis" method="vertDis" para1="DEP0" para2="floor"/>
      <define id="surfR" type="point" method="ptAccordBaseDistance" para1="pBR" para2="pTR" para3="depth"/>
      <define id="levelInside" type="bool" method="inSegment" para1="pTL" para2="pBL" para3="DEP0"/>
      <define id="DEP1" type="point" method="oneOf" para1="glass:3"/>
      <build id="body" process="SAME_glass"/>
      <build id="surface" process="M_DEP0 LA_surfR"/>
      <build id="marks" process="SAME_mark1 SAME_mark2"/>
      <editor id="DEP0" title="Liquid level" special="liquid:body" liquidConnectRight="glass:4_glass:3,glass:4" dir="leftWall" bool="levelInside" result="posTran_DEP0"/>
      <editor id="DEP1" title="Width" result="posTran_DEP1 posTranX_glass:4,glass:5"/>
    </logic>
  </type>
  <type id="VelChemistryTiejiatai" title="Iron stand">
    <rect id="base" x="0" y="180" width="90" height="12"/>
    <line id="rod" x1="20" y1="10" x2="20" y2="180"/>
    <logic>
      <define id="rodTop" type="point" method="oneOf" para1="rod:0"/>
      <define id="rodFoot" type="point" method="oneOf" para1="rod:1"/>
      <define id="rodLine" type="line" method="lineWithTwoPt" para1="rodTop" para2="rodFoot"/>
      <define id="DEP0" type="point" method="null" para1="20" para2="65"/>
      <define id="onRod" type="bool" method="inSegment" para1="rodTop" para2="rodFoot" para3="DEP0"/>
      <build id="stand" process="SAME_base SAME_rod"/>
      <editor id="DEP0" title="Clamp" dir="rodLine" bool="onRod" result="posTran_DEP0"/>
    </logic>
  </type>
</collection>
)";

// Both names must equal type ids in the collection above, since create hands them to the view as
// the type to draw.
const QString beaker = QStringLiteral("VelChemistryShaobei");
const QString stand = QStringLiteral("VelChemistryTiejiatai");
// The path is fixed at compile time, so goldens are read from, and on an update written to, the
// source tree, whatever the working folder.
const QString goldenDir = QStringLiteral(VEL_SOURCE_DIR "/tests/goldens");

} // namespace

// Each test function, and each data row, gets a fresh board and view from init. Tests act through
// press, moveTo, release and drag, then take a picture with shot and hand it to compare, or save
// it directly for the documentation.
class tst_BoardGoldens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void beakerWithHandles_data();
    void beakerWithHandles();
    void rotationReadout();
    void docsPictures();

private:
    // Takes viewport coordinates, rounds them to whole pixels and maps them to the view, which is
    // the top-level window the events are sent to.
    QPoint toWindow(const QPointF& p) const { return view->viewport()->mapTo(view.get(), p.toPoint()); }
    void press(const QPointF& p) { QTest::mousePress(view->windowHandle(), Qt::LeftButton, {}, toWindow(p)); }
    void moveTo(const QPointF& p) { QTest::mouseMove(view->windowHandle(), toWindow(p)); }
    void release(const QPointF& p) { QTest::mouseRelease(view->windowHandle(), Qt::LeftButton, {}, toWindow(p)); }
    void drag(const QPointF& from, const QPointF& to);
    int create(const QString& type, const QPointF& from, const QPointF& to);
    QImage shot() const;
    void compare(const QString& name, const QImage& actual);

    QDomDocument document;
    std::unique_ptr<VelBoardScene> board;
    // Declared after the board, so that it is destroyed first even without cleanup: the view holds
    // a plain pointer to the scene.
    std::unique_ptr<VelBoardView> view;
};

void tst_BoardGoldens::init()
{
    QVERIFY(document.setContent(QByteArray(collection)));
    board = std::make_unique<VelBoardScene>();
    QString error;
    QVERIFY2(board->loadPlugin(QStringLiteral(VEL_PLUGIN_FILE), &error), qPrintable(error));
    board->setCollection(document);
    // A fixed scene rectangle keeps the view still while items are added; Qt's automatic one would
    // grow with their bounds.
    board->setSceneRect(0, 0, 1920, 1080);
    board->setDefaultLiquidColor(QColor(110, 180, 250, 110));
    view = std::make_unique<VelBoardView>(board.get());
    // Without a frame or scroll bars the viewport fills the whole 480 by 400 window, and no
    // style-dependent border gets into the pictures.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSnapping(false);
    view->resize(480, 400);
    view->show();
    // The mouse helpers need windowHandle(), which exists only once the view has been shown.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void tst_BoardGoldens::cleanup()
{
    // The view goes first, as it still points at the scene.
    view.reset();
    board.reset();
}

void tst_BoardGoldens::drag(const QPointF& from, const QPointF& to)
{
    // The pointer moves in quarters of the way: from (160, 110) to (280, 270) it passes (190,
    // 150), (220, 190) and (250, 230). The fourth move already reaches the end, so the release
    // adds no movement.
    press(from);
    for (int i = 1; i <= 4; ++i)
        moveTo(from + (to - from) * i / 4);
    release(to);
}

int tst_BoardGoldens::create(const QString& type, const QPointF& from, const QPointF& to)
{
    // The creation type is set only for this one drag. Clearing it afterwards lets a later drag
    // select instead of drawing another item, as docsPictures needs.
    view->setCreationType(type);
    drag(from, to);
    view->setCreationType(QString());
    // The new item's key is taken to be the last one; -1 stands for a board without items.
    return board->keys().isEmpty() ? -1 : board->keys().last();
}

QImage tst_BoardGoldens::shot() const
{
    // Several rounds, because handling one event can post others, such as repaints, which must be
    // done before the grab.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // RGB32 drops the alpha channel and matches the format the golden is converted to in compare.
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void tst_BoardGoldens::compare(const QString& name, const QImage& actual)
{
    // The documentation copy is written before any comparison, so it exists even when the golden
    // differs.
    const QString shots = qEnvironmentVariable("VEL_BOARD_SHOTS");
    if (!shots.isEmpty())
        QVERIFY(actual.save(QDir(shots).filePath(name + QStringLiteral(".png"))));
    const QString goldenPath = goldenDir + QStringLiteral("/board-") + name + QStringLiteral(".png");
    // Returning here means that an update run never reads the old golden and can create one that
    // does not exist yet.
    if (qEnvironmentVariableIntValue("VEL_UPDATE_GOLDENS") == 1) {
        QVERIFY(actual.save(goldenPath));
        return;
    }
    // A file that cannot be loaded gives a null image, which stays null through the conversion and
    // is reported with its path.
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!golden.isNull(), qPrintable(QStringLiteral("no golden image %1").arg(goldenPath)));
    // Antialiasing may differ by a shade between machines; a changed handle
    // or frame moves far more than a few pixels.
    const int allowed = std::max(4, actual.width() * actual.height() / 1000);
    const goldenimage::Comparison comparison = goldenimage::compare(actual, golden, 24);
    const int differing = comparison.differing;
    // The pictures must be saved before the QVERIFY2 below, which leaves the function on failure.
    // They go to the working folder, so a failed run does not touch the goldens.
    if (differing > allowed) {
        actual.save(QDir::current().filePath(QStringLiteral("board-") + name + QStringLiteral("-actual.png")));
        if (!comparison.marked.isNull())
            comparison.marked.save(
                QDir::current().filePath(QStringLiteral("board-") + name + QStringLiteral("-diff.png")));
    }
    // A failure returns from compare only, not from the calling test, so callers make compare
    // their last step. The single arg(name) fills both places marked %3.
    QVERIFY2(differing <= allowed, qPrintable(QStringLiteral("%1 pixels differ (allowed %2); the rendering is saved "
                                                             "as board-%3-actual.png in the test's working folder, "
                                                             "where it differs as board-%3-diff.png")
                                                  .arg(differing)
                                                  .arg(allowed)
                                                  .arg(name)));
}

void tst_BoardGoldens::beakerWithHandles_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100") << 1.0;
    QTest::newRow("200") << 2.0;
}

void tst_BoardGoldens::beakerWithHandles()
{
    QFETCH(double, zoom);
    const int key = create(beaker, QPointF(160, 110), QPointF(280, 270));
    QVERIFY(key >= 0);
    QCOMPARE(board->selectedKey(), key);
    view->setZoom(zoom);
    // Centring comes after zooming, since the zoom moves the item on the screen. At 200 % the
    // dragged box of 120 by 160 takes 240 by 320 and still fits the window.
    view->centerOn(board->graphicsItem(key)->sceneBoundingRect().center());
    // Handles are the same size on the screen at both zooms.
    const std::optional<QPointF> level = view->controlPointHandle(key, QStringLiteral("DEP0"));
    // Makes sure that the handle exists and lies inside the picture; otherwise the golden could
    // match without showing it.
    QVERIFY(level && view->viewport()->rect().contains(level->toPoint()));
    // The golden's name comes from the zoom, not the row name: 2.0 gives board-beaker-200.png.
    compare(QStringLiteral("beaker-%1").arg(qRound(zoom * 100)), shot());
}

void tst_BoardGoldens::rotationReadout()
{
    const int key = create(beaker, QPointF(150, 120), QPointF(330, 360));
    QVERIFY(key >= 0);
    const std::optional<QPolygonF> frame = view->selectionFrame();
    const std::optional<QPointF> handle = view->rotationHandle();
    QVERIFY(frame && handle);
    // Corners 0 and 2 are opposite each other, so their midpoint is the centre of the frame.
    const QPointF centre = (frame->at(0) + frame->at(2)) / 2;
    const double radius = QLineF(centre, *handle).length();
    press(*handle);
    for (int degrees = 5; degrees <= 30; degrees += 5) {
        // With y growing downwards, subtracting 90 puts 0 degrees straight up and turns clockwise:
        // 30 becomes -60, half a radius to the right and 0.87 of it above the centre.
        const double a = (degrees - 90.0) * M_PI / 180;
        // Sent directly because moveTo has no way to hold Shift.
        QTest::mouseEvent(QTest::MouseMove, view->windowHandle(), Qt::NoButton, Qt::ShiftModifier,
                          toWindow(centre + QPointF(std::cos(a), std::sin(a)) * radius));
    }
    QCOMPARE(view->rotationReadout(), QStringLiteral("30°"));
    // Taken while the button is still down, but compared only after the release, so that a
    // mismatch cannot leave the drag unfinished.
    const QImage turning = shot();
    release(centre + QPointF(0, -radius));
    compare(QStringLiteral("rotation-readout"), turning);
}

void tst_BoardGoldens::docsPictures()
{
    // Only for the documentation: a board with several items selected.
    if (qEnvironmentVariable("VEL_BOARD_SHOTS").isEmpty())
        QSKIP("VEL_BOARD_SHOTS is not set");
    const int first = create(beaker, QPointF(40, 120), QPointF(200, 330));
    const int second = create(stand, QPointF(250, 60), QPointF(400, 360));
    QVERIFY(first >= 0 && second >= 0);
    // Starts on empty board and encloses both dragged boxes, which span (40, 60) to (400, 360).
    drag(QPointF(20, 30), QPointF(460, 380));
    QCOMPARE(board->selectedKeys().size(), 2);
    QVERIFY(shot().save(QDir(qEnvironmentVariable("VEL_BOARD_SHOTS")).filePath(QStringLiteral("selection.png"))));
    // The unselected stand under the pointer shows its clamp faintly.
    board->select(first);
    // Passes a scene position as a viewport one, which rests on the view being neither zoomed nor
    // scrolled here.
    moveTo(board->graphicsItem(second)->sceneBoundingRect().center() + QPointF(0, 60));
    QVERIFY(shot().save(QDir(qEnvironmentVariable("VEL_BOARD_SHOTS")).filePath(QStringLiteral("hover.png"))));
}

int main(int argc, char** argv)
{
    // One font folder, so that the readout's digits are the same everywhere.
    qputenv("FONTCONFIG_FILE", VEL_SOURCE_DIR "/tests/fonts.conf");
    // The platform plugin is chosen when QApplication is constructed, so this must come before it.
    // A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));
    tst_BoardGoldens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boardgoldens.moc"
