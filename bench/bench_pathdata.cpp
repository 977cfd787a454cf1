// Path-data reading throughput: the one-pass reader, the plain reference
// reader it replaced, and Qt's own SVG renderer loading a document that
// holds the same path. Bytes processed are the characters of the "d" text.
//
// Run: build with -DVEL_BUILD_BENCH=ON, then bench/bench_pathdata.

#include "ReferencePathReader.h"

#include "VelPathDataReader.h"
#include "VelSVGPartPath.h"

#include <QDomDocument>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

namespace {

// Absolute M, L and C commands with comma-separated numbers, as drawing
// programs write them, of about `size` characters.
QString makePathData(int size)
{
    QRandomGenerator random(7);
    const auto number = [&random]() {
        return QString::number((random.bounded(200000) - 100000) / 100.0, 'f', random.bounded(3));
    };
    QString d;
    d.reserve(size + 128);
    while (d.size() < size) {
        d += QLatin1Char('M') + number() + QLatin1Char(',') + number();
        for (int i = 0; i < 8 && d.size() < size; ++i) {
            if (random.bounded(2)) {
                d += QLatin1Char('L') + number() + QLatin1Char(',') + number();
            } else {
                d += QLatin1Char('C') + number();
                for (int k = 0; k < 5; ++k)
                    d += QLatin1Char(',') + number();
            }
        }
    }
    return d;
}

const QString& pathData(int size)
{
    static QHash<int, QString> cache;
    auto it = cache.find(size);
    if (it == cache.end())
        it = cache.insert(size, makePathData(size));
    return it.value();
}

void FastReader(benchmark::State& state)
{
    const QString& d = pathData(int(state.range(0)));
    for (auto _ : state) {
        QVector<QPointF> points;
        QVector<VelPathDataReader::Operation> operations;
        VelPathDataReader::read(d, points, operations);
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(operations.data());
    }
    state.SetBytesProcessed(state.iterations() * d.size());
}

// The fast reader followed by the "op"/"data" map form of its operations.
void FastReaderWithMaps(benchmark::State& state)
{
    const QString& d = pathData(int(state.range(0)));
    for (auto _ : state) {
        QVector<QPointF> points;
        QVector<VelPathDataReader::Operation> operations;
        VelPathDataReader::read(d, points, operations);
        const QList<QMap<QString, QVariant>> maps = VelPathDataReader::operationMaps(operations);
        benchmark::DoNotOptimize(maps.size());
    }
    state.SetBytesProcessed(state.iterations() * d.size());
}

// The whole path part, from its element to a built outline.
void PathPart(benchmark::State& state)
{
    const QString& d = pathData(int(state.range(0)));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("path"));
    element.setAttribute(QStringLiteral("d"), d);
    for (auto _ : state) {
        VelSVGPartPath path(nullptr, nullptr, element);
        benchmark::DoNotOptimize(path.buildProcess(QMatrix()));
    }
    state.SetBytesProcessed(state.iterations() * d.size());
}

void ReferenceReader(benchmark::State& state)
{
    const QString& d = pathData(int(state.range(0)));
    for (auto _ : state) {
        const reference::PathData data = reference::readPathData(d);
        benchmark::DoNotOptimize(data.points.data());
    }
    state.SetBytesProcessed(state.iterations() * d.size());
}

int svgWarnings = 0;

void countWarnings(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++svgWarnings;
}

// Qt's SVG module truncates a path of more than some 32,000 drawing
// elements, so the same data is split at subpath starts into path elements
// of at most 64 KB: the document draws the same outline, and all of it is read.
QByteArray svgDocument(const QString& d)
{
    QString document = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">");
    int from = 0;
    while (from < d.size()) {
        int to = std::min(d.size(), from + 65536);
        if (to < d.size())
            to = d.lastIndexOf(QLatin1Char('M'), to);
        if (to <= from)
            to = d.size();
        document += QStringLiteral("<path d=\"") + d.midRef(from, to - from) + QStringLiteral("\"/>");
        from = to;
    }
    document += QStringLiteral("</svg>");
    return document.toUtf8();
}

void SvgRenderer(benchmark::State& state)
{
    const QString& d = pathData(int(state.range(0)));
    const QByteArray document = svgDocument(d);
    svgWarnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    for (auto _ : state) {
        QSvgRenderer renderer;
        if (!renderer.load(document))
            state.SkipWithError("QSvgRenderer did not load the document");
        benchmark::DoNotOptimize(renderer.isValid());
    }
    qInstallMessageHandler(previous);
    if (svgWarnings > 0)
        state.SkipWithError("QSvgRenderer warned while reading the document");
    state.SetBytesProcessed(state.iterations() * d.size());
}

constexpr int MB = 1 << 20;

BENCHMARK(FastReader)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(FastReaderWithMaps)->Arg(MB)->Unit(benchmark::kMillisecond);
BENCHMARK(PathPart)->Arg(MB)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceReader)->Arg(MB)->Unit(benchmark::kMillisecond);
BENCHMARK(SvgRenderer)->Arg(MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QGuiApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
