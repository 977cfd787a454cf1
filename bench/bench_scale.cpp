// Growth of the corners that hostile sizes found: loading many elements that
// share one id, making one item of each of many types, painting one long
// outline at a board's size, a long label and copying an item with many
// control points. Each runs at doubling sizes and reports the fitted order
// (Complexity): all but the copy are linear; the copy replays a drag per
// control point and is quadratic by design.
//
// Run: build with -DVEL_BUILD_BENCH=ON, then bench/bench_scale.

#include "VelDisciplineItem.h"
#include "VelDisciplinePlugin.h"
#include "VelTypeIndex.h"
#include "VelVectorium.h"
#include "benchmain.h"

#include <QApplication>
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString repeated(const QString& piece, int count)
{
    QString out;
    out.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

QDomElement parse(const QString& xml, QDomDocument& document)
{
    document.setContent(xml);
    return document.documentElement();
}

QString typeEntry(const QString& content)
{
    return QStringLiteral("<c><t id=\"T\">%1</t></c>").arg(content);
}

// Parts and definitions without ids: every one joins the bucket of "".
void SharedIdLoad(benchmark::State& state)
{
    const int n = int(state.range(0));
    QDomDocument document;
    const QDomElement collection = parse(
        typeEntry(repeated(QStringLiteral("<rect width=\"3\" height=\"4\"/>"), n) + QStringLiteral("<logic>") +
                  repeated(QStringLiteral("<define type=\"point\" method=\"null\"/>"), n) + QStringLiteral("</logic>")),
        document);
    for (auto _ : state) {
        VelDisciplineItem item(collection, QStringLiteral("T"));
        benchmark::DoNotOptimize(item.getEngine()->getObj(QString()));
    }
    state.SetComplexityN(n);
}

// One item of the last type of a collection of n, through the plug-in.
void ItemOfLastType(benchmark::State& state)
{
    const int n = int(state.range(0));
    QString xml = QStringLiteral("<c>");
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<t id=\"T%1\"><rect width=\"4\" height=\"4\"/></t>").arg(i);
    xml += QStringLiteral("</c>");
    QDomDocument document;
    const QDomElement collection = parse(xml, document);
    VelDisciplinePlugin plugin;
    plugin.setTemplateCollection(collection);
    const QString last = QStringLiteral("T%1").arg(n - 1);
    for (auto _ : state) {
        IVelPrimitiveItem* item = nullptr;
        plugin.createPrimitiveItem(last, QJsonObject(), &item);
        benchmark::DoNotOptimize(item);
        delete item;
    }
    state.SetComplexityN(n);
}

void paintOnce(VelDisciplineItem& item)
{
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
}

// A zigzag across 400 x 400: every segment about 400 pixels long.
void LongOutlinePaint(benchmark::State& state)
{
    const int n = int(state.range(0));
    QString d = QStringLiteral("M0,0");
    for (int i = 1; i <= n; ++i)
        d += QStringLiteral("L%1,%2").arg(i % 2 ? 400 : 0).arg(i % 400);
    QDomDocument document;
    const QDomElement collection = parse(
        typeEntry(
            QStringLiteral("<path id=\"p\" d=\"%1\"/><logic><build id=\"b\" process=\"SAME_p\"/></logic>").arg(d)),
        document);
    VelDisciplineItem item(collection, QStringLiteral("T"));
    for (auto _ : state)
        paintOnce(item);
    state.SetComplexityN(n);
}

void LongLabel(benchmark::State& state)
{
    const int n = int(state.range(0));
    QDomDocument document;
    const QDomElement collection =
        parse(typeEntry(QStringLiteral("<logic><define id=\"t\" type=\"text\" method=\"null\" para1=\"0\" para2=\"20\" "
                                       "para3=\"%1\" para4=\"DejaVu Sans\"/></logic>")
                            .arg(repeated(QStringLiteral("ab"), n / 2))),
              document);
    for (auto _ : state) {
        VelDisciplineItem item(collection, QStringLiteral("T"));
        paintOnce(item);
    }
    state.SetComplexityN(n);
}

void CopyWithControlPoints(benchmark::State& state)
{
    const int n = int(state.range(0));
    QString logic;
    for (int i = 0; i < n; ++i)
        logic += QStringLiteral("<define id=\"DEP%1\" type=\"point\" method=\"null\" para1=\"%1\" para2=\"1\"/>"
                                "<editor id=\"DEP%1\" result=\"posTran_DEP%1\"/>")
                     .arg(i);
    QDomDocument document;
    const QDomElement collection = parse(
        typeEntry(QStringLiteral("<logic>%1<build id=\"b\" process=\"M_DEP0 L_DEP1\"/></logic>").arg(logic)), document);
    VelDisciplineItem item(collection, QStringLiteral("T"));
    for (auto _ : state) {
        std::unique_ptr<IVelPrimitiveItem> copy(item.clone());
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetComplexityN(n);
}

BENCHMARK(SharedIdLoad)->RangeMultiplier(2)->Range(4000, 32000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(ItemOfLastType)->RangeMultiplier(2)->Range(5000, 40000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(LongOutlinePaint)->RangeMultiplier(2)->Range(2000, 16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(LongLabel)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyWithControlPoints)->RangeMultiplier(2)->Range(1000, 8000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchutil::runBenchmarks(argc, argv);
}
