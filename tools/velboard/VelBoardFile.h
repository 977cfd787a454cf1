#pragma once

#include "VelBoardRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVector>

// A board saved as JSON: every item's type, locked flag and saved state, in
// stacking order.
//
//   {"format": "velboard", "version": 1,
//    "items": [{"type": "...", "locked": false, "state": {...}}, ...]}
//
// Reading checks the whole file before it hands anything over, so that a
// file from a newer or broken source is refused as a whole. Keys that this
// format does not define, at the top and in each item, are handed over as
// they were read and written back, so that nothing of a file is lost.
class VelBoardFile
{
public:
    VelBoardFile() = delete;

    static constexpr int version = 1;
    // Larger files are refused unread.
    static constexpr qint64 maxFileSize = 64 * 1024 * 1024;
    // More items are refused; a lesson's board holds dozens.
    static constexpr int maxItems = 10000;

    // `top` holds the board's other top-level keys ("collections", "title",
    // ...); the format's own keys win over it.
    static QByteArray toJson(const QVector<VelBoardRecord>& records, const QJsonObject& top = QJsonObject());
    // False, with `records` and `top` untouched and `error` saying why,
    // unless the whole text is a board of this version or an older one.
    static bool fromJson(const QByteArray& text, QVector<VelBoardRecord>* records, QString* error,
                         QJsonObject* top = nullptr);
    // One entry of "items", as the file and the clipboard hold it.
    static QJsonObject itemJson(const VelBoardRecord& record);
    // False with a message naming entry `index` when `value` is not an item.
    static bool readItem(const QJsonValue& value, int index, VelBoardRecord* out, QString* error);

    // Writes the whole file or nothing: a short write, a failed flush or a
    // failed commit (the disk is full, the sync fails) leaves the previous
    // file as it was and says why.
    static bool write(const QString& path, const QVector<VelBoardRecord>& records, QString* error,
                      const QJsonObject& top = QJsonObject());
    static bool read(const QString& path, QVector<VelBoardRecord>* records, QString* error, QJsonObject* top = nullptr);
    // Writes `bytes` to `path` by the same all-or-nothing rule.
    static bool writeBytes(const QString& path, const QByteArray& bytes, QString* error);
};
