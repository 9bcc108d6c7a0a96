// Fuzz target: the story panel's text file reader. Any input must be either read into pages
// of exactly nine lines or refused with a line number, never crash.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "screens/TStoryText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    vosk::TStoryText text;
    const bool ok = text.Parse(in);
    if (!ok && text.Error().rfind("line ", 0) != 0)
        std::abort();
    for (int level = 0; level <= 20; ++level)
        for (int page = 0; page <= 3; ++page)
            if (const auto* lines = text.Page(level, page))
                for (const std::string& line : *lines)
                    if (line.find('\n') != std::string::npos)
                        std::abort();
    return 0;
}
