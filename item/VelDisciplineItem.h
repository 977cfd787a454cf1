#pragma once

#include "VelGlobal.h"
#include "VelPrimitiveItem.h"

#include <QColor>
#include <QDomElement>
#include <QJsonObject>
#include <QMap>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class VelSVGBuild;
class VelVectorium;

/// One drawing of apparatus on the board, shown through its own template
/// engine. The engine and its elements ask the item for its type, flags,
/// matrices, box, colours, widths and pen styles; the host places, edits,
/// saves and restores it through the framework's item interface.
///
/// shape() and contains() are QGraphicsItem's: the whole boundingRect().
class VEL_EXPORT VelDisciplineItem : public Plinth::VelPrimitiveItem
{
    Q_OBJECT
    Q_INTERFACES(IVelPrimitiveItem)

public:
    /// Loads the entry of `itemType` from the collection `element` and evaluates it.
    VelDisciplineItem(QDomElement element, QString itemType);
    /// A copy with its own engine, in state 0, with the shape of `other`
    /// and the default colours.
    VelDisciplineItem(const VelDisciplineItem& other);
    ~VelDisciplineItem() override;

    VelDisciplineItem& operator=(const VelDisciplineItem&) = delete;

    /// A copy made by the copy constructor.
    IVelPrimitiveItem* clone() override;

    // QGraphicsItem
    /// The drawing's box, grown by the pen or the control-point size, with the decoration.
    QRectF boundingRect() const override;
    /// The cover layer when covered, then the drawing in the item's state.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Named parameters and editable properties
    /// Item flags, control-point positions, "GroupInitPoints", "BoundingBox", "showName", then the framework's.
    QVariant getParameters(const QString& name) override;
    /// Item flags, matrices and control-point drags ("DEP…" names); other names go to the framework.
    QVariant setParameters(const QString& name, const QVariant& value) override;
    /// The framework's editable properties without mirror and flip.
    QVector<VelEditProperty> getProperty(int kind) override;

    // Picking
    /// The control point under `point` (board coordinates), or "" when covered or not editable.
    QString isPickAdjusters(QPointF point) override;
    /// Whether `point` lies in the item's box.
    bool isPickByPoint(QPointF point, QMap<QString, QVariant> data) override;
    /// Whether the lasso `path` meets the item's box.
    bool isPickByPath(QPainterPath path, QMap<QString, QVariant> data) override;
    /// Sets the editable flag and shows or hides every control point.
    void setEditalbe(bool editable) override;

    // Creation: positions in item coordinates.
    /// Begins creation: the drawing shrinks to 2 units wide at `point`.
    void startCreate(QPointF point, QMap<QString, QVariant> data) override;
    /// Sizes the drawing to the dragged rectangle, keeping its aspect ratio.
    void creating(QPointF point, QMap<QString, QVariant> data) override;
    /// Ends creation; a tap gives the type's default size.
    void endCreate(QPointF point, QMap<QString, QVariant> data) override;
    /// Creation without a gesture, at the type's default size.
    void directCreateItem(QMap<QString, QVariant> data) override;

    // Transforms
    /// Moves the item by (dx, dy).
    void translate(float dx, float dy) override;
    /// Turns the item by `angle` degrees about `centre`.
    void rotate(QPointF centre, float angle) override;
    /// Scales the item about `centre`.
    void scale(QPointF centre, float sx, float sy) override;
    /// Sets rotation (radians), data matrix and box at once.
    void setTransformInfo(float angle, QMatrix matrix, QRectF box) override;
    /// Select, rotate and scale; only select when locked.
    QSet<int> getSupportTransform() override;
    /// The smallest size the host may give the item.
    QSize getMinSize() override { return QSize(1, 1); }
    /// Scales the drawing back to one item unit per template unit.
    void scaleDefaultSize();

    // Persistence
    /// Writes the framework's keys, the colours, "Control" and "InitBound".
    void getJSONObj(QJsonObject& json) override;
    /// Restores a saved state into a new item of the same type.
    void fromJSONObj(QJsonObject& json) override;

    /// Template coordinates to item coordinates.
    QMatrix getDataMatirx() const override { return dataMatrix; }
    /// Does nothing; kept for the host interface.
    void initItem() {}
    /// The drawing's box in item coordinates.
    QRectF getItemRect() const;
    /// The framework's locked flag.
    bool isLocked() const { return locked; }
    /// Whether control-point markers may be shown.
    bool isShowAdjust() const { return showAdjust; }
    /// Allows or forbids the control-point markers.
    void setShowAdjust(bool value) { showAdjust = value; }

    /// The item's template engine.
    VelVectorium* getEngine() const { return engine.get(); }
    /// The saved-state keys that carry colours.
    const QStringList& getColorKeys() const { return colorKeys; }
    /// The colours by key, as restored.
    const QMap<QString, QVariant>& getColorTable() const { return colorTable; }
    /// Sets the colour of one key.
    void setColorValue(const QString& key, const QVariant& color) { colorTable.insert(key, color); }

    // Convenience for hosts, over the members above, which behave as they
    // always did. Positions are in scene coordinates (in the parent's when
    // the item is on no scene), with the item's pos() and its parents taken
    // into account.
    /// The control points' names, in the order of the template's editors.
    QStringList controlPoints() const;
    /// Where control point `name` is; (0, 0) for a name that is no control point.
    QPointF controlPoint(const QString& name) const;
    /// One drag step of control point `name` to `scenePosition`, as
    /// setParameters(name, point) takes it. True when the library took the
    /// step; false for a name that is no control point (or holds no "DEP",
    /// which the parameter interface needs), a position without an answer
    /// in template coordinates, or a step that the template's range check
    /// took back (the drawing is then as it was).
    bool moveControlPoint(const QString& name, const QPointF& scenePosition);
    /// The colours of the outline ("ArtObj_Color0"), the fill
    /// ("ArtObj_Color1") and the liquid ("ArtObj_LiquidColor"), saved with
    /// the item. An invalid colour clears its entry: the outline goes back to
    /// rgb(0, 127, 255), and there is no fill or no liquid.
    void setColors(const QColor& line, const QColor& fill, const QColor& liquid);
    /// The saved state: what getJSONObj() writes into an empty object.
    QJsonObject saved() const;
    /// Restores a saved state as fromJSONObj() does, on a copy of `state`,
    /// which is left as it is. True when every value present was taken;
    /// false when one was refused (unreadable, not finite, beyond a limit of
    /// docs/limits.md), where the item kept what it had.
    bool restore(const QJsonObject& state);

    // Hooks and callbacks for the engine; a derived item may replace them.
    /// Hook at the start of creation; does nothing here.
    virtual void setSVGData() {}
    /// Hook after a restore has read the colours; does nothing here.
    virtual void setXYPoint() {}
    /// Supplies the outline of a build with customize="1"; this item leaves it empty.
    virtual void customizeBuild(VelSVGBuild* build, QPainterPath* path);
    /// The outline width of a build or part: the border width.
    virtual int getWidthInfo(QString id);
    /// The pen style of a build or part: solid.
    virtual Qt::PenStyle getPenStyle(QString id);
    /// The colour key of a build's liquid; empty means no liquid.
    virtual QString getLiquidColorInfo(QString buildId, QString pointId);
    /// The colour key of a build's fill; empty means no fill.
    virtual QString getFillColorInfo(QString id);
    /// The colour key of a build's outline.
    virtual QString getDrawColorInfo(QString id);
    /// The colour of a key for `kind` "draw", "fill" or "liquid"; invalid paints nothing.
    virtual QColor getColorInfo(QString kind, QString info);

signals:
    /// Emitted once after each call that may have changed the drawing, its
    /// placement, colours or parameters: transforms, creation steps,
    /// setParameters (control-point drags among them), restoring,
    /// setEditalbe, setColors, scaleDefaultSize, and a setPos() that moves
    /// the item. Not emitted by the getters, nor inside construction.
    void changed();

protected:
    /// A position change (setPos, moveBy) is folded into the item's
    /// placement as translate() does it, so that pos() stays (0, 0) and
    /// rotation, scaling and saving all see the move. Qt's ItemIsMovable
    /// dragging sets positions relative to the press, which assumes that
    /// pos() follows: a host moves items with translate() instead.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    /// Emits changed() once when the outermost of nested calls returns.
    class ChangeScope
    {
    public:
        explicit ChangeScope(VelDisciplineItem* item);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        VelDisciplineItem* item;
    };

    /// Base scalings about the centre of the drawing's box, without refresh.
    void scaleItem(float f);
    void scaleItem2(float sx, float sy);
    /// The default factor of the item types that have one.
    void scaleSpecialItem();
    double getSystemScaleFactor() const;

    /// Where the drawing sits: what a move, turn or scaling changes.
    struct Placement
    {
        QMatrix data;
        float angle;
        QRectF box;
        QMatrix turn;
    };
    Placement placement() const;
    void setPlacement(const Placement& placement);
    /// Puts `before` back when the placement has left the coordinate limit
    /// (or has no finite inverse): single-precision geometry would lose the
    /// drawing there, or overflow to infinity.
    /// True when it had to.
    bool keepUsablePlacement(const Placement& before);

    /// After a change of dataMatrix: hand it to the engine, evaluate, and
    /// take the drawing's box. `fullBuild` false evaluates in full only when
    /// the engine asks for it.
    void refreshGeometry(bool fullBuild = true);
    bool isChemistryItem() const;
    /// Turns the graphics-item matrix to rotationAngle about the box centre.
    void turnToRotationAngle();
    /// False when the saved value or one of its coordinates was refused.
    bool restoreControlPoints(QJsonObject& json);

    float xCreate = 0.0f;
    float yCreate = 0.0f;
    QVector<QPointF> controlPositions;
    QDomElement templateElement;
    std::unique_ptr<VelVectorium> engine;
    QStringList colorKeys;
    QMap<QString, QVariant> colorTable;
    QPointF startPoint;
    QSizeF creationSize;
    bool needFill = true;
    bool bFlatLine = false;
    QRectF initialBox;
    bool showAdjust = true;
    QString showName = QStringLiteral("ID_ITEM_DISCIPLINE");
    int changeDepth = 0;
};
