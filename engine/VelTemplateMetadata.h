#pragma once

#include "VelGlobal.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QVector>

/// The words that describe a collection's types to people: titles in English
/// and Simplified Chinese, a category path and descriptions on each type
/// entry, titles on each editor. The engine never reads them; boards,
/// galleries and checkers do, through this reader.
///
/// Type entry attributes: "title", "title-zh", "category" (a path such as
/// "Chemistry/Vessels"), "description", "description-zh". Editor attributes:
/// "title", "title-zh".
class VEL_EXPORT VelTemplateMetadata
{
public:
    /// One control point (an editor) of a type, in document order.
    struct ControlPoint
    {
        QString id;
        QString title;
        QString titleZh;
    };

    /// The words of one type entry.
    struct Type
    {
        QString id;
        QString title;
        QString titleZh;
        QString category;
        QString description;
        QString descriptionZh;
        QVector<ControlPoint> controlPoints;
        /// Line in its document where the entry's start tag ends (QDomNode::lineNumber; -1 when unknown).
        int line = -1;

        /// The title in `language` ("zh…" for Chinese), else the English one, else the id.
        QString displayTitle(const QString& language = QString()) const;
        /// The description in `language`, else the English one (may be empty).
        QString displayDescription(const QString& language = QString()) const;
        /// The category's path split at "/"; empty without a category.
        QStringList categoryPath() const;
        /// The title of control point `id` in `language`, else its English title, else the id.
        QString controlPointTitle(const QString& id, const QString& language = QString()) const;
    };

    /// Every type entry of `collection` that has an id, in document order; a
    /// second entry with an id already seen is skipped, as the engine skips it.
    static QVector<Type> read(const QDomElement& collection);
    /// The words of one type entry, with its editors from the logic blocks at
    /// any depth of groups.
    static Type readType(const QDomElement& typeEntry);

    /// The metadata attributes a type entry may carry.
    static const QStringList& typeAttributes();
    /// The metadata attributes an editor may carry.
    static const QStringList& editorAttributes();
};
