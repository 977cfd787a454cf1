#pragma once

#include <QtGlobal>

class QPainter;
class QPainterPath;

// Strokes an outline with the painter's pen. Qt's antialiasing rasteriser
// re-reads the whole outline for every band of rows it renders, and the bands
// grow in number with the length of the outline: one long outline costs time
// that grows with the square of its length. An outline of more than
// directElements elements is therefore stroked in pieces of bounded length on
// the device, each sharing its first segment with the previous piece so that
// the joins between pieces are drawn; a dashed pen continues its pattern.
// A long straight segment of such an outline is split into collinear parts of
// a quarter piece, which stroke the same.
class VelOutlineStroke
{
public:
    static constexpr int directElements = 256;
    static constexpr int pieceElements = 256;
    static constexpr qreal pieceLength = 512; // device pixels

    static void draw(QPainter* painter, const QPainterPath& outline);
};
