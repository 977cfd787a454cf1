// Path data alone: the reader's promises (every index names a point that
// exists, every curve has three, no point is NaN or infinite), then the same
// data as the "d" of a path part, evaluated and painted.

#include "FuzzSupport.h"
#include "VelPathDataReader.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // libFuzzer calls this once before the first input, so the single QApplication exists by the
    // time an item is made.
    velfuzz::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // The input has no terminating NUL, so its length is passed along. Malformed UTF-8 becomes
    // replacement characters, so every input reaches the reader as some string.
    const QString d = QString::fromUtf8(reinterpret_cast<const char*>(bytes), int(size));

    QVector<QPointF> points;
    QVector<VelPathDataReader::Operation> operations;
    VelPathDataReader::read(d, points, operations);
    for (const QPointF& p : points)
        if (!finitecheck::finite(p))
            velfuzz::fail("non-finite point", d.left(80));
    for (const VelPathDataReader::Operation& op : operations) {
        // Only a move or a line is checked as naming a single point here; an operation that is
        // neither of these nor a curve passes without an index check.
        const bool named = op.op == VelPathDataReader::Op::Move || op.op == VelPathDataReader::Op::Line;
        if (named && (op.first < 0 || op.first >= points.size()))
            velfuzz::fail("move or line index out of range", d.left(80));
        // The sum is one past the last index used, so it may equal the size: three points from
        // index 4 need a list of seven.
        if (op.op == VelPathDataReader::Op::Curve &&
            (op.count < 3 || op.first < 0 || op.first + op.count > points.size()))
            velfuzz::fail("curve indices out of range", d.left(80));
    }
    // The result is dropped; the call runs only to show that it survives these operations.
    VelPathDataReader::operationMaps(operations);

    // Attributes set through the DOM need no escaping.
    QDomDocument document;
    QDomElement collection = document.createElement(QStringLiteral("collection"));
    document.appendChild(collection);
    QDomElement entry = document.createElement(QStringLiteral("entry"));
    entry.setAttribute(QStringLiteral("id"), QStringLiteral("P"));
    collection.appendChild(entry);
    QDomElement path = document.createElement(QStringLiteral("path"));
    path.setAttribute(QStringLiteral("id"), QStringLiteral("p"));
    path.setAttribute(QStringLiteral("d"), d);
    entry.appendChild(path);
    QDomElement logic = document.createElement(QStringLiteral("logic"));
    entry.appendChild(logic);
    QDomElement build = document.createElement(QStringLiteral("build"));
    build.setAttribute(QStringLiteral("id"), QStringLiteral("b"));
    // The process names the path's id, which ties the fuzzed data to a build.
    build.setAttribute(QStringLiteral("process"), QStringLiteral("SAME_p"));
    logic.appendChild(build);

    VelDisciplineItem item(collection, QStringLiteral("P"));
    item.directCreateItem({});
    // Unequal factors change the two axes differently, which a uniform scale would not exercise.
    item.scale(item.getBoundingBox().center(), 1.5f, 0.5f);
    velfuzz::checkFinite(item);
    velfuzz::paintSmall(item);
    return 0;
}
