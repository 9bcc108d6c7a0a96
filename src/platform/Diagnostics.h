#pragma once

namespace vosk {

// Every line the game says on standard error goes through here, so that all of them start
// with the same prefix: the name the executable was started as ("vosk-adrift: ...", or the
// harness's own name when it runs the game). The format is printf's; the newline is added.
void ReportProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace vosk
