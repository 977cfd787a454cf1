#pragma once

#include "VelGlyphOutline.h"
#include "VelSVGDefineElement.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>

/// A label of the drawing: a string in the template's font and colour,
/// anchored at fixed coordinates ("null") or at another element's position
/// ("samePoint"), so that it follows the point it names. It is drawn either
/// as an outline that transforms with the item or as upright glyphs at the
/// item's mapping of its anchor ("bAllowScale").
class VelSVGDefineText : public VelSVGDefineElement
{
public:
    /// The method rows.
    static QVector<const VelWord*> words();
    /// A label longer than this is cut to it (its first characters are drawn).
    static constexpr int maxTextLength = 1000;

    /// Reads the arguments, places the text and creates its font.
    VelSVGDefineText(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);

    /// "text_size", "bAllowScale", "Point", "Visible", "Text".
    QVariant getParameters(QString name) override;
    /// "bAllowScale", "Matrix" and "GroupMatrix" (re-evaluate only), "Point",
    /// "Text", "Color", "Visible".
    void setParameters(QString name, QVariant value) override;
    /// Re-reads the anchor and the text from the arguments.
    void recaculate() override;
    /// Draws the label with the item's data matrix.
    void paint(QPainter* painter, bool flag, VelDisciplineItem* item) override;

    /// The box of the label in template coordinates; a hidden or empty label
    /// is a 5 by 5 box at the anchor.
    QRectF getBoundingBox();
    /// The label as an outline in template coordinates.
    QPainterPath text2Path() const;
    /// Moves the anchor by `offset`.
    void offMethod(QPoint offset);

    /// The font, fixed at construction.
    const QFont& getFont() const { return font; }
    /// The colour argument, read now; black when there is none.
    QColor getColor() const;

private:
    /// Positions in `paras` of the shown string, the font family and the
    /// colour: those of its Text, FontFamily and Colour arguments.
    struct MethodExtra
    {
        int textIndex;
        int familyIndex;
        int colorIndex;
    };
    /// Its run places the anchor.
    using Method = VelWordRow<void (VelSVGDefineText::*)(), MethodExtra>;
    static VelRows<Method> methodRows();
    static const Method* findMethod(const QString& name);

    void anchorAtNumbers();
    void anchorAtPosition();
    void replaceArgument(int index, const QString& value);
    void createFont();

    const Method* methodEntry = nullptr;
    QPointF position;
    QString text;
    QFont font;
    bool allowScale = true;
    float size = 12.0f;
    double screenScale = 1.0;

    /// Laying out glyphs is by far the dearest step of an evaluation: the
    /// layout of the string is made once and moved with the anchor, and the
    /// outline at the last anchor is kept, since measuring and painting ask
    /// for it again and again.
    mutable VelGlyphOutline glyphs;
    struct OutlineCache
    {
        bool valid = false;
        QPointF position;
        QPainterPath path;
    };
    mutable OutlineCache outline;
};
