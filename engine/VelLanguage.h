#pragma once

#include "VelWord.h"

#include <QString>
#include <QStringList>
#include <QVector>

/// Every vocabulary's rows, for tools and tests (not used in evaluation).
namespace VelLanguage {

/// The definition types with methods, in the order in which the loader tests them.
const QStringList& methodTypes();
/// The methods of a definition type ("point", "dis" ...), in table order; empty for none.
QVector<const VelWord*> methods(const QString& type);
/// The build actions of a "process".
QVector<const VelWord*> buildActions();
/// The edit action words of a "result".
QVector<const VelWord*> editActions();

} // namespace VelLanguage
