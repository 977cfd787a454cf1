// velboard as it fills: one control-point drag step of a beaker on a board
// of N sample items, including the repaint of a 1920 × 1080 view.
//
//   BoardDrag/N          the beaker's liquid level moved by one library drag
//                        step, then the events that repaint what changed; the
//                        dragged beaker is one of the N items, the others are
//                        the sample collection's types in turn, laid out over
//                        the board
//   BoardDragWholeView/N the same with the whole view repainted at every step
//                        and no scene index, as the board once did: the
//                        reference for what repainting only the change saves
//
// Reports "repaints", the viewport's paint events per step (at least one
// shows the repaint was measured).
//
// Run: build with -DVEL_BUILD_BENCH=ON, then bench/bench_board.

#include "IVelPrimitiveItem.h"
#include "VelBoardScene.h"
#include "VelBoardView.h"
#include "VelPlugin.h"
#include "benchmain.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

const QString beaker = QStringLiteral("VelChemistryShaobei");
const QString level = QStringLiteral("DEP0");
constexpr int boardWidth = 1920;
constexpr int boardHeight = 1080;

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Board
{
    QDomDocument collection;
    std::unique_ptr<VelBoardScene> scene;
    std::unique_ptr<VelBoardView> view;
    PaintCounter counter;
    int key = -1;
    QString error;
};

QStringList typesOf(const QDomDocument& document)
{
    QStringList types;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString id = e.attribute(QStringLiteral("id"));
        if (!id.isEmpty() && !types.contains(id))
            types.append(id);
    }
    return types;
}

// The saved state of a new item of `type`, at most 80 board units across, at
// `at`: inside its grid cell, so that neighbours keep out of the area a drag
// repaints.
std::optional<VelBoardRecord> sampleRecord(Plinth::VelPlugin* plugin, const QString& type, const QPointF& at)
{
    IVelPrimitiveItem* slot = nullptr;
    plugin->createPrimitiveItem(type, QJsonObject(), &slot);
    const std::unique_ptr<IVelPrimitiveItem> item(slot);
    if (!item)
        return std::nullopt;
    item->directCreateItem({});
    const QRectF box = item->getParameters(QStringLiteral("BoundingBox")).toRectF();
    if (box.isEmpty())
        return std::nullopt;
    const float factor = float(80 / std::max(box.width(), box.height()));
    item->scale(box.center(), factor, factor);
    const QRectF scaled = item->getParameters(QStringLiteral("BoundingBox")).toRectF();
    item->translate(float(at.x() - scaled.left()), float(at.y() - scaled.top()));
    VelBoardRecord record;
    record.type = type;
    item->getJSONObj(record.state);
    return record;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The boards built so far, kept for the repetitions; their widgets must go
// before the application does.
std::map<std::pair<int, bool>, std::unique_ptr<Board>>& builtBoards()
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Board>> boards;
    return boards;
}

Board& boardOf(int size, bool wholeView)
{
    std::unique_ptr<Board>& entry = builtBoards()[{size, wholeView}];
    if (entry)
        return *entry;
    entry = std::make_unique<Board>();
    Board& b = *entry;
    QFile file(QStringLiteral(VEL_SAMPLES_FILE));
    if (!file.open(QIODevice::ReadOnly) || !b.collection.setContent(&file)) {
        b.error = QStringLiteral("cannot read the samples");
        return b;
    }
    b.scene = std::make_unique<VelBoardScene>();
    if (!b.scene->loadPlugin(QStringLiteral(VEL_PLUGIN_FILE), &b.error))
        return b;
    b.scene->setCollection(b.collection);
    b.scene->setSceneRect(0, 0, boardWidth, boardHeight);
    if (wholeView)
        b.scene->setItemIndexMethod(QGraphicsScene::NoIndex);

    QStringList types = typesOf(b.collection);
    types.removeAll(beaker);
    QVector<VelBoardRecord> records;
    // A grid of cells over the board; the beaker in the middle.
    const int columns = 20;
    const int middle = size / 2;
    for (int i = 0; i < size; ++i) {
        const QPointF at(12 + (i % columns) * 95.0, 12 + (i / columns) * 105.0);
        const QString type = i == middle ? beaker : types.at(i % types.size());
        if (const std::optional<VelBoardRecord> record = sampleRecord(b.scene->plugin(), type, at))
            records.append(*record);
    }
    if (records.size() != size || !b.scene->replaceBoard(records, &b.error)) {
        if (b.error.isEmpty())
            b.error = QStringLiteral("cannot place the sample items");
        return b;
    }
    b.key = b.scene->keys().at(middle);
    b.scene->select(b.key);

    b.view = std::make_unique<VelBoardView>(b.scene.get());
    b.view->setFrameShape(QFrame::NoFrame);
    b.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    b.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (wholeView)
        b.view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    b.view->resize(boardWidth, boardHeight);
    b.view->show();
    b.view->viewport()->installEventFilter(&b.counter);
    QElapsedTimer waited;
    waited.start();
    while (!(b.view->windowHandle() && b.view->windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settle();
    return b;
}

void drag(benchmark::State& state, bool wholeView)
{
    Board& board = boardOf(int(state.range(0)), wholeView);
    if (!board.error.isEmpty() || board.key < 0) {
        state.SkipWithError(qPrintable(board.error));
        return;
    }
    IVelPrimitiveItem* item = board.scene->item(board.key);
    const QPointF start = item->getParameters(level).toPointF();
    const int paintsBefore = board.counter.paints;
    long step = 0;
    // Up and back, so that every step is one the range check takes.
    for (auto _ : state) {
        const QPointF to = start + QPointF(0, (++step & 1) ? -6 : 0);
        item->setParameters(level, to);
        settle();
    }
    item->setParameters(level, start);
    settle();
    const int paints = board.counter.paints - paintsBefore;
    if (paints < step)
        state.SkipWithError("the view did not repaint at every step");
    state.counters["repaints"] = benchmark::Counter(double(paints) / double(std::max(step, 1L)));
}

void BoardDrag(benchmark::State& state)
{
    drag(state, false);
}

void BoardDragWholeView(benchmark::State& state)
{
    drag(state, true);
}

BENCHMARK(BoardDrag)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardDragWholeView)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The boards go before the application.
    return benchutil::runBenchmarks(argc, argv, {}, [] { builtBoards().clear(); });
}
