/*
 * Reads titles, categories, descriptions and control points from a collection's XML into plain
 * values, without making any drawing part. read() goes through the root's children and hands each
 * new id to readType(), which copies attributes and looks through nested groups for editors. The
 * display methods work later on the stored strings and choose the language on each call, so a
 * switch of language needs no second read.
 */
#include "VelTemplateMetadata.h"

#include <QSet>

#include <vector>

namespace {

const QString& titleKey()
{
    static const QString key = QStringLiteral("title");
    return key;
}

const QString& titleZhKey()
{
    static const QString key = QStringLiteral("title-zh");
    return key;
}

// Tests the prefix only, so "zh", "zh_CN" and "ZH-tw" all count; an empty language does not.
bool isChinese(const QString& language)
{
    return language.startsWith(QLatin1String("zh"), Qt::CaseInsensitive);
}

// Falls back one way: a missing Chinese text gives the English one, but a missing English text
// stays empty even if there is a Chinese one.
QString pick(const QString& english, const QString& chinese, const QString& language)
{
    return isChinese(language) && !chinese.isEmpty() ? chinese : english;
}

} // namespace

QString VelTemplateMetadata::Type::displayTitle(const QString& language) const
{
    const QString text = pick(title, titleZh, language);
    return text.isEmpty() ? id : text;
}

// Unlike a title this has no last resort, so it can be empty.
QString VelTemplateMetadata::Type::displayDescription(const QString& language) const
{
    return pick(description, descriptionZh, language);
}

// " Optics / Lenses //" gives "Optics", "Lenses".
QStringList VelTemplateMetadata::Type::categoryPath() const
{
    QStringList path = category.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString& piece : path)
        piece = piece.trimmed();
    // SkipEmptyParts drops only pieces without any character. In "a/ /b" the middle piece becomes
    // empty by trimming and has to be removed here.
    path.removeAll(QString());
    return path;
}

// An unknown point and a point without a title both give the id, so a caller has something to show
// in either case.
QString VelTemplateMetadata::Type::controlPointTitle(const QString& pointId, const QString& language) const
{
    for (const ControlPoint& point : controlPoints) {
        if (point.id != pointId)
            continue;
        const QString text = pick(point.title, point.titleZh, language);
        return text.isEmpty() ? pointId : text;
    }
    return pointId;
}

QVector<VelTemplateMetadata::Type> VelTemplateMetadata::read(const QDomElement& collection)
{
    QVector<Type> types;
    QSet<QString> seen;
    const QString idKey = QStringLiteral("id");
    for (QDomElement entry = collection.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        // Only a missing attribute skips the entry; id="" is kept as an id. For a repeated id the
        // first entry wins.
        if (!entry.hasAttribute(idKey))
            continue;
        const QString id = entry.attribute(idKey);
        if (seen.contains(id))
            continue;
        seen.insert(id);
        types.append(readType(entry));
    }
    return types;
}

// A missing attribute is stored as an empty string, which is what the display methods take as the
// sign to fall back.
VelTemplateMetadata::Type VelTemplateMetadata::readType(const QDomElement& entry)
{
    Type type;
    type.id = entry.attribute(QStringLiteral("id"));
    type.title = entry.attribute(titleKey());
    type.titleZh = entry.attribute(titleZhKey());
    type.category = entry.attribute(QStringLiteral("category"));
    type.description = entry.attribute(QStringLiteral("description"));
    type.descriptionZh = entry.attribute(QStringLiteral("description-zh"));
    type.line = entry.lineNumber();

    // Groups nest logic blocks at any depth: walk them with a stack of our
    // own, so that a hostile depth cannot overflow the call stack.
    QSet<QString> seenPoints;
    // Each stack entry is the next element to visit at one level, and a null element marks the end
    // of that level.
    std::vector<QDomElement> stack{entry.firstChildElement()};
    while (!stack.empty()) {
        QDomElement& current = stack.back();
        if (current.isNull()) {
            stack.pop_back();
            continue;
        }
        const QDomElement element = current;
        // Must come before the push below, which can move the vector's contents and leave
        // `current` dangling. It also makes the walk resume after the group, so points are found
        // in document order.
        current = current.nextSiblingElement();
        const QString tag = element.tagName();
        if (tag == QLatin1String("g")) {
            // An empty group pushes a null element, which the next round pops.
            stack.push_back(element.firstChildElement());
        } else if (tag == QLatin1String("logic")) {
            for (QDomElement child = element.firstChildElement(QStringLiteral("editor")); !child.isNull();
                 child = child.nextSiblingElement(QStringLiteral("editor"))) {
                const QString id = child.attribute(QStringLiteral("id"));
                // The set spans the whole entry, so an id repeated in another logic block keeps
                // its first titles.
                if (id.isEmpty() || seenPoints.contains(id))
                    continue;
                seenPoints.insert(id);
                type.controlPoints.append({id, child.attribute(titleKey()), child.attribute(titleZhKey())});
            }
        }
    }
    return type;
}

// Lists what readType() reads of an entry besides "id"; the two have to be changed together.
const QStringList& VelTemplateMetadata::typeAttributes()
{
    static const QStringList names{QStringLiteral("title"), QStringLiteral("title-zh"), QStringLiteral("category"),
                                   QStringLiteral("description"), QStringLiteral("description-zh")};
    return names;
}

const QStringList& VelTemplateMetadata::editorAttributes()
{
    static const QStringList names{titleKey(), titleZhKey()};
    return names;
}
