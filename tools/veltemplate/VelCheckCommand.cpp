/*
 * Runs the template checker over a whole collection or over the types named, then prints the
 * findings, the coverage table if asked for, and a line of counts. The coverage object is handed
 * to the checker at the start, so its table is written only after the last type has been checked.
 * Errors alone decide the final status: a run with nothing but warnings still ends in success.
 */
#include "VelCheckCommand.h"

#include "VelTemplateChecker.h"
#include "VelTemplateDocument.h"
#include "VelVocabularyCoverage.h"

#include <algorithm>

VelCheckCommand::VelCheckCommand()
    : VelToolCommand(QStringLiteral("check")),
      coverageOption(QStringLiteral("coverage"),
                     tr("Add a table of the vocabulary words that the checked types use and never use."))
{}

QString VelCheckCommand::description() const
{
    return tr("Check the types of a template collection (all, or those named) and print one diagnostic "
              "per line, as FILE:LINE:COLUMN: error|warning: TYPE: message, then a summary line. Exit "
              "status 1 when there is an error.");
}

QVector<VelToolCommand::Positional> VelCheckCommand::positionals() const
{
    return {{QStringLiteral("collection"), tr("Template collection (XML)."), QStringLiteral("COLLECTION")},
            {QStringLiteral("types"), tr("The type ids to check (default: every type)."), QStringLiteral("[TYPE...]")}};
}

int VelCheckCommand::minimumArguments() const
{
    return 1;
}

int VelCheckCommand::maximumArguments() const
{
    return -1;
}

void VelCheckCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(coverageOption);
    addScaleOptions(parser);
}

int VelCheckCommand::run(const QCommandLineParser& parser, const QStringList& arguments)
{
    VelTemplateDocument document;
    if (!loadDocument(arguments.at(0), document))
        return Failure;
    QStringList types = arguments.mid(1);
    // Each name is tested before the checking starts, so an unknown id ends the run with no
    // diagnostics printed.
    for (const QString& type : qAsConst(types)) {
        if (!hasType(document, type))
            return Failure;
    }

    VelVocabularyCoverage coverage;
    VelTemplateChecker checker(document, &coverage);
    QVector<VelDiagnostic> diagnostics;
    // Findings on the collection as a whole are wanted only when no type is named. The list is
    // then filled with every id, so the loop below and the count in the summary serve both cases.
    if (types.isEmpty()) {
        diagnostics = checker.checkCollection();
        types = document.typeIds();
    }
    for (const QString& type : qAsConst(types))
        diagnostics += checker.checkType(type);

    // Types stand in document order, so this is document order throughout.
    std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const VelDiagnostic& a, const VelDiagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    int errors = 0;
    for (const VelDiagnostic& d : qAsConst(diagnostics)) {
        out() << d.format(document.path()) << "\n";
        errors += d.severity == VelDiagnostic::Severity::Error;
    }
    if (parser.isSet(coverageOption))
        coverage.write(out());
    out() << summaryLine(document.path(), int(types.size()), errors, int(diagnostics.size()) - errors) << "\n";
    return errors > 0 ? TemplateErrors : Success;
}

// Counts of zero are left out, except that of the types: 1 type, 0 errors and 2 warnings give
// "FILE: 1 type, 2 warnings". File and counts go into one arg call, so a "%2" in the file name is
// not taken for a place marker.
QString VelCheckCommand::summaryLine(const QString& file, int types, int errors, int warnings)
{
    // One form for one and one for more: enough for English and Chinese.
    QStringList parts{(types == 1 ? tr("%1 type") : tr("%1 types")).arg(types)};
    if (errors > 0)
        parts.append((errors == 1 ? tr("%1 error") : tr("%1 errors")).arg(errors));
    if (warnings > 0)
        parts.append((warnings == 1 ? tr("%1 warning") : tr("%1 warnings")).arg(warnings));
    if (errors == 0 && warnings == 0)
        parts.append(tr("no problems"));
    //: Separates the counts of the summary line.
    return QStringLiteral("%1: %2").arg(file, parts.join(tr(", ")));
}
