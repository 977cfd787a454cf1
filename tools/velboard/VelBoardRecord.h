#pragma once

#include <QJsonObject>
#include <QString>

// What the board keeps of one item between rebuilds: its type, its saved
// state as the item writes it, and the host's locked flag, which the item's
// saved state does not carry. `extra` holds the keys of the item's entry in
// a board file that velboard does not write itself, so that they survive.
struct VelBoardRecord
{
    QString type;
    QJsonObject state;
    bool locked = false;
    QJsonObject extra;

    bool operator==(const VelBoardRecord& other) const
    {
        return type == other.type && state == other.state && locked == other.locked && extra == other.extra;
    }
    bool operator!=(const VelBoardRecord& other) const { return !(*this == other); }
};
