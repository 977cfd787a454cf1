/*
 * Keeps the item state that does not depend on Qt's graphics classes: placement, flip, lock, named
 * values and property lists. Geometry changes are multiplied onto the right of dataMatrix, so they
 * act after the mapping already there. Saving writes plain JSON numbers and arrays; restoring
 * checks each key by itself, keeps the old value where one is unusable and counts the refusal in
 * restoreRefusals.
 */
#include "VelPrimitiveItemImpl.h"

#include "VelTransformCode.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Plinth {

namespace {

bool finite(qreal a, qreal b)
{
    return std::isfinite(a) && std::isfinite(b);
}

bool finite(const QRectF& r)
{
    return finite(r.x(), r.y()) && finite(r.width(), r.height());
}

// Only real JSON numbers pass; a number written as a string is refused, not converted.
std::optional<double> finiteNumber(const QJsonValue& value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// An array of exactly `count` finite numbers.
std::optional<QVector<double>> finiteNumbers(const QJsonValue& value, int count)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != count)
        return std::nullopt;
    QVector<double> out;
    out.reserve(count);
    // One bad entry rejects the whole array, so callers never see a partly filled list.
    for (const QJsonValue& entry : array) {
        const std::optional<double> v = finiteNumber(entry);
        if (!v)
            return std::nullopt;
        out.append(*v);
    }
    return out;
}

// An unknown kind gives an empty list. Only the lock entry carries a value; the others have an
// invalid one.
QVector<VelEditProperty> defaultProperties(int kind, bool locked)
{
    static const char* const toolbar[] = {"ID_VEL_ITEM_COLOR", "ID_VEL_ITEM_WIDTH", "ID_VEL_ITEM_MIRROR",
                                          "ID_VEL_ITEM_FLIP_FANZHUAN", "ID_VEL_ITEM_LOCK"};
    static const char* const menu[] = {"ID_VEL_ITEM_COPY", "ID_VEL_ITEM_DELETE", "ID_VEL_ITEM_MIRROR",
                                       "ID_VEL_ITEM_FLIP_FANZHUAN", "ID_VEL_ITEM_LOCK"};
    QVector<VelEditProperty> out;
    if (kind != VelPrimitiveItemImpl::PropertyToolbar && kind != VelPrimitiveItemImpl::PropertyMenu)
        return out;
    const QLatin1String lock("ID_VEL_ITEM_LOCK");
    if (locked) {
        // A locked item offers only to be unlocked.
        out.append({lock, true});
        return out;
    }
    for (const char* id : kind == VelPrimitiveItemImpl::PropertyToolbar ? toolbar : menu) {
        const QString name = QLatin1String(id);
        out.append({name, name == lock ? QVariant(false) : QVariant()});
    }
    return out;
}

} // namespace

VelPrimitiveItemImpl::VelPrimitiveItemImpl(const QString& type) : itemType(type)
{}

QVariant VelPrimitiveItemImpl::getParameters(const QString& name)
{
    if (name == QLatin1String("Type"))
        return itemType;
    if (name == QLatin1String("State"))
        return state;
    return hostParameters.value(name);
}

// "Type" is fixed at construction, so setting it is ignored without a sign. A "State" that is no
// number becomes 0, and the answer is an invalid variant in every case.
QVariant VelPrimitiveItemImpl::setParameters(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("State"))
        state = value.toInt();
    else if (name != QLatin1String("Type"))
        hostParameters.insert(name, value);
    return QVariant();
}

// Rebuilt from the lock state on each call; this replaces the stored list, including one that
// removeEditProperty() has shortened.
QVector<VelEditProperty> VelPrimitiveItemImpl::getProperty(int kind)
{
    QVector<VelEditProperty> list = defaultProperties(kind, locked);
    properties.insert(kind, list);
    return list;
}

// Works on the list that getProperty() stored, so it does nothing for a kind not yet asked for.
void VelPrimitiveItemImpl::removeEditProperty(int kind, const QStringList& ids)
{
    auto it = properties.find(kind);
    if (it == properties.end())
        return;
    it->erase(std::remove_if(it->begin(), it->end(), [&ids](const VelEditProperty& p) { return ids.contains(p.id); }),
              it->end());
}

QSet<int> VelPrimitiveItemImpl::getSupportTransform()
{
    // A locked item can still be selected, but not changed.
    if (locked)
        return {TransformSelect};
    return {TransformSelect, TransformStretchX, TransformStretchY, TransformMirror,
            TransformFlip,   TransformRotate,   TransformScale};
}

void VelPrimitiveItemImpl::scale(QPointF centre, float sx, float sy)
{
    // A zero factor would flatten dataMatrix so that it could not be inverted; negative factors
    // are let through and mirror the drawing.
    if (!finite(centre.x(), centre.y()) || !finite(sx, sy) || sx == 0 || sy == 0)
        return;
    const QMatrix about = QMatrix(1, 0, 0, 1, -centre.x(), -centre.y()) * QMatrix(sx, 0, 0, sy, 0, 0) *
                          QMatrix(1, 0, 0, 1, centre.x(), centre.y());
    dataMatrix = dataMatrix * about;
    // mapRect() returns a box of positive size even for a mirroring: with sx = -2 about x = 0, a
    // box from 10 to 30 becomes one from -60 to -20.
    boundingBox = about.mapRect(boundingBox);
}

// Appends the map that carries `from` onto `to`; boundingBox is left to the caller. From (0, 0,
// 100, 50) to (10, 20, 200, 50) the factors are 2 and 1, so the point (50, 25) lands on (110, 45).
void VelPrimitiveItemImpl::setDataMatrix(QRectF from, QRectF to)
{
    if (!finite(from) || !finite(to))
        return;
    // A side without length in either box keeps the factor 1, which avoids a division by zero and
    // a collapsed drawing.
    const qreal sx = from.width() > 0 && to.width() > 0 ? to.width() / from.width() : 1.0;
    const qreal sy = from.height() > 0 && to.height() > 0 ? to.height() / from.height() : 1.0;
    const QMatrix fit = QMatrix(1, 0, 0, 1, -from.left(), -from.top()) * QMatrix(sx, 0, 0, sy, 0, 0) *
                        QMatrix(1, 0, 0, 1, to.left(), to.top());
    // Finite boxes can still give an infinite factor, for example when `from` is extremely narrow.
    if (!finite(fit.m11(), fit.m22()) || !finite(fit.dx(), fit.dy()))
        return;
    dataMatrix = dataMatrix * fit;
}

QJsonArray VelPrimitiveItemImpl::matrixToJson(const QMatrix& m)
{
    // matrixFromJson() reads the six numbers back in this same order.
    return QJsonArray{m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
}

std::optional<QMatrix> VelPrimitiveItemImpl::matrixFromJson(const QJsonValue& value)
{
    const auto m = finiteNumbers(value, 6);
    if (!m)
        return std::nullopt;
    const QMatrix matrix(m->at(0), m->at(1), m->at(2), m->at(3), m->at(4), m->at(5));
    // Finite entries are not enough: two scales of 1e200 multiply to a determinant beyond the
    // range of a double.
    if (!matrix.isInvertible() || !std::isfinite(matrix.determinant()))
        return std::nullopt;
    return matrix;
}

void VelPrimitiveItemImpl::getJSONObj(QJsonObject& json)
{
    json.insert(QStringLiteral("Plinth_DataMatrix"), matrixToJson(dataMatrix));
    json.insert(QStringLiteral("Plinth_RotationAngle"), double(rotationAngle));
    const QRectF& b = boundingBox;
    json.insert(QStringLiteral("Plinth_BoundingBox"), QJsonArray{b.x(), b.y(), b.width(), b.height()});
    json.insert(QStringLiteral("Plinth_State"), state);
    json.insert(QStringLiteral("Plinth_BorderWidth"), double(borderWidth));
}

// A missing key keeps the current value and is not counted, so a state with fewer keys restores
// without refusals.
void VelPrimitiveItemImpl::fromJSONObj(QJsonObject& json)
{
    restoreRefusals = 0;
    // A key that is present but not taken counts as refused.
    const auto taken = [this, &json](const char* key, bool ok) {
        if (!ok && json.contains(QLatin1String(key)))
            ++restoreRefusals;
    };
    const auto m = matrixFromJson(json.value(QLatin1String("Plinth_DataMatrix")));
    if (m)
        dataMatrix = *m;
    taken("Plinth_DataMatrix", bool(m));
    // The angle and the width are kept as floats: a double that passes as
    // finite can still overflow one.
    const auto angle = finiteNumber(json.value(QLatin1String("Plinth_RotationAngle")));
    const bool angleOk = angle && std::isfinite(float(*angle));
    if (angleOk)
        rotationAngle = float(*angle);
    taken("Plinth_RotationAngle", angleOk);
    const auto b = finiteNumbers(json.value(QLatin1String("Plinth_BoundingBox")), 4);
    // Zero width or height is accepted, for instance for a level line; negative sizes are refused.
    const bool boxOk = b && b->at(2) >= 0 && b->at(3) >= 0;
    if (boxOk)
        boundingBox = QRectF(b->at(0), b->at(1), b->at(2), b->at(3));
    taken("Plinth_BoundingBox", boxOk);
    const auto s = finiteNumber(json.value(QLatin1String("Plinth_State")));
    // Fractions such as 2.5 are refused rather than cut off, and the range test comes before the
    // cast, which is undefined for values outside int.
    const bool stateOk = s && *s == std::trunc(*s) && std::abs(*s) <= std::numeric_limits<int>::max();
    if (stateOk)
        state = int(*s);
    taken("Plinth_State", stateOk);
    const auto w = finiteNumber(json.value(QLatin1String("Plinth_BorderWidth")));
    const bool widthOk = w && *w >= 0 && *w <= maxBorderWidth;
    if (widthOk)
        borderWidth = float(*w);
    taken("Plinth_BorderWidth", widthOk);
}

// Stores the box as given, without a finite check, and leaves dataMatrix alone.
void VelPrimitiveItemImpl::setBoundingBox(const QRectF& box, bool notify)
{
    Q_UNUSED(notify);
    boundingBox = box;
}

// With the centre at x = 50, a horizontal flip has the shift 50 * 2 = 100, so x = 30 goes to 70
// and 50 stays put.
QMatrix VelPrimitiveItemImpl::getFlipMatrix(const QPointF& centre) const
{
    if (!flipHorizontal && !flipVertical)
        return QMatrix();
    const qreal sx = flipHorizontal ? -1.0 : 1.0;
    const qreal sy = flipVertical ? -1.0 : 1.0;
    // Mirror about the centre: x' = c + s (x - c).
    return QMatrix(sx, 0, 0, sy, centre.x() * (1 - sx), centre.y() * (1 - sy));
}

// Sets both directions outright; passing true twice does not flip back.
void VelPrimitiveItemImpl::setFlip(bool horizontal, bool vertical)
{
    flipHorizontal = horizontal;
    flipVertical = vertical;
}

// Only counts the call here; the old box is not used.
void VelPrimitiveItemImpl::updateItemMatrixInfo(const QRectF& oldBox)
{
    Q_UNUSED(oldBox);
    ++boxChanges;
}

} // namespace Plinth
