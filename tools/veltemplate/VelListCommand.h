#pragma once

#include "VelToolCommand.h"

// veltemplate list COLLECTION: the type ids, one per line.
class VelListCommand : public VelToolCommand
{
    Q_DECLARE_TR_FUNCTIONS(VelListCommand)

public:
    VelListCommand();

protected:
    QString description() const override;
    QVector<Positional> positionals() const override;
    int run(const QCommandLineParser& parser, const QStringList& arguments) override;
};
