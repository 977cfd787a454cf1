#include "VelSummaryCommand.h"

#include "VelDisciplineItem.h"
#include "VelTemplateDocument.h"
#include "VelVectorium.h"

VelSummaryCommand::VelSummaryCommand() : VelToolCommand(QStringLiteral("summary"))
{}

QString VelSummaryCommand::description() const
{
    return QStringLiteral("Load and evaluate every type of a template collection and print, per type, the number "
                          "of parts, definitions, editors, builds and texts.");
}

QVector<VelToolCommand::Positional> VelSummaryCommand::positionals() const
{
    return {{QStringLiteral("collection"), QStringLiteral("Template collection (XML)."), QStringLiteral("COLLECTION")}};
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
        VelDisciplineItem item(document.collection(), type);
        const VelVectorium* engine = item.getEngine();
        out() << type << ": parts " << engine->getParts().size() << ", definitions " << engine->getDefines().size()
              << ", editors " << engine->getEditors().size() << ", builds " << engine->getBuilds().size() << ", texts "
              << engine->getTexts().size() << "\n";
    }
    return Success;
}
