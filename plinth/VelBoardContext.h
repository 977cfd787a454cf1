#pragma once

#include "PlinthGlobal.h"

#include <QMatrix>

class QGraphicsScene;

namespace Plinth {

// What a module sees of the board it works on: the scene that takes new
// items and the view matrix that maps board coordinates to the screen.
class PLINTH_EXPORT VelBoardContext
{
public:
    explicit VelBoardContext(QGraphicsScene* board = nullptr, const QMatrix& viewMatrix = QMatrix());
    virtual ~VelBoardContext();

    VelBoardContext(const VelBoardContext&) = delete;
    VelBoardContext& operator=(const VelBoardContext&) = delete;

    virtual QGraphicsScene* getBoard() const { return board; }
    virtual QMatrix getViewMatrix() const { return viewMatrix; }
    void setBoard(QGraphicsScene* value) { board = value; }
    void setViewMatrix(const QMatrix& value) { viewMatrix = value; }

private:
    QGraphicsScene* board;
    QMatrix viewMatrix;
};

} // namespace Plinth
