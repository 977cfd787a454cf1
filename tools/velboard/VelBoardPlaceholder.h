#pragma once

#include "VelPrimitiveItem.h"

#include <QJsonObject>

// An item whose type no open collection has: the saved box drawn as a
// labelled frame. It can be selected, moved and deleted; until it is moved
// it writes back exactly the state it was read from, and a move changes only
// the framework's placement keys in that state.
class VelBoardPlaceholder : public Plinth::VelPrimitiveItem
{
    Q_OBJECT

public:
    VelBoardPlaceholder(const QString& type, const QJsonObject& state);

    VelBoardPlaceholder(const VelBoardPlaceholder&) = delete;
    VelBoardPlaceholder& operator=(const VelBoardPlaceholder&) = delete;

    IVelPrimitiveItem* clone() override;
    QSet<int> getSupportTransform() override;
    // Every change of the box is announced first: the scene's index and its
    // minimal repaints rely on it.
    void translate(float dx, float dy) override;
    void rotate(QPointF centre, float angle) override;
    void scale(QPointF centre, float sx, float sy) override;
    void setTransformInfo(float angle, QMatrix matrix, QRectF box) override;
    void getJSONObj(QJsonObject& json) override;
    void fromJSONObj(QJsonObject& json) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QJsonObject saved;
    bool moved = false;
};
