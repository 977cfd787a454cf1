/*
 * Gathers the words of the template language into tables that pair tags and types with the code
 * that makes or loads them. Callers take either whole rows, with their function pointers, or only
 * the words, which are drawn from the same rows so that the two views agree. Method words are
 * found through a second table keyed by definition type, and the remaining vocabularies are passed
 * on from the classes that hold them.
 */
#include "VelLanguage.h"

#include "VelSVGBuild.h"
#include "VelSVGDefineBool.h"
#include "VelSVGDefineCircle.h"
#include "VelSVGDefineCustomizePoint.h"
#include "VelSVGDefineDis.h"
#include "VelSVGDefineLine.h"
#include "VelSVGDefineMatrix.h"
#include "VelSVGDefinePoint.h"
#include "VelSVGDefineText.h"
#include "VelSVGPartCircle.h"
#include "VelSVGPartEllipse.h"
#include "VelSVGPartPath.h"
#include "VelSVGPartPolygon.h"
#include "VelSVGPartPolyline.h"
#include "VelSVGPartRect.h"
#include "VelSVGPartSingleline.h"
#include "VelSVGTool.h"
#include "VelVectorium.h"

namespace {

// A constructor has no address to put in a table, so each instantiation wraps one in a function
// with the signature of the row's factory column.
template <typename T>
VelSVGPartElement* makePart(VelVectorium* engine, VelDisciplineItem* item, const QDomElement& element)
{
    return new T(engine, item, element);
}

// Kept apart from makePart because function pointers must match exactly: the definition rows need
// a function that returns VelSVGElement*, even where T would convert to both.
template <typename T>
VelSVGElement* makeDefine(VelVectorium* engine, VelDisciplineItem* item, const QDomElement& element)
{
    return new T(engine, item, element);
}

using Words = QVector<const VelWord*> (*)();

// Holds a function instead of the words themselves, so nothing is fetched from the other classes
// while static data is still being initialised.
struct MethodVocabulary
{
    QLatin1String type;
    Words words;
};

// In the order in which the loader tests the types; "customizePoint" has no methods.
const MethodVocabulary methodVocabularies[] = {
    {QLatin1String("line"), &VelSVGDefineLine::words},     {QLatin1String("point"), &VelSVGDefinePoint::words},
    {QLatin1String("dis"), &VelSVGDefineDis::words},       {QLatin1String("bool"), &VelSVGDefineBool::words},
    {QLatin1String("circle"), &VelSVGDefineCircle::words}, {QLatin1String("matrix"), &VelSVGDefineMatrix::words},
    {QLatin1String("text"), &VelSVGDefineText::words},
};

} // namespace

// The "g" row has a null factory, so a caller has to test for it before calling through the row.
VelRows<VelPartRow> VelLanguage::partRows()
{
    // Static, because word pointers taken from these rows are handed out in vectors that outlive
    // the call.
    static const VelPartRow table[] = {
        {{QLatin1String("g"), {}, 0}, nullptr, {}},
        {{QLatin1String("path"), {}, 0}, &makePart<VelSVGPartPath>, {}},
        {{QLatin1String("circle"), {}, 0},
         &makePart<VelSVGPartCircle>,
         {velNames(VelSVGPartCircle::numericAttributes)}},
        {{QLatin1String("ellipse"), {}, 0},
         &makePart<VelSVGPartEllipse>,
         {velNames(VelSVGPartEllipse::numericAttributes)}},
        {{QLatin1String("line"), {}, 0},
         &makePart<VelSVGPartSingleline>,
         {velNames(VelSVGPartSingleline::numericAttributes)}},
        {{QLatin1String("polyline"), {}, 0}, &makePart<VelSVGPartPolyline>, {}},
        {{QLatin1String("polygon"), {}, 0}, &makePart<VelSVGPartPolygon>, {}},
        {{QLatin1String("rect"), {}, 0}, &makePart<VelSVGPartRect>, {velNames(VelSVGPartRect::numericAttributes)}},
    };
    return velRows(table);
}

// A new type that has methods needs a row here and one in methodVocabularies; nothing ties the two
// tables together.
VelRows<VelDefineTypeRow> VelLanguage::defineTypeRows()
{
    static const VelDefineTypeRow table[] = {
        {{QLatin1String("line"), {}, 0}, &makeDefine<VelSVGDefineLine>},
        {{QLatin1String("point"), {}, 0}, &makeDefine<VelSVGDefinePoint>},
        {{QLatin1String("dis"), {}, 0}, &makeDefine<VelSVGDefineDis>},
        {{QLatin1String("bool"), {}, 0}, &makeDefine<VelSVGDefineBool>},
        {{QLatin1String("circle"), {}, 0}, &makeDefine<VelSVGDefineCircle>},
        {{QLatin1String("matrix"), {}, 0}, &makeDefine<VelSVGDefineMatrix>},
        {{QLatin1String("text"), {}, 0}, &makeDefine<VelSVGDefineText>},
        {{QLatin1String("customizePoint"), {}, 0}, &makeDefine<VelSVGDefineCustomizePoint>},
    };
    return velRows(table);
}

// These rows hold pointers to member functions of VelVectorium, so that class supplies the table.
VelRows<VelLogicTagRow> VelLanguage::logicTagRows()
{
    return VelVectorium::logicTagRows();
}

// Built anew from the rows on each call, so a row added to the table shows up here without further
// change.
QVector<const VelWord*> VelLanguage::partTags()
{
    return velWordsOf(partRows());
}

QVector<const VelWord*> VelLanguage::defineTypes()
{
    return velWordsOf(defineTypeRows());
}

QVector<const VelWord*> VelLanguage::logicTags()
{
    return velWordsOf(logicTagRows());
}

// The list is filled once, on the first call, and the reference stays valid afterwards.
const QStringList& VelLanguage::methodTypes()
{
    static const QStringList types = [] {
        QStringList list;
        for (const MethodVocabulary& v : methodVocabularies)
            list.append(QString(v.type));
        return list;
    }();
    return types;
}

// Compares exactly, including case, and fetches the words only on a match: "dis" passes "line" and
// "point", then calls VelSVGDefineDis::words. "customizePoint" and an unknown type both give an
// empty list, so the result does not tell them apart.
QVector<const VelWord*> VelLanguage::methods(const QString& type)
{
    for (const MethodVocabulary& v : methodVocabularies) {
        if (type == v.type)
            return v.words();
    }
    return {};
}

// This and the two functions below only forward, so a new word is added in the class named in the
// body.
QVector<const VelWord*> VelLanguage::buildActions()
{
    return VelSVGBuild::words();
}

QVector<const VelWord*> VelLanguage::editActions()
{
    return VelSVGTool::editActionWords();
}

QVector<const VelWord*> VelLanguage::editorAttributes()
{
    return VelSVGDefinePoint::editorWords();
}
