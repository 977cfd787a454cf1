/*
 * Loads the collection named by the first argument and streams the id of each type to out(),
 * ending every id with a newline; if loadDocument() returns false, the run ends with Failure
 * before any id is printed.
 */
#include "VelListCommand.h"

#include "VelTemplateDocument.h"

VelListCommand::VelListCommand() : VelToolCommand(QStringLiteral("list"))
{}

QString VelListCommand::description() const
{
    return tr("Print the type ids of a template collection, one per line, in document order.");
}

QVector<VelToolCommand::Positional> VelListCommand::positionals() const
{
    return {{QStringLiteral("collection"), tr("Template collection (XML)."), QStringLiteral("COLLECTION")}};
}

int VelListCommand::run(const QCommandLineParser&, const QStringList& arguments)
{
    VelTemplateDocument document;
    if (!loadDocument(arguments.at(0), document))
        return Failure;
    for (const QString& type : document.typeIds())
        out() << type << "\n";
    return Success;
}
