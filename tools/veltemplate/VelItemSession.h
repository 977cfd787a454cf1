#pragma once

#include <QCoreApplication>
#include <QDomElement>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class VelDisciplineItem;
class VelItemOptions;
class VelVectorium;

// One item of a type, created as a host creates it: a VelDisciplineItem on
// the stand-in framework, from the collection element and the type.
class VelItemSession
{
    Q_DECLARE_TR_FUNCTIONS(VelItemSession)

public:
    VelItemSession(const QDomElement& collection, const QString& type);
    ~VelItemSession();

    VelItemSession(const VelItemSession&) = delete;
    VelItemSession& operator=(const VelItemSession&) = delete;

    VelDisciplineItem& item() const { return *itemPointer; }
    VelVectorium& engine() const;
    const QString& type() const { return typeName; }

    // Restores the saved state, then runs the drags, the rotation and the
    // scaling, in that order. On a bad input returns false and sets `error`.
    bool apply(const VelItemOptions& options, QString& error);
    // The item's state value: 1 paints the control-point markers.
    void setMode(int mode);
    // One line per drag step that a range condition undid, as
    // "step 2: DEP0 to (30, 10) refused: inCone"; filled by apply().
    const QStringList& refusedSteps() const { return refused; }
    // The names of the control points, in the engine's order.
    QStringList controlPointNames() const;
    // The box that the board shows: the item's box mapped by its
    // graphics-item matrix.
    QRectF sceneBox() const;

private:
    bool restoreState(const QString& file, QString& error);

    QString typeName;
    QStringList refused;
    std::unique_ptr<VelDisciplineItem> itemPointer;
};
