/*
 * Turns board records into JSON text and back, and moves that text to and from disk. Saving runs
 * from write() through toJson() and itemJson() to writeBytes(); loading runs from read() to
 * fromJson(), which passes each array entry to readItem(). Both directions share the key constants
 * below, so a changed key changes what is written and what is recognised at once. The functions
 * keep no state between calls and report failure by returning false with a translated message in
 * `error`, which may be null.
 */
#include "VelBoardFile.h"

#include "VelInputFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {

const QLatin1String formatKey("format");
const QLatin1String versionKey("version");
const QLatin1String itemsKey("items");
const QLatin1String typeKey("type");
const QLatin1String lockedKey("locked");
const QLatin1String stateKey("state");
const QLatin1String formatName("velboard");

// The class is no QObject and so inherits no tr(); this one looks texts up in the fixed context
// "VelBoardFile".
QString tr(const char* text)
{
    return QCoreApplication::translate("VelBoardFile", text);
}

void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

} // namespace

bool VelBoardFile::readItem(const QJsonValue& value, int index, VelBoardRecord* out, QString* error)
{
    // The lookups may run before the type check: toObject() gives an empty object for any other
    // value, and the missing keys then read as undefined. The chain below reports the first fault
    // it meets, and `out` is not touched until it has passed.
    const QJsonObject object = value.toObject();
    const QJsonValue type = object.value(typeKey);
    const QJsonValue locked = object.value(lockedKey);
    const QJsonValue state = object.value(stateKey);
    QString fault;
    if (!value.isObject())
        fault = QCoreApplication::translate("VelBoardFile", "it is not an object");
    else if (!type.isString() || type.toString().isEmpty())
        fault = QCoreApplication::translate("VelBoardFile", "it has no type");
    else if (!state.isObject())
        fault = QCoreApplication::translate("VelBoardFile", "it has no saved state");
    else if (!locked.isUndefined() && !locked.isBool())
        fault = QCoreApplication::translate("VelBoardFile", "its locked flag is not true or false");
    if (!fault.isEmpty()) {
        // Messages count from one: array entry 0 is called item 1.
        setError(error, QCoreApplication::translate("VelBoardFile", "Item %1 of the board is broken: %2.")
                            .arg(index + 1)
                            .arg(fault));
        return false;
    }
    out->type = type.toString();
    out->state = state.toObject();
    // A missing locked key passes the check above and becomes false, so such an item loads
    // unlocked.
    out->locked = locked.toBool(false);
    // What is left after taking out the three known keys goes into `extra`, where itemJson() picks
    // it up when the board is saved.
    QJsonObject extra = object;
    extra.remove(typeKey);
    extra.remove(lockedKey);
    extra.remove(stateKey);
    out->extra = extra;
    return true;
}

QJsonObject VelBoardFile::itemJson(const VelBoardRecord& record)
{
    // An item's own keys are written back; the format's own keys win.
    QJsonObject item = record.extra;
    item.insert(typeKey, record.type);
    item.insert(lockedKey, record.locked);
    item.insert(stateKey, record.state);
    return item;
}

QByteArray VelBoardFile::toJson(const QVector<VelBoardRecord>& records, const QJsonObject& top)
{
    QJsonArray items;
    for (const VelBoardRecord& record : records)
        items.append(itemJson(record));
    // `top` has to go in first: insert() replaces an existing key, so a "version" or "items" left
    // in it cannot displace the current one.
    QJsonObject root = top;
    root.insert(formatKey, formatName);
    root.insert(versionKey, version);
    root.insert(itemsKey, items);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool VelBoardFile::fromJson(const QByteArray& text, QVector<VelBoardRecord>* records, QString* error, QJsonObject* top)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError) {
        setError(error, tr("This is not a board file: the JSON is broken at character %1 (%2).")
                            .arg(parse.offset)
                            .arg(parse.errorString()));
        return false;
    }
    const QJsonObject root = document.object();
    // A document that is an array gives an empty root, and a format that is missing or not a
    // string reads as an empty string; both end here.
    if (!document.isObject() || root.value(formatKey).toString() != formatName) {
        setError(error, tr("This is not a velboard board file."));
        return false;
    }
    const QJsonValue versionValue = root.value(versionKey);
    // JSON numbers are doubles, so whole numbers must be checked for: 1.5 fails the trunc() test,
    // 0 the lower bound, and the string "1" fails isDouble().
    const double number = versionValue.toDouble(-1);
    if (!versionValue.isDouble() || number < 1 || number != std::trunc(number)) {
        setError(error, tr("The board file has no valid version number."));
        return false;
    }
    // Compared as a double, so that a number too large for an int is refused too. With version 1,
    // a file marked 2 stops here before its items are looked at.
    if (number > version) {
        setError(error, tr("The board was saved by a newer velboard (board version %1); this velboard reads "
                           "versions up to %2.")
                            .arg(versionValue.toVariant().toString())
                            .arg(version));
        return false;
    }
    const QJsonValue itemsValue = root.value(itemsKey);
    if (!itemsValue.isArray()) {
        setError(error, tr("The board file has no list of items."));
        return false;
    }
    const QJsonArray items = itemsValue.toArray();
    if (items.size() > maxItems) {
        setError(error,
                 tr("The board holds %1 items; velboard opens boards of up to %2.").arg(items.size()).arg(maxItems));
        return false;
    }
    // Entries collect in a local vector. If the third one is broken, the two good ones are dropped
    // with it and the caller's vector keeps its old content.
    QVector<VelBoardRecord> read;
    read.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        VelBoardRecord record;
        if (!readItem(items.at(i), i, &record, error))
            return false;
        read.append(record);
    }
    // Both results are optional; with null for both, the call only checks the text.
    if (records)
        *records = read;
    if (top) {
        QJsonObject rest = root;
        rest.remove(formatKey);
        rest.remove(versionKey);
        rest.remove(itemsKey);
        *top = rest;
    }
    return true;
}

bool VelBoardFile::write(const QString& path, const QVector<VelBoardRecord>& records, QString* error,
                         const QJsonObject& top)
{
    return writeBytes(path, toJson(records, top), error);
}

bool VelBoardFile::writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    // QSaveFile writes to a temporary file and puts it in place of `path` only in commit(), so
    // every return before that leaves the old file standing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    // A full disk may take part of a write without reporting an error;
    // only the whole text, flushed and committed, replaces the old file.
    const qint64 written = file.write(bytes);
    QString fault;
    // The checks follow the data outwards: write() hands it to Qt's buffer, flush() to the system,
    // and fsync() to the disk. A sync before the flush would miss bytes still in the buffer. A
    // failed write() returns -1, which differs from the size as well.
    if (written != bytes.size())
        fault = file.error() != QFileDevice::NoError
                    ? file.errorString()
                    : tr("only %1 of %2 bytes could be written (is the disk full?)").arg(written).arg(bytes.size());
    else if (!file.flush())
        fault = tr("the data could not be written out (%1)").arg(file.errorString());
#ifdef Q_OS_UNIX
    // QSaveFile::commit() syncs too, but goes on when the sync fails.
    else if (::fsync(file.handle()) != 0)
        fault = tr("the data could not be written out (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
#endif
    if (!fault.isEmpty()) {
        file.cancelWriting();
        setError(error, tr("Cannot write %1: %2. The file on disk was left as it was.").arg(path, fault));
        return false;
    }
    if (!file.commit()) {
        setError(error, tr("Cannot write %1: %2. The file on disk was left as it was.").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool VelBoardFile::read(const QString& path, QVector<VelBoardRecord>* records, QString* error, QJsonObject* top)
{
    QByteArray bytes;
    QString why;
    if (!VelInputFile::read(path, maxFileSize, &bytes, &why)) {
        // Makes a sentence of the reason, with a capital first letter and a full stop. The test is
        // needed because at(0) must not be called on an empty string.
        if (!why.isEmpty())
            why[0] = why.at(0).toUpper();
        setError(error, why + QLatin1Char('.'));
        return false;
    }
    return fromJson(bytes, records, error, top);
}
