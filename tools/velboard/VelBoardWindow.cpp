#include "VelBoardWindow.h"

#include "IVelPrimitiveItem.h"
#include "VelBoardExporter.h"
#include "VelBoardFile.h"
#include "VelBoardPalette.h"
#include "VelBoardScene.h"
#include "VelBoardSwatchMenu.h"
#include "VelBoardView.h"
#include "VelCollectionFile.h"
#include "VelCollectionWatcher.h"
#include "VelDisciplineItem.h"
#include "VelPlugin.h"
#include "VelPrimitiveItem.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The board's extent: a wall board of common proportions.
const QRectF boardArea(0, 0, 1920, 1080);

const QString colorProperty = QStringLiteral("ID_VEL_ITEM_COLOR");
const QString widthProperty = QStringLiteral("ID_VEL_ITEM_WIDTH");
const QString lockProperty = QStringLiteral("ID_VEL_ITEM_LOCK");
const QString deleteProperty = QStringLiteral("ID_VEL_ITEM_DELETE");

constexpr int maxWidth = 40;
constexpr int liquidAlpha = 110;
constexpr int busyRetryMilliseconds = 100;

VelDisciplineItem* disciplineItem(IVelPrimitiveItem* item)
{
    return item ? qobject_cast<VelDisciplineItem*>(item->getObject()) : nullptr;
}

// The form of a saved colour that keeps the alpha: "a,r,g,b".
QString savedColor(const QColor& color)
{
    return QStringLiteral("%1,%2,%3,%4").arg(color.alpha()).arg(color.red()).arg(color.green()).arg(color.blue());
}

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
        painter.setPen(Qt::red);
        painter.drawLine(1, 14, 14, 1);
    }
    return QIcon(pixmap);
}

} // namespace

VelBoardWindow::VelBoardWindow(const QString& pluginFile, QWidget* parent)
    : QMainWindow(parent), boardScene(new VelBoardScene(this)), boardView(new VelBoardView(boardScene, this)),
      typePalette(new VelBoardPalette(this)), watcher(new VelCollectionWatcher(this))
{
    Q_INIT_RESOURCE(velboard);
    boardScene->setSceneRect(boardArea);
    setCentralWidget(boardView);

    auto* dock = new QDockWidget(tr("Apparatus"), this);
    dock->setObjectName(QStringLiteral("palette"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(typePalette);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    createActions();
    createBoardActions();

    connect(typePalette, &VelBoardPalette::typeChosen, this, [this](const QString& type) {
        boardView->setCreationType(type);
        selectToolAction->setChecked(type.isEmpty());
    });
    // One item per choice: the board returns to the selection tool.
    connect(boardView, &VelBoardView::creationFinished, typePalette, &VelBoardPalette::clearChoice);
    connect(boardScene, &VelBoardScene::selectionChanged, this, &VelBoardWindow::updateSelectionTools);
    connect(boardScene, &VelBoardScene::itemsChanged, this, &VelBoardWindow::updateSelectionTools);
    connect(boardScene->undoStack(), &QUndoStack::cleanChanged, this, &VelBoardWindow::updateTitle);
    connect(watcher, &VelCollectionWatcher::changed, this, &VelBoardWindow::collectionChangedOnDisk);

    if (!boardScene->loadPlugin(pluginFile, &startupMessage) && startupMessage.isEmpty())
        startupMessage = tr("Cannot load %1.").arg(pluginFile);
    updateSelectionTools();
    updateTitle();
}

VelBoardWindow::~VelBoardWindow()
{
    // The scene is deleted with the window's children, after this part of
    // the window has gone; its last signals must not reach the window.
    boardScene->undoStack()->disconnect(this);
    boardScene->disconnect(this);
}

void VelBoardWindow::createActions()
{
    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(tr("&New Board"), this, &VelBoardWindow::askNewBoard, QKeySequence::New);
    fileMenu->addAction(tr("&Open Board..."), this, &VelBoardWindow::askOpenBoard, QKeySequence::Open);
    fileMenu->addAction(
        tr("&Save Board"), this, [this] { askSaveBoard(false); }, QKeySequence::Save);
    fileMenu->addAction(
        tr("Save Board &As..."), this, [this] { askSaveBoard(true); }, QKeySequence::SaveAs);
    fileMenu->addSeparator();
    fileMenu->addAction(tr("Open &Collection..."), this, &VelBoardWindow::askOpenCollection);
    fileMenu->addAction(tr("&Export..."), this, &VelBoardWindow::askExport);
    fileMenu->addSeparator();
    fileMenu->addAction(tr("&Quit"), this, &QWidget::close, QKeySequence::Quit);

    // Undo and redo wait for the mouse: a gesture in progress is not a
    // step yet.
    QUndoStack* history = boardScene->undoStack();
    auto* undoAction = new QAction(tr("&Undo"), this);
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setEnabled(false);
    connect(undoAction, &QAction::triggered, this, [this, history] {
        if (!boardView->isBusy())
            history->undo();
    });
    connect(history, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(history, &QUndoStack::undoTextChanged, undoAction,
            [this, undoAction](const QString& text) { undoAction->setToolTip(tr("Undo %1").arg(text)); });
    auto* redoAction = new QAction(tr("&Redo"), this);
    redoAction->setShortcut(QKeySequence::Redo);
    redoAction->setEnabled(false);
    connect(redoAction, &QAction::triggered, this, [this, history] {
        if (!boardView->isBusy())
            history->redo();
    });
    connect(history, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    connect(history, &QUndoStack::redoTextChanged, redoAction,
            [this, redoAction](const QString& text) { redoAction->setToolTip(tr("Redo %1").arg(text)); });

    selectToolAction = new QAction(tr("Select"), this);
    selectToolAction->setCheckable(true);
    selectToolAction->setChecked(true);
    selectToolAction->setShortcut(Qt::Key_Escape);
    connect(selectToolAction, &QAction::triggered, typePalette, &VelBoardPalette::clearChoice);
    connect(selectToolAction, &QAction::triggered, selectToolAction, [this] { selectToolAction->setChecked(true); });

    lockAction = new QAction(tr("Lock"), this);
    lockAction->setCheckable(true);
    lockAction->setShortcut(Qt::CTRL + Qt::Key_L);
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

void VelBoardWindow::createBoardActions()
{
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
    connect(snapAction, &QAction::toggled, boardView, &VelBoardView::setSnapping);

    zoomBox = new QComboBox(this);
    zoomBox->setEditable(true);
    zoomBox->setToolTip(tr("Zoom"));
    for (int percent : {10, 25, 50, 75, 100, 150, 200, 400, 800})
        zoomBox->addItem(tr("%1 %").arg(percent), percent);
    zoomBox->setCurrentText(tr("%1 %").arg(100));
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
    connect(zoomBox, qOverload<int>(&QComboBox::activated), this, applyZoom);
    connect(zoomBox->lineEdit(), &QLineEdit::editingFinished, this, applyZoom);
    connect(boardView, &VelBoardView::zoomChanged, zoomBox,
            [this](double factor) { zoomBox->setCurrentText(tr("%1 %").arg(qRound(factor * 100))); });
    statusBar()->addPermanentWidget(zoomBox);

    createSwatches(editMenu);
}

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
        for (int place = 0; place < 2; ++place) {
            auto* swatches = new VelBoardSwatchMenu(tr("%1 Colour").arg(names[i]), alphas[i], this);
            swatches->setObjectName(QStringLiteral("%1 swatches %2")
                                        .arg(place ? QStringLiteral("menu") : QStringLiteral("toolbar"), ids[i]));
            connect(swatches, &VelBoardSwatchMenu::colorChosen, this,
                    [this, role](const QColor& color) { setSelectedColor(role, color); });
            connect(swatches, &VelBoardSwatchMenu::moreChosen, this, [this, role] { askColor(role); });
            if (place == 0) {
                colorButtons[i]->setMenu(swatches);
                colorButtons[i]->setPopupMode(QToolButton::InstantPopup);
            } else {
                itemMenu->addMenu(swatches);
            }
        }
    }
    itemMenu->addSeparator();
    itemMenu->addAction(tr("Cu&t"), boardView, &VelBoardView::cutSelection);
    itemMenu->addAction(tr("&Copy"), boardView, &VelBoardView::copySelection);
    itemMenu->addAction(tr("D&uplicate"), boardView, &VelBoardView::duplicateSelection);
    itemMenu->addAction(lockAction);
    itemMenu->addAction(deleteAction);
    boardView->setItemMenu(itemMenu);

    // New vessels' liquid: a preference of the board, kept between sessions.
    QSettings settings(QStringLiteral("VelDiscipline"), QStringLiteral("velboard"));
    const QColor stored(settings.value(QStringLiteral("board/liquidColor")).toString());
    boardScene->setDefaultLiquidColor(stored.isValid() ? stored : QColor(110, 180, 250, liquidAlpha));
    auto* liquid = new VelBoardSwatchMenu(tr("&Liquid of New Vessels"), liquidAlpha, this);
    liquid->setObjectName(QStringLiteral("default liquid swatches"));
    const auto keep = [this](const QColor& color) {
        if (!color.isValid())
            return;
        boardScene->setDefaultLiquidColor(color);
        QSettings(QStringLiteral("VelDiscipline"), QStringLiteral("velboard"))
            .setValue(QStringLiteral("board/liquidColor"), color.name(QColor::HexArgb));
    };
    connect(liquid, &VelBoardSwatchMenu::colorChosen, this, keep);
    connect(liquid, &VelBoardSwatchMenu::moreChosen, this, [this, keep] {
        keep(QColorDialog::getColor(boardScene->defaultLiquidColor(), this, tr("Liquid of New Vessels"),
                                    QColorDialog::ShowAlphaChannel));
    });
    editMenu->addSeparator();
    editMenu->addMenu(liquid);
}

// ---------------------------------------------------------------- collection

bool VelBoardWindow::openCollection(const QString& path, QString* error)
{
    VelCollectionFile file;
    if (!file.load(path)) {
        if (error)
            *error = file.errorMessage();
        return false;
    }
    useCollection(path, file);
    watcher->watch(path);
    return true;
}

bool VelBoardWindow::reloadCollection(QString* error)
{
    VelCollectionFile file;
    if (!file.load(collectionFile)) {
        if (error)
            *error = file.errorMessage();
        return false;
    }
    useCollection(collectionFile, file);
    return true;
}

void VelBoardWindow::useCollection(const QString& path, const VelCollectionFile& file)
{
    collectionFile = path;
    boardScene->setCollection(file.document());
    typePalette->setTypes(boardScene->plugin(), file.typeIds());
    const QStringList kept = boardScene->rebuildAll();
    if (!kept.isEmpty())
        report(tr("The collection has no %1; those items stay as they were.").arg(kept.join(QStringLiteral(", "))));
    updateSelectionTools();
    updateTitle();
}

void VelBoardWindow::collectionChangedOnDisk()
{
    // Items are rebuilt on reload; the one under the mouse waits for its release.
    if (boardView->isBusy()) {
        QTimer::singleShot(busyRetryMilliseconds, this, &VelBoardWindow::collectionChangedOnDisk);
        return;
    }
    QString error;
    if (reloadCollection(&error)) {
        report(tr("Reloaded %1.").arg(QFileInfo(collectionFile).fileName()));
        emit collectionReloaded();
    } else {
        report(tr("The changed collection was not loaded: %1").arg(error));
        emit collectionReloadFailed(error);
    }
}

// ---------------------------------------------------------------- board files

void VelBoardWindow::newBoard()
{
    if (boardView->isBusy())
        return;
    QString ignored;
    boardScene->replaceBoard({}, &ignored);
    boardFile.clear();
    updateTitle();
}

bool VelBoardWindow::openBoard(const QString& path, QString* error)
{
    if (boardView->isBusy()) {
        if (error)
            *error = tr("The board is being edited.");
        return false;
    }
    QVector<VelBoardRecord> records;
    QString message;
    if (!VelBoardFile::read(path, &records, &message) || !boardScene->replaceBoard(records, &message)) {
        if (error)
            *error = tr("%1: %2").arg(QFileInfo(path).fileName(), message);
        return false;
    }
    boardFile = path;
    boardScene->undoStack()->setClean();
    updateTitle();
    return true;
}

bool VelBoardWindow::saveBoard(const QString& path, QString* error)
{
    if (!VelBoardFile::write(path, boardScene->records(), error))
        return false;
    boardFile = path;
    boardScene->undoStack()->setClean();
    updateTitle();
    return true;
}

bool VelBoardWindow::exportBoard(const QString& path, QString* error)
{
    return VelBoardExporter::exportBoard(boardScene, path, error);
}

// ---------------------------------------------------------------- selected item

bool VelBoardWindow::selectedOffers(int kind, const QString& property) const
{
    IVelPrimitiveItem* item = boardScene->item(boardScene->selectedKey());
    if (!item)
        return false;
    const QVector<VelEditProperty> offered = item->getProperty(kind);
    return std::any_of(offered.begin(), offered.end(),
                       [&property](const VelEditProperty& entry) { return entry.id == property; });
}

QString VelBoardWindow::colorKey(ColorRole role) const
{
    // The keys that the item itself reports for its outline, fill and
    // liquid; a derived item may use others.
    VelDisciplineItem* item = disciplineItem(boardScene->item(boardScene->selectedKey()));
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
    if (!item)
        return QColor();
    static const QString kinds[] = {QStringLiteral("draw"), QStringLiteral("fill"), QStringLiteral("liquid")};
    return item->getColorInfo(kinds[int(role)], colorKey(role));
}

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
    if (changes.size() > 1)
        boardScene->undoStack()->beginMacro(text);
    for (const auto& [key, after] : qAsConst(changes))
        boardScene->pushChange(key, boardScene->record(key), after, text);
    if (changes.size() > 1)
        boardScene->undoStack()->endMacro();
}

void VelBoardWindow::setSelectedColor(ColorRole role, const QColor& color)
{
    if (!color.isValid() || !selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyToolbar, colorProperty))
        return;
    const QString key = colorKey(role);
    editSelected([&](QJsonObject& state) { state.insert(key, savedColor(color)); }, tr("Colour"));
}

void VelBoardWindow::setSelectedWidth(int width)
{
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
        updateSelectionTools();
        return;
    }
    const VelBoardRecord before = boardScene->record(key);
    VelBoardRecord after = before;
    after.locked = !before.locked;
    boardScene->pushChange(key, before, after, after.locked ? tr("Lock") : tr("Unlock"));
}

void VelBoardWindow::deleteSelected()
{
    boardView->deleteSelection();
}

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
        const QSignalBlocker blocker(widthBox);
        widthBox->setValue(int(item->getBorderWidth()));
    }
    lockAction->setEnabled(selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyToolbar, lockProperty));
    lockAction->setChecked(boardScene->isLocked(key));
    deleteAction->setEnabled(selectedOffers(Plinth::VelPrimitiveItemImpl::PropertyMenu, deleteProperty));
}

void VelBoardWindow::updateTitle()
{
    const QString board = boardFile.isEmpty() ? tr("Untitled") : QFileInfo(boardFile).fileName();
    const QString collection =
        collectionFile.startsWith(QLatin1Char(':')) ? tr("samples") : QFileInfo(collectionFile).fileName();
    const QString changed = boardScene->undoStack()->isClean() ? QString() : QStringLiteral("*");
    setWindowTitle(tr("%1%2 - %3 - velboard").arg(board, changed, collection));
}

// ---------------------------------------------------------------- dialogs

void VelBoardWindow::report(const QString& message)
{
    statusBar()->showMessage(message, 8000);
}

void VelBoardWindow::askOpenCollection()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Collection"), QString(), tr("Template collections (*.xml)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!openCollection(path, &error))
        QMessageBox::warning(this, tr("Open Collection"), error);
}

bool VelBoardWindow::mayReplaceBoard(const QString& title)
{
    return boardScene->undoStack()->isClean() ||
           QMessageBox::question(this, title, tr("Replace the board? Its changes are not saved.")) == QMessageBox::Yes;
}

void VelBoardWindow::askNewBoard()
{
    if (mayReplaceBoard(tr("New Board")))
        newBoard();
}

void VelBoardWindow::askOpenBoard()
{
    if (!mayReplaceBoard(tr("Open Board")))
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Board"), QString(), tr("Boards (*.json)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!openBoard(path, &error))
        QMessageBox::warning(this, tr("Open Board"), tr("%1\n\nThe board was left as it is.").arg(error));
}

void VelBoardWindow::askSaveBoard(bool chooseName)
{
    QString path = boardFile;
    if (chooseName || path.isEmpty())
        path = QFileDialog::getSaveFileName(this, tr("Save Board"), path, tr("Boards (*.json)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!saveBoard(path, &error))
        QMessageBox::warning(this, tr("Save Board"), error);
}

void VelBoardWindow::askExport()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export"), QString(), tr("PNG image (*.png);;SVG drawing (*.svg)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!exportBoard(path, &error))
        QMessageBox::warning(this, tr("Export"), error);
}

void VelBoardWindow::askColor(ColorRole role)
{
    const QColor current = selectedColor(role);
    const QColor chosen = QColorDialog::getColor(current.isValid() ? current : QColor(Qt::black), this, tr("Colour"),
                                                 QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setSelectedColor(role, chosen);
}
