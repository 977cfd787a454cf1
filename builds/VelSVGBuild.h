#pragma once

#include "VelGlobal.h"

#include <QDomElement>
#include <QMap>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;
class VelVectorium;
class VelDisciplineItem;

// One drawable outline of a template, assembled from parts and definitions by
// its list of processes, and painted with the item's colours.
class VEL_EXPORT VelSVGBuild
{
public:
    using Process = QMap<QString, QVariant>;

    VelSVGBuild(VelVectorium* engine, VelDisciplineItem* item, QDomElement element);
    virtual ~VelSVGBuild();

    // A build owns its outline; a copy would own it twice.
    VelSVGBuild(const VelSVGBuild&) = delete;
    VelSVGBuild& operator=(const VelSVGBuild&) = delete;

    // The process grammar, shared by the loader and changeValue("Process"):
    // pieces split at " " (empty pieces kept), each split at "_"; "action" is
    // the first part and "para" the second ("" when the piece has no "_").
    static QVector<Process> parseProcess(const QString& text);

    void buildProcess();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget, bool flag);

    QVariant getParameters(QString name);
    void setParameters(QString name, QVariant value);
    void changeValue(QString name, QVariant value);

    void setProcesses(const QVector<Process>& list) { processes = list; }
    const QVector<Process>& getProcesses() const { return processes; }
    QRectF getCompactBoundingBox() const { return compactBoundingBox; }
    QPainterPath* getPath() const { return path.get(); }
    const QString& getId() const { return id; }
    bool isVisible() const { return visible; }
    const QString& getCustomize() const { return customize; }

private:
    VelVectorium* engine = nullptr;
    VelDisciplineItem* item = nullptr;
    QDomElement element;
    QVector<Process> processes;
    QRectF compactBoundingBox;
    std::unique_ptr<QPainterPath> path;
    QString id;
    QVector<QMap<QString, QVariant>> liquidPoints;
    bool visible = true;
    QString customize;
};
