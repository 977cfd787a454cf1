// Pictures of velboard for docs/velboard.md, taken from the real window
// offscreen: run by docs/make-velboard-images.sh.

#include "IVelPrimitiveItem.h"
#include "VelBoardPalette.h"
#include "VelBoardScene.h"
#include "VelBoardView.h"
#include "VelBoardWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>

namespace {

// Places an item as a user would: the palette choice comes first, because the click on the canvas
// only says where, not what. `at` is in viewport coordinates.
void tap(VelBoardWindow& window, const QString& type, const QPoint& at)
{
    window.palette()->choose(type);
    // The events go to the native window, so the viewport point has to be mapped to window
    // coordinates. windowHandle() is null until the window has been created natively, which is why
    // main() shows the window first.
    const QPoint p = window.view()->viewport()->mapTo(&window, at);
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, p);
}

// Moves one control point of whichever item is selected at the time, so it has to follow the tap()
// whose item it should change. With no selected item it does nothing.
void dragPoint(VelBoardWindow& window, const QString& point, const QPointF& by)
{
    IVelPrimitiveItem* item = window.board()->item(window.board()->selectedKey());
    if (!item)
        return;
    // The parameter's value is used as a viewport position as it stands, with no mapping through
    // the view.
    const QPointF from = item->getParameters(point).toPointF();
    const auto at = [&window](const QPointF& p) { return window.view()->viewport()->mapTo(&window, p.toPoint()); };
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at(from));
    // The way is cut into four moves, as a real drag is: an offset of (0, -40) gives -10, -20, -30
    // and -40, so the last move already reaches the release point.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(window.windowHandle(), at(from + by * i / 4));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at(from + by));
}

// Renders the widget through grab(), so nothing that covers it on a screen gets into the picture.
// A failure is printed and returned rather than ending the run.
bool save(QWidget& widget, const QString& path)
{
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// A lesson on heating water: the board a teacher builds in a minute.
void heatingLesson(VelBoardWindow& window)
{
    tap(window, QStringLiteral("VelChemistryTiejiatai"), QPoint(120, 200));
    tap(window, QStringLiteral("VelChemistryShaobei"), QPoint(300, 200));
    dragPoint(window, QStringLiteral("DEP0"), QPointF(0, -40));
    // Colours go to the selected item, so each one is set before the next tap(). An alpha of 170
    // out of 255 leaves the liquid about one third transparent.
    window.setSelectedColor(VelBoardWindow::ColorRole::Liquid, QColor(90, 160, 235, 170));
    tap(window, QStringLiteral("VelChemistryHuoyan"), QPoint(300, 380));
    window.setSelectedColor(VelBoardWindow::ColorRole::Outline, QColor(230, 110, 20));
    tap(window, QStringLiteral("VelChemistryWenDuJi"), QPoint(470, 160));
    tap(window, QStringLiteral("VelChemistryShiguan"), QPoint(580, 200));
    dragPoint(window, QStringLiteral("DEP0"), QPointF(0, -30));
    window.setSelectedColor(VelBoardWindow::ColorRole::Liquid, QColor(220, 80, 80, 170));
    // Puts the first rows of the palette into the picture, wherever the choices above left the
    // scroll position.
    window.palette()->tree()->scrollToTop();
}

} // namespace

// Takes the output folder as its first argument, or the current folder without one. Each language
// gets its own block, so the first window is destroyed before the second is built.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velboard-shots"));
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));
    // Test mode points QStandardPaths at separate folders, so data kept there by the user's own
    // programs stays out of the run. It has to be on before the first window looks anything up.
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString plugin = QStringLiteral(VEL_PLUGIN_FILE);
    bool ok = true;

    {
        VelBoardWindow window(plugin);
        window.setLanguage(QStringLiteral("en"));
        QString error;
        if (!window.openCollection(VelBoardWindow::samplesPath(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        window.resize(1100, 640);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        heatingLesson(window);
        // `&=` on bools still evaluates the call, so one failed picture does not keep the later
        // ones from being taken.
        ok &= save(window, folder + QStringLiteral("/velboard-board.png"));

        window.palette()->setSearch(QStringLiteral("lens"));
        ok &= save(*window.palette(), folder + QStringLiteral("/velboard-search.png"));
        window.palette()->setSearch(QString());

        // The question before unsaved changes are lost.
        QTimer::singleShot(0, [&ok, &folder] {
            // This runs inside the event loop of the message box, as mayDiscardBoard() below does
            // not return while the box is open. The timer must therefore be started before that
            // call, and the captured locals are still alive when it fires.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            ok &= save(*box, folder + QStringLiteral("/velboard-unsaved.png"));
            // The picture is taken first, as the click closes the box and lets mayDiscardBoard()
            // return.
            box->button(QMessageBox::Cancel)->click();
        });
        window.mayDiscardBoard(QStringLiteral("New Board"));
    }
    {
        // Installed before the window is built, so that texts translated during construction
        // already come out in Chinese.
        VelBoardWindow::installTranslation(QStringLiteral("zh"));
        VelBoardWindow window(plugin);
        window.setLanguage(QStringLiteral("zh"));
        QString error;
        window.openCollection(VelBoardWindow::samplesPath(), &error);
        window.resize(1100, 640);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        heatingLesson(window);
        // The search stays set here while the whole window is saved, so one picture shows both the
        // board and the filtered palette.
        window.palette()->setSearch(QStringLiteral("透镜"));
        ok &= save(window, folder + QStringLiteral("/velboard-zh.png"));
        window.setLanguage(QStringLiteral("en"));
    }
    return ok ? 0 : 1;
}
