#include "VelSVGBuild.h"

#include "VelDisciplineItem.h"
#include "VelListReader.h"
#include "VelNumber.h"
#include "VelPainting.h"
#include "VelSVGDefinePoint.h"
#include "VelSVGPartElement.h"
#include "VelSVGTool.h"
#include "VelValue.h"
#include "VelVectorium.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr float fullTurn = float(VelValue::templateTwoPi);
constexpr float halfTurn = 3.1415927f; // pi rounded up: a half circle stays one curve
constexpr float quarterTurn = 1.5707964f;
constexpr int maxArcPieces = 4;

// The circle and angle that a circle-based point reports as "ArcPara".
struct ArcPara
{
    float cx = 0.0f;
    float cy = 0.0f;
    float rx = 0.0f;
    float ry = 0.0f;
    float angle = 0.0f;
};

// False unless the element answers a complete, finite "ArcPara": any other
// element (a point of another method, a part, a line) starts or ends no arc.
bool readArcPara(VelSVGElement* element, ArcPara& out)
{
    if (!element)
        return false;
    // A point answers through its numbers; the map holds the same values,
    // read here as QVariant reads a number as a float.
    if (element->metaObject() == &VelSVGDefinePoint::staticMetaObject) {
        QPointF centre;
        float radius = 0.0f;
        double angle = 0.0;
        if (!static_cast<const VelSVGDefinePoint*>(element)->arcParaValues(centre, radius, angle))
            return false;
        const ArcPara read{float(centre.x()), float(centre.y()), radius, radius, float(angle)};
        if (!std::isfinite(read.cx) || !std::isfinite(read.cy) || !std::isfinite(read.rx) || !std::isfinite(read.angle))
            return false;
        out = read;
        return true;
    }
    const QVariantMap map = element->getParameters(QStringLiteral("ArcPara")).toMap();
    float* const targets[] = {&out.cx, &out.cy, &out.rx, &out.ry, &out.angle};
    static const QString keys[] = {QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("rx"),
                                   QStringLiteral("ry"), QStringLiteral("angle")};
    for (int i = 0; i < 5; ++i) {
        const auto it = map.constFind(keys[i]);
        if (it == map.constEnd())
            return false;
        bool ok = false;
        const float value = it->toFloat(&ok);
        if (!ok || !std::isfinite(value))
            return false;
        *targets[i] = value;
    }
    return true;
}

QTransform toTransform(const QMatrix& m)
{
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
}

// Qt's SVG generator writes no clip paths: what is clipped on other devices
// would show unclipped there.
bool paintEngineClips(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    return engine && engine->type() != QPaintEngine::SVG;
}

const QString& keyId()
{
    static const QString key = QStringLiteral("id");
    return key;
}

const QString& keyRect()
{
    static const QString key = QStringLiteral("rect");
    return key;
}

const QString& keyTransform()
{
    static const QString key = QStringLiteral("transform");
    return key;
}

} // namespace

// What an ordinary build's painting steps share: the outline in item
// coordinates and the build's colours, asked of the item once per paint.
struct VelSVGBuild::PaintContext
{
    QPainter* painter;
    const QStyleOptionGraphicsItem* option;
    QWidget* widget;
    bool flag;
    QPainterPath mapped;
    QColor drawColor;
    QColor fillColor; // invalid when the item reports no fill
};

// Only "M" and "L" name the start of a following arc.
VelRows<VelSVGBuild::Action> VelSVGBuild::actionRows()
{
    using namespace VelLanguageArgs;
    using K = VelArgKind;
    using B = VelSVGBuild;
    static const Action table[] = {
        {{QLatin1String("M"), args(req(K::Position)), VelWord::NamesArcStart}, &B::buildMove, &B::paintOutline},
        {{QLatin1String("L"), args(req(K::Position)), VelWord::NamesArcStart}, &B::buildLine, nullptr},
        {{QLatin1String("LA"), args(req(K::Position)), 0}, &B::buildLine, nullptr},
        {{QLatin1String("A"), args(req(K::ArcPoint)), 0}, &B::buildArc, nullptr},
        {{QLatin1String("SAME"), args(req(K::PartOrSegment)), 0}, &B::buildSame, &B::paintSame},
    };
    return velRows(table);
}

const VelSVGBuild::Action* VelSVGBuild::findAction(const QStringRef& word)
{
    return velFindWord(actionRows(), word);
}

QVector<const VelWord*> VelSVGBuild::words()
{
    return velWordsOf(actionRows());
}

const QString VelSVGBuild::buildAttributes[] = {QStringLiteral("id"), QStringLiteral("process"),
                                                QStringLiteral("customize")};

VelSVGBuild::VelSVGBuild(VelVectorium* engine_, VelDisciplineItem* item_, QDomElement element_)
    : engine(engine_), item(item_), element(element_), path(std::make_unique<QPainterPath>()),
      id(element_.attribute(buildAttributes[IdAttribute])),
      customize(element_.hasAttribute(buildAttributes[CustomizeAttribute])
                    ? element_.attribute(buildAttributes[CustomizeAttribute])
                    : QStringLiteral("0"))
{}

VelSVGBuild::~VelSVGBuild() = default;

QVector<VelSVGBuild::Process> VelSVGBuild::parseProcess(const QString& text)
{
    QVector<Process> result;
    velReadList(text, [&result](const VelListItem& piece) {
        Process process;
        process.insert(QStringLiteral("action"), piece.word.toString());
        process.insert(QStringLiteral("para"), piece.hasArguments ? piece.arguments.toString() : QString());
        result.append(process);
    });
    return result;
}

void VelSVGBuild::setProcesses(const QVector<Process>& list)
{
    processes = list.size() > maxSteps ? list.mid(0, maxSteps) : list;
    processText.clear();
    processesPending = false;
    compileSteps();
}

// The grammar of parseProcess, read straight into steps.
void VelSVGBuild::setProcessText(const QString& full)
{
    // Pieces beyond maxSteps are dropped, from the text too, so that the
    // "Process" list agrees with the steps.
    QString text = full;
    int at = -1;
    for (int n = 0; n < maxSteps && (at = text.indexOf(QLatin1Char(' '), at + 1)) >= 0; ++n) {
    }
    if (at >= 0)
        text.truncate(at);
    processes.clear();
    processText = text;
    processesPending = true;
    steps.clear();
    int lastStart = -1;
    steps.reserve(size_t(text.count(QLatin1Char(' ')) + 1));
    velReadList(text, [this, &lastStart](const VelListItem& piece) {
        appendStep(piece.word, piece.hasArguments ? piece.arguments.toString() : QString(), lastStart);
    });
}

const QVector<VelSVGBuild::Process>& VelSVGBuild::getProcesses() const
{
    if (processesPending) {
        processes = parseProcess(processText);
        processText.clear();
        processesPending = false;
    }
    return processes;
}

// An arc starts at the element named by the last "M" or "L" before it. "LA"
// draws like "L" but names no arc start, and an arc after "LA", "A" or
// "SAME" still starts at that last "M" or "L" argument, while its curve
// runs from wherever the outline stands. Without an earlier "M" or "L" the
// arc has no start element and adds nothing.
void VelSVGBuild::compileSteps()
{
    steps.clear();
    steps.reserve(size_t(processes.size()));
    int lastStart = -1;
    for (const Process& process : qAsConst(processes)) {
        const QString word = process.value(QStringLiteral("action")).toString();
        appendStep(QStringRef(&word), process.value(QStringLiteral("para")).toString(), lastStart);
    }
}

void VelSVGBuild::appendStep(const QStringRef& word, const QString& para, int& lastStart)
{
    Step step;
    step.action = findAction(word);
    step.ref = VelSVGRef(para);
    step.allParts = para == QLatin1String("SvgSegment");
    if (step.action && step.action->run == &VelSVGBuild::buildArc)
        step.arcStart = lastStart;
    if (step.action && (step.action->flags & VelWord::NamesArcStart))
        lastStart = int(steps.size());
    steps.push_back(std::move(step));
}

QVariant VelSVGBuild::getParameters(QString name)
{
    if (name == QLatin1String("Visible"))
        return visible;
    if (name == QLatin1String("ID"))
        return id;
    return QVariant();
}

void VelSVGBuild::setParameters(QString name, QVariant value)
{
    if (name == QLatin1String("Visible")) {
        visible = value.toBool();
        return;
    }
    if (name != QLatin1String("Matrix") && name != QLatin1String("GroupMatrix") && name != QLatin1String("DataMatrix"))
        return;
    if (value.userType() != QMetaType::QMatrix || !engine)
        return;
    // By index: a point answers by handing its new rectangle back here.
    for (int i = 0; i < liquidPoints.size(); ++i) {
        const QString pointId = liquidPoints.at(i).value(keyId()).toString();
        if (VelSVGElement* point = engine->getObj(pointId, false))
            point->setParameters(name, value);
    }
}

void VelSVGBuild::changeValue(QString name, QVariant value)
{
    if (name == QLatin1String("Process"))
        setProcessText(value.toString());
}

void VelSVGBuild::addLiquidPoint(const QString& pointId)
{
    QMap<QString, QVariant> entry;
    entry.insert(keyId(), pointId);
    entry.insert(keyRect(), QRect());
    entry.insert(keyTransform(), QMatrix());
    liquidPoints.append(entry);
}

void VelSVGBuild::setLiquidInfo(const QString& pointId, const QRectF& rect, const QMatrix& transform)
{
    if (!VelValue::finite(rect) || !VelValue::finite(transform))
        return;
    for (QMap<QString, QVariant>& entry : liquidPoints) {
        if (entry.value(keyId()).toString() == pointId) {
            entry.insert(keyRect(), rect);
            entry.insert(keyTransform(), QVariant::fromValue(transform));
            return;
        }
    }
}

// ---------------------------------------------------------------- outline

void VelSVGBuild::buildProcess()
{
    path = std::make_unique<QPainterPath>();
    if (customize == QLatin1String("1")) {
        if (item)
            item->customizeBuild(this, path.get());
    } else {
        for (const Step& step : steps) {
            if (step.action)
                (this->*step.action->run)(step, *path);
        }
    }
    compactBoundingBox = path->boundingRect();
    // A straight horizontal or vertical outline still gets a box 2 units
    // thick; a lone point keeps its empty box.
    if (path->elementCount() >= 2) {
        if (std::abs(compactBoundingBox.width()) < 1e-06)
            compactBoundingBox.setWidth(2.0);
        if (std::abs(compactBoundingBox.height()) < 1e-06)
            compactBoundingBox.setHeight(2.0);
    }
}

void VelSVGBuild::buildMove(const Step& step, QPainterPath& out)
{
    const QPointF p = VelSVGTool::getPosition(engine, step.ref);
    if (VelValue::finite(p))
        out.moveTo(p);
}

void VelSVGBuild::buildLine(const Step& step, QPainterPath& out)
{
    const QPointF p = VelSVGTool::getPosition(engine, step.ref);
    if (VelValue::finite(p))
        out.lineTo(p);
}

void VelSVGBuild::buildArc(const Step& step, QPainterPath& out)
{
    if (!engine || step.arcStart < 0)
        return;
    ArcPara end;
    ArcPara start;
    if (!readArcPara(engine->resolve(step.ref), end) ||
        !readArcPara(engine->resolve(steps[size_t(step.arcStart)].ref), start))
        return;
    float sweep = end.angle - start.angle;
    if (sweep < 0.0f)
        sweep += fullTurn;
    // The curve formula divides by the sine of half the sweep.
    if (sweep == 0.0f)
        return;
    // One cubic follows an arc closely up to about a half turn and then
    // swings far off the circle: a longer sweep is cut into equal pieces of
    // at most a quarter turn. Both angles lie in (0, 2 pi], so the sweep is
    // less than a full turn and four pieces are the most it needs.
    int pieces = 1;
    if (sweep > halfTurn)
        pieces = std::min(maxArcPieces, int(std::ceil(sweep / quarterTurn)));
    const float piece = sweep / float(pieces);
    QPointF curves[maxArcPieces][3];
    for (int k = 0; k < pieces; ++k) {
        const float from = pieces == 1 ? start.angle : float(double(start.angle) + double(piece) * k);
        const QVector<float> q = VelSVGTool::arc_to_bezier(end.cx, end.cy, end.rx, end.ry, from, piece);
        if (q.size() < 8)
            return;
        for (int i = 2; i < 8; ++i) {
            if (!std::isfinite(q.at(i)))
                return;
        }
        curves[k][0] = QPointF(q.at(2), q.at(3));
        curves[k][1] = QPointF(q.at(4), q.at(5));
        curves[k][2] = QPointF(q.at(6), q.at(7));
    }
    // The curve continues from the outline's current position, which the
    // arc's own start point is expected to equal.
    for (int k = 0; k < pieces; ++k)
        out.cubicTo(curves[k][0], curves[k][1], curves[k][2]);
}

void VelSVGBuild::buildSame(const Step& step, QPainterPath& out)
{
    if (!engine)
        return;
    auto add = [&out](VelSVGPartElement* part) {
        if (const QPainterPath* outline = part->buildProcess(part->getMatrix()))
            out.addPath(*outline);
    };
    if (step.allParts) {
        for (VelSVGPartElement* part : engine->getParts())
            add(part);
    } else if (auto* part = qobject_cast<VelSVGPartElement*>(engine->resolve(step.ref))) {
        add(part);
    }
}

// ---------------------------------------------------------------- painting

QPen VelSVGBuild::outlinePen(const QColor& color, bool flatCap) const
{
    QPen pen;
    pen.setStyle(item->getPenStyle(id));
    pen.setColor(color);
    pen.setWidth(std::max(0, item->getWidthInfo(id)));
    pen.setCapStyle(flatCap ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void VelSVGBuild::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget, bool flag)
{
    if (!painter || !item)
        return;
    const QPainterPath mapped = item->getDataMatirx().map(*path);
    if (customize == QLatin1String("1")) {
        paintCustomized(painter, mapped);
        return;
    }
    paintLiquid(painter, mapped);
    PaintContext context{painter, option, widget, flag, mapped, QColor(), QColor()};
    const QString fillInfo = item->getFillColorInfo(id);
    if (!fillInfo.isEmpty())
        context.fillColor = item->getColorInfo(QStringLiteral("fill"), fillInfo);
    context.drawColor = item->getColorInfo(QStringLiteral("draw"), item->getDrawColorInfo(id));
    for (const Step& step : steps) {
        if (step.action && step.action->extra)
            (this->*step.action->extra)(step, context);
    }
}

// Each "M" paints the whole outline, so two "M" paint it twice.
void VelSVGBuild::paintOutline(const Step&, const PaintContext& context)
{
    const QPen pen = context.drawColor.isValid() ? outlinePen(context.drawColor, false) : QPen(QColor());
    VelPainting::fillThenStroke(context.painter, context.mapped, context.fillColor, pen, VelPainting::FillRule::Always,
                                VelPainting::OutlineBrush::None);
}

void VelSVGBuild::paintSame(const Step& step, const PaintContext& context)
{
    if (!engine)
        return;
    auto paintPart = [&context](VelSVGPartElement* part) {
        part->paint(context.painter, context.option, context.widget, context.drawColor, context.fillColor,
                    context.flag);
    };
    if (step.allParts) {
        for (VelSVGPartElement* part : engine->getParts())
            paintPart(part);
    } else if (auto* part = qobject_cast<VelSVGPartElement*>(engine->resolve(step.ref))) {
        paintPart(part);
    }
}

void VelSVGBuild::paintCustomized(QPainter* painter, const QPainterPath& mapped)
{
    paintLiquid(painter, mapped);
    QColor fillColor;
    const QString fillInfo = item->getFillColorInfo(id);
    if (!fillInfo.isEmpty() && item->getParameters(QStringLiteral("needFill")).toBool())
        fillColor = item->getColorInfo(QStringLiteral("fill"), fillInfo);
    const QColor drawColor = item->getColorInfo(QStringLiteral("draw"), item->getDrawColorInfo(id));
    const QPen pen = drawColor.isValid()
                         ? outlinePen(drawColor, item->getParameters(QStringLiteral("bFlatLine")).toBool())
                         : QPen(QColor());
    VelPainting::fillThenStroke(painter, mapped, fillColor, pen, VelPainting::FillRule::Always,
                                VelPainting::OutlineBrush::None);
}

// Liquid goes under the fill and outline, clipped to the outline; each
// rectangle is painted under its own matrix before the painter's. Where the
// device keeps no clip, the liquid is painted as the intersection of its
// rectangle with the outline (and with the clip that the painter holds).
void VelSVGBuild::paintLiquid(QPainter* painter, const QPainterPath& mapped)
{
    if (liquidPoints.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Over a cover layer the liquid also stays inside the clip already set;
    // Qt treats an intersection with no clip set as a plain replacement.
    const bool covered = item->getParameters(QStringLiteral("ID_ITEM_COVER_LAYER")).toBool();
    const bool clips = paintEngineClips(painter);
    QPainterPath outline;
    if (clips) {
        painter->setClipPath(mapped, covered ? Qt::IntersectClip : Qt::ReplaceClip);
    } else {
        outline = covered && painter->hasClipping() ? mapped.intersected(painter->clipPath()) : mapped;
    }
    for (const QMap<QString, QVariant>& entry : qAsConst(liquidPoints)) {
        const QString info = item->getLiquidColorInfo(id, entry.value(keyId()).toString());
        if (info.isEmpty())
            continue;
        const QColor color = item->getColorInfo(QStringLiteral("liquid"), info);
        if (!color.isValid())
            continue;
        const QTransform transform = toTransform(entry.value(keyTransform()).value<QMatrix>());
        const QRectF rect = entry.value(keyRect()).toRectF();
        if (!clips) {
            QPainterPath liquid;
            liquid.addPolygon(transform.map(QPolygonF(rect)));
            liquid.closeSubpath();
            painter->fillPath(liquid.intersected(outline), color);
            continue;
        }
        painter->save();
        painter->setTransform(transform * painter->transform());
        painter->fillRect(rect, color);
        painter->restore();
    }
    painter->restore();
}
