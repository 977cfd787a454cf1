/*
 * Turns board records into a versioned JSON object and back, for copy and paste. encode() stores
 * the same bytes under the private MIME type and as plain text; decode() prefers the private type
 * and falls back to the text. VelBoardFile builds and reads the JSON of each item, while the code
 * here handles only the envelope around the items.
 */
#include "VelBoardClipboard.h"

#include "VelBoardFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace {

const QString formatKey = QStringLiteral("velboard-items");
const QString itemsKey = QStringLiteral("items");
constexpr int formatVersion = 1;

} // namespace

QString VelBoardClipboard::mimeType()
{
    return QStringLiteral("application/x-velboard-items+json");
}

QByteArray VelBoardClipboard::toJson(const QVector<VelBoardRecord>& records)
{
    QJsonArray items;
    // An item's own keys travel with it, as a board file keeps them.
    for (const VelBoardRecord& record : records)
        items.append(VelBoardFile::itemJson(record));
    return QJsonDocument(QJsonObject{{formatKey, formatVersion}, {itemsKey, items}}).toJson(QJsonDocument::Compact);
}

QVector<VelBoardRecord> VelBoardClipboard::fromJson(const QByteArray& json)
{
    QVector<VelBoardRecord> records;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject root = document.object();
    // Unparsable text gives an empty root, whose missing version reads as 0, so it fails this test
    // just as foreign JSON does.
    if (root.value(formatKey).toInt() != formatVersion)
        return records;
    const QJsonArray items = root.value(itemsKey).toArray();
    for (const QJsonValue& value : items) {
        if (records.size() >= maxItems)
            break;
        // What a board file would refuse is left out; the rest is pasted.
        VelBoardRecord record;
        // Skipped items do not count towards maxItems, since the limit looks at the accepted
        // records.
        if (!VelBoardFile::readItem(value, records.size(), &record, nullptr))
            continue;
        records.append(record);
    }
    return records;
}

QMimeData* VelBoardClipboard::encode(const QVector<VelBoardRecord>& records)
{
    auto* data = new QMimeData;
    const QByteArray json = toJson(records);
    data->setData(mimeType(), json);
    data->setText(QString::fromUtf8(json));
    return data;
}

QVector<VelBoardRecord> VelBoardClipboard::decode(const QMimeData* data)
{
    if (!data)
        return {};
    if (data->hasFormat(mimeType()))
        return fromJson(data->data(mimeType()));
    // Any text may arrive here; without the version key fromJson() returns no records.
    return data->hasText() ? fromJson(data->text().toUtf8()) : QVector<VelBoardRecord>();
}
