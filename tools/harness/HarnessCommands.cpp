/*
 * Keeps two registries, script commands by name and dump sections in order of registration, plus
 * the comparison and JSON helpers their code uses. Static initialisers in the command files fill
 * both, and the first registration under a name wins. Lookups hand out pointers and references
 * into the registries, not copies.
 */
#include "harness/HarnessCommands.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace vosk {

namespace {

// Function-local, so registrations from other files' statics find them built.
std::map<std::string, THarnessCommand, std::less<>>& Commands()
{
    static std::map<std::string, THarnessCommand, std::less<>> commands;
    return commands;
}

std::vector<std::pair<std::string, TDumpSection>>& Sections()
{
    static std::vector<std::pair<std::string, TDumpSection>> sections;
    return sections;
}

} // namespace

bool RegisterHarnessCommand(const std::string& name, THarnessCommand command)
{
    return Commands().emplace(name, std::move(command)).second;
}

// Null for an unknown name. Map entries do not move, so a found pointer survives later
// registrations.
const THarnessCommand* FindHarnessCommand(std::string_view name)
{
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

bool RegisterDumpSection(const std::string& name, TDumpSection section)
{
    // A vector keeps the order but accepts duplicates, so they are refused here.
    for (const auto& entry : Sections())
        if (entry.first == name)
            return false;
    Sections().emplace_back(name, std::move(section));
    return true;
}

const std::vector<std::pair<std::string, TDumpSection>>& DumpSections()
{
    return Sections();
}

// The result tells whether op was known, held how it came out: 3 < 2 returns true with held false.
bool CompareValues(double got, const std::string& op, double want, bool& held)
{
    if (op == "==")
        held = got == want;
    else if (op == "!=")
        held = got != want;
    else if (op == "<")
        held = got < want;
    else if (op == "<=")
        held = got <= want;
    else if (op == ">")
        held = got > want;
    else if (op == ">=")
        held = got >= want;
    else
        return false;
    return true;
}

std::string JsonQuote(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                // 8-bit game text: each byte as its own code point, so nothing is lost.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(char(c));
            }
        }
    }
    out.push_back('"');
    return out;
}

std::string JsonNumber(double value)
{
    // JSON has no infinity or NaN.
    if (!std::isfinite(value))
        return "null";
    char buf[32];
    // Six significant digits: 1234567 becomes 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return buf;
}

} // namespace vosk
