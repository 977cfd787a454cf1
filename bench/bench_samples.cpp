// Every type of the sample collection, beside the peers that a host would
// otherwise use, in one run on one machine:
//
//   Load/<type>        an engine loading its template from the parsed
//                      collection and running the first full evaluation
//   LoadFirst/<type>   the same as the first of its kind in the process: the
//                      label layouts that items share are forgotten first
//   ItemLoad/<type>    the whole item made from the parsed collection
//   SvgLoad/<type>     QSvgRenderer loading a plain SVG document of the same
//                      shapes (the evaluated outlines, written out)
//   Evaluate/<type>    one full evaluation (buildSVG)
//   Drag/<type>/<DEP>  one drag step of that control point, through the
//                      item's parameters as the host sends it
//   Paint/<type>       the item painting into a 512 x 512 ARGB32
//                      premultiplied picture with antialiasing
//   SvgRender/<type>   QSvgRenderer rendering the same shapes into it
//   PathPaint/<type>   the same shapes painted directly as QPainterPaths
//   Contains/<type>    one engine hit test, over a grid of points on the box
//   Json/<type>        getJSONObj of one item and fromJSONObj into another
//
// Paint carries two counters: the share of pixels that clearly differ from
// the QSvgRenderer picture and from the QPainterPath picture, which shows
// that the peers draw the same shapes.
//
// Run: build with -DVEL_BUILD_BENCH=ON, then bench/bench_samples (the
// collection is VEL_SAMPLES when set, else the repository's samples).

#include "VelGlyphOutline.h"
#include "benchmain.h"
#include "benchutil.h"

#include <QApplication>
#include <QJsonObject>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int pixels = 512;

struct Sample
{
    QString type;
    std::unique_ptr<VelDisciplineItem> item;
    std::unique_ptr<VelDisciplineItem> restored; // fromJSONObj's target
    QVector<benchutil::DragCycle> cycles;
    QVector<benchutil::Shape> shapes;
    QTransform fit;
    QByteArray svg;
    QVector<QPointF> probes; // template coordinates
    double svgDiff = 0.0;
    double floorDiff = 0.0;
};

QDomDocument document;
QDomElement collection;
std::vector<std::unique_ptr<Sample>> samples;

QVector<QPointF> gridOver(const QRectF& box)
{
    QVector<QPointF> points;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j)
            points.append(QPointF(box.left() + box.width() * (i + 0.5) / 5, box.top() + box.height() * (j + 0.5) / 5));
    }
    return points;
}

void paintItem(Sample& s, QPainter& painter)
{
    static const QStyleOptionGraphicsItem option = [] {
        QStyleOptionGraphicsItem o;
        return o;
    }();
    painter.setTransform(s.fit);
    s.item->paint(&painter, &option, nullptr);
}

void paintFloor(Sample& s, QPainter& painter)
{
    painter.setTransform(s.fit);
    benchutil::paintShapes(painter, s.shapes);
}

void renderSvg(QSvgRenderer& renderer, QPainter& painter)
{
    painter.resetTransform();
    renderer.render(&painter);
}

QImage pictureOf(const std::function<void(QPainter&)>& draw)
{
    QImage image = benchutil::newPicture(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw(painter);
    return image;
}

std::unique_ptr<Sample> prepare(const QString& type)
{
    auto s = std::make_unique<Sample>();
    s->type = type;
    s->item = std::make_unique<VelDisciplineItem>(collection, type);
    s->restored = std::make_unique<VelDisciplineItem>(collection, type);
    benchutil::setPaintColours(*s->item);
    s->cycles = benchutil::dragCycles(*s->item);
    s->shapes = benchutil::shapesOf(*s->item);
    const QRectF view = benchutil::squareAround(s->item->boundingRect());
    s->fit = benchutil::fitTransform(view, pixels);
    s->svg = benchutil::svgOf(s->shapes, view, pixels);
    s->probes = gridOver(s->item->getEngine()->getSvgRect());

    QSvgRenderer renderer(s->svg);
    const QImage ours = pictureOf([&](QPainter& p) { paintItem(*s, p); });
    const QImage svg = pictureOf([&](QPainter& p) { renderSvg(renderer, p); });
    const QImage floor = pictureOf([&](QPainter& p) { paintFloor(*s, p); });
    s->svgDiff = benchutil::differingShare(ours, svg);
    s->floorDiff = benchutil::differingShare(ours, floor);
    const QString out = qEnvironmentVariable("VEL_BENCH_PICTURES");
    if (!out.isEmpty()) {
        ours.save(out + QLatin1Char('/') + type + QStringLiteral("-paint.png"));
        svg.save(out + QLatin1Char('/') + type + QStringLiteral("-svg.png"));
        floor.save(out + QLatin1Char('/') + type + QStringLiteral("-path.png"));
        QFile file(out + QLatin1Char('/') + type + QStringLiteral(".svg"));
        if (file.open(QIODevice::WriteOnly))
            file.write(s->svg);
    }
    return s;
}

// The engine of an existing item loading its template and running the first
// full evaluation, so that the drawing is ready to paint.
void loadOnce(Sample* s)
{
    VelVectorium engine(s->restored.get(), collection);
    engine.buildSVG();
    benchmark::DoNotOptimize(engine.getBuilds().data());
}

void Load(benchmark::State& state, Sample* s)
{
    for (auto _ : state)
        loadOnce(s);
}

// Labels of the same font and string share their layout; this is the load
// of a type's first item, which lays its labels out.
void LoadFirst(benchmark::State& state, Sample* s)
{
    for (auto _ : state) {
        VelGlyphOutline::clearShared();
        loadOnce(s);
    }
}

// The same with the item around it, whose framework base is the host's.
void ItemLoad(benchmark::State& state, Sample* s)
{
    for (auto _ : state) {
        VelDisciplineItem item(collection, s->type);
        benchmark::DoNotOptimize(item.getEngine());
    }
}

void SvgLoad(benchmark::State& state, Sample* s)
{
    for (auto _ : state) {
        QSvgRenderer renderer;
        if (!renderer.load(s->svg))
            state.SkipWithError("QSvgRenderer did not load the document");
        benchmark::DoNotOptimize(renderer.isValid());
    }
}

void Evaluate(benchmark::State& state, Sample* s)
{
    VelVectorium* engine = s->item->getEngine();
    for (auto _ : state)
        engine->buildSVG();
}

void Drag(benchmark::State& state, Sample* s, int index)
{
    const benchutil::DragCycle cycle = s->cycles.at(index);
    long step = 0;
    for (auto _ : state)
        benchutil::dragStep(*s->item, cycle, ++step);
    // Leave the point where it was for the benchmarks that follow.
    if (step & 1)
        benchutil::dragStep(*s->item, cycle, 0);
}

void Paint(benchmark::State& state, Sample* s)
{
    QImage image = benchutil::newPicture(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (auto _ : state)
        paintItem(*s, painter);
    state.counters["svg_diff"] = s->svgDiff;
    state.counters["path_diff"] = s->floorDiff;
}

void SvgRender(benchmark::State& state, Sample* s)
{
    QSvgRenderer renderer(s->svg);
    QImage image = benchutil::newPicture(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (auto _ : state)
        renderSvg(renderer, painter);
}

void PathPaint(benchmark::State& state, Sample* s)
{
    QImage image = benchutil::newPicture(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (auto _ : state)
        paintFloor(*s, painter);
}

void Contains(benchmark::State& state, Sample* s)
{
    VelVectorium* engine = s->item->getEngine();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->contains(s->probes.at(i), 0));
        i = (i + 1) % s->probes.size();
    }
}

void Json(benchmark::State& state, Sample* s)
{
    for (auto _ : state) {
        QJsonObject json;
        s->item->getJSONObj(json);
        s->restored->fromJSONObj(json);
    }
}

std::string nameOf(const char* what, const Sample& s, const QString& point = QString())
{
    QString name = QLatin1String(what) + QLatin1Char('/') + s.type;
    if (!point.isEmpty())
        name += QLatin1Char('/') + point;
    return name.toStdString();
}

void registerAll()
{
    for (const auto& owned : samples) {
        Sample* s = owned.get();
        benchmark::RegisterBenchmark(nameOf("Load", *s).c_str(), Load, s);
        benchmark::RegisterBenchmark(nameOf("LoadFirst", *s).c_str(), LoadFirst, s);
        benchmark::RegisterBenchmark(nameOf("ItemLoad", *s).c_str(), ItemLoad, s);
        benchmark::RegisterBenchmark(nameOf("SvgLoad", *s).c_str(), SvgLoad, s);
        benchmark::RegisterBenchmark(nameOf("Evaluate", *s).c_str(), Evaluate, s);
        for (int i = 0; i < s->cycles.size(); ++i)
            benchmark::RegisterBenchmark(nameOf("Drag", *s, s->cycles.at(i).name).c_str(), Drag, s, i);
        benchmark::RegisterBenchmark(nameOf("Paint", *s).c_str(), Paint, s);
        benchmark::RegisterBenchmark(nameOf("SvgRender", *s).c_str(), SvgRender, s);
        benchmark::RegisterBenchmark(nameOf("PathPaint", *s).c_str(), PathPaint, s);
        benchmark::RegisterBenchmark(nameOf("Contains", *s).c_str(), Contains, s);
        benchmark::RegisterBenchmark(nameOf("Json", *s).c_str(), Json, s);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto load = [] {
        QString error;
        if (!benchutil::parseFile(benchutil::samplesPath(), document, error)) {
            std::fprintf(stderr, "bench_samples: %s\n", qPrintable(error));
            return false;
        }
        collection = document.documentElement();
        for (const QString& type : benchutil::typesOf(collection))
            samples.push_back(prepare(type));
        registerAll();
        return true;
    };
    const int status = benchutil::runBenchmarks(argc, argv, load, [] { samples.clear(); });
    return status;
}
