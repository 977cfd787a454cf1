#pragma once

#include <QColor>
#include <QJsonObject>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLockFile;
class QMenu;
class QSpinBox;
class QToolButton;
class VelBoardPalette;
class VelBoardScene;
class VelBoardView;
class VelCollectionSet;

// velboard's main window: the palette of the open collections, the board,
// a toolbar for the selected item's colours, width and lock, undo and
// redo, and board files. Every operation that a menu or button offers is
// also a plain member, which reports failure instead of asking.
class VelBoardWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class ColorRole
    {
        Outline,
        Fill,
        Liquid
    };

    explicit VelBoardWindow(const QString& pluginFile, QWidget* parent = nullptr);
    ~VelBoardWindow() override;

    VelBoardWindow(const VelBoardWindow&) = delete;
    VelBoardWindow& operator=(const VelBoardWindow&) = delete;

    // False when the plug-in could not be loaded; startupError() says why.
    bool isReady() const { return startupMessage.isEmpty(); }
    const QString& startupError() const { return startupMessage; }

    // Makes `path` the only open collection and rebuilds the board's items
    // with it; false, with everything unchanged, when it cannot be read.
    bool openCollection(const QString& path, QString* error);
    // Adds a collection after the open ones (or reads it again when it is
    // open): its types win over earlier ones of the same id.
    bool addCollection(const QString& path, QString* error);
    // The first open collection.
    QString collectionPath() const;
    QStringList collectionPaths() const;
    // Reads every open collection again, as a change on disk does.
    bool reloadCollection(QString* error);
    // The sample collection: beside the program, in the installed share
    // folder, in the source tree of this build, else the copy compiled in.
    static QString samplesPath();

    void newBoard();
    // False, with the board unchanged, for a file that is not a board of
    // this version. Collections that the board names and that are not open
    // are added first; items of types that no collection has are kept as
    // placeholders.
    bool openBoard(const QString& path, QString* error);
    // A name without a suffix gets ".json".
    bool saveBoard(const QString& path, QString* error);
    // The format is the file's suffix, else `format` ("png" or "svg").
    bool exportBoard(const QString& path, QString* error, const QString& format = QString());
    // A board or a collection, as isBoardFile() tells.
    bool openFile(const QString& path, QString* error);
    // A ".json" file, or one of another suffix (not ".xml") that holds a
    // JSON object.
    static bool isBoardFile(const QString& path);
    const QString& boardPath() const { return boardFile; }
    // Unsaved changes: undo steps since the last save, or a restored board.
    bool isModified() const;
    // The last message of the status bar, which a hover may have cleared.
    const QString& lastReport() const { return lastMessage; }
    // Types of the board's items that no open collection has.
    QStringList missingTypes() const;

    // Asks Save / Discard / Cancel when the board has unsaved changes; true
    // when the board may be replaced or closed.
    bool mayDiscardBoard(const QString& title);
    // Open Recent and dropped boards: asks as above, then opens `path`,
    // telling in a message box when it cannot.
    bool askOpenBoardFile(const QString& path);

    // Most recent first.
    QStringList recentBoards() const;

    // Crash recovery: the unsaved board is written here, a file of this
    // process's own, after a pause in editing and every 30 seconds.
    QString recoveryFile() const { return recoveryPath; }
    bool writeRecovery(QString* error);
    void setRecoveryPause(int milliseconds);
    // Recovery files that no running velboard holds, newest first.
    static QStringList orphanedRecoveryFiles();
    // Opens a recovery file as an unsaved board and removes it.
    bool restoreRecovery(const QString& path, QString* error);
    // Offers the orphaned recovery files one by one; true when one was taken.
    bool offerRecovery();

    // "en" or "zh": the language of the interface and of template titles.
    const QString& language() const { return languageCode; }
    // Template titles change at once; the interface after a restart.
    void setLanguage(const QString& code);
    // The saved choice, else the system locale's.
    static QString startupLanguage();
    // Loads the interface translation for `code` into the application.
    static bool installTranslation(const QString& code);

    // Edits of the selected item, each one undo step; ignored when nothing
    // is selected or the item does not offer the property.
    void setSelectedColor(ColorRole role, const QColor& color);
    void setSelectedWidth(int width);
    void toggleSelectedLock();
    void deleteSelected();
    // The colour that the selected item paints with; invalid for none.
    QColor selectedColor(ColorRole role) const;

    VelBoardScene* board() const { return boardScene; }
    VelBoardView* view() const { return boardView; }
    VelBoardPalette* palette() const { return typePalette; }

signals:
    void collectionReloaded();
    void collectionReloadFailed(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createFileMenu();
    void createTemplatesMenu();
    void createLanguageMenu();
    // The board's own entries: clipboard and selection in the Edit menu,
    // zoom and snapping in the View menu, the zoom box in the status bar.
    void createBoardActions();
    // Swatch rows for the toolbar's colour buttons and the item's context
    // menu, and the preference for new vessels' liquid.
    void createSwatches(QMenu* editMenu);
    void useCollections();
    void updateSelectionTools();
    void updateTitle();
    void updatePaletteLanguage();
    // The saved state of the selected item changed by `change`, as one step.
    void editSelected(const std::function<void(QJsonObject&)>& change, const QString& text);
    bool selectedOffers(int kind, const QString& property) const;
    QString colorKey(ColorRole role) const;
    QString typeTitle(const QString& type) const;
    QString controlPointTitle(const QString& type, const QString& point) const;

    void collectionChangedOnDisk(const QString& path);
    QJsonObject boardTop() const;
    void openCollectionsOf(const QJsonObject& top, const QString& boardPath);
    void boardChanged();
    void removeRecovery();
    void rememberRecent(const QString& path);
    void updateRecentMenu();
    bool dropAt(const QString& type, const QPoint& viewportPosition);

    void askNewBoard();
    void askAddCollection();
    void askOpenBoard();
    bool askSaveBoard(bool chooseName);
    void askExport();
    void askColor(ColorRole role);
    void report(const QString& message);

    VelBoardScene* boardScene;
    VelBoardView* boardView;
    VelBoardPalette* typePalette;
    VelCollectionSet* collections;
    QString startupMessage;
    QString boardFile;
    // Keys of the board file that velboard does not write itself.
    QJsonObject boardExtra;
    bool restoredUnsaved = false;
    QString lastMessage;
    QString languageCode;

    QString recoveryPath;
    std::unique_ptr<QLockFile> recoveryLock;
    QTimer recoveryPause;
    QTimer recoveryTick;

    QAction* selectToolAction = nullptr;
    QAction* lockAction = nullptr;
    QAction* deleteAction = nullptr;
    QMenu* recentMenu = nullptr;
    QToolButton* colorButtons[3] = {};
    QSpinBox* widthBox = nullptr;
    QComboBox* zoomBox = nullptr;
};
