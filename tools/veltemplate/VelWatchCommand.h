#pragma once

#include "VelToolCommand.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QTimer>

#include <memory>

class VelItemRenderer;

// veltemplate watch COLLECTION TYPE -o OUT: checks and renders the type, then
// again each time the collection file changes, for an author who edits in
// one window and looks at the picture in another.
class VelWatchCommand : public VelToolCommand
{
    Q_DECLARE_TR_FUNCTIONS(VelWatchCommand)

public:
    VelWatchCommand();
    ~VelWatchCommand() override;

protected:
    QString description() const override;
    QVector<Positional> positionals() const override;
    void addOptions(QCommandLineParser& parser) override;
    const QCommandLineOption* requiredOption() const override { return &outputOption; }
    int run(const QCommandLineParser& parser, const QStringList& arguments) override;

private:
    // Checks and renders once, when the file's content differs from the
    // last run's; returns whether it ran.
    bool runOnce();
    // Editors that save by renaming a new file over the old one end the
    // watch on the path: watch it again whenever it exists.
    void rewatch();

    QCommandLineOption outputOption;
    QCommandLineOption zoomOption;
    QCommandLineOption backgroundOption;
    QCommandLineOption modeOption;
    QCommandLineOption runsOption;

    QString collectionPath;
    QString type;
    QString output;
    int mode = 1;
    std::unique_ptr<VelItemRenderer> renderer;
    QFileSystemWatcher watcher;
    QTimer debounce;
    QByteArray lastContent;
    bool ranBefore = false;
};
