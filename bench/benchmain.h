#pragma once

// The main of every Google Benchmark program here: offscreen unless told
// otherwise, the screen properties the host application would set, then the
// benchmarks.

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <functional>

namespace benchutil {

// `before` runs once the application exists (false: exit status 2, nothing
// measured); `after` runs before benchmark shutdown, while the application
// still exists, to free what the benchmarks kept.
inline int runBenchmarks(int argc, char** argv, const std::function<bool()>& before = {},
                         const std::function<void()>& after = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));
    if (before && !before())
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    if (after)
        after();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchutil
