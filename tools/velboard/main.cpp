// velboard: a desktop board on which to try the discipline items as a
// teacher would, driven through the library's plug-in and module.

#include "VelBoardStartup.h"

int main(int argc, char* argv[])
{
    return VelBoardStartup::run(argc, argv, QStringLiteral(VELBOARD_PLUGIN_FILE));
}
