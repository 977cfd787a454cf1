// One control-point drag step on templates of growing size: the step runs the
// point's actions, re-evaluates every definition, checks the range and
// rebuilds the outlines, so its cost should grow linearly with the template.
//
// Run: build with -DVEL_BUILD_BENCH=ON, then bench/bench_drag.

#include "VelDisciplineItem.h"
#include "VelVectorium.h"

#include <QDomDocument>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// `size` points, each the middle of the one before and the control point; a
// path whose points the drag moves one by one; a length in the range list;
// and a build through every tenth point.
QString makeTemplate(int size)
{
    QString logic;
    logic += QStringLiteral("<define id=\"A\" type=\"point\" method=\"null\" para1=\"0\" para2=\"0\"/>"
                            "<define id=\"DEP0\" type=\"point\" method=\"null\" para1=\"100\" para2=\"50\"/>"
                            "<define id=\"m0\" type=\"point\" method=\"middle\" para1=\"A\" para2=\"DEP0\"/>");
    for (int i = 1; i < size; ++i)
        logic += QStringLiteral("<define id=\"m%1\" type=\"point\" method=\"middle\" para1=\"m%2\" para2=\"DEP0\"/>")
                     .arg(i)
                     .arg(i - 1);
    logic += QStringLiteral("<define id=\"D\" type=\"dis\" method=\"twoPoint\" para1=\"A\" para2=\"DEP0\"/>");
    QString process = QStringLiteral("M_A");
    for (int i = 0; i < size; i += 10)
        process += QStringLiteral(" L_m%1").arg(i);
    logic += QStringLiteral("<build id=\"b\" process=\"%1\"/>").arg(process);
    QString result = QStringLiteral("posTran_DEP0 posTranRate_0.5,path:0,path:1,path:2 recaculate_m0");
    logic += QStringLiteral("<editor id=\"DEP0\" result=\"%1\" bool=\"D\"/>").arg(result);
    return QStringLiteral("<collection><entry id=\"T\"><path id=\"path\" d=\"M0,0 L10,0 L10,10\"/>"
                          "<logic>%1</logic></entry></collection>")
        .arg(logic);
}

void DragStep(benchmark::State& state)
{
    const int size = int(state.range(0));
    QDomDocument document;
    document.setContent(makeTemplate(size));
    VelDisciplineItem item(document.documentElement(), QStringLiteral("T"));
    VelVectorium* engine = item.getEngine();
    const QString name = QStringLiteral("DEP0");
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so that the range check never takes a step back.
        const QPointF target(100 + (step++ % 2) * 5, 50);
        benchmark::DoNotOptimize(engine->setParameters(QMatrix(), name, target));
    }
    state.SetComplexityN(size);
}
BENCHMARK(DragStep)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
