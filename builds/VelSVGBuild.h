#pragma once

#include "VelGlobal.h"
#include "VelSVGRef.h"
#include "VelWord.h"

#include <QColor>
#include <QDomElement>
#include <QMap>
#include <QMatrix>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class VelVectorium;
class VelDisciplineItem;

/// One drawable outline of a template, assembled from parts and definitions by
/// its list of processes, and painted with the item's colours.
class VelSVGBuild
{
public:
    /// One drawing step: "action" (the word) and "para" (its argument).
    using Process = QMap<QString, QVariant>;
    /// A build keeps at most this many steps; the rest are dropped.
    static constexpr int maxSteps = 250000;

    /// The attributes that a "build" reads: "id" and "customize" (here) and
    /// "process" (the loader hands it over), indexed by BuildAttribute.
    enum BuildAttribute
    {
        IdAttribute,
        ProcessAttribute,
        CustomizeAttribute
    };
    static const QString buildAttributes[3];

    /// Reads "id" and "customize"; the engine sets the processes.
    VelSVGBuild(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
    virtual ~VelSVGBuild();

    /// A build owns its outline; a copy would own it twice.
    VelSVGBuild(const VelSVGBuild&) = delete;
    VelSVGBuild& operator=(const VelSVGBuild&) = delete;

    /// The process grammar, shared by the loader and changeValue("Process"):
    /// pieces split at " " (empty pieces kept), each split at "_"; "action" is
    /// the first part and "para" the second ("" when the piece has no "_").
    static QVector<Process> parseProcess(const QString& text);

    /// Rebuilds the outline and its compact box from the current values of
    /// the elements that the processes name.
    void buildProcess();
    /// Paints what the last buildProcess built; evaluates nothing.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget, bool flag);

    /// "Visible" and "ID".
    QVariant getParameters(QString name);
    /// "Visible"; "Matrix", "GroupMatrix" and "DataMatrix" go to the liquid-level points.
    void setParameters(QString name, QVariant value);
    /// "Process" replaces the steps.
    void changeValue(QString name, QVariant value);

    /// Liquid-level points register here and hand over their rectangle and
    /// its matrix after each evaluation.
    void addLiquidPoint(const QString& pointId);
    /// Stores the liquid rectangle of a registered point and the matrix it is painted with.
    void setLiquidInfo(const QString& pointId, const QRectF& rect, const QMatrix& transform);

    /// Replaces the steps.
    void setProcesses(const QVector<Process>& list);
    /// Replaces the steps by those of a process text: setProcesses(parseProcess(text)).
    void setProcessText(const QString& text);
    /// The steps, in order.
    const QVector<Process>& getProcesses() const;
    /// The box of the last outline, in template coordinates.
    QRectF getCompactBoundingBox() const { return compactBoundingBox; }
    /// The last outline, in template coordinates.
    QPainterPath* getPath() const { return path.get(); }
    /// The build's id.
    const QString& getId() const { return id; }
    /// Whether the build is painted, measured and hit.
    bool isVisible() const { return visible; }
    /// "1" for a build whose outline the item supplies, else "0" or the attribute.
    const QString& getCustomize() const { return customize; }
    /// The liquid levels: "id", "rect" and "transform" of each.
    const QVector<QMap<QString, QVariant>>& getLiquidPoints() const { return liquidPoints; }

    /// The action rows of a process.
    static QVector<const VelWord*> words();

private:
    struct Step;
    struct PaintContext;
    /// An action word of a process: how it adds to the outline (run) and how
    /// an ordinary build paints it (extra; null: nothing).
    using Action = VelWordRow<void (VelSVGBuild::*)(const Step&, QPainterPath&),
                              void (VelSVGBuild::*)(const Step&, const PaintContext&)>;
    static VelRows<Action> actionRows();

    /// A process with its action word looked up and its argument split once,
    /// so that rebuilding and painting compare no strings.
    struct Step
    {
        const Action* action = nullptr; // null for a word outside the table
        VelSVGRef ref;
        bool allParts = false; // "SAME" of "SvgSegment"
        int arcStart = -1;     // for "A": the step that names the arc's start element
    };

    static const Action* findAction(const QStringRef& word);
    void compileSteps();
    void appendStep(const QStringRef& word, const QString& para, int& lastStart);

    void buildMove(const Step& step, QPainterPath& out);
    void buildLine(const Step& step, QPainterPath& out);
    void buildArc(const Step& step, QPainterPath& out);
    void buildSame(const Step& step, QPainterPath& out);
    void paintOutline(const Step& step, const PaintContext& context);
    void paintSame(const Step& step, const PaintContext& context);

    void paintCustomized(QPainter* painter, const QPainterPath& mapped);
    void paintLiquid(QPainter* painter, const QPainterPath& mapped);
    QPen outlinePen(const QColor& color, bool flatCap) const;

    VelVectorium* engine = nullptr;
    VelDisciplineItem* item = nullptr;
    QDomElement element;
    /// Drawing needs only the compiled steps: the process maps of a text are
    /// made when first asked for.
    mutable QVector<Process> processes;
    mutable QString processText;
    mutable bool processesPending = false;
    QRectF compactBoundingBox;
    std::unique_ptr<QPainterPath> path;
    QString id;
    QVector<QMap<QString, QVariant>> liquidPoints;
    bool visible = true;
    QString customize;
    std::vector<Step> steps;
};
