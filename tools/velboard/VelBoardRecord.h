#pragma once

#include <QJsonObject>
#include <QString>

// What the board keeps of one item between rebuilds: its type, its saved
// state as the item writes it, and the host's locked flag, which the item's
// saved state does not carry.
struct VelBoardRecord
{
    QString type;
    QJsonObject state;
    bool locked = false;

    bool operator==(const VelBoardRecord& other) const
    {
        return type == other.type && state == other.state && locked == other.locked;
    }
    bool operator!=(const VelBoardRecord& other) const { return !(*this == other); }
};
