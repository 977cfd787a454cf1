/*
 * Stores the scene pointer without owning it, and copies the matrix.
 */
#include "VelBoardContext.h"

namespace Plinth {

VelBoardContext::VelBoardContext(QGraphicsScene* board_, const QMatrix& viewMatrix_)
    : board(board_), viewMatrix(viewMatrix_)
{}

VelBoardContext::~VelBoardContext() = default;

} // namespace Plinth
