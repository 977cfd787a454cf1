#pragma once

#include "VelWord.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QVector>

class VelDisciplineItem;
class VelSVGElement;
class VelSVGPartElement;
class VelVectorium;

/// A drawing part's tag: the class it makes (null for "g", which the loader
/// makes itself, as a group's children are loaded before the group joins its parent).
using VelPartRow = VelWordRow<VelSVGPartElement* (*)(VelVectorium*, VelDisciplineItem*, const QDomElement&)>;
/// A definition's "type": the class it makes.
using VelDefineTypeRow = VelWordRow<VelSVGElement* (*)(VelVectorium*, VelDisciplineItem*, const QDomElement&)>;

/// Every vocabulary's rows: the loader finds tags and types in them; tools
/// and tests read all of them.
namespace VelLanguage {

/// The tags of drawing parts, "g" first.
VelRows<VelPartRow> partRows();
/// The definition types, in the order in which the loader tests them.
VelRows<VelDefineTypeRow> defineTypeRows();
/// The same rows as the words that they state.
QVector<const VelWord*> partTags();
QVector<const VelWord*> defineTypes();

/// The definition types with methods, in the order in which the loader tests them.
const QStringList& methodTypes();
/// The methods of a definition type ("point", "dis" ...), in table order; empty for none.
QVector<const VelWord*> methods(const QString& type);
/// The build actions of a "process".
QVector<const VelWord*> buildActions();
/// The edit action words of a "result".
QVector<const VelWord*> editActions();
/// The attributes of a point's "editor", in the order in which they are read.
QVector<const VelWord*> editorAttributes();

} // namespace VelLanguage
