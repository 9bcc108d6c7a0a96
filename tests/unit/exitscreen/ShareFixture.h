#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/PictureFile.h"
#include "platform/Shell.h"

// Text with its first From replaced; a From that is not there fails the test.
inline std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A fresh working directory holding the exit screen's pictures and link targets, and a record
// of what the shell was asked to open.
class ShareFixture : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::make_unique<TempDir>("exitscreen");
        std::filesystem::create_directories("wdata");
        for (const char* name : { "wdata/back.png", "wdata/n1.png", "wdata/h1.png", "wdata/n2.png", "wdata/h2.png",
                 "wdata/en.png", "wdata/eh.png", "wdata/ed.png" })
            WritePicture(name, 20, 10, 0xFF00FF00u);
        WriteText("wdata/site.url", "[InternetShortcut]\r\nURL=https://one.example/\r\n");
        WriteText("wdata/shop.url", "[InternetShortcut]\r\nURL=https://two.example/\r\n");
        Spawned().clear();
        vosk::SetSpawnFunction(RecordSpawn);
    }
    void TearDown() override
    {
        vosk::SetSpawnFunction(nullptr);
        dir.reset();
    }

    static void WriteText(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static void WritePicture(const std::string& path, int w, int h, uint32_t rgba)
    {
        std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4)
            for (int c = 0; c < 4; ++c)
                pixels[i + size_t(c)] = uint8_t(rgba >> (8 * c));
        std::string error;
        ASSERT_TRUE(vosk::WritePngFile(path, w, h, pixels.data(), error)) << error;
    }
    // Two link buttons and the exit button, a 10-second countdown, digits sized from the exit button.
    static std::string ValidConfig()
    {
        return "3\r\n"
               "wdata/back.png\r\n"
               "98 398 160 60\r\n100 400 160 60\r\nwdata/n1.png\r\nwdata/h1.png\r\nwdata/site.url\r\n"
               "298 398 160 60\r\n300 400 160 60\r\nwdata/n2.png\r\nwdata/h2.png\r\nwdata/shop.url\r\n"
               "498 398 160 60\r\n500 400 160 60\r\n502 402 160 60\r\nwdata/en.png\r\nwdata/eh.png\r\nwdata/ed.png\r\n"
               "400 200\r\n"
               "10\r\n"
               "255 128 0\r\n"
               "FALSE\r\n";
    }

    static std::vector<std::vector<std::string>>& Spawned()
    {
        static std::vector<std::vector<std::string>> spawned;
        return spawned;
    }
    static bool RecordSpawn(const std::vector<std::string>& argv)
    {
        Spawned().push_back(argv);
        return true;
    }

    std::unique_ptr<TempDir> dir;
};
