// The exit screen's configuration file: any bytes must read without a crash or a leak, and a
// file that reads as valid must name only files that exist.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/PictureFile.h"
#include "screens/Share.h"

namespace {

namespace fs = std::filesystem;

// A folder with two pictures and a link file for the configuration to name.
const fs::path& Folder()
{
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / ("vosk-exit-config-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path / "wdata");
        const std::vector<uint8_t> pixels(4 * 4 * 4, 0xFF);
        std::string error;
        vosk::WritePngFile((path / "wdata/a.png").string(), 4, 4, pixels.data(), error);
        vosk::WritePngFile((path / "wdata/b.png").string(), 4, 4, pixels.data(), error);
        std::ofstream(path / "wdata/a.url") << "[InternetShortcut]\r\nURL=https://a.example/\r\n";
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("vosk-exit-config-fuzz-" + std::to_string(getpid())), ec);
        });
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& folder = Folder();
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    std::ofstream(folder / "wdata/config.ini", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        vosk::TShareScreen screen;
        screen.Load(nullptr);
        if (screen.Valid) {
            for (const vosk::TButton* b = screen.Buttons; b; b = b->Next)
                for (const std::string* name : { &b->NormalImageFile, &b->HoverImageFile, &b->DisabledImageFile })
                    if (!vosk::TShareScreen::IsExistingFile(*name))
                        std::abort();
            if (screen.Countdown < 0)
                std::abort();
        }
    }
    fs::current_path(previous);
    return 0;
}
