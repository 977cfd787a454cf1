#pragma once

#include <QString>

class VelBoardScene;

// Writes the board as a picture, without selection markers: PNG or SVG by
// the file's suffix.
class VelBoardExporter
{
public:
    VelBoardExporter() = delete;

    // Room around the items, in board units.
    static constexpr int margin = 16;

    static bool exportBoard(VelBoardScene* board, const QString& path, QString* error);
};
