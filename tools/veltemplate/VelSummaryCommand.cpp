/*
 * Builds a VelDisciplineItem for each type id of the loaded collection and prints the sizes of
 * five engine registries, one line per type.
 */
#include "VelSummaryCommand.h"

#include "VelDisciplineItem.h"
#include "VelTemplateDocument.h"
#include "VelVectorium.h"

VelSummaryCommand::VelSummaryCommand() : VelToolCommand(QStringLiteral("summary"))
{}

QString VelSummaryCommand::description() const
{
    return tr("Load and evaluate every type of a template collection and print, per type, the number "
              "of parts, definitions, editors, builds and texts.");
}

QVector<VelToolCommand::Positional> VelSummaryCommand::positionals() const
{
    return {{QStringLiteral("collection"), tr("Template collection (XML)."), QStringLiteral("COLLECTION")}};
}

void VelSummaryCommand::addOptions(QCommandLineParser& parser)
{
    addScaleOptions(parser);
}

int VelSummaryCommand::run(const QCommandLineParser&, const QStringList& arguments)
{
    VelTemplateDocument document;
    if (!loadDocument(arguments.at(0), document))
        return Failure;
    for (const QString& type : document.typeIds()) {
        // A new item is made for each type and destroyed at the end of the pass, so engine must
        // not be used beyond it.
        VelDisciplineItem item(document.collection(), type);
        const VelVectorium* engine = item.getEngine();
        // One arg() call fills all places at once; with chained calls a type id containing "%2"
        // would itself be filled in.
        out() << tr("%1: parts %2, definitions %3, editors %4, builds %5, texts %6")
                     .arg(type, QString::number(engine->getParts().size()),
                          QString::number(engine->getDefines().size()), QString::number(engine->getEditors().size()),
                          QString::number(engine->getBuilds().size()), QString::number(engine->getTexts().size()))
              << "\n";
    }
    return Success;
}
