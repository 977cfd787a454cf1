#pragma once

#include "VelToolCommand.h"

// veltemplate check COLLECTION [TYPE...]: diagnostics for template authors,
// one per line, and with --coverage the table of vocabulary words used.
class VelCheckCommand : public VelToolCommand
{
    Q_DECLARE_TR_FUNCTIONS(VelCheckCommand)

public:
    VelCheckCommand();

protected:
    QString description() const override;
    QVector<Positional> positionals() const override;
    int minimumArguments() const override;
    int maximumArguments() const override;
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser, const QStringList& arguments) override;

public:
    // "FILE: 2 types, 3 errors, 1 warning", or "FILE: 33 types, no problems".
    static QString summaryLine(const QString& file, int types, int errors, int warnings);

private:
    QCommandLineOption coverageOption;
};
