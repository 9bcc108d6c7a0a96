/*
 * Checks score submission, from building the addresses up to the form's own call, and the parsing
 * and loading of the portal's settings file. SendScore asks the version address first; a
 * successful reply that begins with OK lets the score follow as an encoded payload, which carries
 * the fifth field of that reply. A LoopbackServer plays the portal and records the requests, so
 * the tests compare what was really sent. SubmitScore takes its input from globals and
 * PortalSettings(), so its tests run on PortalFormTest, while the loading test saves and restores
 * the settings itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackServer.h"
#include "ProfileTestSupport.h"
#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "app/TextCodec.h"
#include "platform/TIdHTTP.h"
#include "profiles/OnlineScores.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"

namespace vosk::test {
namespace {

// Path and query without scheme or host, which is the form the loopback server records, so the
// same constants serve for both the full addresses and the requests received.
const std::string VersionTarget = "/cgi/version.pl?version&prg=VoskAdrift";
const std::string ScorePrefix = "/cgi/version.pl?hs&prg=VoskAdrift&inf=";

// A loopback port that nothing listens on.
int ClosedPort()
{
    // The zeroed address leaves the port at 0, which asks the system to choose a free one. The
    // socket is bound but never put into listening, and it is closed before the number is
    // returned, so a connection to that port is refused at once.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    // Overwrites the address with the one really bound; before this call the port in it is still
    // 0.
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length);
    close(s);
    return ntohs(addr.sin_port);
}

// Strips the fixed prefix and decodes the rest. A wrong prefix is recorded with EXPECT, because
// ASSERT cannot be used in a function that returns a value, so the decoding still runs; a target
// shorter than the prefix makes substr throw.
std::string DecodedPayload(const std::string& target)
{
    EXPECT_EQ(target.rfind(ScorePrefix, 0), 0u) << target;
    return TextCodec::Decode(target.substr(ScorePrefix.size()));
}

TEST(OnlineScores, AddressesOfThePortal)
{
    EXPECT_EQ(VersionQueryUrl("portal.test"), "http://portal.test" + VersionTarget);
    EXPECT_EQ(ScoreQueryUrl("portal.test", "AB12"), "http://portal.test" + ScorePrefix + "AB12");
    EXPECT_EQ(ScorePageUrl("portal.test", 0), "http://portal.test/cgi/version.pl?prg=VoskAdrift&show&type=0");
    EXPECT_EQ(ScorePageUrl("portal.test", 2), "http://portal.test/cgi/version.pl?prg=VoskAdrift&show&type=2");
}

TEST(OnlineScores, TheFifthFieldOfTheVersionReply)
{
    struct Case {
        std::string reply;
        std::string p;
    };
    // Fields are counted from 1 and split at the bars, and empty ones count too:
    // "OK|1|2|3|P5|six|seven" has P5 as its fifth field, and "OK||||x|" has x. A reply with too
    // few fields gives an empty string, not an error.
    const std::vector<Case> cases = {
        { "OK", "" },
        { "OK|1|2|3", "" },
        { "OK|1|2|3|", "" }, // four bars: the fifth step finds none
        { "OK|1|2|3|P5|", "P5" },
        { "OK|1|2|3|P5|six|seven", "P5" },
        { "OK||||", "" },
        { "OK|||||", "" },
        { "OK||||x|", "x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplyField(c.reply, 5), c.p) << c.reply;
    // The first field has no bar in front of it, and a space does not end it.
    EXPECT_EQ(ReplyField("OK 1.2|b|c", 1), "OK 1.2");
}

TEST(OnlineScores, ThePayloadIsFilledWithTheDifficultyDigit)
{
    struct Case {
        std::string name;
        int difficulty;
        std::string payload;
    };
    // The text up to "z=" is filled with the difficulty digit until its length divides by 5. For
    // Ann it is 43 bytes, so two digits follow; Annie makes it 45 and gets none; A makes it 41 and
    // gets four. The type field stays 0 whatever the difficulty is.
    const std::vector<Case> cases = {
        { "Ann", 0, "type=0|name=Ann|score=1000|key=V|p=|add=|z=00" },
        { "Annie", 0, "type=0|name=Annie|score=1000|key=V|p=|add=|z=" },
        { "Anni", 2, "type=0|name=Anni|score=1000|key=V|p=|add=|z=2" },
        { "A", 2, "type=0|name=A|score=1000|key=V|p=|add=|z=2222" },
        { "An", 1, "type=0|name=An|score=1000|key=V|p=|add=|z=111" },
    };
    for (const auto& c : cases) {
        const std::string payload = BuildScorePayload(c.name, 1000, 'V', "", "", c.difficulty);
        EXPECT_EQ(payload, c.payload);
        EXPECT_EQ(payload.size() % 5, 0u);
    }
    EXPECT_EQ(BuildScorePayload("Ann", 1000, 'V', "", "", 0).size(), 45u);
    // With the optional fields filled in, the text up to "z=" is 48 bytes, so two digits bring it
    // to 50.
    EXPECT_EQ(BuildScorePayload("Jo", 250, 'K', "tok", "Peru", 1), "type=0|name=Jo|score=250|key=K|p=tok|add=Peru|z=11");
}

// One exchange with the portal: the replies it has ready, the result SendScore must give and the
// number of requests that must have arrived. An accepted case needs two replies, one for the
// version query and one for the score.
struct SendCase {
    const char* what;
    std::vector<LoopbackServer::Reply> replies;
    bool accepted;
    size_t requests;
    std::string p; // when accepted
};

TEST(OnlineScores, SubmissionAgainstALoopbackPortal)
{
    // The reply must begin with a capital OK and come with a good status: " OK", "ok", "O" and a
    // 500 with the body OK are all refused, and no score is sent after them. The score request's
    // own outcome is not reported, so a 500 there still counts as accepted.
    const std::vector<SendCase> cases = {
        { "bare OK", { { 200, "OK" }, { 200, "thanks" } }, true, 2, "" },
        { "six fields", { { 200, "OK|a|b|c|p-value|f6" }, { 200, "" } }, true, 2, "p-value" },
        { "score query fails silently", { { 200, "OK|||||" }, { 500, "" } }, true, 2, "" },
        { "lower-case ok", { { 200, "ok|a|b|c|d|e" } }, false, 1, "" },
        { "one letter", { { 200, "O" } }, false, 1, "" },
        { "empty reply", { { 200, "" } }, false, 1, "" },
        { "server error with OK body", { { 500, "OK" } }, false, 1, "" },
        { "OK not at the start", { { 200, " OK" } }, false, 1, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(c.replies);
        TIdHTTP http;
        EXPECT_EQ(SendScore(http, server.Host(), 'V', "Ann", 1000, "Latvia", 2), c.accepted);
        const auto targets = server.Targets();
        // Stops here on a wrong count, since the lines below index into the list.
        ASSERT_EQ(targets.size(), c.requests);
        EXPECT_EQ(targets[0], VersionTarget);
        if (c.accepted) {
            // Compared after decoding, so a mismatch prints readable text. The field p must come
            // from the version reply: "OK|a|b|c|p-value|f6" puts p-value into the payload, a bare
            // OK leaves it empty.
            EXPECT_EQ(DecodedPayload(targets[1]), BuildScorePayload("Ann", 1000, 'V', c.p, "Latvia", 2));
        }
    }
}

TEST(OnlineScores, TheClientSendsItsUserAgentAndAcceptHeaders)
{
    // The body "no" is refused, so the exchange ends after one request and that request is the one
    // to inspect.
    LoopbackServer server({ { 200, "no" } });
    TIdHTTP http;
    SendScore(http, server.Host(), 'V', "Ann", 1, "", 0);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("User-Agent: Mozilla/3.0 (compatible; Indy Library)"), std::string::npos);
    EXPECT_NE(requests[0].find("Accept: text/html, */*"), std::string::npos);
}

TEST(OnlineScores, AnUnreachablePortalFailsTheVersionQuery)
{
    TIdHTTP http;
    // The refused connection must come back as false; an exception that got out of SendScore would
    // fail the test as well.
    EXPECT_FALSE(SendScore(http, "127.0.0.1:" + std::to_string(ClosedPort()), 'V', "Ann", 1000, "", 0));
}

// The yes answer's last step on a form: the portal settings, the current player, score,
// country and difficulty, and the one message on failure.
using SubmitScoreTest = PortalFormTest;

TEST_F(SubmitScoreTest, SendsTheCurrentGameAndStaysQuietOnSuccess)
{
    LoopbackServer server({ { 200, "OK|1|2|3|pp|6" }, { 200, "" } });
    // The fixture has already saved the settings, so the host and key set here are undone in its
    // TearDown.
    PinPortalHost(server.Host());
    PortalSettings().Key = 'Q';
    PlayerName = "Mara";
    Country = "Chile";
    Difficulty = 1;
    Form1->SetScore(4321);
    // Capturing starts just before the call and ends before the checks, so the output searched
    // below is SubmitScore's own.
    testing::internal::CaptureStderr();
    SubmitScore();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.find(ConnectFailedText), std::string::npos);
    const auto targets = server.Targets();
    ASSERT_EQ(targets.size(), 2u);
    // Each value set above shows up in its field, and pp is the fifth field of the version reply.
    // The text up to "z=" is 51 bytes, so four digits of difficulty 1 fill it to 55.
    EXPECT_EQ(DecodedPayload(targets[1]), "type=0|name=Mara|score=4321|key=Q|p=pp|add=Chile|z=1111");
}

TEST_F(SubmitScoreTest, AFailedVersionQueryShowsTheMessage)
{
    PinPortalHost("127.0.0.1:" + std::to_string(ClosedPort()));
    testing::internal::CaptureStderr();
    SubmitScore();
    const std::string messages = testing::internal::GetCapturedStderr();
    // The message is written out in full here instead of using ConnectFailedText, so a change of
    // its wording fails this test.
    EXPECT_NE(messages.find("Information: Can't connect to server!"), std::string::npos) << messages;
}

TEST(PortalSettingsFile, HostAndKeyComeFromTheFile)
{
    struct Case {
        std::string text;
        bool ok;
        std::string host;
        char key;
    };
    // A file is taken whole or not at all: "host=d.example" followed by an empty key leaves the
    // default host in place. Spaces around names and values are dropped. A "#" starts a note at
    // the beginning of a line or after a space, so "key=#" sets the key to "#" while
    // "host=c.example#x" is refused as a host. The key is one character and not a bar, which
    // separates the payload's fields.
    const std::vector<Case> cases = {
        { "host=scores.example.org\r\nkey=Z\r\n", true, "scores.example.org", 'Z' },
        { "# comment\nhost=127.0.0.1:8080\n", true, "127.0.0.1:8080", 'V' },
        { "key=ZZ\n", false, "default.host", 'V' },
        { "key=|\n", false, "default.host", 'V' },
        { "host=\n", false, "default.host", 'V' },
        { "host=evil.example/x?y\n", false, "default.host", 'V' },
        { "host=a b\n", false, "default.host", 'V' },
        { "", true, "default.host", 'V' },
        { "host=a.example   # where the portal is\nkey=K\t# its key\n", true, "a.example", 'K' },
        { "  host = b.example  \r\n\n   # indented note\n", true, "b.example", 'V' },
        { "key=#\n", true, "default.host", '#' },
        { "key=# note\n", false, "default.host", 'V' },
        { "host=c.example#x\n", false, "default.host", 'V' },
        { "host=d.example\nkey=\n", false, "default.host", 'V' },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TPortalSettings settings;
        // A host that no accepted row uses, so an untouched setting can be told from one that was
        // read.
        settings.Host = "default.host";
        EXPECT_EQ(ParsePortalSettings(c.text, settings), c.ok);
        EXPECT_EQ(settings.Host, c.host);
        EXPECT_EQ(settings.Key, c.key);
    }
}

// A refused host is reported with the rule it breaks, not with a rule it keeps.
TEST(PortalSettingsFile, ARefusedHostNamesTheRuleItBreaks)
{
    struct Case {
        std::string host;
        std::string reason; // empty: accepted
    };
    const std::vector<Case> cases = {
        { "", "line 1: the host is empty" },
        { std::string(254, 'a'), "line 1: the host is longer than 253 characters" },
        { std::string(253, 'a'), "" },
        { "a_b.example", "line 1: the host may hold only letters, digits" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        TPortalSettings settings;
        std::string why;
        EXPECT_EQ(ParsePortalSettings("host=" + c.host + "\n", settings, &why), c.reason.empty());
        // The reason is compared as a prefix. An empty reason matches any text, so for the
        // accepted host of exactly 253 characters the result above is the real check.
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
    }
}

TEST(PortalSettingsFile, TheTimeOutIsWholeSecondsFromOneToThreeHundred)
{
    struct Case {
        std::string text;
        bool ok;
        long seconds;
    };
    // Both ends of the range are accepted, and 0 and 301 lie just outside it. A refused value
    // leaves the default of 15 seconds.
    const std::vector<Case> cases = {
        { "", true, 15 },
        { "timeout=30\n", true, 30 },
        { "timeout=1 # quick\n", true, 1 },
        { "timeout=300\n", true, 300 },
        { "timeout=0\n", false, 15 },
        { "timeout=301\n", false, 15 },
        { "timeout=-5\n", false, 15 },
        { "timeout=2.5\n", false, 15 },
        { "timeout=\n", false, 15 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TPortalSettings settings;
        EXPECT_EQ(ParsePortalSettings(c.text, settings), c.ok);
        EXPECT_EQ(settings.TimeoutSeconds, c.seconds);
    }
}

// The example in the docs, copied as printed, is a working file.
TEST(PortalSettingsFile, TheDocumentedExampleWorksAsPrinted)
{
    const std::string doc = ReadWholeFile(std::string(VOSK_SOURCE_DIR) + "/docs/settings-and-portal.md");
    const size_t section = doc.find("## Portal.cfg");
    ASSERT_NE(section, std::string::npos);
    // Reading starts at the section heading, so indented blocks earlier in the document are passed
    // over. The loop then collects the first run of lines indented by four spaces, without the
    // indent, and stops at the first line that lacks it.
    std::istringstream in(doc.substr(section));
    std::string line;
    std::string example;
    while (std::getline(in, line)) {
        if (line.rfind("    ", 0) == 0)
            example += line.substr(4) + "\n";
        else if (!example.empty())
            break;
    }
    // Empty text is a valid settings file, so the parse alone would not notice that no example was
    // found.
    ASSERT_NE(example.find("host="), std::string::npos) << example;
    TPortalSettings settings;
    std::string why;
    EXPECT_TRUE(ParsePortalSettings(example, settings, &why)) << why;
    EXPECT_EQ(settings.Host, "portal.example.org");
    EXPECT_EQ(settings.Key, 'V');
    EXPECT_EQ(settings.TimeoutSeconds, 15);
}

// A refused Portal.cfg is named on standard error with its reason, in one message.
TEST(PortalSettingsFile, ARefusedFileSaysWhy)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        { "bad host", [] { WriteWholeFile("Portal.cfg", "key=K\nhost=x/y\n"); }, "line 2: the host" },
        { "bad time-out", [] { WriteWholeFile("Portal.cfg", "timeout=never\n"); }, "line 1: the timeout" },
        { "folder", [] { std::filesystem::create_directory("Portal.cfg"); }, "is a folder" },
        { "too large", [] { WriteWholeFile("Portal.cfg", std::string(100000, '#')); }, "too large" },
    };
    ScratchDir dir { "portal" };
    // The settings are shared by the whole process and this test has no fixture to restore them.
    const TPortalSettings saved = PortalSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder case leaves a directory behind, which the next case could not write over as a
        // file.
        std::filesystem::remove_all("Portal.cfg");
        c.make();
        // Starts from fresh defaults, so the checks on host and key show what this load did. In
        // the first case key=K stands before the bad host, yet the key must still be V.
        PortalSettings() = TPortalSettings {};
        testing::internal::CaptureStderr();
        LoadPortalSettings();
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("Portal.cfg"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.reason), std::string::npos) << messages;
        // One line feed in the output means one message of one line.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
        EXPECT_EQ(PortalSettings().Host, TPortalSettings {}.Host);
        EXPECT_EQ(PortalSettings().Key, 'V');
    }
    std::filesystem::remove_all("Portal.cfg");
    testing::internal::CaptureStderr();
    LoadPortalSettings();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no file, no message";
    PortalSettings() = saved;
}

} // namespace
} // namespace vosk::test
