/*
 * Joins a template-driven engine to the framework's graphics item: the item holds placement,
 * colours, width and creation state, while the engine evaluates the template and paints it.
 * Placement is split between dataMatrix, handed to the engine as the "DataMatrix" parameter, and
 * the item matrix, which turnToRotationAngle makes a rotation about the box centre. A placement
 * change therefore updates the matrix, passes it on, rebuilds or refreshes the engine and reads
 * the box back, in that order. Moves, turns, scalings and restores that end beyond the coordinate
 * limit are undone. Nested changes share one changed() signal.
 */
#include "VelDisciplineItem.h"

#include "VelGeometry.h"
#include "VelSVGElement.h"
#include "VelTransformCode.h"
#include "VelValue.h"
#include "VelVectorium.h"

#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The framework converts between radians and degrees with this value.
constexpr double pi = VelValue::templatePi;

// A turn in radians as degrees for the graphics-item matrix. Whole turns go
// first: a finite float angle beyond about 5.9e36 would overflow the float.
float degreesOf(float radians)
{
    // The remainder is taken in double and keeps the sign of the angle. Seven radians leave about
    // 0.72, which is about 41 degrees.
    return float(std::fmod(double(radians), 2 * pi) * 180 / pi);
}

// Saved positions, boxes and creation points beyond this are refused: the
// single-precision geometry would lose them, or overflow when squaring.
constexpr double coordinateLimit = 1e7;
// A saved width above this is refused, while a larger width set by the host is clamped to it in
// getWidthInfo.
constexpr float widthLimit = 1000.0f;

// Saving and restoring walk this list, so a colour stored under a key missing from it would not be
// written or read by this class.
QStringList defaultColorKeys()
{
    QStringList keys;
    keys << QStringLiteral("ArtObj_Color");
    for (int i = 0; i <= 10; ++i)
        keys << QStringLiteral("ArtObj_Color") + QString::number(i);
    keys << QStringLiteral("DisciplineObj_Color");
    for (int i = 0; i <= 10; ++i)
        keys << QStringLiteral("DisciplineObj_Color") + QString::number(i);
    keys << QStringLiteral("ArtObj_LiquidColor");
    for (int i = 0; i <= 3; ++i)
        keys << QStringLiteral("ArtObj_LiquidColor") + QString::number(i);
    keys << QStringLiteral("ArtVectObj_RegionColor") << QStringLiteral("ArtVectObj_FrameColor")
         << QStringLiteral("ArtObj_LineColor") << QStringLiteral("ArtObj_FillColor") << QStringLiteral("LineColor")
         << QStringLiteral("FillColor") << QStringLiteral("ArtVectObj_BKColor");
    return keys;
}

// "value,alpha": the 32-bit ARGB value as a signed decimal, then the alpha
// as a fraction from 0 to 1.
QColor colorFromValueAndAlpha(const QStringList& parts)
{
    QColor color;
    // The text "-1,0.5" gives white at half opacity. A first part that is no signed 32-bit number
    // reads as 0, black. The alpha inside the value is then replaced by the second part.
    color.setRgba(QRgb(parts.at(0).toInt()));
    color.setAlphaF(qBound(0.0, parts.at(1).toDouble(), 1.0));
    return color;
}

// The limit itself passes: 1e7 is usable, 1.1e7 is not, and NaN and the infinities fail the first
// test.
bool usableCoordinate(double v)
{
    return std::isfinite(v) && std::abs(v) <= coordinateLimit;
}

bool usablePoint(const QPointF& p)
{
    return usableCoordinate(p.x()) && usableCoordinate(p.y());
}

// Every entry of the placement and the corners of the box within the
// coordinate limit, and the placement invertible.
bool usablePlacement(const QMatrix& m, const QRectF& box)
{
    // Two opposite corners are enough for the box, since the other two combine the same four
    // coordinates.
    return usableCoordinate(m.m11()) && usableCoordinate(m.m12()) && usableCoordinate(m.m21()) &&
           usableCoordinate(m.m22()) && usableCoordinate(m.dx()) && usableCoordinate(m.dy()) && m.isInvertible() &&
           usablePoint(box.topLeft()) && usablePoint(box.bottomRight());
}

// scaleAbout: T(-c) * S(sx, sy) * T(c) in Qt's order.
QMatrix scaleAbout(float sx, float sy, const QPointF& c)
{
    // Qt applies the left factor first: move the centre to the origin, scale, move back. With a
    // factor of 2 about x = 10, the point x = 15 goes to 5, then 10, then 20.
    return QMatrix(1, 0, 0, 1, -c.x(), -c.y()) * QMatrix(sx, 0, 0, sy, 0, 0) * QMatrix(1, 0, 0, 1, c.x(), c.y());
}

// The factor that takes `extent` to `target`; 1 where there is nothing to
// scale (no extent) or the result would collapse or overflow the axis.
float ratio(double target, double extent)
{
    // Written as a negation so that a NaN extent also takes this branch.
    if (!(extent > 0))
        return 1.0f;
    const float r = float(target / extent);
    // A quotient too large for a float becomes infinite and one too small becomes 0; both fall
    // back to 1. A target of 2 over an extent of 80 gives 0.025.
    return std::isfinite(r) && r > 0 ? r : 1.0f;
}

// Width over height; a box without height is infinitely wide, one without
// any size square.
float aspectOf(const QRectF& box)
{
    // A box of 40 by 30 gives about 1.33. The infinite answer for a flat box is expected by the
    // callers, which divide by it to get a height of 0.
    if (box.height() > 0)
        return float(box.width() / box.height());
    return box.width() > 0 ? std::numeric_limits<float>::infinity() : 1.0f;
}

// ---------------------------------------------------------------- saved state
// Every reader gives no value where the saved value has no usable answer;
// the item then keeps what it had.

std::optional<int> channel(const QString& text)
{
    // Accepts 0 to 255 and refuses the rest, so one bad channel makes savedColor refuse the whole
    // colour instead of clamping it.
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || v > 255)
        return std::nullopt;
    return v;
}

std::optional<qint64> rgbaValue(const QJsonValue& value)
{
    bool ok = value.isDouble();
    const double v = value.isString() ? double(value.toString().toLongLong(&ok)) : value.toDouble();
    // The range spans both the signed and the unsigned reading of 32 bits, so -1 and 4294967295
    // are both accepted and name the same colour. A fraction such as 1.5 is refused.
    if (!ok || v != std::trunc(v) || v < double(std::numeric_limits<qint32>::min()) ||
        v > double(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return qint64(v);
}

// Two outcomes must be kept apart: no value means the saved entry is refused and the old colour
// stays, while an invalid QColor is a real answer that replaces it.
std::optional<QColor> savedColor(const QJsonValue& value)
{
    if (value.isString()) {
        const QString text = value.toString();
        const QStringList parts = text.split(QLatin1Char(','));
        // Three parts are red, green, blue; four put alpha first. So "255,0,0" is opaque red and
        // "128,255,0,0" is the same red at about half opacity.
        if (parts.size() == 3 || parts.size() == 4) {
            int c[4] = {};
            for (int i = 0; i < parts.size(); ++i) {
                const std::optional<int> v = channel(parts.at(i));
                if (!v)
                    return std::nullopt;
                c[i] = *v;
            }
            return parts.size() == 4 ? QColor(c[1], c[2], c[3], c[0]) : QColor(c[0], c[1], c[2]);
        }
        // A colour name or hexadecimal form; anything else is an invalid
        // colour, which paints nothing.
        return QColor::isValidColor(text) ? QColor(text) : QColor();
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const std::optional<qint64> solid = rgbaValue(object.value(QLatin1String("Solid")));
        // A missing or non-numeric alpha reads as 0, which makes the colour fully transparent.
        const double alpha = object.value(QLatin1String("Alpha")).toDouble(0.0);
        if (!solid || !std::isfinite(alpha))
            return std::nullopt;
        QColor color;
        // The conversion to unsigned wraps negative values, so -1 becomes all bits set, white. Its
        // alpha bits are then replaced by the separate alpha.
        color.setRgba(QRgb(quint32(*solid)));
        color.setAlphaF(qBound(0.0, alpha, 1.0));
        return color;
    }
    return std::nullopt;
}

// The four-part form, which restoring reads back unchanged; an invalid
// colour is saved as the empty string, which restores as invalid again.
QString savedColorText(const QVariant& value)
{
    const QColor c = value.value<QColor>();
    if (!c.isValid())
        return QString();
    return QStringLiteral("%1,%2,%3,%4").arg(c.alpha()).arg(c.red()).arg(c.green()).arg(c.blue());
}

std::optional<float> savedWidth(const QJsonValue& value)
{
    float w = 0.0f;
    if (value.isString()) {
        bool ok = false;
        w = value.toString().toFloat(&ok);
        if (!ok)
            return std::nullopt;
    } else if (value.isDouble()) {
        // A whole number; one with a fraction reads as 0.
        const double d = value.toDouble();
        // The number 2.5 reads as 0, while the string "2.5" keeps its fraction through the branch
        // above. Whole numbers beyond the int range also read as 0.
        w = d == std::trunc(d) && std::abs(d) <= std::numeric_limits<int>::max() ? float(d) : 0.0f;
    }
    // Shared by both forms: a width of 1000 is accepted, 1001 and -1 are refused. A value that is
    // neither string nor number arrives here as 0.
    if (!std::isfinite(w) || w < 0 || w > widthLimit)
        return std::nullopt;
    return w;
}

std::optional<float> savedCoordinate(const QJsonValue& value)
{
    bool ok = false;
    const float v = value.toString().toFloat(&ok);
    // Only the string form is accepted; a JSON number has no string value and is refused.
    if (!value.isString() || !ok || !usableCoordinate(v))
        return std::nullopt;
    return v;
}

// "left,top,right,bottom"; further parts are ignored.
std::optional<QRectF> savedBox(const QJsonValue& value)
{
    const QStringList parts = value.toString().split(QLatin1Char(','));
    // Fewer than four parts cannot make a box, and the loop below reads four without checking
    // again.
    if (!value.isString() || parts.size() < 4)
        return std::nullopt;
    float v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).toFloat(&ok);
        if (!ok || !usableCoordinate(v[i]))
            return std::nullopt;
    }
    // Reversed edges are refused, equal ones are not: "10,20,50,20" is a box 40 wide with no
    // height.
    if (v[2] < v[0] || v[3] < v[1])
        return std::nullopt;
    return QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
}

// The number as read is kept beside the verdict on it, because restoreControlPoints writes the
// former back to the caller and replays only usable ones.
struct SavedNumber
{
    double value;
    bool usable;
};

// The entries of "Control": a string of comma-separated numbers or an
// array. Entries that are not numbers read as 0, as the engine reads them.
QVector<SavedNumber> savedNumbers(const QJsonValue& value)
{
    // Stays empty for a value that is neither string nor array; restoreControlPoints turns those
    // away beforehand.
    QVector<SavedNumber> out;
    if (value.isString()) {
        const QString text = value.toString();
        // An empty string holds no positions.
        const QVector<QStringRef> parts = text.isEmpty() ? QVector<QStringRef>() : text.splitRef(QLatin1Char(','));
        out.reserve(parts.size());
        for (const QStringRef& part : parts) {
            bool ok = false;
            const double v = part.toDouble(&ok);
            // An overflow reads as infinity, which is not usable.
            const double read = ok || std::isinf(v) ? v : 0.0;
            // The string "5,x,1e400" gives 5 and 0, both usable, then infinity, which is not.
            out.append({read, usableCoordinate(read)});
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        out.reserve(array.size());
        for (const QJsonValue& entry : array) {
            const double read = entry.isDouble() ? entry.toDouble() : 0.0;
            out.append({read, usableCoordinate(read)});
        }
    }
    return out;
}

// Item types whose drawing has a default size other than the template's.
float specialScaleFactor(const QString& type)
{
    static const QHash<QString, float> factors = {
        {QStringLiteral("VelChemistryWenDuJi"), 2.0f},     {QStringLiteral("VelChemistryNieZi"), 1.5f},
        {QStringLiteral("VelChemistryShiMianWang"), 2.0f}, {QStringLiteral("VelChemistryJian"), 5.0f},
        {QStringLiteral("VelPhysicsAnpeibiao"), 1.5f},     {QStringLiteral("VelPhysicsDianLiuJi"), 1.5f},
        {QStringLiteral("VelPhysicsFutebiao"), 1.5f},      {QStringLiteral("VelPhysicsSuiYiBiao"), 1.5f},
        {QStringLiteral("VelPhysicsTanHuang"), 2.5f},      {QStringLiteral("VelPhysicsTanhuangcheng"), 1.5f},
        {QStringLiteral("VelPhysicsDianChi"), 1.5f},       {QStringLiteral("VelPhysicsDianZi"), 5.0f},
        {QStringLiteral("VelPhysicsXiaoqiu"), 0.5f},       {QStringLiteral("VelPhysicsXDianChi"), 1.5f},
        {QStringLiteral("VelPhysicsDianLing"), 2.0f},      {QStringLiteral("VelPhysicsZLDianDongJi"), 2.0f},
        {QStringLiteral("VelPhysicsJLDianDongJi"), 2.0f},  {QStringLiteral("VelPhysicsAnPere"), 2.0f},
        {QStringLiteral("VelPhysicsDianHe"), 1.5f},        {QStringLiteral("VelPhysicsVot"), 2.0f},
        {QStringLiteral("VelPhysicsJieDi"), 2.0f},         {QStringLiteral("VelPhysicsLaBa"), 2.0f},
        {QStringLiteral("VelChemistryFama"), 2.0f},        {QStringLiteral("VelChemistryHuoyan"), 2.0f},
        {QStringLiteral("VelChemistryMuSai"), 2.0f},       {QStringLiteral("VelChemistryBoLiSai"), 2.0f},
    };
    // Zero stands for a type without an entry; scaleSpecialItem then leaves the size alone.
    return factors.value(type, 0.0f);
}

const QString& pointName()
{
    // Built once and shared, since it is needed for each control point on every save and restore.
    static const QString name = QStringLiteral("Point");
    return name;
}

} // namespace

// ---------------------------------------------------------------- construction

VelDisciplineItem::VelDisciplineItem(QDomElement element, QString itemType)
    : Plinth::VelPrimitiveItem(itemType), templateElement(element)
{
    // The engine asks for "Type" while `engine` is still unset; the
    // parameter interface then answers from the base.
    engine = std::make_unique<VelVectorium>(this, element);
    colorKeys = defaultColorKeys();
    // The first evaluation happens here, so a new item has geometry before it is created or
    // restored.
    engine->buildSVG();
    setScaleEqual(true);
    showAdjust = true;
    // Qt announces position changes to itemChange only with this flag; without it a moved position
    // would not be turned into a translation of the placement.
    setFlag(ItemSendsGeometryChanges);
}

VelDisciplineItem::VelDisciplineItem(const VelDisciplineItem& other)
    : Plinth::VelPrimitiveItem(other), xCreate(other.xCreate), yCreate(other.yCreate),
      templateElement(other.templateElement), needFill(other.needFill), bFlatLine(other.bFlatLine),
      showAdjust(other.showAdjust)
{
    setParameters(QStringLiteral("State"), 0);
    // The copy gets an engine of its own, with itself as host, evaluated from the same template.
    // Only control point positions are carried over from the other engine, below.
    engine = std::make_unique<VelVectorium>(this, templateElement);
    setMatrix(other.matrix());
    setParameters(QStringLiteral("DataMatrix"), QVariant::fromValue(other.dataMatrix));

    // These two types start every copy from the template's shape.
    if (itemType != QLatin1String("VelPhysicsLi") && itemType != QLatin1String("VelPhysicsAotoujing")) {
        const QString idName = QStringLiteral("ID");
        for (VelSVGElement* editor : other.engine->getEditors()) {
            const QString name = editor->getParameters(idName).toString();
            // Reading and writing both use an identity matrix, so the positions pass between the
            // engines without the item's turn being applied or undone.
            const QPointF p = other.engine->getParameters(QMatrix(), name).toPointF();
            engine->editProcessWithoutAdjustItemMatrix(QMatrix(), name, p);
        }
    }
    colorKeys = other.colorKeys;
    engine->buildSVG();
    setBoundingBox(other.engine->boundingRect(), true);
    setScaleEqual(true);
    // The base has copied the editable flag, but the new engine's editors have not heard of it;
    // this call passes it on to them.
    setEditalbe(editable);
    setFlag(ItemSendsGeometryChanges);
}

VelDisciplineItem::~VelDisciplineItem()
{
    // The engine was constructed with a pointer to this item, so it goes first, while the item's
    // other members still exist.
    engine.reset();
}

IVelPrimitiveItem* VelDisciplineItem::clone()
{
    return new VelDisciplineItem(*this);
}

// ---------------------------------------------------------------- painting and box

QRectF VelDisciplineItem::boundingRect() const
{
    QRectF r = engine ? engine->boundingRect(state) : QRectF();
    const qreal half = borderWidth / 2.0;
    // The larger of the two allowances is used, not their sum: a border 10 wide and a radius of 3
    // give a margin of 5.
    const qreal margin = engine ? std::max<qreal>(half, engine->getRadius()) : half;
    r.adjust(-margin, -margin, margin, margin);
    // Decoration marks join after the margin was added and get none of their own.
    if (decoration) {
        for (const QRectF& mark : decoration->getRects())
            r = r.united(mark);
    }
    return r;
}

void VelDisciplineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !engine)
        return;
    // The cover layer is painted first, so the engine's drawing lies on top of it.
    if (isCovered()) {
        const QRectF box = getBoundingBox();
        paintCoverLayer(painter, box, getFlipMatrix(box.center()));
    }
    engine->paint(painter, option, widget, state, paintFlag);
}

QRectF VelDisciplineItem::getItemRect() const
{
    return engine ? engine->boundingRect(state) : QRectF();
}

// ---------------------------------------------------------------- parameters

QVariant VelDisciplineItem::getParameters(const QString& name)
{
    if (name == QLatin1String("needFill"))
        return needFill;
    if (name == QLatin1String("bFlatLine"))
        return bFlatLine;
    if (engine) {
        // The engine is asked before the names below, so its valid answer wins over them. It gets
        // the item matrix because this interface speaks the parent's coordinates.
        const QVariant point = engine->getParameters(matrix(), name);
        if (point.isValid())
            return point;
    }
    if (name == QLatin1String("GroupInitPoints")) {
        // The corners run clockwise from the top left of the box with its margin, and are then
        // turned by the item matrix into the parent's coordinates.
        const QRectF r = boundingRect();
        QPolygonF corners(QVector<QPointF>{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
        const QMatrix m = matrix();
        if (!m.isIdentity())
            corners = m.map(corners);
        return QVariant::fromValue(corners);
    }
    if (name == QLatin1String("BoundingBox")) {
        // Reading this parameter also refreshes the stored box from the engine, so the query has
        // an effect on the item.
        if (engine)
            setBoundingBox(engine->boundingRect(state), true);
        return getBoundingBox();
    }
    if (name.compare(QLatin1String("showName"), Qt::CaseInsensitive) == 0)
        return showName;
    if (name == QLatin1String("isSelectionInflate"))
        return false;
    return Plinth::VelPrimitiveItem::getParameters(name);
}

QVariant VelDisciplineItem::setParameters(const QString& name, const QVariant& value)
{
    const ChangeScope scope(this);
    // The item's own flags, which nothing else reads by name.
    if (name == QLatin1String("needFill")) {
        needFill = value.toBool();
        return QVariant();
    }
    if (name == QLatin1String("bFlatLine")) {
        bFlatLine = value.toBool();
        return QVariant();
    }

    QVariant passed = value;
    if (value.userType() == QMetaType::QMatrix) {
        const QMatrix m = value.value<QMatrix>();
        // A matrix with NaN or infinity is dropped whatever the parameter is called, before it can
        // reach the item, the engine or the base.
        if (!VelValue::finite(m))
            return QVariant();
        // "Matrix" is stored on the item and also passed on as it is. "GroupMatrix" is passed on
        // combined, with the item's own matrix applied before the group's.
        if (name == QLatin1String("Matrix"))
            setMatrix(m);
        else if (name == QLatin1String("GroupMatrix"))
            passed = QVariant::fromValue(matrix() * m);
    }
    if (name == QLatin1String("ShowAdjust"))
        showAdjust = value.toBool();
    else if (name.compare(QLatin1String("showName"), Qt::CaseInsensitive) == 0)
        showName = value.toString();

    if (!engine)
        return Plinth::VelPrimitiveItem::setParameters(name, passed);
    // Names containing this move control points and can change the outline, so the scene's index
    // is told while the old box still holds.
    if (name.contains(QLatin1String("DEP")))
        prepareGeometryChange();
    const QVariant result = engine->setParameters(matrix(), name, passed);
    // An invalid result means that the engine has no answer for this name, and the base then gets
    // the same value.
    if (!result.isValid())
        return Plinth::VelPrimitiveItem::setParameters(name, passed);
    if (isChemistryItem()) {
        // The turn is computed about the box stored so far; only afterwards does the box take the
        // engine's new extent.
        turnToRotationAngle();
        setBoundingBox(engine->boundingRect(), true);
        prepareGeometryChange();
    }
    return result;
}

QVector<VelEditProperty> VelDisciplineItem::getProperty(int kind)
{
    if (locked || grouped)
        return Plinth::VelPrimitiveItem::getProperty(kind);
    // The returned list is dropped: the two entries are removed from the stored one, which
    // editProperties then returns.
    Plinth::VelPrimitiveItem::getProperty(kind);
    // A discipline item offers neither mirror nor flip.
    removeEditProperty(kind, {QStringLiteral("ID_VEL_ITEM_MIRROR"), QStringLiteral("ID_VEL_ITEM_FLIP_FANZHUAN")});
    return editProperties(kind);
}

// ---------------------------------------------------------------- picking

QString VelDisciplineItem::isPickAdjusters(QPointF point)
{
    // An empty name stands for no control point, which is also the answer for a covered or
    // non-editable item.
    if (isCovered() || !editable || !engine)
        return QString();
    return engine->isPickAdjusters(matrix(), point);
}

bool VelDisciplineItem::isPickByPoint(QPointF point, QMap<QString, QVariant>)
{
    // The point comes in the parent's coordinates while contains() works in the item's, so the
    // item matrix is undone first.
    return contains(matrix().inverted().map(point));
}

bool VelDisciplineItem::isPickByPath(QPainterPath path, QMap<QString, QVariant>)
{
    const QPainterPath mapped = matrix().inverted().map(path);
    // An empty stored box could not be hit, so it is first refreshed from the engine.
    if (getBoundingBox().isEmpty() && engine)
        setBoundingBox(engine->boundingRect(state), true);
    const QRectF box = getBoundingBox();
    // Comparing bounding boxes first spares the costlier path test for strokes that pass far away.
    return mapped.boundingRect().intersects(box) && mapped.intersects(box);
}

void VelDisciplineItem::setEditalbe(bool value)
{
    const ChangeScope scope(this);
    Plinth::VelPrimitiveItem::setEditalbe(value);
    if (!engine)
        return;
    const QString visible = QStringLiteral("Visible");
    // Control points follow the editable flag: each editor is made visible or hidden along with
    // it.
    for (VelSVGElement* editor : engine->getEditors())
        editor->setParameters(visible, value);
}

// ---------------------------------------------------------------- creation

void VelDisciplineItem::startCreate(QPointF p, QMap<QString, QVariant>)
{
    const ChangeScope scope(this);
    // An unusable point leaves the item untouched, with no start point recorded.
    if (!usablePoint(p))
        return;
    prepareGeometryChange();
    startPoint = p;
    setSVGData();
    engine->buildSVG();
    initialBox = engine->boundingRect();
    setBoundingBox(initialBox, true);

    // Brings the box's top left corner to the pressed point, which the scaling below then keeps
    // fixed.
    const QPointF shift = p - getBoundingBox().topLeft();
    const QMatrix toStart(1, 0, 0, 1, shift.x(), shift.y());
    // The drawing starts 2 units wide with its own aspect ratio.
    const float aspect = aspectOf(initialBox);
    // A 40 by 30 drawing starts at 2 by 1.5. A flat one has an infinite aspect and gets height 0,
    // and one without width gets 0 by 2; ratio() then leaves the axis without extent unscaled.
    creationSize = aspect > 0 ? QSizeF(2.0, 2.0f / aspect) : QSizeF(0.0, 2.0);
    const QMatrix shrink = scaleAbout(ratio(creationSize.width(), initialBox.width()),
                                      ratio(creationSize.height(), initialBox.height()), p);
    // The new steps stand on the right and so act after what the matrix already did: the drawing
    // is moved to the start point, then shrunk about it.
    dataMatrix = dataMatrix * toStart * shrink;
    refreshGeometry();
}

void VelDisciplineItem::creating(QPointF p, QMap<QString, QVariant>)
{
    const ChangeScope scope(this);
    if (!usablePoint(p))
        return;
    const float dx = float(p.x() - startPoint.x());
    const float dy = float(p.y() - startPoint.y());
    // Until the pointer leaves a square of 10 units around the start nothing changes. endCreate
    // uses the same bound to recognise a tap, so the two must stay equal.
    if (std::abs(dx) <= 10 && std::abs(dy) <= 10)
        return;
    float w = std::abs(dx);
    float h = std::abs(dy);
    // A purely horizontal or vertical drag has one zero side, and 1 in its place keeps the
    // quotient below defined.
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    // The largest size of the template's aspect ratio within the dragged
    // rectangle, grown from the start point whichever way the finger moves.
    const float aspect = aspectOf(initialBox);
    // With an aspect of 4/3, a drag of 100 by 50 is the wider one, so height decides and the size
    // is about 66.7 by 50.
    creationSize = aspect >= w / h ? QSizeF(w, w / aspect) : QSizeF(aspect * h, h);

    prepareGeometryChange();
    const QRectF b = engine->boundingRect();
    // The factors are relative to the current box, because dataMatrix already contains the earlier
    // drag steps. The top left corner stays fixed, so the drawing does not wander as the drag goes
    // on.
    dataMatrix = dataMatrix * scaleAbout(ratio(creationSize.width(), b.width()),
                                         ratio(creationSize.height(), b.height()), b.topLeft());
    refreshGeometry();
}

void VelDisciplineItem::endCreate(QPointF p, QMap<QString, QVariant>)
{
    const ChangeScope scope(this);
    const float dx = float(p.x() - startPoint.x());
    const float dy = float(p.y() - startPoint.y());
    prepareGeometryChange();
    // Only a tap gets the type's default size; a drag keeps its own.
    if (usablePoint(p) && std::abs(dx) <= 10 && std::abs(dy) <= 10) {
        // The default size is scaled about the centre of the engine's box, which must therefore be
        // current. The refresh after this block hands the scaled matrix to the engine.
        refreshGeometry();
        scaleSpecialItem();
    }
    refreshGeometry();
}

void VelDisciplineItem::directCreateItem(QMap<QString, QVariant>)
{
    const ChangeScope scope(this);
    prepareGeometryChange();
    setSVGData();
    // Two refreshes are needed: this one gives the scaling below an up-to-date centre, the last
    // one evaluates its result.
    refreshGeometry();
    scaleSpecialItem();
    refreshGeometry();
}

// ---------------------------------------------------------------- transforms

void VelDisciplineItem::translate(float dx, float dy)
{
    const ChangeScope scope(this);
    if (!VelValue::finite(dx, dy))
        return;
    // A scene's index must hear of the change while the old box still holds.
    prepareGeometryChange();
    // Kept so that keepUsablePlacement can put everything back if the move goes too far.
    const Placement before = placement();
    dataMatrix = dataMatrix * QMatrix(1, 0, 0, 1, dx, dy);
    refreshGeometry(false);
    // After a refused move the cover layer and the decoration must stay too, or they would part
    // from the drawing.
    if (keepUsablePlacement(before))
        return;
    if (isCovered())
        trsCoverLayer(dx, dy);
    setPixmap_HyperLink();
    const QRectF r = getBoundingBox();
    // The turn is tied to the box centre, which has just moved, so its matrix is rebuilt; the box
    // itself is stored again unchanged.
    turnToRotationAngle();
    setBoundingBox(r, false);
    if (decoration)
        decoration->moveBy(dx, dy);
}

void VelDisciplineItem::rotate(QPointF centre, float angle)
{
    const ChangeScope scope(this);
    const Placement before = placement();
    prepareGeometryChange();
    Plinth::VelPrimitiveItem::rotate(centre, angle);
    // The base only changes the placement; the engine has to take it over before the box can be
    // judged.
    refreshGeometry(false);
    keepUsablePlacement(before);
}

void VelDisciplineItem::scale(QPointF centre, float sx, float sy)
{
    const ChangeScope scope(this);
    const Placement before = placement();
    prepareGeometryChange();
    Plinth::VelPrimitiveItem::scale(centre, sx, sy);
    refreshGeometry(false);
    // Factors that leave the matrix without an inverse or a corner past the limit end with the old
    // placement back in force.
    keepUsablePlacement(before);
}

VelDisciplineItem::Placement VelDisciplineItem::placement() const
{
    // These four values describe one state and are saved and put back together; a matrix from one
    // moment with a box or turn from another would not match.
    return {dataMatrix, rotationAngle, getBoundingBox(), matrix()};
}

void VelDisciplineItem::setPlacement(const Placement& p)
{
    dataMatrix = p.data;
    rotationAngle = p.angle;
    setMatrix(p.turn);
    setBoundingBox(p.box, true);
}

bool VelDisciplineItem::keepUsablePlacement(const Placement& before)
{
    // False means the new placement stands, true that it was undone. Callers use true to skip
    // follow-up work or to count a refusal.
    if (usablePlacement(dataMatrix, getBoundingBox()))
        return false;
    setPlacement(before);
    refreshGeometry(false);
    // The refresh has just replaced the box by the engine's, so the remembered one is set once
    // more.
    setBoundingBox(before.box, true);
    return true;
}

void VelDisciplineItem::setTransformInfo(float angle, QMatrix m, QRectF box)
{
    const ChangeScope scope(this);
    // One unusable argument rejects the whole call, so angle, matrix and box never come from
    // different requests.
    if (!std::isfinite(angle) || !VelValue::finite(m) || !m.isInvertible() || !VelValue::finite(box))
        return;
    prepareGeometryChange();
    dataMatrix = m;
    rotationAngle = angle;
    // The angle arrives in radians and is stored so, while the rotation matrix is built from
    // degrees.
    setMatrix(VelGeometry::rotationAbout(degreesOf(angle), box.center()));
    setParameters(QStringLiteral("DataMatrix"), QVariant::fromValue(dataMatrix));
    engine->buildSVG();
    // Set last, so the caller's box has the final word over anything the build did to it.
    setBoundingBox(box, true);
}

QSet<int> VelDisciplineItem::getSupportTransform()
{
    if (locked)
        return {Plinth::TransformSelect};
    return {Plinth::TransformSelect, Plinth::TransformRotate, Plinth::TransformScale};
}

void VelDisciplineItem::scaleDefaultSize()
{
    const ChangeScope scope(this);
    const QRectF g = engine->getSvgRect();
    const QRectF b = engine->boundingRect();
    prepareGeometryChange();
    // The factors compare the template's own size with the current one: a template 120 wide shown
    // at 60 is scaled by 2. An axis without extent keeps its scale.
    scaleItem2(ratio(g.width(), b.width()), ratio(g.height(), b.height()));
}

void VelDisciplineItem::scaleItem(float f)
{
    scaleItem2(f, f);
}

void VelDisciplineItem::scaleItem2(float sx, float sy)
{
    // Goes to the base and not to the override above, so neither a refresh nor the placement check
    // happens here; creation calls refreshGeometry afterwards.
    Plinth::VelPrimitiveItem::scale(engine->boundingRect().center(), sx, sy);
}

void VelDisciplineItem::scaleSpecialItem()
{
    const float factor = specialScaleFactor(itemType);
    if (factor > 0)
        scaleItem(factor);
}

double VelDisciplineItem::getSystemScaleFactor() const
{
    const QString text = qApp ? qApp->property("scalefactor").toString() : QString();
    if (text.isEmpty())
        return 1.0;
    // Text that is not a number reads as 0 and falls back to 1, like a negative or infinite
    // factor.
    const double factor = text.toDouble();
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

void VelDisciplineItem::refreshGeometry(bool fullBuild)
{
    // The engine must have the matrix before it evaluates, and the box is only right after that,
    // so these steps cannot change places.
    setParameters(QStringLiteral("DataMatrix"), QVariant::fromValue(getDataMatirx()));
    // Without a full build the engine only refreshes its other information, unless it reports that
    // its box has to be computed again.
    if (fullBuild || engine->getReComputeBoundingRect())
        engine->buildSVG();
    else
        engine->buildOtherInfo(QJsonObject());
    setBoundingBox(engine->boundingRect(), true);
}

bool VelDisciplineItem::isChemistryItem() const
{
    // Compares class names through Qt's meta-object system, so the derived class need not be known
    // here.
    return inherits("VelChemistryItem");
}

void VelDisciplineItem::turnToRotationAngle()
{
    // Uses the stored box, so a caller whose geometry has moved must update that box beforehand.
    setMatrix(VelGeometry::rotationAbout(degreesOf(rotationAngle), getBoundingBox().center()));
}

// ---------------------------------------------------------------- persistence

void VelDisciplineItem::getJSONObj(QJsonObject& json)
{
    Plinth::VelPrimitiveItem::getJSONObj(json);
    // The colours that a restore brought in, so that saving keeps them.
    for (const QString& key : qAsConst(colorKeys)) {
        // Keys without an entry are left out, so a later restore does not mistake a default for a
        // chosen colour.
        const auto it = colorTable.constFind(key);
        if (it != colorTable.constEnd())
            json.insert(key, savedColorText(*it));
    }
    const QVector<VelSVGElement*>& editors = engine->getEditors();
    if (!editors.isEmpty()) {
        QStringList numbers;
        numbers.reserve(editors.size() * 2);
        for (VelSVGElement* editor : editors) {
            const QPointF p = editor->getParameters(pointName()).toPointF();
            // Six significant digits: 123.4567 is saved as 123.457. The numbers follow the
            // engine's editor order, x before y, and a restore assigns them by position, not by
            // name.
            numbers << QString::number(p.x(), 'g', 6) << QString::number(p.y(), 'g', 6);
        }
        json.insert(QStringLiteral("Control"), numbers.join(QLatin1Char(',')));
    }
    json.insert(QStringLiteral("InitBound"), QStringLiteral("0,0"));
}

void VelDisciplineItem::fromJSONObj(QJsonObject& json)
{
    const ChangeScope scope(this);
    prepareGeometryChange();
    // Taken before the base reads anything, so a refused placement goes back to the state before
    // the restore.
    const Placement before = placement();
    Plinth::VelPrimitiveItem::fromJSONObj(json);

    const QLatin1String xKey("Discipline_xCreate");
    const QLatin1String yKey("Discipline_yCreate");
    // An absent key is no refusal and leaves the old value; a key that is present but unusable is
    // counted and leaves it too.
    if (const auto x = savedCoordinate(json.value(xKey)))
        xCreate = *x;
    else if (json.contains(xKey))
        ++restoreRefusals;
    if (const auto y = savedCoordinate(json.value(yKey)))
        yCreate = *y;
    else if (json.contains(yKey))
        ++restoreRefusals;
    // The shift depends on the x key alone. Where a coordinate was refused, the value that the
    // item already had is used.
    if (json.contains(xKey))
        dataMatrix = dataMatrix * QMatrix(1, 0, 0, 1, xCreate, yCreate);
    // A saved placement beyond the coordinate limit is not taken over.
    if (!usablePlacement(dataMatrix, getBoundingBox())) {
        // Only the placement goes back. Width, colours and control points are still read below, so
        // one bad part does not discard the rest.
        setPlacement(before);
        ++restoreRefusals;
    }

    const QLatin1String widthKey("ArtObj_Width");
    if (json.contains(widthKey)) {
        if (const auto w = savedWidth(json.value(widthKey)))
            borderWidth = *w;
        else
            ++restoreRefusals;
    }
    for (const QString& key : qAsConst(colorKeys)) {
        if (!json.contains(key))
            continue;
        // An invalid colour still counts as read and is stored; only a missing value is a refusal.
        if (const auto color = savedColor(json.value(key)))
            colorTable.insert(key, *color);
        else
            ++restoreRefusals;
    }
    setXYPoint();

    // Comes after the creation coordinates, because the replay passes them to the engine.
    if (json.contains(QLatin1String("Control")) && !restoreControlPoints(json))
        ++restoreRefusals;
    // The builds' liquid levels follow the restored placement.
    setParameters(QStringLiteral("DataMatrix"), QVariant::fromValue(dataMatrix));
    engine->buildSVG();

    const QLatin1String boxKey("BoundingBox");
    if (const auto box = savedBox(json.value(boxKey))) {
        setBoundingBox(*box, true);
        // Needs the engine's current box beside the saved one, so the build above has to come
        // first.
        setDataMatrix(engine->boundingRect(), getBoundingBox());
        if (isChemistryItem()) {
            turnToRotationAngle();
            setBoundingBox(engine->boundingRect(), true);
        }
    } else if (json.contains(boxKey)) {
        ++restoreRefusals;
    }
    // The presence of the key alone skips this last build, whatever its value.
    if (!json.contains(QLatin1String("Not_Need_Start_Build"))) {
        setParameters(QStringLiteral("DataMatrix"), QVariant::fromValue(dataMatrix));
        engine->buildSVG();
        setBoundingBox(engine->boundingRect(), true);
    }
    // The saved box may have changed the matrix since the first check, so the final placement is
    // judged again against the state before the restore.
    if (keepUsablePlacement(before))
        ++restoreRefusals;
    const QLatin1String eraserKey("IgnoreEraser");
    if (json.contains(eraserKey))
        setParameters(eraserKey, json.value(eraserKey).toVariant());
}

// Replays the saved positions onto the control points. A coordinate that
// is missing (an odd count) or unusable (NaN, infinite, beyond the
// coordinate limit) keeps the control point's current coordinate.
bool VelDisciplineItem::restoreControlPoints(QJsonObject& json)
{
    const QLatin1String key("Control");
    const QJsonValue value = json.value(key);
    // Null, a number or an object is refused here without touching the control points or the
    // caller's object.
    if (!value.isString() && !value.isArray())
        return false;
    QVector<SavedNumber> numbers = savedNumbers(value);
    // The caller's object gets the numbers as they were read, whatever the
    // replay below substitutes for the unusable ones.
    if (value.isString()) {
        // This changes the caller's object: the string "5,7" becomes an array of 5 and 7. Callers
        // that need the original have to pass a copy.
        QJsonArray parsed;
        for (const SavedNumber& n : qAsConst(numbers))
            parsed.append(n.value);
        json.insert(key, parsed);
    }
    // Judged before the padding below, so an odd count alone does not make the restore count as
    // refused.
    bool allUsable = true;
    for (const SavedNumber& n : qAsConst(numbers))
        allUsable = allUsable && n.usable;
    // The padding is marked unusable, so the missing y takes the control point's current one
    // instead of 0.
    if (numbers.size() % 2 != 0)
        numbers.append({0.0, false});

    const QVector<VelSVGElement*>& editors = engine->getEditors();
    QJsonArray positions;
    for (int i = 0; i < numbers.size(); ++i) {
        double v = numbers.at(i).value;
        if (!numbers.at(i).usable) {
            const int k = i / 2;
            const QPointF current =
                k < editors.size() ? editors.at(k)->getParameters(pointName()).toPointF() : QPointF();
            // Even entries are x, odd ones y. For "12,x,nan" the first point becomes 12 and 0, and
            // the second keeps both of its coordinates. An index beyond the editors starts from
            // the origin.
            v = i % 2 == 0 ? current.x() + xCreate : current.y() + yCreate;
        }
        positions.append(v);
    }
    engine->initControlPoints(positions, xCreate, yCreate, controlPositions, true);
    return allUsable;
}

// ---------------------------------------------------------------- convenience for hosts

VelDisciplineItem::ChangeScope::ChangeScope(VelDisciplineItem* owner) : item(owner)
{
    // Scopes nest: fromJSONObj opens one and each setParameters call inside it another, so the
    // depth goes from 1 to 2 and back.
    ++item->changeDepth;
}

VelDisciplineItem::ChangeScope::~ChangeScope()
{
    // Only the outermost scope brings the depth to 0 and emits, so listeners hear once per public
    // call, after all its steps. That holds for calls that returned early as well.
    if (--item->changeDepth == 0)
        emit item->changed();
}

QVariant VelDisciplineItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change != ItemPositionChange)
        return Plinth::VelPrimitiveItem::itemChange(change, value);
    // Rotation and scaling centres and the saved state live in the
    // placement, which a position beside it would bypass.
    const QPointF step = value.toPointF() - pos();
    // The requested move becomes a translation of the placement. Asking for (10, 0) while the
    // position is (0, 0) shifts the drawing by 10.
    if (!step.isNull())
        translate(float(step.x()), float(step.y()));
    // Returning the current position makes Qt keep it, so the move is not applied a second time.
    return pos();
}

QStringList VelDisciplineItem::controlPoints() const
{
    QStringList names;
    if (!engine)
        return names;
    names.reserve(engine->getEditors().size());
    for (VelSVGElement* editor : engine->getEditors())
        names << editor->getId();
    return names;
}

// The parameter interface speaks the coordinates of the parent through the
// graphics-item matrix alone; the scene adds pos() and the parents.
QPointF VelDisciplineItem::controlPoint(const QString& name) const
{
    if (!engine)
        return QPointF();
    const QVariant p = engine->getParameters(matrix(), name);
    if (!p.isValid())
        return QPointF();
    // Undoing the item matrix gives item coordinates, and mapToScene then applies matrix, position
    // and parents together. Mapping the parameter directly would apply the matrix twice.
    return mapToScene(matrix().inverted().map(p.toPointF()));
}

bool VelDisciplineItem::moveControlPoint(const QString& name, const QPointF& scenePosition)
{
    // The name has to be a listed editor as well as contain the marker, because setParameters
    // announces a geometry change only for names with it.
    if (!engine || !VelValue::finite(scenePosition) || !name.contains(QLatin1String("DEP")) ||
        !controlPoints().contains(name))
        return false;
    // The reverse of controlPoint: from scene to item coordinates, then through the item matrix
    // into those of the parameter interface.
    const QPointF board = matrix().map(mapFromScene(scenePosition));
    // An accepted parameter does not yet mean that the point moved, so the engine is also asked
    // about the drag, after the call that performs it.
    return setParameters(name, board).isValid() && engine->lastDragTaken();
}

void VelDisciplineItem::setColors(const QColor& line, const QColor& fill, const QColor& liquid)
{
    const ChangeScope scope(this);
    const std::pair<QString, QColor> entries[] = {{QStringLiteral("ArtObj_Color0"), line},
                                                  {QStringLiteral("ArtObj_Color1"), fill},
                                                  {QStringLiteral("ArtObj_LiquidColor"), liquid}};
    for (const auto& entry : entries) {
        // An invalid colour removes the entry, which brings back the default of getColorInfo: blue
        // for lines, nothing for fills.
        if (entry.second.isValid())
            colorTable.insert(entry.first, entry.second);
        else
            colorTable.remove(entry.first);
    }
    update();
}

QJsonObject VelDisciplineItem::saved() const
{
    QJsonObject json;
    // Saving only reads the item; the framework's interface declares it
    // non-const.
    const_cast<VelDisciplineItem*>(this)->getJSONObj(json);
    return json;
}

bool VelDisciplineItem::restore(const QJsonObject& state)
{
    // Restoring rewrites a "Control" string as an array, so it works on a copy and the caller's
    // state stays as it was.
    QJsonObject copy = state;
    fromJSONObj(copy);
    return restoreRefusals == 0;
}

// ---------------------------------------------------------------- engine callbacks

void VelDisciplineItem::customizeBuild(VelSVGBuild*, QPainterPath*)
{}

int VelDisciplineItem::getWidthInfo(QString)
{
    // Restored widths are bounded; a width set by the host is clamped so
    // that the truncation stays defined.
    if (!std::isfinite(borderWidth) || borderWidth <= 0)
        return 0;
    // The fraction is cut off, so 2.9 gives 2 and any width below 1 gives 0.
    return int(std::min(borderWidth, widthLimit));
}

Qt::PenStyle VelDisciplineItem::getPenStyle(QString)
{
    return Qt::SolidLine;
}

// This method and the two after it return a key, not a colour; getColorInfo resolves such keys
// through the colour table.
QString VelDisciplineItem::getLiquidColorInfo(QString, QString)
{
    return QStringLiteral("ArtObj_LiquidColor");
}

QString VelDisciplineItem::getFillColorInfo(QString)
{
    return QStringLiteral("ArtObj_Color1");
}

QString VelDisciplineItem::getDrawColorInfo(QString)
{
    return QStringLiteral("ArtObj_Color0");
}

QColor VelDisciplineItem::getColorInfo(QString kind, QString info)
{
    // An entry in the table wins for every kind, even one that is stored as an invalid colour.
    const auto it = colorTable.constFind(info);
    if (it != colorTable.constEnd())
        return it->value<QColor>();
    const bool draw = kind == QLatin1String("draw");
    // A kind other than "draw" or "fill" has no default beyond the table.
    if (!draw && kind != QLatin1String("fill"))
        return QColor();
    // The info may itself be a colour: "-1,1" is opaque white. A plain key has no comma and goes
    // on to the defaults.
    const QStringList parts = info.split(QLatin1Char(','));
    if (parts.size() >= 2)
        return colorFromValueAndAlpha(parts);
    return draw ? QColor(0, 127, 255) : QColor();
}
