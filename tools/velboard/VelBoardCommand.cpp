/*
 * Hands the board the item's key and the state to go to; QUndoStack::push() calls redo() itself,
 * so pushing a command also applies it.
 */
#include "VelBoardCommand.h"

#include "VelBoardScene.h"

VelBoardCommand::VelBoardCommand(VelBoardScene* board_, int key_, std::optional<VelBoardRecord> before_,
                                 std::optional<VelBoardRecord> after_, const QString& text)
    : QUndoCommand(text), board(board_), key(key_), before(std::move(before_)), after(std::move(after_))
{}

void VelBoardCommand::undo()
{
    board->applyRecord(key, before);
}

void VelBoardCommand::redo()
{
    board->applyRecord(key, after);
}
