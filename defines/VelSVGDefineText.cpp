/*
 * Turns a label's template arguments into an anchor, a string and a font, then measures and draws
 * them. The constructor collects the arguments in `paras`, recaculate() runs the matched method
 * row to place the anchor and copy the string, and createFont() builds the font once. Setting
 * "Text" or "Color" writes into `paras` and evaluates again, while "Point" and offMethod() move
 * `position` without touching the arguments, so a later evaluation can replace such a move.
 * Measuring and painting share the outline that text2Path() caches.
 */
#include "VelSVGDefineText.h"

#include "VelDisciplineItem.h"
#include "VelSVGTool.h"
#include "VelValue.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QSize>

#include <algorithm>
#include <cmath>

namespace {

// Arguments after "para3" are optional; an absent one moves the later ones forward.
constexpr int requiredParas = 3;
constexpr int lastOptionalPara = 7;
// Both method rows have the size as their seventh argument, so it is read only when no optional
// argument before it is absent.
constexpr int sizeIndex = 6;

// Point sizes are kept within what a label on a board can use; glyph
// rendering stays bounded whatever the template and the screen scale say.
// A size below one point gets Qt's own fallback for such a size, as a plain
// QFont(family, size) would: a readable label rather than an invisible one.
constexpr int minPointSize = 1;
constexpr int maxPointSize = 1000;
constexpr int fallbackPointSize = 12;

// The host's screen scale; anything but a positive number means none.
double applicationScreenScale()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // A property that was not set converts to 0, which gives the neutral scale 1.0 below.
    const float scale = app ? app->property("scaleDpi").toFloat() : 0.0f;
    return std::isfinite(scale) && scale > 0 ? double(scale) : 1.0;
}

} // namespace

VelSVGDefineText::VelSVGDefineText(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : VelSVGDefineElement(engine_, item_, element_), methodEntry(findMethod(method)),
      screenScale(applicationScreenScale())
{
    appendParas(requiredParas);
    for (int i = requiredParas + 1; i <= lastOptionalPara; ++i)
        appendOptionalPara(i);
    // Evaluation and font creation both read `paras`, so the arguments have to be appended before
    // either runs.
    recaculate();
    createFont();
}

// The three numbers closing a row are zero-based indexes for text, family and colour. "samePoint"
// has them one lower than "null" because a single position replaces the two coordinates.
VelRows<VelSVGDefineText::Method> VelSVGDefineText::methodRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    using T = VelSVGDefineText;
    // "para4" onward are appended only when present: an absent one shifts
    // the later ones forward.
    static const Method table[] = {
        {{QLatin1String("null"),
          args(req(K::Number), req(K::Number), req(K::Text), opt(K::FontFamily), opt(K::Unread), opt(K::Colour),
               opt(K::Integer)),
          0},
         &T::anchorAtNumbers,
         {2, 3, 5}},
        {{QLatin1String("samePoint"),
          args(req(K::Position), req(K::Text), appended(K::FontFamily), opt(K::Unread), opt(K::Colour), opt(K::Unread),
               opt(K::Integer)),
          0},
         &T::anchorAtPosition,
         {1, 2, 4}},
    };
    return velRows(table);
}

const VelSVGDefineText::Method* VelSVGDefineText::findMethod(const QString& name)
{
    return velFindWord(methodRows(), name);
}

QVector<const VelWord*> VelSVGDefineText::words()
{
    return velWordsOf(methodRows());
}

void VelSVGDefineText::createFont()
{
    // This family stays when the method is unknown or its family argument is empty.
    QString family = QStringLiteral("times");
    if (methodEntry) {
        if (!para(methodEntry->extra.familyIndex).isEmpty())
            family = para(methodEntry->extra.familyIndex);
        if (paras.size() > sizeIndex)
            size = para(sizeIndex).toInt();
    }
    // Size 18 at scale 1.25 gives 14.4, cut to 14 points. Size 0, which is also what unreadable
    // text converts to, takes the fallback of 12. The upper limit is applied while the value is
    // still a double, so the conversion to int cannot overflow.
    const double points = std::trunc(size / screenScale);
    const int pointSize = points >= minPointSize ? int(std::min(points, double(maxPointSize))) : fallbackPointSize;
    font = QFont(family, pointSize, -1, false);
}

QVariant VelSVGDefineText::getParameters(QString name)
{
    if (name == QLatin1String("text_size")) {
        if (!visible || text.isEmpty())
            return QSize(0, 0);
        const QFontMetrics metrics(font);
        return QSize(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    }
    if (name == QLatin1String("bAllowScale"))
        return allowScale;
    if (name == QLatin1String("Point"))
        return position;
    if (name == QLatin1String("Visible"))
        return visible;
    if (name == QLatin1String("Text"))
        return text;
    return VelSVGDefineElement::getParameters(name);
}

void VelSVGDefineText::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("bAllowScale")) {
        allowScale = value.toBool();
    } else if (name == QLatin1String("Matrix") || name == QLatin1String("GroupMatrix")) {
        recaculate();
    } else if (name == QLatin1String("Point")) {
        // A point with an infinite or NaN coordinate is ignored and the old anchor stays.
        const QPointF p = value.toPointF();
        if (VelValue::finite(p))
            position = p;
    } else if (name == QLatin1String("Text")) {
        if (methodEntry)
            replaceArgument(methodEntry->extra.textIndex, value.toString());
        // The drawn string is a copy of the argument, so storing the argument alone would not
        // change the label.
        recaculate();
    } else if (name == QLatin1String("Color")) {
        if (methodEntry)
            replaceArgument(methodEntry->extra.colorIndex, value.toString());
        recaculate();
    } else if (name == QLatin1String("Visible")) {
        visible = value.toBool();
    } else {
        VelSVGDefineElement::setParameters(name, value);
    }
}

// A template that omitted the optional arguments gets the list extended,
// so that a colour set later takes effect.
void VelSVGDefineText::replaceArgument(int index, const QString& value)
{
    // With three "null" arguments, a colour for index 5 first appends empty strings at 3, 4 and 5.
    // The font is not rebuilt, so an empty family added here has no effect on it.
    while (paras.size() <= index)
        appendParaText(QString());
    setPara(index, value);
}

void VelSVGDefineText::recaculate()
{
    // Without a known method the string stays empty, and getBoundingBox() gives its small
    // placeholder box.
    if (!methodEntry)
        return;
    (this->*methodEntry->run)();
    const QString full = para(methodEntry->extra.textIndex);
    if (full.size() <= maxTextLength) {
        text = full;
        return;
    }
    // Only what is drawn is laid out; a pair of surrogates stays whole.
    const int cut = full.at(maxTextLength - 1).isHighSurrogate() ? maxTextLength - 1 : maxTextLength;
    // With the limit of 1000, a high surrogate at index 999 has its partner at index 1000, so the
    // cut moves to 999.
    text = full.left(cut);
}

void VelSVGDefineText::anchorAtNumbers()
{
    position = QPointF(ref(0).number, ref(1).number);
}

void VelSVGDefineText::anchorAtPosition()
{
    // If the referenced position is not finite, the label stays at its last good anchor.
    const QPointF p = VelSVGTool::getPosition(engine, ref(0));
    if (VelValue::finite(p))
        position = p;
}

QColor VelSVGDefineText::getColor() const
{
    if (!methodEntry || paras.size() <= methodEntry->extra.colorIndex)
        return QColor(Qt::black);
    // The argument is hexadecimal: "ff8000" gives 255, 128, 0. Empty or unreadable text converts
    // to 0, hence black.
    const uint rgb = uint(para(methodEntry->extra.colorIndex).toInt(nullptr, 16));
    return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 255);
}

QPainterPath VelSVGDefineText::text2Path() const
{
    // The outline check below compares positions only, so a new font or string has to invalidate
    // the cached path here.
    if (!glyphs.isFor(font, text)) {
        glyphs = VelGlyphOutline::forText(font, text);
        outline.valid = false;
    }
    // Exact coordinates: QPointF's own comparison is fuzzy.
    if (outline.valid && outline.position.x() == position.x() && outline.position.y() == position.y())
        return outline.path;
    // Half the ascent shifts the layout left and down from the anchor: with an ascent of 15 and an
    // anchor at (100, 50) it is placed at (93, 57).
    const int half = QFontMetrics(font).ascent() / 2;
    const QPainterPath path = glyphs.at(QPointF(position.x() - half, position.y() + half));
    outline = {true, position, path};
    return path;
}

QRectF VelSVGDefineText::getBoundingBox()
{
    if (!visible || text.isEmpty())
        return QRectF(position, QSizeF(5, 5));
    // The outline's box follows the drawn shapes, whereas the upright label is measured by font
    // metrics.
    if (allowScale)
        return text2Path().boundingRect();
    const QFontMetrics metrics(font);
    const int height = metrics.ascent() + metrics.descent();
    return QRectF(position.x(), position.y() - height, metrics.horizontalAdvance(text), height);
}

void VelSVGDefineText::offMethod(QPoint offset)
{
    // The cached outline needs no reset, since text2Path() compares the anchor it was made for.
    position += offset;
}

void VelSVGDefineText::paint(QPainter* painter, bool, VelDisciplineItem* owner)
{
    if (!painter)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QColor color = getColor();
    // drawPath() strokes with the pen and fills with the brush, so both need the colour;
    // drawText() uses the pen.
    painter->setPen(QPen(color));
    painter->setBrush(QBrush(color));
    painter->setFont(font);
    // Without an owner the identity matrix leaves template coordinates as they are. For upright
    // text the matrix maps the anchor alone, so the letters are neither turned nor scaled by it.
    const QMatrix matrix = owner ? owner->getDataMatirx() : QMatrix();
    if (allowScale)
        painter->drawPath(matrix.map(text2Path()));
    else
        painter->drawText(matrix.map(position), text);
    painter->restore();
}
