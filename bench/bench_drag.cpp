// Growth with the size of a template: generated chains of N definitions
// (benchutil::chainTemplate: points by "ptAccordBaseDistance", "middle" and
// "interWithTwoLine", distances and lines, builds over them, a control
// point at the head). For each N:
//
//   DragStep/N   one drag step of the head, through the item's parameters:
//                the point's actions, every definition re-evaluated, the
//                range check, every outline rebuilt, the item's box
//   Evaluate/N   one full evaluation (buildSVG)
//   Load/N       an engine loading the template and evaluating it once
//
// The same three on a second chain, ThirdArg* (benchutil::
// thirdArgumentChainTemplate), in which half the definitions read a third
// argument ("ptAccordBaseDistance" with a literal, "ptAccordDesDistance"
// with a distance).
//
// Each reports "per_definition", its time divided by N; linear growth keeps
// that flat.
//
// Run: build with -DVEL_BUILD_BENCH=ON, then bench/bench_drag.

#include "benchmain.h"
#include "benchutil.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One parsed chain and its item per size, shared by the three benchmarks.
struct Chain
{
    QDomDocument document;
    std::unique_ptr<VelDisciplineItem> item;
};

enum class Shape
{
    Links,
    ThirdArgument
};

Chain& chain(int size, Shape shape)
{
    static std::map<std::pair<int, Shape>, std::unique_ptr<Chain>> chains;
    std::unique_ptr<Chain>& entry = chains[{size, shape}];
    if (!entry) {
        entry = std::make_unique<Chain>();
        entry->document.setContent(shape == Shape::Links ? benchutil::chainTemplate(size)
                                                         : benchutil::thirdArgumentChainTemplate(size));
        entry->item = std::make_unique<VelDisciplineItem>(entry->document.documentElement(), benchutil::chainType());
    }
    return *entry;
}

void perDefinition(benchmark::State& state, int size)
{
    state.counters["per_definition"] =
        benchmark::Counter(size, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(size);
}

void dragSteps(benchmark::State& state, Shape shape)
{
    const int size = int(state.range(0));
    VelDisciplineItem& item = *chain(size, shape).item;
    const QVector<benchutil::DragCycle> cycles = benchutil::dragCycles(item);
    if (cycles.isEmpty()) {
        state.SkipWithError("the chain has no control point");
        return;
    }
    long step = 0;
    // Back and forth, so that the range check never takes a step back.
    for (auto _ : state)
        benchutil::dragStep(item, cycles.first(), ++step);
    if (step & 1)
        benchutil::dragStep(item, cycles.first(), 0);
    perDefinition(state, size);
}

void evaluations(benchmark::State& state, Shape shape)
{
    const int size = int(state.range(0));
    VelVectorium* engine = chain(size, shape).item->getEngine();
    for (auto _ : state)
        engine->buildSVG();
    perDefinition(state, size);
}

void loads(benchmark::State& state, Shape shape)
{
    const int size = int(state.range(0));
    Chain& c = chain(size, shape);
    for (auto _ : state) {
        VelVectorium engine(c.item.get(), c.document.documentElement());
        engine.buildSVG();
        benchmark::DoNotOptimize(engine.getDefines().data());
    }
    perDefinition(state, size);
}

void DragStep(benchmark::State& state)
{
    dragSteps(state, Shape::Links);
}

void Evaluate(benchmark::State& state)
{
    evaluations(state, Shape::Links);
}

void Load(benchmark::State& state)
{
    loads(state, Shape::Links);
}

void ThirdArgDragStep(benchmark::State& state)
{
    dragSteps(state, Shape::ThirdArgument);
}

void ThirdArgEvaluate(benchmark::State& state)
{
    evaluations(state, Shape::ThirdArgument);
}

void ThirdArgLoad(benchmark::State& state)
{
    loads(state, Shape::ThirdArgument);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int size : {100, 1000, 10000, 100000})
        b->Arg(size);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(DragStep)->Apply(sizes)->Complexity(benchmark::oN);
BENCHMARK(Evaluate)->Apply(sizes)->Complexity(benchmark::oN);
BENCHMARK(Load)->Apply(sizes)->Complexity(benchmark::oN);
BENCHMARK(ThirdArgDragStep)->Apply(sizes)->Complexity(benchmark::oN);
BENCHMARK(ThirdArgEvaluate)->Apply(sizes)->Complexity(benchmark::oN);
BENCHMARK(ThirdArgLoad)->Apply(sizes)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return benchutil::runBenchmarks(argc, argv);
}
