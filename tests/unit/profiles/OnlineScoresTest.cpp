#include <gtest/gtest.h>

#include <memory>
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

const std::string VersionTarget = "/cgi/version.pl?version&prg=VoskAdrift";
const std::string ScorePrefix = "/cgi/version.pl?hs&prg=VoskAdrift&inf=";

// A loopback port that nothing listens on.
int ClosedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length);
    close(s);
    return ntohs(addr.sin_port);
}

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
    EXPECT_EQ(ReplyField("OK 1.2|b|c", 1), "OK 1.2");
}

TEST(OnlineScores, ThePayloadIsFilledWithTheDifficultyDigit)
{
    struct Case {
        std::string name;
        int difficulty;
        std::string payload;
    };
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
    EXPECT_EQ(BuildScorePayload("Jo", 250, 'K', "tok", "Peru", 1), "type=0|name=Jo|score=250|key=K|p=tok|add=Peru|z=11");
}

struct SendCase {
    const char* what;
    std::vector<LoopbackServer::Reply> replies;
    bool accepted;
    size_t requests;
    std::string p; // when accepted
};

TEST(OnlineScores, SubmissionAgainstALoopbackPortal)
{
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
        ASSERT_EQ(targets.size(), c.requests);
        EXPECT_EQ(targets[0], VersionTarget);
        if (c.accepted) {
            EXPECT_EQ(DecodedPayload(targets[1]), BuildScorePayload("Ann", 1000, 'V', c.p, "Latvia", 2));
        }
    }
}

TEST(OnlineScores, TheClientSendsItsUserAgentAndAcceptHeaders)
{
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
    EXPECT_FALSE(SendScore(http, "127.0.0.1:" + std::to_string(ClosedPort()), 'V', "Ann", 1000, "", 0));
}

// The yes answer's last step on a form: the portal settings, the current player, score,
// country and difficulty, and the one message on failure.
class SubmitScoreTest : public ProfileDefaults {
protected:
    void SetUp() override
    {
        ProfileDefaults::SetUp();
        m_form = std::make_unique<TForm1>();
        Form1 = m_form.get();
        m_saved = PortalSettings();
    }
    void TearDown() override
    {
        PortalSettings() = m_saved;
        Form1 = nullptr;
        m_form.reset();
        ProfileDefaults::TearDown();
    }

    std::unique_ptr<TForm1> m_form;
    TPortalSettings m_saved;
};

TEST_F(SubmitScoreTest, SendsTheCurrentGameAndStaysQuietOnSuccess)
{
    LoopbackServer server({ { 200, "OK|1|2|3|pp|6" }, { 200, "" } });
    PinPortalHost(server.Host());
    PortalSettings().Key = 'Q';
    PlayerName = "Mara";
    Country = "Chile";
    Difficulty = 1;
    Form1->SetScore(4321);
    testing::internal::CaptureStderr();
    SubmitScore();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.find(ConnectFailedText), std::string::npos);
    const auto targets = server.Targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(DecodedPayload(targets[1]), "type=0|name=Mara|score=4321|key=Q|p=pp|add=Chile|z=1111");
}

TEST_F(SubmitScoreTest, AFailedVersionQueryShowsTheMessage)
{
    PinPortalHost("127.0.0.1:" + std::to_string(ClosedPort()));
    testing::internal::CaptureStderr();
    SubmitScore();
    const std::string messages = testing::internal::GetCapturedStderr();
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
    const std::vector<Case> cases = {
        { "host=scores.example.org\r\nkey=Z\r\n", true, "scores.example.org", 'Z' },
        { "# comment\nhost=127.0.0.1:8080\n", true, "127.0.0.1:8080", 'V' },
        { "key=ZZ\n", false, "default.host", 'V' },
        { "key=|\n", false, "default.host", 'V' },
        { "host=\n", false, "default.host", 'V' },
        { "host=evil.example/x?y\n", false, "default.host", 'V' },
        { "host=a b\n", false, "default.host", 'V' },
        { "", true, "default.host", 'V' },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TPortalSettings settings;
        settings.Host = "default.host";
        EXPECT_EQ(ParsePortalSettings(c.text, settings), c.ok);
        EXPECT_EQ(settings.Host, c.host);
        EXPECT_EQ(settings.Key, c.key);
    }
}

} // namespace
} // namespace vosk::test
