// Link files, the opener command, the clipboard and the message box fallback.
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vosk {
namespace {

// The directory comes from the build. It may not exist yet, so tests that write here create it
// first.
const std::string TmpDir = VOSK_TEST_TMP;

TEST(UrlFile, FindsTheAddressOfItsInternetShortcutSection)
{
    struct Case {
        const char* What;
        std::string Text;
        // Holds nullopt where no address may be found; an empty value after "URL=" counts as that
        // too, not as an empty string.
        std::optional<std::string> Url;
    };
    // Names are compared whole, so BASEURL and URLX are not URL, and a line is split at its first
    // equals sign, which keeps "?a=1&b=2" in the value.
    for (const Case& c : {
             Case { "CR LF", "[InternetShortcut]\r\nURL=https://example.org/play\r\n", "https://example.org/play" },
             Case { "LF", "[InternetShortcut]\nURL=http://example.org/\n", "http://example.org/" },
             Case { "no final line end", "[InternetShortcut]\nURL=http://a.example", "http://a.example" },
             Case { "names in any case", "[internetshortcut]\nurl=http://b.example/\n", "http://b.example/" },
             Case { "blanks around", "  [ InternetShortcut ]  \n  URL  =  http://c.example/x  \n", "http://c.example/x" },
             Case { "other sections first",
                 "[DEFAULT]\nBASEURL=http://wrong.example/\n[InternetShortcut]\nIconIndex=0\nURL=http://d.example/\n",
                 "http://d.example/" },
             Case { "URL of another section is not taken", "[Other]\nURL=http://wrong.example/\n", std::nullopt },
             Case { "section ends at the next one", "[InternetShortcut]\nIconIndex=1\n[Other]\nURL=http://x.example/\n", std::nullopt },
             Case { "first of two", "[InternetShortcut]\nURL=http://first.example/\nURL=http://second.example/\n", "http://first.example/" },
             Case { "equals sign in the value", "[InternetShortcut]\nURL=http://e.example/?a=1&b=2\n", "http://e.example/?a=1&b=2" },
             Case { "empty value", "[InternetShortcut]\nURL=\n", std::nullopt },
             Case { "empty file", "", std::nullopt },
             Case { "no key", "[InternetShortcut]\nURLX=http://f.example/\n", std::nullopt },
             Case { "a UTF-8 byte-order mark first", "\xEF\xBB\xBF[InternetShortcut]\r\nURL=https://bom.example/\r\n",
                 "https://bom.example/" },
             Case { "a mark later in the file is text", "\n\xEF\xBB\xBF[InternetShortcut]\nURL=http://x.example/\n",
                 std::nullopt },
         }) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(ParseUrlFileText(c.Text), c.Url);
    }
}

TEST(UrlFile, ReadsFromDiskAndMissingFilesGiveNothing)
{
    std::filesystem::create_directories(TmpDir);
    const std::string path = TmpDir + "/site.url";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line reads it.
    std::ofstream(path, std::ios::binary) << "[InternetShortcut]\r\nURL=https://g.example/\r\n";
    EXPECT_EQ(ReadUrlFile(path), "https://g.example/");
    EXPECT_EQ(ReadUrlFile(TmpDir + "/no-such.url"), std::nullopt);

    // Read through the capped reader: a link file larger than any real one is not read.
    const std::string large = TmpDir + "/large.url";
    // The address at the top is valid, and 70 * 1024 = 71680 filler bytes follow. Were the file
    // read, it would give an address, so nullopt can only come from its size.
    std::ofstream(large, std::ios::binary) << "[InternetShortcut]\r\nURL=https://g.example/\r\n"
                                           << std::string(70 * 1024, ';');
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadUrlFile(large), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("too large"), std::string::npos);
}

TEST(OpenCommand, IsTheDesktopOpenerWithTheTargetAsOneArgument)
{
    using Argv = std::vector<std::string>;
    // The command is a list of arguments, not a line for a shell: blanks, the semicolon and the
    // tilde stay inside one element.
    EXPECT_EQ(OpenCommandFor("https://h.example/a b;rm -rf ~"), (Argv { "xdg-open", "https://h.example/a b;rm -rf ~" }));
    EXPECT_EQ(OpenCommandFor("readme.txt"), (Argv { "xdg-open", "readme.txt" }));
    EXPECT_EQ(OpenCommandFor("-n.txt"), (Argv { "xdg-open", "./-n.txt" })); // never an option
}

// RecordSpawn is a plain function without an object to keep things in, so its record and its
// result live in globals that SetUp resets for each test.
std::vector<std::vector<std::string>> g_spawned;
bool g_spawnSucceeds = true;

bool RecordSpawn(const std::vector<std::string>& argv)
{
    g_spawned.push_back(argv);
    return g_spawnSucceeds;
}

// Puts RecordSpawn in the place of the real spawner, so tests see which commands would be started
// without starting any.
class ShellOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_spawned.clear();
        g_spawnSucceeds = true;
        SetSpawnFunction(&RecordSpawn);
        std::filesystem::create_directories(TmpDir);
    }
    // Null brings the real spawner back, which the ShellSpawn test further down relies on.
    void TearDown() override { SetSpawnFunction(nullptr); }

    std::string WriteFile(const std::string& name, const std::string& text)
    {
        std::string path = TmpDir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    int Open(const std::string& target, const char* verb = "open")
    {
        // Results follow the Windows convention: above 32 means success, 32 or less is an error,
        // and 2 says that the file was not found.
        return ShellExecuteA(nullptr, verb, target.c_str(), "", "", 1);
    }
};

// The scheme is accepted in any case and the address is handed on unchanged. "attach" inside a
// mail address or a field's value is harmless; only a field's name counts.
TEST_F(ShellOpen, LinkFilesOpenTheirWebOrMailAddress)
{
    for (const char* url : { "http://i.example/", "HTTPS://j.example/x?y=1", "mailto:team@example.org",
             "mailto:team@example.org?subject=Vosk%20Adrift&body=attach%20a%20screenshot&cc=b@example.org",
             "MAILTO:a@example.org?in-reply-to=%3Cattach@example.org%3E", "mailto:attachments@example.org" }) {
        SCOPED_TRACE(url);
        // Cleared for each address, so that the count of one below speaks for this address alone.
        g_spawned.clear();
        std::string path = WriteFile("link.url", std::string("[InternetShortcut]\r\nURL=") + url + "\r\n");
        EXPECT_GT(Open(path), 32);
        ASSERT_EQ(g_spawned.size(), 1u);
        EXPECT_EQ(g_spawned[0], (std::vector<std::string> { "xdg-open", url }));
    }
}

// Only web and mail addresses may pass, and a mail address only without a field that names a file.
// Field names are compared after decoding and in any case: %61 is "a", so %61ttach is attach. A
// semicolon or a second question mark starts a new field as well.
TEST_F(ShellOpen, LinkFilesNamingAnythingElseAreRefused)
{
    for (const char* url : { "file:///etc/passwd", "javascript:alert(1)", "xterm -e sh", "/usr/bin/xterm",
             "ftp://k.example/", "http://l.example/\x01",
             // Mail forms that would have the mail client send one of the user's files.
             "mailto:a@example.org?attach=/home/user/.ssh/id_rsa", "mailto:a@example.org?subject=x&attachment=~/notes",
             "mailto:a@example.org?ATTACH=x", "mailto:a@example.org?%61ttach=x", "mailto:a@example.org?subject=x;attach=y",
             "mailto:a@example.org?subject=x?attach=y", "mailto:a@example.org?body=x&%20attach%20=y",
             "mailto:a@example.org?insert=/etc/passwd", "mailto:?attach", "mailto:a&attach=x",
             "mailto:a;%61ttach=/etc/passwd" }) {
        SCOPED_TRACE(url);
        // The extension in capitals must be recognised too, or the file itself would go to the
        // opener.
        std::string path = WriteFile("bad.URL", std::string("[InternetShortcut]\nURL=") + url + "\n");
        int result = Open(path);
        EXPECT_LE(result, 32);
        // The file exists, so its refusal must not be reported as a file that was not found.
        EXPECT_NE(result, 2);
    }
    EXPECT_TRUE(g_spawned.empty());
    // A link file without an address opens nothing either.
    EXPECT_LE(Open(WriteFile("empty.url", "[InternetShortcut]\n")), 32);
    EXPECT_TRUE(g_spawned.empty());
}

TEST_F(ShellOpen, WebAddressesAndOtherFilesGoToTheOpener)
{
    EXPECT_GT(Open("https://m.example/scores?type=0"), 32);
    std::string readme = WriteFile("readme.txt", "hello");
    EXPECT_GT(Open(readme), 32);
    ASSERT_EQ(g_spawned.size(), 2u);
    // Element 0 is the opener itself, so the target is at index 1.
    EXPECT_EQ(g_spawned[0][1], "https://m.example/scores?type=0");
    EXPECT_EQ(g_spawned[1][1], readme);
}

TEST_F(ShellOpen, MissingFilesOtherVerbsAndFailedSpawnsAreReported)
{
    EXPECT_EQ(Open(TmpDir + "/no-such.url"), 2);
    EXPECT_EQ(Open(TmpDir + "/no-such.txt"), 2);
    EXPECT_EQ(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, 1), 2);
    EXPECT_EQ(Open(TmpDir), 2); // a directory is not a file to open
    // The file exists, so the error comes from the verb alone.
    EXPECT_LE(Open(WriteFile("doc.txt", "x"), "print"), 32);
    EXPECT_TRUE(g_spawned.empty());

    g_spawnSucceeds = false;
    EXPECT_LE(Open("http://n.example/"), 32);
    // One entry shows that the spawner was called, so the error is its own failure passed on, and
    // that it was not tried again.
    EXPECT_EQ(g_spawned.size(), 1u);
}

// The real spawner, with a stand-in opener first on PATH that writes down its arguments.
TEST(ShellSpawn, StartsTheOpenerDetachedWithTheAddressAsOneArgument)
{
    const std::string bin = TmpDir + "/bin";
    const std::string log = TmpDir + "/opener.log";
    std::filesystem::create_directories(bin);
    std::filesystem::remove(log);
    {
        // The block closes the script before it is run; Linux refuses to execute a file that is
        // still open for writing.
        std::ofstream script(bin + "/xdg-open");
        // Writes the number of arguments and then each one on its own line. The log is written
        // under another name and then renamed, so it never appears half filled to the loop that
        // waits for it.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$VOSK_OPENER_LOG.tmp\"\n"
               << "mv \"$VOSK_OPENER_LOG.tmp\" \"$VOSK_OPENER_LOG\"\n";
    }
    chmod((bin + "/xdg-open").c_str(), 0755);
    // Copied into a string, because the pointer from getenv may not outlast the setenv below.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    setenv("VOSK_OPENER_LOG", log.c_str(), 1);

    // A shell would split this at the semicolon and expand $HOME and `id`; the opener must receive
    // it as it stands.
    const std::string url = "https://o.example/a b;echo $HOME`id`";
    EXPECT_GT(ShellExecuteA(nullptr, "open", url.c_str(), "", "", 1), 32);
    // The opener runs detached and may finish after the call returns, so the log is awaited for up
    // to 100 * 50 ms = 5 seconds.
    for (int i = 0; i < 100 && !std::filesystem::exists(log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");

    // With no opener to be found on PATH, the failed start must still reach the caller as an
    // error.
    setenv("PATH", (TmpDir + "/no-such-dir").c_str(), 1);
    EXPECT_LE(ShellExecuteA(nullptr, "open", url.c_str(), "", "", 1), 32);
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(Clipboard, RoundTripsWithoutAWindow)
{
    SetClipboardText("Vosk 42");
    EXPECT_EQ(GetClipboardText(), "Vosk 42");
    // The byte E9 followed by nothing is not valid UTF-8, yet it must come back as the same single
    // byte.
    SetClipboardText(std::string("caf\xE9"));
    EXPECT_EQ(GetClipboardText(), std::string("caf\xE9"));
    SetClipboardText("");
    EXPECT_EQ(GetClipboardText(), "");
}

TEST(MessageBox, HeadlessGoesToStandardError)
{
    // The dummy driver has no screen to show a box on, so the message must take the other way out.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::testing::internal::CaptureStderr();
    ShowMessage("Information", "Can't connect to server!");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
        std::string(program_invocation_short_name) + ": Information: Can't connect to server!\n");
}

} // namespace
} // namespace vosk
