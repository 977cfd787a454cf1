#pragma once

#include "VelGlobal.h"

#include <QByteArray>
#include <QString>

/// Reads a template or board file for a tool or host, refusing what is not
/// a regular file (a device, a FIFO, a folder) before opening it, and
/// reading no more than a stated number of bytes: a device reports size 0
/// and could be read without end, a FIFO would block forever.
class VEL_EXPORT VelInputFile
{
public:
    /// The largest template collection the tools read.
    static constexpr qint64 maxTemplateBytes = 64 * 1024 * 1024;

    /// Reads all of `path` (a file or a Qt resource) into `bytes`; false with
    /// a message in `error` (a clause, from a lower-case letter, that names
    /// the path) when it is not a regular file, cannot be read or holds more
    /// than `maxBytes`.
    static bool read(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error);
};
