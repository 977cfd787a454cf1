#include "VelDumpCommand.h"

#include "VelItemDumper.h"
#include "VelItemSession.h"
#include "VelTemplateDocument.h"

#include <QJsonDocument>

VelDumpCommand::VelDumpCommand() : VelToolCommand(QStringLiteral("dump"))
{}

QString VelDumpCommand::description() const
{
    return QStringLiteral("Print one JSON object describing the evaluated item of a type (see docs/dump-format.md).");
}

QVector<VelToolCommand::Positional> VelDumpCommand::positionals() const
{
    return {{QStringLiteral("collection"), QStringLiteral("Template collection (XML)."), QStringLiteral("COLLECTION")},
            {QStringLiteral("type"), QStringLiteral("The type id to describe."), QStringLiteral("TYPE")}};
}

void VelDumpCommand::addOptions(QCommandLineParser& parser)
{
    itemOptions.addOptions(parser);
    addScaleOptions(parser);
}

int VelDumpCommand::run(const QCommandLineParser& parser, const QStringList& arguments)
{
    QString error;
    if (!itemOptions.read(parser, error))
        return usageError(error);
    VelTemplateDocument document;
    if (!loadDocument(arguments.at(0), document))
        return Failure;
    const QString type = arguments.at(1);
    if (!hasType(document, type))
        return Failure;
    VelItemSession session(document.collection(), type);
    if (!session.apply(itemOptions, error))
        return inputError(error);
    out() << QString::fromUtf8(QJsonDocument(VelItemDumper::dump(session)).toJson(QJsonDocument::Indented));
    return Success;
}
