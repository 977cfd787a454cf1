#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

class VelItemOptions;
class VelItemSession;
class VelTemplateDocument;

// One subcommand of veltemplate: its options and positional arguments, the
// parsing and usage errors they share, and its run.
class VelToolCommand
{
    Q_DECLARE_TR_FUNCTIONS(VelToolCommand)

public:
    enum ExitCode
    {
        Success = 0,
        TemplateErrors = 1, // check found errors
        Failure = 2,        // bad usage, unreadable input or unwritable output
    };

    explicit VelToolCommand(const QString& name);
    virtual ~VelToolCommand() = default;

    VelToolCommand(const VelToolCommand&) = delete;
    VelToolCommand& operator=(const VelToolCommand&) = delete;

    // `arguments` is the whole command line: the program, the command word,
    // then its own options and arguments.
    int execute(const QStringList& arguments);
    // "render COLLECTION TYPE -o OUT": the command word, its positional
    // arguments and its required option, as the general usage lists them.
    QString synopsis() const;

    static QTextStream& out();
    static QTextStream& err();

    // A finite number, and two of them separated by ",".
    static bool readNumber(const QString& text, double& value);
    static bool readPair(const QString& text, double& first, double& second);

protected:
    virtual QString description() const = 0;
    // Positional arguments after the command word: name, help text, syntax.
    struct Positional
    {
        QString name;
        QString help;
        QString syntax;
    };
    virtual QVector<Positional> positionals() const = 0;
    // The fewest and most positional arguments; -1 means no upper bound.
    virtual int minimumArguments() const;
    virtual int maximumArguments() const;
    virtual void addOptions(QCommandLineParser& parser);
    // The option without which the command cannot run (an output), or null.
    virtual const QCommandLineOption* requiredOption() const { return nullptr; }
    // "-o OUT" for the required option; empty when there is none.
    QString requiredOptionSyntax() const;
    virtual int run(const QCommandLineParser& parser, const QStringList& arguments) = 0;

    // Prints "veltemplate NAME: message" and the help hint; returns Failure.
    int usageError(const QString& message) const;
    // Prints a message that already says where it comes from; returns Failure.
    int inputError(const QString& message) const;
    // Loads the collection, or prints why not.
    bool loadDocument(const QString& path, VelTemplateDocument& document) const;
    // Whether the collection has `type`, or prints that it has not.
    bool hasType(const VelTemplateDocument& document, const QString& type) const;
    // For the commands that make an item: loads the collection (`arguments`
    // 0) into `document`, makes an item of the type (`arguments` 1), applies
    // `options` and prints the drag steps it saw refused; null once it has
    // printed why not. The session reads `document`, which must outlive it.
    std::unique_ptr<VelItemSession> openSession(const QStringList& arguments, const VelItemOptions& options,
                                                VelTemplateDocument& document) const;

    // --scale-dpi and --scale-factor: the application's "scaleDpi" and
    // "scalefactor" for the commands that create items.
    void addScaleOptions(QCommandLineParser& parser);
    bool applyScaleOptions(const QCommandLineParser& parser) const;
    // "OPTION needs a positive number, not "VALUE"".
    static QString positiveNumberNeeded(const QString& option, const QString& value);

    const QString& name() const { return commandName; }

private:
    QString commandName;
    QCommandLineOption scaleDpiOption;
    QCommandLineOption scaleFactorOption;
    bool hasScaleOptions = false;
};
