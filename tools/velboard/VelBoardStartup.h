#pragma once

#include <QString>

#include <functional>

class VelBoardWindow;

// velboard's start: the application, its command line (boards and
// collections to open), the language, the samples, the offer to restore a
// board after a crash, and the event loop.
class VelBoardStartup
{
public:
    VelBoardStartup() = delete;

    // `started` runs once the window is shown, before the offer to restore
    // a board and the event loop.
    static int run(int argc, char* argv[], const QString& defaultPluginFile,
                   const std::function<void(VelBoardWindow&)>& started = {});
};
