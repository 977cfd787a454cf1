/*
 * Turns one type of a collection into JSON: the item options and the document go into a session,
 * the dumper describes the session's item, and the writer lays the result out, indented unless the
 * compact option is set.
 */
#include "VelDumpCommand.h"

#include "VelItemDumper.h"
#include "VelItemSession.h"
#include "VelJsonWriter.h"
#include "VelTemplateDocument.h"

VelDumpCommand::VelDumpCommand()
    : VelToolCommand(QStringLiteral("dump")),
      compactOption(QStringLiteral("compact"),
                    tr("One line per top-level key and per part, definition, control point and build."))
{}

QString VelDumpCommand::description() const
{
    return tr("Print one JSON object describing the evaluated item of a type (see docs/dump-format.md).");
}

QVector<VelToolCommand::Positional> VelDumpCommand::positionals() const
{
    return {{QStringLiteral("collection"), tr("Template collection (XML)."), QStringLiteral("COLLECTION")},
            {QStringLiteral("type"), tr("The type id to describe."), QStringLiteral("TYPE")}};
}

void VelDumpCommand::addOptions(QCommandLineParser& parser)
{
    itemOptions.addOptions(parser);
    parser.addOption(compactOption);
    addScaleOptions(parser);
}

int VelDumpCommand::run(const QCommandLineParser& parser, const QStringList& arguments)
{
    QString error;
    // Read before the collection is loaded, so a bad item option is reported as a usage error
    // whatever state the file is in.
    if (!itemOptions.read(parser, error))
        return usageError(error);
    // Declared before the session, and so destroyed after it, since the session is opened from
    // this document.
    VelTemplateDocument document;
    const std::unique_ptr<VelItemSession> session = openSession(arguments, itemOptions, document);
    if (!session)
        return Failure;
    out() << QString::fromUtf8(VelJsonWriter::write(VelItemDumper::dump(*session),
                                                    parser.isSet(compactOption) ? VelJsonWriter::Layout::Compact
                                                                                : VelJsonWriter::Layout::Indented));
    return Success;
}
