// Link files (".url"): any bytes must read without a crash or a leak, and whatever the file
// says, the desktop opener is only ever handed one web or mail address, never an option, a
// command, a local file or a mail form that attaches one.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::vector<std::string>> g_spawned;

bool RecordSpawn(const std::vector<std::string>& argv)
{
    g_spawned.push_back(argv);
    return true;
}

const fs::path& LinkFile()
{
    static const fs::path file = [] {
        const fs::path folder = fs::temp_directory_path() / ("vosk-url-file-fuzz-" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("vosk-url-file-fuzz-" + std::to_string(getpid())), ec);
        });
        vosk::SetSpawnFunction(RecordSpawn);
        return folder / "link.url";
    }();
    return file;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The value is trimmed of spaces and tabs, and of the CR of a CR LF line end.
bool IsLeadingBlank(char c) { return c == ' ' || c == '\t'; }
bool IsTrailingBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> url = vosk::ParseUrlFileText(text);
    if (url) {
        // One line's value, trimmed.
        if (url->empty() || url->find('\n') != std::string::npos || IsLeadingBlank(url->front()) || IsTrailingBlank(url->back()))
            std::abort();
    }

    const fs::path& file = LinkFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    g_spawned.clear();
    vosk::ShellExecuteA(nullptr, "open", file.c_str(), "", "", 1);
    if (g_spawned.size() > 1)
        std::abort();
    if (g_spawned.size() == 1) {
        const std::vector<std::string>& argv = g_spawned[0];
        if (argv.size() != 2 || argv[0] != "xdg-open" || !url || argv[1] != *url)
            std::abort();
        const std::string target = Lower(argv[1]);
        if (!target.starts_with("http://") && !target.starts_with("https://") && !target.starts_with("mailto:"))
            std::abort();
        for (unsigned char c : target)
            if (c < 32 || c == 127)
                std::abort();
        if (target.starts_with("mailto:")
            && (target.find("?attach") != std::string::npos || target.find("&attach") != std::string::npos))
            std::abort();
    }
    return 0;
}
