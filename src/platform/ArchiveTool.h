#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vosk {

// vosk-archive's commands, callable from tests: prints to Out and Err, returns the exit code.
int RunArchiveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vosk
