#pragma once

#include "VelBoardRecord.h"

#include <QString>
#include <QVector>

class QMimeData;

// Board items on the clipboard as their saved states: a MIME type of ours
// for velboard windows, and the same JSON as text for everything else.
class VelBoardClipboard
{
public:
    static QString mimeType();
    // More items than this in one paste are not read.
    static constexpr int maxItems = 1000;

    static QByteArray toJson(const QVector<VelBoardRecord>& records);
    // The records of a JSON text of ours; none for anything else.
    static QVector<VelBoardRecord> fromJson(const QByteArray& json);

    // A new object that the clipboard takes over.
    static QMimeData* encode(const QVector<VelBoardRecord>& records);
    static QVector<VelBoardRecord> decode(const QMimeData* data);
};
