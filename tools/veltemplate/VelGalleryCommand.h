#pragma once

#include "VelToolCommand.h"

#include <QDomElement>
#include <QPointF>

class VelItemSession;

// veltemplate gallery COLLECTION -o DIR: a page to browse and review a
// collection. Per type, from the metadata where the collection has it: title,
// category (the page's sections), description, a link to its line in the
// XML; a picture as loaded, with a translucent liquid in vessels and small
// numbered markers, and one picture per control point after a
// representative drag. The check summary of the collection heads the page.
class VelGalleryCommand : public VelToolCommand
{
    Q_DECLARE_TR_FUNCTIONS(VelGalleryCommand)

public:
    VelGalleryCommand();

    // The liquid colour of the pictures: translucent blue ("a,r,g,b").
    static const char* const liquidColour;

protected:
    QString description() const override;
    QVector<Positional> positionals() const override;
    void addOptions(QCommandLineParser& parser) override;
    const QCommandLineOption* requiredOption() const override { return &outputOption; }
    int run(const QCommandLineParser& parser, const QStringList& arguments) override;

private:
    struct Drag
    {
        QPointF from; // scene coordinates, as --drag takes them
        QPointF to;
    };

    // A file name made of the type id's safe characters, unique in `taken`.
    static QString fileNameFor(const QString& type, QStringList& taken);
    // The first of a fixed list of steps that the point takes and that moves
    // it: a quarter of the drawing's larger side down, right, up, left, then
    // the diagonals, then half as far; false when none is taken.
    static bool representativeDrag(const QDomElement& collection, const QString& type, const QString& point,
                                   Drag& drag);
    static void prepare(VelItemSession& session);

    QCommandLineOption outputOption;
    QCommandLineOption zoomOption;
    QCommandLineOption backgroundOption;
};
