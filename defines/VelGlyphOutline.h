#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <memory>

/// The glyph outlines of one string in one font, laid out once and placed at
/// any origin: what `QPainterPath::addText(origin, font, text)` gives, bit for
/// bit, for a fraction of its cost.
///
/// Qt puts every glyph on a 1/64 grid (the origin truncated to it) and builds
/// its outline from points of a 1/128 grid, except the control points that it
/// derives from a quadratic segment as (2q + p) / 3. Moving the outline by a
/// whole number of grid steps moves every grid point exactly; the derived
/// control points are made again from q and p with Qt's own arithmetic. Where
/// that argument does not hold (a decorated or spaced font, a long string, an
/// origin far out, just off the grid or with runs on both sides of zero, an
/// outline whose points are not on the grid) the answer is addText itself.
///
/// Outlines are shared between every label with the same font and string in
/// a thread, and forgotten when the application's fonts change.
class VelGlyphOutline
{
public:
    /// A null outline: `at` gives an empty path.
    VelGlyphOutline() = default;

    /// The outline of `text` in `font`.
    static VelGlyphOutline forText(const QFont& font, const QString& text);

    /// The outline with its baseline origin at `origin`.
    QPainterPath at(const QPointF& origin) const;

    /// Whether this outline was made for `font` and `text`.
    bool isFor(const QFont& font, const QString& text) const;

    /// Forgets the shared outlines of this thread (for tests and benchmarks
    /// that measure the first layout).
    static void clearShared();

    struct Data;

private:
    explicit VelGlyphOutline(std::shared_ptr<const Data> data) : d(std::move(data)) {}
    std::shared_ptr<const Data> d;
};
