#pragma once

// What every hosting example shares: the paths of the built plug-in and the
// sample collection, and a check that reports a failure and counts it.

#include <QPointF>
#include <QString>

#include <cmath>
#include <cstdio>

namespace example {

inline int failures = 0;

inline void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

inline int result(const char* name)
{
    if (failures == 0)
        std::printf("%s: all checks passed\n", name);
    return failures == 0 ? 0 : 1;
}

inline QString pluginFile()
{
    return QStringLiteral(VEL_PLUGIN_FILE);
}

inline QString collectionFile()
{
    return QStringLiteral(VEL_SAMPLES_FILE);
}

inline bool near(const QPointF& a, const QPointF& b, double tolerance = 1e-3)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

} // namespace example
