// Heap use: bytes per definition of an engine that has loaded a chain
// template of N definitions (benchutil::chainTemplate, default 100,000), and
// the heap before and after 10,000 drag steps, on a chain of 1,000
// definitions and on every type of the sample collection.
//
// The heap is read at fixed points: in-process from the allocator
// (mallinfo2) when run directly, and as massif snapshots when run under
//   valgrind --tool=massif bench/bench_memory --snapshots DIR
// which writes DIR/<point>.massif at each point. Every figure is a
// difference between two points, so what the program itself holds
// (the application, the parsed documents) cancels out.
//
// Prints one JSON object with the in-process figures.

#include "benchutil.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define VEL_HAVE_VALGRIND 1
#endif
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#include <malloc.h>
#define VEL_HAVE_MALLINFO2 1
#endif

namespace {

QString snapshotFolder;

// Bytes the allocator has handed out and not taken back; under valgrind,
// massif's own snapshot named `point` is written instead and 0 returned.
qint64 heapAt(const char* point)
{
#ifdef VEL_HAVE_VALGRIND
    if (RUNNING_ON_VALGRIND) {
        if (!snapshotFolder.isEmpty()) {
            const QByteArray command =
                "snapshot " + (snapshotFolder + QLatin1Char('/')).toLocal8Bit() + point + ".massif";
            VALGRIND_MONITOR_COMMAND(command.constData());
        }
        return 0;
    }
#endif
#ifdef VEL_HAVE_MALLINFO2
    return qint64(mallinfo2().uordblks);
#else
    Q_UNUSED(point);
    return 0;
#endif
}

// Drags every control point of `item` in turn, `steps` steps in all.
void drag(VelDisciplineItem& item, long steps)
{
    const QVector<benchutil::DragCycle> cycles = benchutil::dragCycles(item);
    if (cycles.isEmpty())
        return;
    for (long step = 0; step < steps; ++step)
        benchutil::dragStep(item, cycles.at(int((step / 2) % cycles.size())), step);
}

// Heap growth across `steps` drag steps, after a first hundred that let
// every cache and lazily built table reach its size.
qint64 dragGrowth(VelDisciplineItem& item, long steps, const QByteArray& name)
{
    drag(item, 100);
    const qint64 before = heapAt((name + "-before").constData());
    drag(item, steps);
    const qint64 after = heapAt((name + "-after").constData());
    return after - before;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setProperty("scaleDpi", 1.0);
    app.setProperty("scalefactor", QStringLiteral("1"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption definitionsOption(QStringLiteral("definitions"),
                                               QStringLiteral("Definitions of the measured chain."),
                                               QStringLiteral("n"), QStringLiteral("100000"));
    const QCommandLineOption stepsOption(QStringLiteral("steps"), QStringLiteral("Drag steps of the growth check."),
                                         QStringLiteral("n"), QStringLiteral("10000"));
    const QCommandLineOption snapshotsOption(QStringLiteral("snapshots"),
                                             QStringLiteral("Folder for massif snapshots (under valgrind)."),
                                             QStringLiteral("dir"));
    parser.addOptions({definitionsOption, stepsOption, snapshotsOption});
    parser.process(app);
    const int definitions = std::max(8, parser.value(definitionsOption).toInt());
    const long steps = std::max(0L, parser.value(stepsOption).toLong());
    snapshotFolder = parser.value(snapshotsOption);

    QJsonObject out;
    out.insert(QStringLiteral("definitions"), definitions);
    out.insert(QStringLiteral("steps"), double(steps));

    // Bytes per definition: the engine of the big chain, its document
    // parsed beforehand and its text released.
    {
        QDomDocument document;
        {
            const QString xml = benchutil::chainTemplate(definitions);
            document.setContent(xml);
        }
        VelDisciplineItem host(QDomElement(), benchutil::chainType());
        const qint64 before = heapAt("load-before");
        auto engine = std::make_unique<VelVectorium>(&host, document.documentElement());
        engine->buildSVG();
        const qint64 after = heapAt("load-after");
        out.insert(QStringLiteral("engine_bytes"), double(after - before));
        out.insert(QStringLiteral("bytes_per_definition"), double(after - before) / definitions);
        if (int(engine->getDefines().size()) != definitions)
            std::fprintf(stderr, "bench_memory: the chain has %d definitions, not %d\n",
                         int(engine->getDefines().size()), definitions);
    }

    // No growth across drag steps: a chain of a thousand definitions, then
    // every sample type.
    QJsonObject growth;
    {
        QDomDocument document;
        document.setContent(benchutil::chainTemplate(1000));
        VelDisciplineItem item(document.documentElement(), benchutil::chainType());
        growth.insert(QStringLiteral("Chain/1000"), double(dragGrowth(item, steps, "drag-chain")));
    }
    QDomDocument samples;
    QString error;
    if (benchutil::parseFile(benchutil::samplesPath(), samples, error)) {
        const QDomElement collection = samples.documentElement();
        for (const QString& type : benchutil::typesOf(collection)) {
            VelDisciplineItem item(collection, type);
            benchutil::setPaintColours(item);
            growth.insert(type, double(dragGrowth(item, steps, "drag-" + type.toUtf8())));
        }
    } else {
        std::fprintf(stderr, "bench_memory: %s\n", qPrintable(error));
    }
    out.insert(QStringLiteral("drag_growth_bytes"), growth);
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
