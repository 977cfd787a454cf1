#pragma once

#include <QString>
#include <QVariant>

/// One entry of an item's editable properties, as the host's toolbar and
/// context menu show them: the property's id ("ID_VEL_ITEM_MIRROR", ...) and
/// its current value, if it has one.
struct VelEditProperty
{
    /// The property's id.
    QString id;
    /// Its current value; invalid when it has none.
    QVariant value;
};
