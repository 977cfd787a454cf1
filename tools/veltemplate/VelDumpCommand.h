#pragma once

#include "VelItemOptions.h"
#include "VelToolCommand.h"

// veltemplate dump COLLECTION TYPE: the evaluated item as one JSON object.
class VelDumpCommand : public VelToolCommand
{
    Q_DECLARE_TR_FUNCTIONS(VelDumpCommand)

public:
    VelDumpCommand();

protected:
    QString description() const override;
    QVector<Positional> positionals() const override;
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser, const QStringList& arguments) override;

private:
    VelItemOptions itemOptions;
    QCommandLineOption compactOption;
};
