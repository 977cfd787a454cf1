#include "VelBoardClipboard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace {

const QString formatKey = QStringLiteral("velboard-items");
const QString itemsKey = QStringLiteral("items");
const QString typeKey = QStringLiteral("type");
const QString stateKey = QStringLiteral("state");
const QString lockedKey = QStringLiteral("locked");
constexpr int formatVersion = 1;

} // namespace

QString VelBoardClipboard::mimeType()
{
    return QStringLiteral("application/x-velboard-items+json");
}

QByteArray VelBoardClipboard::toJson(const QVector<VelBoardRecord>& records)
{
    QJsonArray items;
    for (const VelBoardRecord& record : records) {
        // An item's own keys travel with it, as a board file keeps them.
        QJsonObject item = record.extra;
        item.insert(typeKey, record.type);
        item.insert(lockedKey, record.locked);
        item.insert(stateKey, record.state);
        items.append(item);
    }
    return QJsonDocument(QJsonObject{{formatKey, formatVersion}, {itemsKey, items}}).toJson(QJsonDocument::Compact);
}

QVector<VelBoardRecord> VelBoardClipboard::fromJson(const QByteArray& json)
{
    QVector<VelBoardRecord> records;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject root = document.object();
    if (root.value(formatKey).toInt() != formatVersion)
        return records;
    const QJsonArray items = root.value(itemsKey).toArray();
    for (const QJsonValue& value : items) {
        if (records.size() >= maxItems)
            break;
        const QJsonObject item = value.toObject();
        const QString type = item.value(typeKey).toString();
        if (type.isEmpty() || !item.value(stateKey).isObject())
            continue;
        VelBoardRecord record;
        record.type = type;
        record.state = item.value(stateKey).toObject();
        record.locked = item.value(lockedKey).toBool();
        record.extra = item;
        for (const QString& key : {typeKey, lockedKey, stateKey})
            record.extra.remove(key);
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
    return data->hasText() ? fromJson(data->text().toUtf8()) : QVector<VelBoardRecord>();
}
