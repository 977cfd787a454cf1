#pragma once

#include "VelToolCommand.h"

// veltemplate gallery COLLECTION -o DIR: one PNG per type, control points
// shown, and an index.html with the type ids and control-point names.
class VelGalleryCommand : public VelToolCommand
{
public:
    VelGalleryCommand();

protected:
    QString description() const override;
    QVector<Positional> positionals() const override;
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser, const QStringList& arguments) override;

private:
    // A file name made of the type id's safe characters, unique in `taken`.
    static QString fileNameFor(const QString& type, QStringList& taken);

    QCommandLineOption outputOption;
    QCommandLineOption zoomOption;
    QCommandLineOption backgroundOption;
};
