// vosk-archive: lists and extracts the records of the game's resource archives.
#include <iostream>

#include "platform/ArchiveTool.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return vosk::RunArchiveTool(args, std::cout, std::cerr);
}
