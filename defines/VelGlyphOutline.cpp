#include "VelGlyphOutline.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QVector>

#include <atomic>
#include <cmath>
#include <mutex>

namespace {

// Up to 2^20 every sum of grid values is exact in a double, and Qt's 26.6
// fixed-point positions stay far from their 32-bit limit.
constexpr double kFar = 1048576.0;
// How near (in 1/64 steps) a grid line an origin may come: Qt sums the
// origin with run widths, and their rounding must not carry it across.
constexpr double kTieMargin = 1e-4;
// Bounds the number of runs, and with it the rounding of those sums.
constexpr int kMaxLength = 256;
constexpr int kMaxShared = 1024;

bool onGrid(double v)
{
    const double t = v * 128.0;
    return std::abs(v) <= 2 * kFar && t == std::floor(t);
}

// Where Qt puts an origin: truncated towards zero to the 1/64 grid.
double snap(double v)
{
    return std::trunc(v * 64.0) / 64.0;
}

// Off the grid, the origin must be clear of its lines; `low` and `high`
// bound where the runs of the string start relative to it, and the runs must
// not straddle zero, where truncation changes direction.
bool placeable(double v, double low, double high)
{
    if (!std::isfinite(v) || std::abs(v) > kFar)
        return false;
    const double t = v * 64.0;
    const double f = t - std::floor(t);
    if (f == 0.0)
        return true;
    if (f < kTieMargin || f > 1.0 - kTieMargin)
        return false;
    return v + low > 0.0 || v + high < 0.0;
}

std::atomic<unsigned> fontGeneration{0};

// Fonts added or removed change what a family resolves to.
void watchFonts()
{
    static std::mutex mutex;
    static QPointer<QGuiApplication> watched;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const std::lock_guard<std::mutex> lock(mutex);
    if (!app || watched == app)
        return;
    watched = app;
    ++fontGeneration;
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] { ++fontGeneration; });
}

// The request, the metrics it resolved to (which follow the screen's
// resolution) and the string.
struct SharedKey
{
    QFont font;
    qreal height;
    qreal ascent;
    QString text;

    bool operator==(const SharedKey& other) const
    {
        return height == other.height && ascent == other.ascent && text == other.text && font == other.font &&
               font.hintingPreference() == other.font.hintingPreference() && font.kerning() == other.font.kerning();
    }
};

uint qHash(const SharedKey& key, uint seed = 0)
{
    return ::qHash(key.font, seed) ^ ::qHash(key.text, seed);
}

} // namespace

namespace {

/// The layout at origin (0, 0) and, per coordinate of each element, how it
/// moves: with the origin, or made again as (2q + p) / 3 from the grid point
/// p (an element index) and q.
struct Layout
{
    bool movable = false;
    double reach = 0.0;
    double height = 0.0;
    QPainterPath path;
    QVector<int> partner;
    QVector<double> quad;
};

std::shared_ptr<const Layout> makeLayout(const QFont& font, const QString& text)
{
    auto layout = std::make_shared<Layout>();
    if (text.size() > kMaxLength || font.underline() || font.overline() || font.strikeOut() ||
        font.letterSpacing() != 0.0 || font.wordSpacing() != 0.0)
        return layout;
    layout->path.addText(QPointF(0, 0), font, text);
    const QPainterPath& path = layout->path;
    const int n = path.elementCount();
    // An empty layout is the path's initial move to (0, 0), which does not move.
    if (n < 2)
        return layout;
    layout->partner.fill(-1, 2 * n);
    layout->quad.fill(0.0, 2 * n);
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const double value[2] = {e.x, e.y};
        int p = -1;
        if (e.type == QPainterPath::CurveToElement)
            p = i - 1;
        else if (e.type == QPainterPath::CurveToDataElement && i + 1 < n &&
                 path.elementAt(i + 1).type == QPainterPath::CurveToDataElement)
            p = i + 1;
        for (int c = 0; c < 2; ++c) {
            if (onGrid(value[c]))
                continue;
            if (p < 0)
                return std::make_shared<Layout>();
            const QPainterPath::Element pe = path.elementAt(p);
            const double pv = c == 0 ? pe.x : pe.y;
            if (!onGrid(pv))
                return std::make_shared<Layout>();
            const double q = std::round((3.0 * value[c] - pv) / 2.0 * 128.0) / 128.0;
            if ((2.0 * q + pv) / 3.0 != value[c])
                return std::make_shared<Layout>();
            layout->partner[2 * i + c] = p;
            layout->quad[2 * i + c] = q;
        }
    }
    const QFontMetricsF metrics(font);
    layout->reach = 2.0 * std::abs(metrics.horizontalAdvance(text)) + 2.0 * metrics.height() + 64.0;
    layout->height = 2.0 * metrics.height() + 2.0;
    layout->movable = std::isfinite(layout->reach) && std::isfinite(layout->height);
    return layout;
}

struct SharedLayouts
{
    unsigned generation = 0;
    QHash<SharedKey, std::shared_ptr<const Layout>> entries;
};

thread_local SharedLayouts shared;

} // namespace

struct VelGlyphOutline::Data
{
    QFont font;
    QString text;
    std::shared_ptr<const Layout> layout;
};

VelGlyphOutline VelGlyphOutline::forText(const QFont& font, const QString& text)
{
    auto data = std::make_shared<Data>();
    data->font = font;
    data->text = text;
    watchFonts();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && !text.isEmpty()) {
        if (shared.generation != fontGeneration.load()) {
            shared.entries.clear();
            shared.generation = fontGeneration.load();
        }
        const QFontMetricsF metrics(font);
        const SharedKey key{font, metrics.height(), metrics.ascent(), text};
        std::shared_ptr<const Layout> layout = shared.entries.value(key);
        if (!layout) {
            if (shared.entries.size() >= kMaxShared)
                shared.entries.clear();
            layout = makeLayout(font, text);
            shared.entries.insert(key, layout);
        }
        data->layout = std::move(layout);
    }
    return VelGlyphOutline(std::move(data));
}

bool VelGlyphOutline::isFor(const QFont& font, const QString& text) const
{
    return d && d->text == text && d->font == font;
}

QPainterPath VelGlyphOutline::at(const QPointF& origin) const
{
    QPainterPath result;
    if (!d)
        return result;
    // The x of later runs lies up to `reach` to the right; an engine may
    // offset y by up to the font's height before truncating it.
    const Layout* layout = d->layout.get();
    if (!layout || !layout->movable || !placeable(origin.x(), 0.0, layout->reach) ||
        !placeable(origin.y(), -layout->height, 0.0)) {
        result.addText(origin, d->font, d->text);
        return result;
    }
    const double delta[2] = {snap(origin.x()), snap(origin.y())};
    const QPainterPath& path = layout->path;
    result = path;
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const double value[2] = {e.x, e.y};
        double moved[2];
        for (int c = 0; c < 2; ++c) {
            const int p = layout->partner[2 * i + c];
            if (p < 0) {
                moved[c] = value[c] + delta[c];
            } else {
                const QPainterPath::Element pe = path.elementAt(p);
                // Qt's own order: twice the quadratic control plus the end point, over three.
                moved[c] = (2.0 * (layout->quad[2 * i + c] + delta[c]) + ((c == 0 ? pe.x : pe.y) + delta[c])) / 3.0;
            }
        }
        result.setElementPositionAt(i, moved[0], moved[1]);
    }
    return result;
}

void VelGlyphOutline::clearShared()
{
    shared.entries.clear();
}
