/*
 * Builds the window of a board editor and joins its parts: the palette picks a type, the view
 * turns gestures into edits, the scene holds the items and their undo stack, and the collection
 * set supplies the templates. Edits made here become before-and-after records pushed on that
 * stack, whose signals refresh the title and time the recovery file. The methods whose names begin
 * with ask show dialogs and guard unsaved work, while the plain ones under them act at once and
 * report failure by return value and error text. The current file, its extra JSON keys, the
 * restored flag and the stack's clean state together decide what is saved and when the board
 * counts as modified. A change to the open collections must be followed by useCollections(), which
 * brings scene, palette and tools into line.
 */
#include "VelBoardWindow.h"

#include "IVelPrimitiveItem.h"
#include "VelBoardExporter.h"
#include "VelBoardFile.h"
#include "VelBoardPalette.h"
#include "VelBoardPlaceholder.h"
#include "VelBoardScene.h"
#include "VelBoardSwatchMenu.h"
#include "VelBoardView.h"
#include "VelCollectionFile.h"
#include "VelCollectionSet.h"
#include "VelDisciplineItem.h"
#include "VelPlugin.h"
#include "VelPrimitiveItem.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QLockFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QUndoStack>

namespace {

// A status line names a few types; a board of thousands of strangers would not fit one.
QString someNames(const QStringList& names)
{
    // With 25 names the first 20 are joined by commas; 20 names or fewer are returned whole.
    constexpr int listed = 20;
    const QString first = names.mid(0, listed).join(QStringLiteral(", "));
    if (names.size() <= listed)
        return first;
    // translate() puts the count in place of %n and picks the plural form, then arg() fills %1
    // with the joined names. For 25 names the count is 5.
    return QCoreApplication::translate("VelBoardWindow", "%1 and %n more", nullptr, names.size() - listed).arg(first);
}

// The board's extent: a wall board of common proportions.
const QRectF boardArea(0, 0, 1920, 1080);

// Ids that an item may list in getProperty(); selectedOffers() compares against them to decide
// which tools are enabled.
const QString colorProperty = QStringLiteral("ID_VEL_ITEM_COLOR");
const QString widthProperty = QStringLiteral("ID_VEL_ITEM_WIDTH");
const QString lockProperty = QStringLiteral("ID_VEL_ITEM_LOCK");
const QString deleteProperty = QStringLiteral("ID_VEL_ITEM_DELETE");

// Keys in the top object of a board file: an array of collections, each entry with a path relative
// to the board and an absolute one.
const QString collectionsKey = QStringLiteral("collections");
const QString relativeKey = QStringLiteral("relative");
const QString absoluteKey = QStringLiteral("absolute");
// Where a recovered board was saved before, so that Save goes there again.
const QString recoveredFromKey = QStringLiteral("velboard-recovered-from");
// Keys in QSettings, so these values are shared by the windows of the program and outlast them.
const QString recentKey = QStringLiteral("recentBoards");
const QString languageKey = QStringLiteral("language");
const QString liquidColorKey = QStringLiteral("board/liquidColor");

// The two recovery times work together: the pause runs from the latest change and is started
// afresh by the next one, while the interval ticks steadily, so that unbroken editing cannot put
// off the writing for longer than about 30 seconds.
constexpr int maxWidth = 40;
constexpr int liquidAlpha = 110;
constexpr int busyRetryMilliseconds = 100;
constexpr int maxRecent = 8;
constexpr int recoveryIntervalMilliseconds = 30000;
constexpr int defaultRecoveryPause = 2000;

// Null both for a null item and for an item of another class, so callers need a single check.
VelDisciplineItem* disciplineItem(IVelPrimitiveItem* item)
{
    return item ? qobject_cast<VelDisciplineItem*>(item->getObject()) : nullptr;
}

// The form of a saved colour that keeps the alpha: "a,r,g,b".
QString savedColor(const QColor& color)
{
    // The alpha comes first: red 255, green 0, blue 0 with alpha 110 gives "110,255,0,0".
    return QStringLiteral("%1,%2,%3,%4").arg(color.alpha()).arg(color.red()).arg(color.green()).arg(color.blue());
}

// Draws the 16 by 16 icon of a colour button. An invalid colour is a legal argument and has a
// picture of its own.
QIcon swatch(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    if (color.isValid()) {
        painter.setBrush(color);
        painter.drawRect(0, 0, 15, 15);
    } else {
        // No colour: the entry is not painted.
        painter.setBrush(Qt::white);
        painter.drawRect(0, 0, 15, 15);
        // The red diagonal tells "no colour" apart from a fill that is really white.
        painter.setPen(Qt::red);
        painter.drawLine(1, 14, 14, 1);
    }
    return QIcon(pixmap);
}

// Only names the folder; the constructor creates it. Windows of other running velboards use the
// same folder, which is why file names and locks must tell them apart.
QString recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The path must end in ".json", since that many characters are cut off unchecked:
// "recovery-12-ab.json" becomes "recovery-12-ab.lock". Writer and finder of recovery files both
// come here, so that they agree on the name.
QString lockPathOf(const QString& recovery)
{
    return recovery.left(recovery.size() - int(qstrlen(".json"))) + QStringLiteral(".lock");
}

// In order of preference, as installTranslation() stops at the first folder with a catalogue:
// beside the program, then the installed share folder, then the build tree.
QStringList translationFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program + QStringLiteral("/translations"), program,
            program + QStringLiteral("/../share/VelDiscipline/translations"),
            QStringLiteral(VELBOARD_BUILD_TRANSLATIONS)};
}

} // namespace

// A plugin that fails to load does not stop the construction: the window comes up and the reason
// waits in startupMessage.
VelBoardWindow::VelBoardWindow(const QString& pluginFile, QWidget* parent)
    : QMainWindow(parent), boardScene(new VelBoardScene(this)), boardView(new VelBoardView(boardScene, this)),
      typePalette(new VelBoardPalette(this)), collections(new VelCollectionSet(this)), languageCode(startupLanguage())
{
    // Registers the compiled-in resources by hand, which Qt requires when they are linked from a
    // static library; it must come before anything reads a ":" path from them.
    Q_INIT_RESOURCE(velboard);
    boardScene->setSceneRect(boardArea);
    setCentralWidget(boardView);
    setAcceptDrops(true);
    // The filter sees drag and drop events of the viewport before the view does, so palette types
    // and files dropped on the board are handled in eventFilter().
    boardView->viewport()->installEventFilter(this);
    boardView->setAcceptDrops(true);

    auto* dock = new QDockWidget(tr("Apparatus"), this);
    dock->setObjectName(QStringLiteral("palette"));
    // DockWidgetClosable is left out: the palette can be moved and floated, but not closed, so no
    // menu entry is needed to bring it back.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(typePalette);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    // The order matters: createBoardActions() looks up the Edit menu made by createActions(), and
    // its swatches hang on the colour buttons and reuse the lock and delete actions made there.
    createActions();
    createBoardActions();
    // The author's and the language menus come after the teacher's.
    createTemplatesMenu();
    createLanguageMenu();

    // An empty type means that nothing is chosen in the palette, which is the state in which the
    // Select tool shows as checked.
    connect(typePalette, &VelBoardPalette::typeChosen, this, [this](const QString& type) {
        boardView->setCreationType(type);
        selectToolAction->setChecked(type.isEmpty());
    });
    // One item per choice: the board returns to the selection tool.
    connect(boardView, &VelBoardView::creationFinished, typePalette, &VelBoardPalette::clearChoice);
    connect(boardView, &VelBoardView::pasteRefused, this, [this](const QStringList& types) {
        report(tr("Not pasted: no open collection has %1.").arg(types.join(QStringLiteral(", "))));
    });
    connect(boardScene, &VelBoardScene::selectionChanged, this, &VelBoardWindow::updateSelectionTools);
    connect(boardScene, &VelBoardScene::itemsChanged, this, &VelBoardWindow::updateSelectionTools);
    // Two signals for two needs: cleanChanged marks the crossing between saved and unsaved, for
    // the title, while indexChanged comes with steps done, undone or redone, for the recovery
    // file.
    connect(boardScene->undoStack(), &QUndoStack::cleanChanged, this, &VelBoardWindow::updateTitle);
    connect(boardScene->undoStack(), &QUndoStack::indexChanged, this, &VelBoardWindow::boardChanged);
    connect(collections, &VelCollectionSet::changedOnDisk, this, &VelBoardWindow::collectionChangedOnDisk);
    // The scene asks for words through this callback; an empty point asks for the type's own
    // title. It captures the window, so the destructor has to clear it.
    boardScene->setTitleLookup([this](const QString& type, const QString& point) {
        return point.isEmpty() ? typeTitle(type) : controlPointTitle(type, point);
    });

    // Each window has a recovery file of its own, held by a lock while it
    // runs, so that a second velboard does not offer a board still open.
    QDir().mkpath(recoveryFolder());
    // The process id keeps two programs apart and the window's address, in hexadecimal, two
    // windows of one program: process 4242 with a window at 0x5581 gives
    // "recovery-4242-5581.json".
    recoveryPath = QDir(recoveryFolder())
                       .filePath(QStringLiteral("recovery-%1-%2.json")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(quintptr(this), 0, 16));
    recoveryLock = std::make_unique<QLockFile>(lockPathOf(recoveryPath));
    recoveryLock->setStaleLockTime(0);
    recoveryLock->tryLock(0);
    // Being single-shot, the timer fires once after the last change; boardChanged() starts it
    // again.
    recoveryPause.setSingleShot(true);
    recoveryPause.setInterval(defaultRecoveryPause);
    connect(&recoveryPause, &QTimer::timeout, this, [this] { writeRecovery(nullptr); });
    recoveryTick.setInterval(recoveryIntervalMilliseconds);
    connect(&recoveryTick, &QTimer::timeout, this, [this] { writeRecovery(nullptr); });
    recoveryTick.start();

    // The plugin's own message is preferred; the general one stands in only when loading failed
    // without a text.
    if (!boardScene->loadPlugin(pluginFile, &startupMessage) && startupMessage.isEmpty())
        startupMessage = tr("Cannot load %1.").arg(pluginFile);
    // No signal has announced the starting state, so tools and title are set once by hand.
    updateSelectionTools();
    updateTitle();
}

VelBoardWindow::~VelBoardWindow()
{
    // The scene is deleted with the window's children, after this part of
    // the window has gone; its last signals must not reach the window.
    boardScene->undoStack()->disconnect(this);
    boardScene->disconnect(this);
    // The callback holds the window's pointer and would otherwise be left in a scene that outlives
    // this destructor body.
    boardScene->setTitleLookup({});
    // An orderly end deletes the recovery file, so a file that is found later points to a process
    // that ended without getting here.
    removeRecovery();
}

// Makes the undo, select, lock and delete actions and places the same objects in the Edit menu and
// the tool bar, so that their enabled and checked states agree in both.
void VelBoardWindow::createActions()
{
    // Called first so that File stands first in the menu bar.
    createFileMenu();

    // Undo and redo wait for the mouse: a gesture in progress is not a
    // step yet.
    QUndoStack* history = boardScene->undoStack();
    // Made by hand, because the actions from QUndoStack::createUndoAction() call undo() directly
    // and leave no place for the check of a running gesture.
    auto* undoAction = new QAction(tr("&Undo"), this);
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setEnabled(false);
    connect(undoAction, &QAction::triggered, this, [this, history] {
        if (!boardView->isBusy())
            history->undo();
    });
    connect(history, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(history, &QUndoStack::undoTextChanged, undoAction, [this, undoAction](const QString& text) {
        undoAction->setText(text.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(text));
        undoAction->setToolTip(tr("Undo %1").arg(text));
    });
    auto* redoAction = new QAction(tr("&Redo"), this);
    redoAction->setShortcut(QKeySequence::Redo);
    redoAction->setEnabled(false);
    connect(redoAction, &QAction::triggered, this, [this, history] {
        if (!boardView->isBusy())
            history->redo();
    });
    connect(history, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    connect(history, &QUndoStack::redoTextChanged, redoAction, [this, redoAction](const QString& text) {
        redoAction->setText(text.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(text));
        redoAction->setToolTip(tr("Redo %1").arg(text));
    });

    selectToolAction = new QAction(tr("Select"), this);
    selectToolAction->setCheckable(true);
    selectToolAction->setChecked(true);
    selectToolAction->setShortcut(Qt::Key_Escape);
    connect(selectToolAction, &QAction::triggered, typePalette, &VelBoardPalette::clearChoice);
    // Triggering a checkable action flips it, so pressing Escape with the tool already active
    // would uncheck it. It is set again here; choosing a palette type is what unchecks it.
    connect(selectToolAction, &QAction::triggered, selectToolAction, [this] { selectToolAction->setChecked(true); });

    lockAction = new QAction(tr("Lock"), this);
    lockAction->setCheckable(true);
    lockAction->setShortcut(Qt::CTRL + Qt::Key_L);
    // Connected to triggered, not toggled: updateSelectionTools() calls setChecked() to show the
    // state of the selection, and that must not lock or unlock an item.
    connect(lockAction, &QAction::triggered, this, &VelBoardWindow::toggleSelectedLock);
    deleteAction = new QAction(tr("Delete"), this);
    deleteAction->setShortcut(QKeySequence::Delete);
    connect(deleteAction, &QAction::triggered, this, &VelBoardWindow::deleteSelected);

    QMenu* editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->addAction(undoAction);
    editMenu->addAction(redoAction);
    editMenu->addSeparator();
    editMenu->addAction(selectToolAction);
    editMenu->addAction(lockAction);
    editMenu->addAction(deleteAction);

    QToolBar* tools = addToolBar(tr("Item"));
    tools->setObjectName(QStringLiteral("item tools"));
    tools->addAction(selectToolAction);
    tools->addSeparator();
    const QString colorNames[] = {tr("Outline"), tr("Fill"), tr("Liquid")};
    // The index doubles as the ColorRole value, so the names here, the arrays in createSwatches()
    // and the kinds in selectedColor() must keep the same order.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(tools);
        button->setText(colorNames[i]);
        button->setToolTip(tr("%1 colour of the selected item").arg(colorNames[i]));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const auto role = ColorRole(i);
        connect(button, &QToolButton::clicked, this, [this, role] { askColor(role); });
        tools->addWidget(button);
        colorButtons[i] = button;
    }
    tools->addWidget(new QLabel(tr(" Width "), tools));
    widthBox = new QSpinBox(tools);
    widthBox->setRange(1, maxWidth);
    widthBox->setToolTip(tr("Outline width of the selected item"));
    // Without this, typing 12 would report 1 and then 12, and leave two steps in the undo history.
    // Now the value is reported on Enter, on leaving the box or on a step of the arrows.
    widthBox->setKeyboardTracking(false);
    connect(widthBox, qOverload<int>(&QSpinBox::valueChanged), this, &VelBoardWindow::setSelectedWidth);
    tools->addWidget(widthBox);
    tools->addSeparator();
    tools->addAction(lockAction);
    tools->addAction(deleteAction);
    tools->addSeparator();
    tools->addAction(undoAction);
    tools->addAction(redoAction);
}

void VelBoardWindow::createFileMenu()
{
    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(tr("&New Board"), this, &VelBoardWindow::askNewBoard, QKeySequence::New);
    fileMenu->addAction(tr("&Open Board..."), this, &VelBoardWindow::askOpenBoard, QKeySequence::Open);
    // The submenu must exist before updateRecentMenu() fills it; later calls of that method refill
    // the same menu.
    recentMenu = fileMenu->addMenu(tr("Open &Recent"));
    updateRecentMenu();
    fileMenu->addAction(
        tr("&Save Board"), this, [this] { askSaveBoard(false); }, QKeySequence::Save);
    fileMenu->addAction(
        tr("Save Board &As..."), this, [this] { askSaveBoard(true); }, QKeySequence::SaveAs);
    fileMenu->addSeparator();
    fileMenu->addAction(tr("&Export Picture..."), this, &VelBoardWindow::askExport);
    fileMenu->addSeparator();
    // Not every desktop binds the standard Quit keys.
    fileMenu->addAction(tr("&Quit"), this, &QWidget::close, QKeySequence(Qt::CTRL + Qt::Key_Q));
}

void VelBoardWindow::createTemplatesMenu()
{
    // What template authors work with, apart from the teacher's menus.
    QMenu* templates = menuBar()->addMenu(tr("&Templates"));
    templates->addAction(tr("&Add Collection..."), this, &VelBoardWindow::askAddCollection);
    // Reloading is checked for the whole set first, so the warning means that the collections in
    // use are still the old ones.
    templates->addAction(tr("&Reload Collections"), this, [this] {
        QString error;
        if (reloadCollection(&error))
            report(tr("Reloaded the collections."));
        else
            QMessageBox::warning(this, tr("Reload Collections"), error);
    });
    templates->addAction(tr("&Open Collections"), this, [this] {
        QStringList lines;
        // A path that begins with a colon is a Qt resource and means nothing to a user, so a
        // phrase is shown for it.
        for (const QString& path : collections->paths())
            lines.append(path.startsWith(QLatin1Char(':')) ? tr("the samples compiled into velboard") : path);
        QMessageBox::information(this, tr("Open Collections"), lines.join(QLatin1Char('\n')));
    });
}

void VelBoardWindow::createLanguageMenu()
{
    QMenu* menu = menuBar()->addMenu(tr("&Language"));
    auto* group = new QActionGroup(menu);
    // Each language is named in itself and not through tr(), so that its reader finds it whatever
    // language the menus are in.
    const QPair<QString, QString> languages[] = {{QStringLiteral("en"), QStringLiteral("English")},
                                                 {QStringLiteral("zh"), QStringLiteral("简体中文")}};
    for (const auto& entry : languages) {
        QAction* action = menu->addAction(entry.second);
        action->setCheckable(true);
        action->setChecked(entry.first == languageCode);
        action->setData(entry.first);
        group->addAction(action);
        const QString code = entry.first;
        connect(action, &QAction::triggered, this, [this, code] {
            // The action group lets the checked entry be triggered again; that neither writes the
            // setting nor shows the message.
            if (code == languageCode)
                return;
            setLanguage(code);
            report(tr("Template names follow at once; menus and messages change when velboard starts again."));
        });
    }
}

void VelBoardWindow::createBoardActions()
{
    // The Edit menu is found by its translated title, so this text must stay the same as the one
    // in createActions(). When no menu matches, a new one is added.
    QMenu* editMenu = nullptr;
    for (QAction* entry : menuBar()->actions()) {
        if (entry->menu() && entry->text() == tr("&Edit"))
            editMenu = entry->menu();
    }
    if (!editMenu)
        editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->addSeparator();
    editMenu->addAction(tr("Cu&t"), boardView, &VelBoardView::cutSelection, QKeySequence::Cut);
    editMenu->addAction(tr("&Copy"), boardView, &VelBoardView::copySelection, QKeySequence::Copy);
    editMenu->addAction(tr("&Paste"), boardView, &VelBoardView::paste, QKeySequence::Paste);
    editMenu->addAction(tr("D&uplicate"), boardView, &VelBoardView::duplicateSelection, Qt::CTRL + Qt::Key_D);
    editMenu->addAction(tr("Select &All"), boardView, &VelBoardView::selectAll, QKeySequence::SelectAll);

    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    // Zoom In and Zoom Out use the same factor, so one undoes the other: 100 % goes to 125 % and
    // back to 100 %.
    viewMenu->addAction(
        tr("Zoom &In"), boardView, [this] { boardView->setZoom(boardView->zoom() * 1.25); }, QKeySequence::ZoomIn);
    viewMenu->addAction(
        tr("Zoom &Out"), boardView, [this] { boardView->setZoom(boardView->zoom() / 1.25); }, QKeySequence::ZoomOut);
    viewMenu->addAction(tr("&Fit Board"), boardView, &VelBoardView::fitBoard, Qt::CTRL + Qt::Key_0);
    viewMenu->addAction(
        tr("&Actual Size"), boardView, [this] { boardView->setZoom(1); }, Qt::CTRL + Qt::Key_1);
    viewMenu->addSeparator();
    QAction* snapAction = viewMenu->addAction(tr("&Snap to Grid"));
    snapAction->setCheckable(true);
    snapAction->setChecked(boardView->isSnapping());
    // Connected to toggled, since here the check mark itself is the setting; it starts from the
    // view's current state.
    connect(snapAction, &QAction::toggled, boardView, &VelBoardView::setSnapping);

    zoomBox = new QComboBox(this);
    zoomBox->setEditable(true);
    zoomBox->setToolTip(tr("Zoom"));
    for (int percent : {10, 25, 50, 75, 100, 150, 200, 400, 800})
        zoomBox->addItem(tr("%1 %").arg(percent), percent);
    zoomBox->setCurrentText(tr("%1 %").arg(100));
    // Reads the box as a percentage in the user's number format, with or without the sign: "150 %"
    // becomes 150 and a zoom of 1.5. Text that is not a number is replaced by the present zoom.
    const auto applyZoom = [this] {
        QString text = zoomBox->currentText();
        text.remove(QLatin1Char('%'));
        bool ok = false;
        const double percent = QLocale().toDouble(text.trimmed(), &ok);
        if (ok)
            boardView->setZoom(percent / 100);
        else
            zoomBox->setCurrentText(tr("%1 %").arg(qRound(boardView->zoom() * 100)));
    };
    // A choice from the list arrives through activated, typed text through editingFinished; both
    // end in the same reading of the text.
    connect(zoomBox, qOverload<int>(&QComboBox::activated), this, applyZoom);
    connect(zoomBox->lineEdit(), &QLineEdit::editingFinished, this, applyZoom);
    // Zooming by menu or by other means in the view also passes here, so the box follows. The
    // factor is shown rounded: 1.254 appears as 125 %.
    connect(boardView, &VelBoardView::zoomChanged, zoomBox,
            [this](double factor) { zoomBox->setCurrentText(tr("%1 %").arg(qRound(factor * 100))); });
    statusBar()->addPermanentWidget(zoomBox);

    createSwatches(editMenu);
}

// Needs the colour buttons, lockAction and deleteAction from createActions(). Besides the swatches
// it builds the view's item menu and restores the liquid colour for new vessels.
void VelBoardWindow::createSwatches(QMenu* editMenu)
{
    // Liquids stay see-through so that the marks behind them show.
    const int alphas[] = {255, 255, liquidAlpha};
    const QString names[] = {tr("Outline"), tr("Fill"), tr("Liquid")};
    const QString ids[] = {QStringLiteral("outline"), QStringLiteral("fill"), QStringLiteral("liquid")};
    auto* itemMenu = new QMenu(this);
    itemMenu->setObjectName(QStringLiteral("item menu"));
    for (int i = 0; i < 3; ++i) {
        const auto role = ColorRole(i);
        // Two menus for each role: place 0 goes on the tool bar button, place 1 into the item
        // menu. The object names differ accordingly, as in "toolbar swatches fill" and "menu
        // swatches fill".
        for (int place = 0; place < 2; ++place) {
            auto* swatches = new VelBoardSwatchMenu(tr("%1 Colour").arg(names[i]), alphas[i], this);
            swatches->setObjectName(QStringLiteral("%1 swatches %2")
                                        .arg(place ? QStringLiteral("menu") : QStringLiteral("toolbar"), ids[i]));
            connect(swatches, &VelBoardSwatchMenu::colorChosen, this,
                    [this, role](const QColor& color) { setSelectedColor(role, color); });
            connect(swatches, &VelBoardSwatchMenu::moreChosen, this, [this, role] { askColor(role); });
            if (place == 0) {
                colorButtons[i]->setMenu(swatches);
                // With InstantPopup a press opens the swatches at once; the full colour dialog is
                // then reached through the menu's moreChosen.
                colorButtons[i]->setPopupMode(QToolButton::InstantPopup);
            } else {
                itemMenu->addMenu(swatches);
            }
        }
    }
    itemMenu->addSeparator();
    // These entries carry no shortcuts: the Edit menu has them already, and Qt treats one key on
    // two active actions as ambiguous. Lock and Delete are the shared actions themselves.
    itemMenu->addAction(tr("Cu&t"), boardView, &VelBoardView::cutSelection);
    itemMenu->addAction(tr("&Copy"), boardView, &VelBoardView::copySelection);
    itemMenu->addAction(tr("D&uplicate"), boardView, &VelBoardView::duplicateSelection);
    itemMenu->addAction(lockAction);
    itemMenu->addAction(deleteAction);
    boardView->setItemMenu(itemMenu);

    // New vessels' liquid: a preference of the board, kept between sessions.
    const QColor stored(QSettings().value(liquidColorKey).toString());
    boardScene->setDefaultLiquidColor(stored.isValid() ? stored : QColor(110, 180, 250, liquidAlpha));
    auto* liquid = new VelBoardSwatchMenu(tr("&Liquid of New Vessels"), liquidAlpha, this);
    liquid->setObjectName(QStringLiteral("default liquid swatches"));
    const auto keep = [this](const QColor& color) {
        // A cancelled colour dialog returns an invalid colour; the preference then stays as it
        // was.
        if (!color.isValid())
            return;
        boardScene->setDefaultLiquidColor(color);
        // HexArgb keeps the alpha, which the default form of name() drops. The built-in colour
        // (110, 180, 250, alpha 110) is stored as "#6e6eb4fa", the first pair being the alpha.
        QSettings().setValue(liquidColorKey, color.name(QColor::HexArgb));
    };
    connect(liquid, &VelBoardSwatchMenu::colorChosen, this, keep);
    connect(liquid, &VelBoardSwatchMenu::moreChosen, this, [this, keep] {
        keep(QColorDialog::getColor(boardScene->defaultLiquidColor(), this, tr("Liquid of New Vessels"),
                                    QColorDialog::ShowAlphaChannel));
    });
    editMenu->addSeparator();
    editMenu->addMenu(liquid);
}

// ---------------------------------------------------------------- collections

QString VelBoardWindow::samplesPath()
{
    const QString program = QCoreApplication::applicationDirPath();
    // The first existing file wins: beside the program, then the installed folder, then the source
    // tree. The copy compiled into the program is the last resort and needs no file on disk.
    const QString candidates[] = {
        program + QStringLiteral("/samples.xml"),
        QDir(VelCollectionFile::installedFolder(program)).filePath(QStringLiteral("samples.xml")),
        QStringLiteral(VELBOARD_SOURCE_SAMPLES)};
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return VelCollectionFile::bundledPath();
}

bool VelBoardWindow::openCollection(const QString& path, QString* error)
{
    // The file is tried in a throwaway set first, so that a broken one returns its error while the
    // open collections are still in place; only then are they cleared and the file added for good.
    VelCollectionSet fresh;
    if (!fresh.add(path, error))
        return false;
    collections->clear();
    collections->add(path, error);
    useCollections();
    return true;
}

bool VelBoardWindow::addCollection(const QString& path, QString* error)
{
    // Adds to what is open, where openCollection() replaces it. On failure scene and palette are
    // not touched.
    if (!collections->add(path, error))
        return false;
    useCollections();
    return true;
}

QString VelBoardWindow::collectionPath() const
{
    // value(0) gives an empty string when no collection is open, where at(0) would be out of
    // range.
    return collections->paths().value(0);
}

QStringList VelBoardWindow::collectionPaths() const
{
    return collections->paths();
}

bool VelBoardWindow::reloadCollection(QString* error)
{
    // First pass: each file is only parsed. A single bad one ends the reload before the set is
    // changed, so the collections are not left half old and half new.
    for (const QString& path : collections->paths()) {
        VelCollectionFile check;
        if (!check.load(path)) {
            if (error)
                *error = check.errorMessage();
            return false;
        }
    }
    // Second pass: adding a path that is already open reads it again. The scene is brought up to
    // date once, after the last file, and not once for each.
    for (const QString& path : collections->paths())
        collections->add(path, error);
    useCollections();
    return true;
}

// The common last step after the set has changed. It hands over the merged templates, refills the
// palette, rebuilds the items and gathers what the user should know.
void VelBoardWindow::useCollections()
{
    boardScene->setCollection(collections->merged());
    typePalette->setTypes(boardScene->plugin(), collections->typeIds(), collections, languageCode);
    // The merged collection must be set before this, as the items are rebuilt from it. The
    // returned types are those whose items could not be rebuilt and keep their old form.
    const QStringList kept = boardScene->rebuildAll();
    QStringList notes;
    if (!kept.isEmpty())
        notes.append(tr("The collections have no %1 any more; those items stay as they were.").arg(someNames(kept)));
    // Asked after the rebuild, because it looks for placeholder items on the board as it now
    // stands.
    const QStringList missing = missingTypes();
    if (!missing.isEmpty())
        notes.append(tr("No open collection has %1; those items are kept as placeholders.").arg(someNames(missing)));
    // When several collections define a type, the note names the file whose definition is in use.
    for (const QString& type : collections->replacedTypes())
        notes.append(tr("%1 is taken from %2.").arg(type, QFileInfo(collections->sourceOf(type)).fileName()));
    // The notes go out as one message, since a second report() would replace the first in the
    // status line.
    if (!notes.isEmpty())
        report(notes.join(QLatin1Char(' ')));
    // The rebuild may have changed what the selected item offers, so the tools are asked for
    // again.
    updateSelectionTools();
    updateTitle();
}

void VelBoardWindow::collectionChangedOnDisk(const QString& path)
{
    // Items are rebuilt on reload; the one under the mouse waits for its release.
    if (boardView->isBusy()) {
        // Tries again every 100 milliseconds until the gesture is over. Having the window as
        // context, the timer drops the call if the window is destroyed meanwhile.
        QTimer::singleShot(busyRetryMilliseconds, this, [this, path] { collectionChangedOnDisk(path); });
        return;
    }
    QString error;
    // Whether the path is still open is asked now and not when the signal came, as the set may
    // have changed during the wait.
    if (collections->contains(path) && collections->add(path, &error)) {
        useCollections();
        report(tr("Reloaded %1.").arg(QFileInfo(path).fileName()));
        // Emitted after useCollections(), so a receiver finds the items already rebuilt.
        emit collectionReloaded();
    } else {
        report(tr("The changed collection was not loaded: %1").arg(error));
        emit collectionReloadFailed(error);
    }
}

// Collects the types of the placeholder items, each once and in the order in which the board's
// keys give them: items of types A, B and A yield A, B.
QStringList VelBoardWindow::missingTypes() const
{
    QStringList missing;
    QSet<QString> seen;
    for (int key : boardScene->keys()) {
        IVelPrimitiveItem* item = boardScene->item(key);
        if (!item || !qobject_cast<VelBoardPlaceholder*>(item->getObject()))
            continue;
        const QString type = item->getItemType();
        if (!seen.contains(type)) {
            seen.insert(type);
            missing.append(type);
        }
    }
    return missing;
}

QString VelBoardWindow::typeTitle(const QString& type) const
{
    const VelTemplateMetadata::Type* words = collections->metadata(type);
    // A title in either language is enough, and displayTitle() chooses between them. An empty
    // result tells the caller that the collections have no words for this type.
    if (!words || (words->title.isEmpty() && words->titleZh.isEmpty()))
        return QString();
    return words->displayTitle(languageCode);
}

QString VelBoardWindow::controlPointTitle(const QString& type, const QString& point) const
{
    const VelTemplateMetadata::Type* words = collections->metadata(type);
    if (!words)
        return QString();
    const QString title = words->controlPointTitle(point, languageCode);
    // A title equal to the point's own id says nothing new and is returned as empty, the same
    // answer as for a type without metadata.
    return title == point ? QString() : title;
}

// ---------------------------------------------------------------- language

QString VelBoardWindow::startupLanguage()
{
    // A language saved by setLanguage() wins over the system's.
    const QString saved = QSettings().value(languageKey).toString();
    if (!saved.isEmpty())
        return saved;
    // Only the start of the locale name counts, so both "zh_CN" and "zh_TW" give "zh"; other
    // systems start in English.
    return QLocale::system().name().startsWith(QLatin1String("zh")) ? QStringLiteral("zh") : QStringLiteral("en");
}

bool VelBoardWindow::installTranslation(const QString& code)
{
    // The texts in the source are English, so other codes need no catalogue and count as success.
    // Call this before the window is built: texts already fetched through tr() do not change by
    // themselves.
    if (code != QLatin1String("zh"))
        return true;
    // Owned by the application, because an installed translator is consulted for as long as the
    // program runs. One that loads nothing is deleted again below.
    auto* ours = new QTranslator(qApp);
    bool found = false;
    for (const QString& folder : translationFolders()) {
        if (ours->load(QStringLiteral("velboard_zh_CN"), folder)) {
            found = true;
            break;
        }
    }
    if (found)
        QCoreApplication::installTranslator(ours);
    else
        delete ours;
    // Qt's own words (the standard buttons), where Debian ships them.
    auto* qt = new QTranslator(qApp);
    if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Reports on the program's own catalogue alone; without Qt's catalogue only the words that
    // come from Qt stay English.
    return found;
}

// Saves the choice for the next start and refreshes the palette. Titles asked for through
// typeTitle() and controlPointTitle() use the new code from now on.
void VelBoardWindow::setLanguage(const QString& code)
{
    languageCode = code;
    QSettings().setValue(languageKey, code);
    updatePaletteLanguage();
}

void VelBoardWindow::updatePaletteLanguage()
{
    // The same refill as in useCollections(), but without rebuilding items, as a change of
    // language leaves the templates alone.
    typePalette->setTypes(boardScene->plugin(), collections->typeIds(), collections, languageCode);
}

// ---------------------------------------------------------------- board files

bool VelBoardWindow::isModified() const
{
    // The undo stack alone is not enough: a restored board can have a clean stack although its
    // contents are in no board file yet.
    return restoredUnsaved || !boardScene->undoStack()->isClean();
}

// Empties the board without asking; askNewBoard() asks about unsaved changes first. The open
// collections stay open, and during a gesture nothing happens.
void VelBoardWindow::newBoard()
{
    if (boardView->isBusy())
        return;
    QString ignored;
    boardScene->replaceBoard({}, &ignored);
    boardFile.clear();
    boardExtra = QJsonObject();
    restoredUnsaved = false;
    removeRecovery();
    updateTitle();
}

void VelBoardWindow::openCollectionsOf(const QJsonObject& top, const QString& path)
{
    // The relative path is tried first, so that a board moved together with its collections finds
    // the copies that came along: "../t/c.xml" for a board in /work/boards is sought in /work/t.
    // The absolute path serves when only the board was moved.
    const QDir folder = QFileInfo(path).absoluteDir();
    for (const QJsonValue& entry : top.value(collectionsKey).toArray()) {
        const QJsonObject named = entry.toObject();
        const QString relative = named.value(relativeKey).toString();
        const QString absolute = named.value(absoluteKey).toString();
        QString found;
        if (!relative.isEmpty() && QFileInfo(folder.filePath(relative)).isFile())
            found = folder.filePath(relative);
        else if (!absolute.isEmpty() && QFileInfo(absolute).isFile())
            found = absolute;
        // A collection that is found nowhere is passed over without a message here; items that
        // lack their type are reported later as placeholders.
        if (found.isEmpty() || collections->contains(found))
            continue;
        QString error;
        // One collection that fails to load does not end the loop; the others are still opened.
        if (!collections->add(found, &error))
            report(tr("The board's collection was not loaded: %1").arg(error));
    }
    useCollections();
}

bool VelBoardWindow::openBoard(const QString& path, QString* error)
{
    if (boardView->isBusy()) {
        if (error)
            *error = tr("The board is being edited.");
        return false;
    }
    QVector<VelBoardRecord> records;
    QJsonObject top;
    QString message;
    // The whole file is read before the window changes, so an unreadable one leaves board and
    // collections as they were.
    if (!VelBoardFile::read(path, &records, &message, &top)) {
        if (error)
            *error = tr("%1: %2").arg(QFileInfo(path).fileName(), message);
        return false;
    }
    // The collections must be open before the items are made, since otherwise their types would be
    // unknown and placeholders would take their place.
    openCollectionsOf(top, path);
    if (!boardScene->replaceBoard(records, &message)) {
        if (error)
            *error = tr("%1: %2").arg(QFileInfo(path).fileName(), message);
        return false;
    }
    boardFile = path;
    // These keys belong to the window and are made afresh on writing by boardTop() and
    // writeRecovery(). The keys that remain are kept in boardExtra, so that saving does not lose
    // what this window does not use.
    top.remove(collectionsKey);
    top.remove(recoveredFromKey);
    boardExtra = top;
    restoredUnsaved = false;
    boardScene->undoStack()->setClean();
    removeRecovery();
    rememberRecent(path);
    // Asked again after replaceBoard(): the note given by useCollections() still described the
    // board that was open before.
    const QStringList missing = missingTypes();
    if (!missing.isEmpty())
        report(tr("No open collection has %1; those items are kept as placeholders.").arg(someNames(missing)));
    updateTitle();
    return true;
}

// Builds the top object for both Save and the recovery file from the kept extra keys and the list
// of open collections. It reads boardFile as the base for relative paths, so that must be set
// beforehand.
QJsonObject VelBoardWindow::boardTop() const
{
    QJsonObject top = boardExtra;
    QJsonArray used;
    const QString samples = QFileInfo(samplesPath()).absoluteFilePath();
    for (const QString& path : collections->paths()) {
        // The samples are always there; a resource has no place on disk.
        if (path.startsWith(QLatin1Char(':')) || path == samples)
            continue;
        used.append(
            QJsonObject{{relativeKey, QFileInfo(boardFile).absoluteDir().relativeFilePath(path)}, {absoluteKey, path}});
    }
    // With no collections to name, the key is left out altogether.
    if (!used.isEmpty())
        top.insert(collectionsKey, used);
    return top;
}

bool VelBoardWindow::saveBoard(const QString& given, QString* error)
{
    QString path = given;
    // "lesson" becomes "lesson.json", while "lesson.v2" already has a suffix and is written under
    // that name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    // Kept so that a failed write can put the name back; the window then still refers to the file
    // it had before.
    const QString previous = boardFile;
    // Relative paths of the collections are taken from the new place.
    boardFile = path;
    if (!VelBoardFile::write(path, boardScene->records(), error, boardTop())) {
        boardFile = previous;
        return false;
    }
    // The flag is cleared before setClean(), because cleanChanged runs updateTitle(), which asks
    // isModified().
    restoredUnsaved = false;
    boardScene->undoStack()->setClean();
    removeRecovery();
    rememberRecent(path);
    updateTitle();
    return true;
}

bool VelBoardWindow::exportBoard(const QString& given, QString* error, const QString& format)
{
    QString path = given;
    // The format only completes a name without a suffix: "plan" with "svg" becomes "plan.svg", but
    // "plan.png" stays as typed whatever the format says.
    if (QFileInfo(path).suffix().isEmpty() && !format.isEmpty())
        path += QLatin1Char('.') + format;
    return VelBoardExporter::exportBoard(boardScene, path, error);
}

bool VelBoardWindow::isBoardFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    // compare() returns 0 for equal strings, so the negation means a match; ".JSON" counts too. A
    // known suffix decides without opening the file.
    if (!suffix.compare(QLatin1String("json"), Qt::CaseInsensitive))
        return true;
    if (!suffix.compare(QLatin1String("xml"), Qt::CaseInsensitive))
        return false;
    // Another suffix: a board is a JSON object, a collection XML. Only a
    // regular file is looked into: opening a FIFO waits for a writer. The
    // collection's reader then says what the path is.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The first 256 bytes are enough: blanks and line breaks before the brace are trimmed away,
    // and what follows is left to the reader of boards.
    const QByteArray start = file.read(256).trimmed();
    return start.startsWith('{');
}

bool VelBoardWindow::openFile(const QString& path, QString* error)
{
    // Replaces the board without a question about unsaved changes; where a user has to be asked,
    // askOpenBoardFile() is the way in.
    if (isBoardFile(path))
        return openBoard(path, error);
    return addCollection(path, error);
}

// ---------------------------------------------------------------- recent boards

QStringList VelBoardWindow::recentBoards() const
{
    return QSettings().value(recentKey).toStringList();
}

void VelBoardWindow::rememberRecent(const QString& path)
{
    QStringList recent = recentBoards();
    // Stored as an absolute path, so that the entry still works from another working directory and
    // the same file reached by a relative path is recognised.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removed before it is put in front, so reopening a board moves its entry up instead of
    // doubling it. A ninth board pushes out the oldest.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > maxRecent)
        recent.removeLast();
    QSettings().setValue(recentKey, recent);
    updateRecentMenu();
}

void VelBoardWindow::updateRecentMenu()
{
    if (!recentMenu)
        return;
    recentMenu->clear();
    const QStringList recent = recentBoards();
    // The path is captured by value, as the list is local to this call while the menu entries live
    // on.
    for (const QString& path : recent)
        recentMenu->addAction(QFileInfo(path).fileName(), this, [this, path] { askOpenBoardFile(path); })
            ->setToolTip(path);
    recentMenu->setEnabled(!recent.isEmpty());
}

// ---------------------------------------------------------------- recovery

void VelBoardWindow::setRecoveryPause(int milliseconds)
{
    // Changes only the quiet time after an edit; the steady 30-second tick keeps its pace.
    recoveryPause.setInterval(milliseconds);
}

void VelBoardWindow::boardChanged()
{
    // start() on a running timer begins the pause anew: with the default of 2 seconds, changes at
    // 0, 1 and 1.5 seconds lead to one write at 3.5.
    recoveryPause.start();
}

// Brings the recovery file into line with the board. For an unmodified one, such as after undoing
// back to the saved state, that means deleting the file, and the result is still success.
bool VelBoardWindow::writeRecovery(QString* error)
{
    if (!isModified()) {
        removeRecovery();
        return true;
    }
    QJsonObject top = boardTop();
    // A board that was not saved before has no such key, and restoring it gives an untitled board
    // again.
    if (!boardFile.isEmpty())
        top.insert(recoveredFromKey, QFileInfo(boardFile).absoluteFilePath());
    return VelBoardFile::write(recoveryPath, boardScene->records(), error, top);
}

void VelBoardWindow::removeRecovery()
{
    // A pending write is cancelled before the file is deleted. The lock stays held, since this
    // window writes to the same path again after the next change.
    recoveryPause.stop();
    QFile::remove(recoveryPath);
}

// Finds the recovery files whose lock can be taken, which shows that no running window holds them.
QStringList VelBoardWindow::orphanedRecoveryFiles()
{
    QDir folder(recoveryFolder());
    QStringList found;
    // QDir::Time sorts the newest first, so that is also the order in which offerRecovery() asks.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("recovery-*.json")}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        // A lock that its process still holds belongs to a running velboard.
        QLockFile lock(lockPathOf(file.absoluteFilePath()));
        if (!lock.tryLock(0))
            continue;
        // The lock was taken just to learn whether it is free, and is given back at once.
        lock.unlock();
        found.append(file.absoluteFilePath());
    }
    return found;
}

bool VelBoardWindow::restoreRecovery(const QString& path, QString* error)
{
    QVector<VelBoardRecord> records;
    QJsonObject top;
    QString message;
    // As in openBoard(), the file is read in full before the board is touched; on failure the
    // recovery file remains on disk.
    if (!VelBoardFile::read(path, &records, &message, &top)) {
        if (error)
            *error = message;
        return false;
    }
    // The collections' relative paths were written from the folder of the original board, not from
    // the recovery folder, so the original path is the base here.
    openCollectionsOf(top, top.value(recoveredFromKey).toString());
    if (!boardScene->replaceBoard(records, &message)) {
        if (error)
            *error = message;
        return false;
    }
    boardFile = top.value(recoveredFromKey).toString();
    top.remove(collectionsKey);
    top.remove(recoveredFromKey);
    boardExtra = top;
    // Set before writeRecovery() below: that method deletes the recovery file of a board which
    // isModified() calls unchanged.
    restoredUnsaved = true;
    QFile::remove(path);
    QFile::remove(lockPathOf(path));
    // Until it is saved, the restored board is this window's to recover.
    writeRecovery(nullptr);
    updateTitle();
    return true;
}

// Asks about one file after another until a board has been restored, and returns whether one was.
// Files not yet asked about stay for the next start.
bool VelBoardWindow::offerRecovery()
{
    for (const QString& path : orphanedRecoveryFiles()) {
        const QString when = QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat);
        const QMessageBox::StandardButton answer =
            QMessageBox::question(this, tr("Restore Board"),
                                  tr("velboard ended without saving a board (last changed %1). Restore it?").arg(when),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard, QMessageBox::Yes);
        // Discard deletes the recovery file and its lock; No leaves both, so that the question
        // comes again at the next start.
        if (answer == QMessageBox::Discard) {
            QFile::remove(path);
            QFile::remove(lockPathOf(path));
            continue;
        }
        if (answer != QMessageBox::Yes)
            continue;
        QString error;
        if (restoreRecovery(path, &error))
            return true;
        QMessageBox::warning(this, tr("Restore Board"), error);
    }
    return false;
}

// ---------------------------------------------------------------- drops

bool VelBoardWindow::dropAt(const QString& type, const QPoint& viewportPosition)
{
    // A type can come by drag from another window with other collections open, so it must be known
    // here.
    if (boardView->isBusy() || !collections->typeIds().contains(type))
        return false;
    // Placed as a tap places it: at the type's default size.
    const QPointF at(viewportPosition);
    // Start and finish get the same viewport point, a gesture without any movement; the view's
    // matrix goes along to relate it to the board.
    boardScene->startCreation(type, at, boardView->viewMatrix());
    // The scene may decline to start; finishing is then skipped and the drop reported as refused.
    if (!boardScene->isCreating())
        return false;
    boardScene->finishCreation(at);
    return true;
}

void VelBoardWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // The window itself takes only files. Palette types need a place on the board and are accepted
    // by eventFilter().
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Also called by eventFilter() for files dropped on the board, so both places act alike. Of
// several files only the first is used.
void VelBoardWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    // Empty for an address that is not a local file; such a drop has no further effect.
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty())
        return;
    // Asked after the drop has finished, so that the source is not kept waiting.
    QTimer::singleShot(0, this, [this, path] {
        // A board replaces the present one and so passes the question about unsaved changes;
        // another file is added as a collection, which leaves the items on the board.
        if (isBoardFile(path)) {
            askOpenBoardFile(path);
            return;
        }
        QString error;
        if (!addCollection(path, &error))
            QMessageBox::warning(this, tr("Add Collection"), error);
    });
}

bool VelBoardWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != boardView->viewport())
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasFormat(VelBoardPalette::typeMimeType()) || drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasFormat(VelBoardPalette::typeMimeType())) {
            const QString type = QString::fromUtf8(drop->mimeData()->data(VelBoardPalette::typeMimeType()));
            // When the type cannot be placed the action is not accepted, yet true is returned all
            // the same, so that the view does not handle the drop a second time.
            if (dropAt(type, drop->pos()))
                drop->acceptProposedAction();
            return true;
        }
        if (drop->mimeData()->hasUrls()) {
            dropEvent(drop);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- selected item

bool VelBoardWindow::selectedOffers(int kind, const QString& property) const
{
    // With nothing selected there is no item, and the answer is false for every property; this is
    // what greys out the tools.
    IVelPrimitiveItem* item = boardScene->item(boardScene->selectedKey());
    if (!item)
        return false;
    // The item itself says what can be done to it in the given place, tool bar or menu, so the
    // window needs no rules for single item types.
    const QVector<VelEditProperty> offered = item->getProperty(kind);
    return std::any_of(offered.begin(), offered.end(),
                       [&property](const VelEditProperty& entry) { return entry.id == property; });
}

QString VelBoardWindow::colorKey(ColorRole role) const
{
    // The keys that the item itself reports for its outline, fill and
    // liquid; a derived item may use others.
    VelDisciplineItem* item = disciplineItem(boardScene->item(boardScene->selectedKey()));
    // Without a discipline item the common key of the role is returned.
    switch (role) {
    case ColorRole::Outline:
        return item ? item->getDrawColorInfo(QString()) : QStringLiteral("ArtObj_Color0");
    case ColorRole::Fill:
        return item ? item->getFillColorInfo(QString()) : QStringLiteral("ArtObj_Color1");
    case ColorRole::Liquid:
        return item ? item->getLiquidColorInfo(QString(), QString()) : QStringLiteral("ArtObj_LiquidColor");
    }
    return QString();
}

QColor VelBoardWindow::selectedColor(ColorRole role) const
{
    VelDisciplineItem* item = disciplineItem(boardScene->item(boardScene->selectedKey()));
    // An invalid colour stands for "nothing to show": the button gets the crossed-out swatch and
    // askColor() starts from black.
    if (!item)
        return QColor();
    // Indexed by the role's number, so the order must stay outline, fill, liquid.
    static const QString kinds[] = {QStringLiteral("draw"), QStringLiteral("fill"), QStringLiteral("liquid")};
    return item->getColorInfo(kinds[int(role)], colorKey(role));
}

// Applies `change` to a copy of each selected record and pushes the copies that differ. Choosing
// the colour an item already has therefore adds no step to the history.
void VelBoardWindow::editSelected(const std::function<void(QJsonObject&)>& change, const QString& text)
{
    if (boardView->isBusy())
        return;
    // Every selected item, as one step; a locked one offers no edits.
    QList<std::pair<int, VelBoardRecord>> changes;
    for (int key : boardScene->selectedKeys()) {
        if (boardScene->isLocked(key))
            continue;
        const VelBoardRecord before = boardScene->record(key);
        VelBoardRecord after = before;
        change(after.state);
        if (after != before)
            changes.append({key, after});
    }
    // The changes are collected first because the macro depends on their number: none must not
    // leave an empty step, one is a step already, and three items become one step that is undone
    // together.
    if (changes.size() > 1)
        boardScene->undoStack()->beginMacro(text);
    for (const auto& [key, after] : qAsConst(changes))
        boardScene->pushChange(key, boardScene->record(key), after, text);
    if (changes.size() > 1)
        boardScene->undoStack()->endMacro();
}

void VelBoardWindow::setSelectedColor(ColorRole role, const QColor& color)
{
    // A cancelled choice arrives as an invalid colour and is dropped here, as is a colour for a
    // selection that offers none.
    if (!color.isValid() || !selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyToolbar, colorProperty))
        return;
    const QString key = colorKey(role);
    editSelected([&](QJsonObject& state) { state.insert(key, savedColor(color)); }, tr("Colour"));
}

void VelBoardWindow::setSelectedWidth(int width)
{
    // The box itself starts at 1; the check holds that lower limit for other callers too. The
    // width is stored as text, so 5 becomes "5".
    if (width < 1 || !selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyToolbar, widthProperty))
        return;
    editSelected([width](QJsonObject& state) { state.insert(QStringLiteral("ArtObj_Width"), QString::number(width)); },
                 tr("Width"));
}

void VelBoardWindow::toggleSelectedLock()
{
    const int key = boardScene->selectedKey();
    if (boardView->isBusy())
        return;
    if (!selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyToolbar, lockProperty)) {
        // The click has already flipped the action's check mark. As nothing was locked or
        // unlocked, the tools are read again from the item.
        updateSelectionTools();
        return;
    }
    // The two records differ only in the lock, so undo gives back exactly that; the step is named
    // after what it did.
    const VelBoardRecord before = boardScene->record(key);
    VelBoardRecord after = before;
    after.locked = !before.locked;
    boardScene->pushChange(key, before, after, after.locked ? tr("Lock") : tr("Unlock"));
}

void VelBoardWindow::deleteSelected()
{
    boardView->deleteSelection();
}

// Makes the tools show the item of selectedKey(). It runs on changes of selection and of items, so
// it must only read: an edit from here would set off the next run.
void VelBoardWindow::updateSelectionTools()
{
    const int key = boardScene->selectedKey();
    const bool colors = selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyToolbar, colorProperty);
    for (int i = 0; i < 3; ++i) {
        colorButtons[i]->setEnabled(colors);
        colorButtons[i]->setIcon(swatch(colors ? selectedColor(ColorRole(i)) : QColor()));
    }
    widthBox->setEnabled(selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyToolbar, widthProperty));
    if (auto* item = qobject_cast<Plinth::VelPrimitiveItem*>(boardScene->item(key) ? boardScene->item(key)->getObject()
                                                                                   : nullptr)) {
        // Without the blocker, setValue() would call setSelectedWidth() and selecting an item
        // could alter it: a border of 60 is shown as 40, the box's upper limit, and would be
        // written back as 40.
        const QSignalBlocker blocker(widthBox);
        widthBox->setValue(int(item->getBorderWidth()));
    }
    lockAction->setEnabled(selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyToolbar, lockProperty));
    lockAction->setChecked(boardScene->isLocked(key));
    // Delete is looked up among the menu properties, unlike colour, width and lock, which are tool
    // bar properties.
    deleteAction->setEnabled(selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyMenu, deleteProperty));
}

void VelBoardWindow::updateTitle()
{
    // completeBaseName() cuts only the last suffix, so "plan.v2.json" is shown as "plan.v2".
    const QString board = boardFile.isEmpty() ? tr("Untitled board") : QFileInfo(boardFile).completeBaseName();
    // Qt puts the modified mark where the placeholder stands.
    setWindowTitle(tr("%1[*] - velboard").arg(board));
    setWindowModified(isModified());
}

// ---------------------------------------------------------------- dialogs

void VelBoardWindow::report(const QString& message)
{
    // Kept because the status line clears itself after 8 seconds or is overwritten by the next
    // message.
    lastMessage = message;
    statusBar()->showMessage(message, 8000);
}

// True means that the caller may replace or close the board. An unmodified board gives it without
// a question.
bool VelBoardWindow::mayDiscardBoard(const QString& title)
{
    if (!isModified())
        return true;
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, title, tr("The board has changes that are not saved. Save them first?"),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save:
        // Saving has to succeed: a cancelled file dialog or a failed write returns false, and the
        // board stays open.
        return askSaveBoard(false);
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void VelBoardWindow::closeEvent(QCloseEvent* event)
{
    // A gesture in progress keeps the window open without a question, since its result is not yet
    // a step that could be saved.
    if (boardView->isBusy() || !mayDiscardBoard(tr("Quit"))) {
        event->ignore();
        return;
    }
    // Needed after Discard above all: the board is still modified then, and a remaining file would
    // be offered at the next start.
    removeRecovery();
    event->accept();
}

void VelBoardWindow::askAddCollection()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Add Collection"), QString(),
                                                      tr("Template collections (*.xml);;All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!addCollection(path, &error))
        QMessageBox::warning(this, tr("Add Collection"), error);
}

void VelBoardWindow::askNewBoard()
{
    if (mayDiscardBoard(tr("New Board")))
        newBoard();
}

void VelBoardWindow::askOpenBoard()
{
    // Asked before the file dialog, so a user who cancels here does not have to choose a file
    // first.
    if (!mayDiscardBoard(tr("Open Board")))
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Board"), QString(), tr("Boards (*.json);;All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!openBoard(path, &error))
        QMessageBox::warning(this, tr("Open Board"), tr("%1\n\nThe board was left as it is.").arg(error));
}

// The way in for the recent list and for dropped files, where the path is known and only the
// unsaved changes need a question.
bool VelBoardWindow::askOpenBoardFile(const QString& path)
{
    if (!mayDiscardBoard(tr("Open Board")))
        return false;
    QString error;
    if (!openBoard(path, &error)) {
        QMessageBox::warning(this, tr("Open Board"), tr("%1\n\nThe board was left as it is.").arg(error));
        return false;
    }
    return true;
}

// False covers both a cancelled dialog and a failed write, which is what mayDiscardBoard() relies
// on to keep the board.
bool VelBoardWindow::askSaveBoard(bool chooseName)
{
    QString path = boardFile;
    if (chooseName || path.isEmpty()) {
        QFileDialog dialog(this, tr("Save Board"), path, tr("Boards (*.json);;All files (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // With the suffix added by the dialog, its question about overwriting can concern the name
        // that is really written; saveBoard() would add one only afterwards.
        dialog.setDefaultSuffix(QStringLiteral("json"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().first();
    }
    QString error;
    if (!saveBoard(path, &error)) {
        QMessageBox::warning(this, tr("Save Board"), error);
        return false;
    }
    return true;
}

void VelBoardWindow::askExport()
{
    const QString png = tr("PNG image (*.png)");
    const QString svg = tr("SVG drawing (*.svg)");
    // Passed by pointer: it preselects PNG and comes back holding the filter the user left chosen,
    // which supplies the suffix for a name typed without one.
    QString filter = png;
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export Picture"), QString(), png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty())
        return;
    QString error;
    if (!exportBoard(path, &error, filter == svg ? QStringLiteral("svg") : QStringLiteral("png")))
        QMessageBox::warning(this, tr("Export Picture"), error);
}

void VelBoardWindow::askColor(ColorRole role)
{
    const QColor current = selectedColor(role);
    const QColor chosen = QColorDialog::getColor(current.isValid() ? current : QColor(Qt::black), this, tr("Colour"),
                                                 QColorDialog::ShowAlphaChannel);
    // Cancelling gives an invalid colour, and the selected items are left alone.
    if (chosen.isValid())
        setSelectedColor(role, chosen);
}
