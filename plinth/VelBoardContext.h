#pragma once

#include "PlinthGlobal.h"

#include <QMatrix>

class QGraphicsScene;

namespace Plinth {

/// What a module sees of the board it works on: the scene that takes new
/// items and the view matrix that maps board coordinates to the screen.
class PLINTH_EXPORT VelBoardContext
{
public:
    /// A board and its view matrix (both may be set later).
    explicit VelBoardContext(QGraphicsScene* board = nullptr, const QMatrix& viewMatrix = QMatrix());
    virtual ~VelBoardContext();

    VelBoardContext(const VelBoardContext&) = delete;
    VelBoardContext& operator=(const VelBoardContext&) = delete;

    /// The scene that takes new items; null when there is none.
    virtual QGraphicsScene* getBoard() const { return board; }
    /// Board coordinates to the screen.
    virtual QMatrix getViewMatrix() const { return viewMatrix; }
    /// Sets the board.
    void setBoard(QGraphicsScene* value) { board = value; }
    /// Sets the view matrix.
    void setViewMatrix(const QMatrix& value) { viewMatrix = value; }

private:
    QGraphicsScene* board;
    QMatrix viewMatrix;
};

} // namespace Plinth
