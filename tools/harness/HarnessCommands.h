#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vosk {

class THarness;

// A script command: Args are the words after the name. Return false with Error set to fail
// the script at this line. Register from any .cpp of tools/harness with a static:
//     static const bool registered = RegisterHarnessCommand("start-level", StartLevel);
using THarnessCommand =
    std::function<bool(THarness& harness, const std::vector<std::string>& args, std::string& error)>;
bool RegisterHarnessCommand(const std::string& name, THarnessCommand command);
const THarnessCommand* FindHarnessCommand(std::string_view name);

// A section of the `dump` file: returns one JSON value (object, array, number or string),
// written under Name.
using TDumpSection = std::function<std::string()>;
bool RegisterDumpSection(const std::string& name, TDumpSection section);
const std::vector<std::pair<std::string, TDumpSection>>& DumpSections();

// An expectation's comparison: OP is one of == != < <= > >=; false for any other OP.
bool CompareValues(double got, const std::string& op, double want, bool& held);

// JSON helpers for sections.
std::string JsonQuote(std::string_view text);
std::string JsonNumber(double value);

} // namespace vosk
