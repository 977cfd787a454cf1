#include "VelLanguage.h"

#include "VelSVGBuild.h"
#include "VelSVGDefineBool.h"
#include "VelSVGDefineCircle.h"
#include "VelSVGDefineDis.h"
#include "VelSVGDefineLine.h"
#include "VelSVGDefineMatrix.h"
#include "VelSVGDefinePoint.h"
#include "VelSVGDefineText.h"
#include "VelSVGTool.h"

namespace {

using Words = QVector<const VelWord*> (*)();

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

QVector<const VelWord*> VelLanguage::methods(const QString& type)
{
    for (const MethodVocabulary& v : methodVocabularies) {
        if (type == v.type)
            return v.words();
    }
    return {};
}

QVector<const VelWord*> VelLanguage::buildActions()
{
    return VelSVGBuild::words();
}

QVector<const VelWord*> VelLanguage::editActions()
{
    return VelSVGTool::editActionWords();
}
