#pragma once

#include "VelToolCommand.h"

// veltemplate summary COLLECTION: loads and evaluates every type and prints
// how many elements of each registry the engine made.
class VelSummaryCommand : public VelToolCommand
{
    Q_DECLARE_TR_FUNCTIONS(VelSummaryCommand)

public:
    VelSummaryCommand();

protected:
    QString description() const override;
    QVector<Positional> positionals() const override;
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser, const QStringList& arguments) override;
};
