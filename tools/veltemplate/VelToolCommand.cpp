/*
 * Runs one subcommand from its command line to its exit code. execute() sets up the parser from
 * the virtual hooks of the derived class, deals with help, argument counts and scale options, and
 * only then calls run(). The helpers for run() print their own message on failure and return false
 * or null, so the caller only has to pass on Failure. Output goes through two streams shared by
 * the whole process, which are buffered and therefore flushed before control returns.
 */
#include "VelToolCommand.h"

#include "VelItemSession.h"
#include "VelSuggestion.h"
#include "VelTemplateDocument.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>

// The scale options are only constructed here. They become part of a command once it calls
// addScaleOptions().
VelToolCommand::VelToolCommand(const QString& name)
    : commandName(name), scaleDpiOption(QStringLiteral("scale-dpi"), tr("The application's \"scaleDpi\" (default 1)."),
                                        QStringLiteral("value")),
      scaleFactorOption(QStringLiteral("scale-factor"), tr("The application's \"scalefactor\" (default 1)."),
                        QStringLiteral("value"))
{}

// The static stream is shared by all commands, so text stays in the order written. It is buffered,
// and whoever writes outside run() has to flush it.
QTextStream& VelToolCommand::out()
{
    static QTextStream stream(stdout);
    stream.setCodec("UTF-8");
    return stream;
}

QTextStream& VelToolCommand::err()
{
    static QTextStream stream(stderr);
    stream.setCodec("UTF-8");
    return stream;
}

bool VelToolCommand::readNumber(const QString& text, double& value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Needs exactly one comma; spaces around the numbers are allowed, so "3, 4" gives 3 and 4. When
// only the second number is bad, as in "3,x", `first` has already been set to 3 although the
// result is false.
bool VelToolCommand::readPair(const QString& text, double& first, double& second)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return parts.size() == 2 && readNumber(parts.at(0), first) && readNumber(parts.at(1), second);
}

// By default the minimum and maximum are both the number of declared positionals, so each one is
// required. A command with optional or repeated arguments overrides one or both.
int VelToolCommand::minimumArguments() const
{
    return positionals().size();
}

int VelToolCommand::maximumArguments() const
{
    return positionals().size();
}

void VelToolCommand::addOptions(QCommandLineParser&)
{}

QString VelToolCommand::synopsis() const
{
    QStringList words{commandName};
    for (const Positional& p : positionals())
        words.append(p.syntax);
    const QString required = requiredOptionSyntax();
    if (!required.isEmpty())
        words.append(required);
    return words.join(QLatin1Char(' '));
}

QString VelToolCommand::requiredOptionSyntax() const
{
    const QCommandLineOption* option = requiredOption();
    if (!option)
        return QString();
    // Uses the option's first name with a single dash, so a required option has to list its short
    // name first: names "o", "output" with the value name OUT give "-o OUT".
    return QStringLiteral("-%1 %2").arg(option->names().constFirst(), option->valueName());
}

int VelToolCommand::execute(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption help = parser.addHelpOption();
    // The command word is declared as a positional too, because it is still in `arguments` and
    // belongs in the usage line of the help text.
    parser.addPositionalArgument(commandName, tr("The command."), commandName);
    for (const Positional& p : positionals())
        parser.addPositionalArgument(p.name, p.help, p.syntax);
    addOptions(parser);

    // parse() reports an error and returns, where process() would end the program itself and
    // bypass usageError() and its exit code.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Tested before the argument counts, so that --help works without the required arguments.
    if (parser.isSet(help)) {
        out() << parser.helpText();
        out().flush();
        return Success;
    }
    QStringList rest = parser.positionalArguments();
    // Relies on the caller having passed the command word; the list must not be empty here.
    rest.removeFirst(); // the command word
    // The number given is also the index of the first one missing: with COLLECTION and TYPE
    // declared and one argument given, index 1 names TYPE.
    if (rest.size() < minimumArguments())
        return usageError(tr("missing %1").arg(positionals().value(rest.size()).syntax));
    // A negative maximum skips the check. Otherwise the maximum is the index of the first surplus
    // argument.
    if (maximumArguments() >= 0 && rest.size() > maximumArguments())
        return usageError(tr("unexpected argument \"%1\"").arg(rest.at(maximumArguments())));
    // Done before run(), so that items created there find the application properties already set.
    if (hasScaleOptions && !applyScaleOptions(parser))
        return Failure;
    const int code = run(parser, rest);
    out().flush();
    err().flush();
    return code;
}

int VelToolCommand::usageError(const QString& message) const
{
    err() << tr("veltemplate %1: %2").arg(commandName, message) << "\n"
          << tr("Try 'veltemplate %1 --help'.").arg(commandName) << "\n";
    err().flush();
    return Failure;
}

int VelToolCommand::inputError(const QString& message) const
{
    err() << message << "\n";
    err().flush();
    return Failure;
}

bool VelToolCommand::loadDocument(const QString& path, VelTemplateDocument& document) const
{
    if (document.load(path))
        return true;
    inputError(document.errorMessage());
    return false;
}

bool VelToolCommand::hasType(const VelTemplateDocument& document, const QString& type) const
{
    if (!document.typeEntry(type).isNull())
        return true;
    inputError(tr("veltemplate: %1 has no type \"%2\"%3")
                   .arg(document.path(), type, VelSuggestion::didYouMean(type, document.typeIds())));
    return false;
}

// Reads arguments 0 and 1 unchecked, so the command must require at least two. The steps run in
// order, since the type can only be looked up in a loaded document, and the first failure ends the
// chain with its message printed.
std::unique_ptr<VelItemSession> VelToolCommand::openSession(const QStringList& arguments, const VelItemOptions& options,
                                                            VelTemplateDocument& document) const
{
    if (!loadDocument(arguments.at(0), document))
        return nullptr;
    const QString type = arguments.at(1);
    if (!hasType(document, type))
        return nullptr;
    auto session = std::make_unique<VelItemSession>(document.collection(), type);
    QString error;
    if (!session->apply(options, error)) {
        inputError(error);
        return nullptr;
    }
    // Refused steps are reported but are not a failure; the session is still returned.
    for (const QString& line : session->refusedSteps())
        err() << line << "\n";
    return session;
}

void VelToolCommand::addScaleOptions(QCommandLineParser& parser)
{
    parser.addOption(scaleDpiOption);
    parser.addOption(scaleFactorOption);
    // Tells execute() to apply the options. Without it they would be parsed and then ignored.
    hasScaleOptions = true;
}

QString VelToolCommand::positiveNumberNeeded(const QString& option, const QString& value)
{
    return tr("%1 needs a positive number, not \"%2\"").arg(option, value);
}

// Checks both values before setting either property, so a bad factor does not leave a new
// "scaleDpi" behind. An option that is not given sets its property to 1.
bool VelToolCommand::applyScaleOptions(const QCommandLineParser& parser) const
{
    QCoreApplication* app = QCoreApplication::instance();
    double dpi = 1.0;
    if (parser.isSet(scaleDpiOption) && (!readNumber(parser.value(scaleDpiOption), dpi) || dpi <= 0.0)) {
        usageError(positiveNumberNeeded(QStringLiteral("--scale-dpi"), parser.value(scaleDpiOption)));
        return false;
    }
    double factor = 1.0;
    if (parser.isSet(scaleFactorOption) && (!readNumber(parser.value(scaleFactorOption), factor) || factor <= 0.0)) {
        usageError(positiveNumberNeeded(QStringLiteral("--scale-factor"), parser.value(scaleFactorOption)));
        return false;
    }
    // 17 significant digits let a double survive the trip through text; the default of 6 would
    // turn 1.23456789 into 1.23457.
    app->setProperty("scaleDpi", dpi);
    // The item reads "scalefactor" as a string.
    app->setProperty("scalefactor", QString::number(factor, 'g', 17));
    return true;
}
