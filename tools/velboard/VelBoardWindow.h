#pragma once

#include <QColor>
#include <QJsonObject>
#include <QMainWindow>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QSpinBox;
class QToolButton;
class VelBoardPalette;
class VelBoardScene;
class VelBoardView;
class VelCollectionFile;
class VelCollectionWatcher;

// velboard's main window: the palette of the open collection, the board,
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

    // Opens a collection and rebuilds the board's items with it; false,
    // with everything unchanged, when it cannot be read.
    bool openCollection(const QString& path, QString* error);
    const QString& collectionPath() const { return collectionFile; }
    // Reads the open collection again, as a change on disk does.
    bool reloadCollection(QString* error);

    void newBoard();
    // False, with the board unchanged, for a file that is not a board of
    // this version or holds types that the collection does not have.
    bool openBoard(const QString& path, QString* error);
    bool saveBoard(const QString& path, QString* error);
    bool exportBoard(const QString& path, QString* error);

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

private:
    void createActions();
    // The board's own entries: clipboard and selection in the Edit menu,
    // zoom and snapping in the View menu, the zoom box in the status bar.
    void createBoardActions();
    // Swatch rows for the toolbar's colour buttons and the item's context
    // menu, and the preference for new vessels' liquid.
    void createSwatches(QMenu* editMenu);
    void useCollection(const QString& path, const VelCollectionFile& file);
    void updateSelectionTools();
    void updateTitle();
    // The saved state of the selected item changed by `change`, as one step.
    void editSelected(const std::function<void(QJsonObject&)>& change, const QString& text);
    bool selectedOffers(int kind, const QString& property) const;
    QString colorKey(ColorRole role) const;

    void collectionChangedOnDisk();
    bool mayReplaceBoard(const QString& title);
    void askNewBoard();
    void askOpenCollection();
    void askOpenBoard();
    void askSaveBoard(bool chooseName);
    void askExport();
    void askColor(ColorRole role);
    void report(const QString& message);

    VelBoardScene* boardScene;
    VelBoardView* boardView;
    VelBoardPalette* typePalette;
    VelCollectionWatcher* watcher;
    QString startupMessage;
    QString collectionFile;
    QString boardFile;

    QAction* selectToolAction = nullptr;
    QAction* lockAction = nullptr;
    QAction* deleteAction = nullptr;
    QToolButton* colorButtons[3] = {};
    QSpinBox* widthBox = nullptr;
    QComboBox* zoomBox = nullptr;
};
