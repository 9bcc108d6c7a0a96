#include "platform/Diagnostics.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace vosk {

void ReportProblem(const char* format, ...)
{
    // One buffered line, written at once, so that a line is never split by another writer.
    char line[1024];
    int used = std::snprintf(line, sizeof line, "%s: ", program_invocation_short_name);
    if (used < 0 || static_cast<size_t>(used) >= sizeof line)
        used = 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(line + used, sizeof line - static_cast<size_t>(used), format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", line);
}

} // namespace vosk
