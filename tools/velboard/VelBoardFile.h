#pragma once

#include "VelBoardRecord.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// A board saved as JSON: every item's type, locked flag and saved state, in
// stacking order.
//
//   {"format": "velboard", "version": 1,
//    "items": [{"type": "...", "locked": false, "state": {...}}, ...]}
//
// Reading checks the whole file before it hands anything over, so that a
// file from a newer or broken source is refused as a whole.
class VelBoardFile
{
public:
    VelBoardFile() = delete;

    static constexpr int version = 1;
    // Larger files are refused unread.
    static constexpr qint64 maxFileSize = 64 * 1024 * 1024;
    // More items are refused; a lesson's board holds dozens.
    static constexpr int maxItems = 10000;

    static QByteArray toJson(const QVector<VelBoardRecord>& records);
    // False, with `records` untouched and `error` saying why, unless the
    // whole text is a board of this version or an older one.
    static bool fromJson(const QByteArray& text, QVector<VelBoardRecord>* records, QString* error);

    static bool write(const QString& path, const QVector<VelBoardRecord>& records, QString* error);
    static bool read(const QString& path, QVector<VelBoardRecord>* records, QString* error);
};
