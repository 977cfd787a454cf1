#include "VelInputFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("VelInputFile", text);
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool VelInputFile::read(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(error, tr("cannot read %1: no such file").arg(path));
    // Resources are regular files to QFileInfo; devices, FIFOs and sockets are not.
    if (!info.isFile())
        return fail(error, tr("cannot read %1: it is not a regular file").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, tr("cannot read %1: %2").arg(path, file.errorString()));
    if (file.size() > maxBytes)
        return fail(error, tr("%1 is larger than %2 bytes; it is not read").arg(path).arg(maxBytes));
    // The size can change between the check and the read: read in pieces,
    // never more than one piece beyond the limit.
    QByteArray read;
    read.reserve(int(file.size()));
    constexpr qint64 piece = 1 << 20;
    while (!file.atEnd() && read.size() <= maxBytes) {
        const QByteArray next = file.read(piece);
        if (next.isEmpty())
            break;
        read += next;
    }
    if (file.error() != QFileDevice::NoError)
        return fail(error, tr("cannot read %1: %2").arg(path, file.errorString()));
    if (read.size() > maxBytes)
        return fail(error, tr("%1 is larger than %2 bytes; it is not read").arg(path).arg(maxBytes));
    if (bytes)
        *bytes = read;
    return true;
}
