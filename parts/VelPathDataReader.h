#pragma once

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector>

/// Reads the subset of SVG path data that path parts understand (M, L, H, V,
/// C, Z, absolute and relative) in one pass over the characters.
///
/// The grammar is deliberately narrow: blanks are removed before anything
/// else, a command is an ASCII letter followed by a run of "-.0-9,", and
/// anything outside such a run is skipped (tabs, line breaks, "+" and what
/// follows it up to the next letter). There are no exponents: "e" is a
/// command letter of its own and is skipped with its digits. Numbers are
/// split at "," and before every "-"; each piece reads as QString::toFloat
/// reads it, and a piece that does not read, or reads as infinity, is 0.
///
/// Commands without the numbers they need are skipped: an M, m, L or l with
/// fewer than two numbers adds nothing, a C or c drops a trailing unpaired
/// number and adds nothing with fewer than three pairs. So every index in
/// an operation names a point that exists, and every curve has three.
class VelPathDataReader
{
public:
    /// The drawing operations of a path.
    enum class Op : quint8
    {
        Move,
        Line,
        Curve,
        Close
    };

    /// A move or line names the point at `first`; a curve names `count`
    /// (at least three) consecutive points from `first`, of which the first
    /// three are drawn; a close names none.
    struct Operation
    {
        Op op;
        int first;
        int count;
    };

    VelPathDataReader() = delete;

    /// Appends the points and operations of `data`.
    static void read(QStringView data, QVector<QPointF>& points, QVector<Operation>& operations);

    /// The operations as maps: "op" ("M", "L", "C" or "Z") and, except for
    /// "Z", "data": the point index (int) or, for "C", the indices
    /// (QVector<int>).
    static QList<QMap<QString, QVariant>> operationMaps(const QVector<Operation>& operations);
};

Q_DECLARE_TYPEINFO(VelPathDataReader::Operation, Q_PRIMITIVE_TYPE);
