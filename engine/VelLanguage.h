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

/// What a part tag's row states besides its word: the attributes that its
/// class reads as plain numbers (none for the tags that read lists).
struct VelPartColumns
{
    VelNames numeric;
};

/// A drawing part's tag: the class it makes (null for "g", which the loader
/// makes itself, as a group's children are loaded before the group joins its parent).
using VelPartRow =
    VelWordRow<VelSVGPartElement* (*)(VelVectorium*, VelDisciplineItem*, const QDomElement&), VelPartColumns>;
/// What a logic tag's row states besides its word: the attributes that the
/// engine and the element's class read of the element itself, besides the
/// words of the element's own vocabularies ("para1" onward, editor words).
struct VelLogicTagColumns
{
    VelNames attributes;
};

/// A tag inside "logic": how the engine loads such an element.
using VelLogicTagRow = VelWordRow<void (VelVectorium::*)(QDomElement), VelLogicTagColumns>;

/// A definition's "type": the class it makes.
using VelDefineTypeRow = VelWordRow<VelSVGElement* (*)(VelVectorium*, VelDisciplineItem*, const QDomElement&)>;

/// Every vocabulary's rows: the loader finds tags and types in them; tools
/// and tests read all of them.
namespace VelLanguage {

/// The tags of drawing parts, "g" first.
VelRows<VelPartRow> partRows();
/// The definition types, in the order in which the loader tests them.
VelRows<VelDefineTypeRow> defineTypeRows();
/// The tags inside "logic": "define", "build", "editor".
VelRows<VelLogicTagRow> logicTagRows();
/// The same rows as the words that they state.
QVector<const VelWord*> partTags();
QVector<const VelWord*> defineTypes();
QVector<const VelWord*> logicTags();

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
