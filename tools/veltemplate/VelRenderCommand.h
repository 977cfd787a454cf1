/*
 * Keeps the render command's options as members, so that the objects registered with the parser
 * are the very ones by which run() later looks their values up.
 */
#pragma once

#include "VelItemOptions.h"
#include "VelToolCommand.h"

// veltemplate render COLLECTION TYPE -o OUT: the item painted to PNG, SVG or PDF.
class VelRenderCommand : public VelToolCommand
{
    Q_DECLARE_TR_FUNCTIONS(VelRenderCommand)

public:
    VelRenderCommand();

protected:
    QString description() const override;
    QVector<Positional> positionals() const override;
    void addOptions(QCommandLineParser& parser) override;
    // Points at a member, so the pointer is good only as long as the command itself.
    const QCommandLineOption* requiredOption() const override { return &outputOption; }
    int run(const QCommandLineParser& parser, const QStringList& arguments) override;

private:
    VelItemOptions itemOptions;
    QCommandLineOption outputOption;
    QCommandLineOption formatOption;
    QCommandLineOption widthOption;
    QCommandLineOption heightOption;
    QCommandLineOption zoomOption;
    QCommandLineOption backgroundOption;
    QCommandLineOption modeOption;
};
