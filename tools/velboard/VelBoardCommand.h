#pragma once

#include "VelBoardRecord.h"

#include <QUndoCommand>

#include <optional>

class VelBoardScene;

// One change of one board item as two saved states: none before means the
// item was created, none after that it was deleted. Undo and redo rebuild
// the item from the state they go to.
class VelBoardCommand : public QUndoCommand
{
public:
    VelBoardCommand(VelBoardScene* board, int key, std::optional<VelBoardRecord> before,
                    std::optional<VelBoardRecord> after, const QString& text);

    VelBoardCommand(const VelBoardCommand&) = delete;
    VelBoardCommand& operator=(const VelBoardCommand&) = delete;

    void undo() override;
    void redo() override;

private:
    VelBoardScene* board;
    int key;
    std::optional<VelBoardRecord> before;
    std::optional<VelBoardRecord> after;
};
