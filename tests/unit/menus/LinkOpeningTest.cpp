/*
 * Checks which link files lead to a program being started. A recording function stands in for the
 * real spawn, so each test writes link files into a directory of its own, opens them and reads the
 * recorded argument lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Shell.h"
#include "screens/LinkOpening.h"

namespace vosk::test {
namespace {

std::vector<std::vector<std::string>> Spawned;
bool RecordSpawn(const std::vector<std::string>& argv)
{
    // Nothing is launched; returning true reports a successful start to the caller.
    Spawned.push_back(argv);
    return true;
}

class LinkOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = std::filesystem::current_path();
        m_dir = std::filesystem::path(VOSK_TEST_TMP) / "links";
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        // The tests name link files without a path, so they must run inside this directory.
        std::filesystem::current_path(m_dir);
        Spawned.clear();
        SetSpawnFunction(RecordSpawn);
    }
    void TearDown() override
    {
        SetSpawnFunction(nullptr);
        // Moved back before the removal, so the process is not left in a deleted directory.
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_dir);
    }
    static void Write(const std::string& name, const std::string& url)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before it is opened as a link.
        std::ofstream(name) << "[InternetShortcut]\r\nURL=" << url << "\r\n";
    }

    std::filesystem::path m_previous, m_dir;
};

TEST_F(LinkOpening, OnlyAnExistingFileIsHandedOn)
{
    OpenPlayUrl(nullptr);
    OpenLinkFile(nullptr, "website.url");
    // A directory with a link file's name exists but is not a file, so it must be passed over too.
    std::filesystem::create_directory("folder.url");
    OpenLinkFile(nullptr, "folder.url");
    EXPECT_TRUE(Spawned.empty());

    Write("play.url", "https://example.org/play");
    Write("links.url", "http://example.org/more");
    OpenPlayUrl(nullptr);
    OpenLinkFile(nullptr, "links.url");
    ASSERT_EQ(Spawned.size(), 2u);
    EXPECT_EQ(Spawned[0].back(), "https://example.org/play");
    EXPECT_EQ(Spawned[1].back(), "http://example.org/more");
}

TEST_F(LinkOpening, ALinkFileCannotStartAProgram)
{
    // The file exists and has the same layout as the accepted ones, so only its file: URL can be
    // the reason for starting nothing.
    Write("evil.url", "file:///bin/sh");
    testing::internal::CaptureStderr();
    OpenLinkFile(nullptr, "evil.url");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Spawned.empty());
}

} // namespace
} // namespace vosk::test
