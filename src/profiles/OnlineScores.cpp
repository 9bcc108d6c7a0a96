/*
 * Sends a score to the game portal with two GET requests. The version query must be answered with
 * "OK", and one field of that reply goes into the payload of the score query, which is padded and
 * encoded before it is sent. SubmitScore supplies the form's HTTP client, the portal settings and
 * the player's data, and reports a failure to the player.
 */
#include "profiles/OnlineScores.h"

#include <exception>

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "app/TextCodec.h"
#include "platform/EventPump.h"
#include "platform/Shell.h"
#include "platform/TIdHTTP.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"

namespace vosk {

namespace {

std::string PortalUrl(const std::string& host, const std::string& query)
{
    return "http://" + host + PortalScript + "?" + query;
}

// A failed request reads as an empty reply.
std::string GetOrEmpty(TIdHTTP& http, const std::string& url)
{
    try {
        return http.Get(url);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

std::string VersionQueryUrl(const std::string& host)
{
    return PortalUrl(host, std::string("version&prg=") + PortalProgram);
}

std::string ScoreQueryUrl(const std::string& host, const std::string& encodedPayload)
{
    // The payload is inserted as it stands, so it must already be encoded.
    return PortalUrl(host, std::string("hs&prg=") + PortalProgram + "&inf=" + encodedPayload);
}

std::string ScorePageUrl(const std::string& host, int difficulty)
{
    return PortalUrl(host, std::string("prg=") + PortalProgram + "&show&type=" + std::to_string(difficulty));
}

std::string ReplyField(const std::string& reply, int n)
{
    std::string rest = reply;
    std::string field;
    // Each round cuts one field off the front, and a field counts only if a "|" follows it. For
    // "OK|a|b", n = 2 gives "a", but n = 3 finds no bar and gives an empty string instead of "b".
    for (int i = 0; i < n; ++i) {
        const auto bar = rest.find('|');
        if (bar == std::string::npos) {
            field.clear();
            continue;
        }
        field = rest.substr(0, bar);
        rest.erase(0, bar + 1);
    }
    return field;
}

std::string BuildScorePayload(const std::string& name, int32_t score, char key,
    const std::string& p, const std::string& country, int difficulty)
{
    std::string payload = "type=0|name=" + name + "|score=" + std::to_string(score) + "|key=" + key
        + "|p=" + p + "|add=" + country + "|z=";
    // Gives a single digit only for difficulties 0 to 9.
    const char digit = char('0' + difficulty);
    // A payload of 48 characters at difficulty 2 gets "22" to reach 50; one already at a multiple
    // of 5 gets nothing.
    while (payload.size() % 5 != 0)
        payload += digit;
    return payload;
}

bool SendScore(TIdHTTP& http, const std::string& host, char key, const std::string& name,
    int32_t score, const std::string& country, int difficulty)
{
    const std::string reply = GetOrEmpty(http, VersionQueryUrl(host));
    // A failed request also ends here, because its reply is empty.
    if (reply.size() < 2 || reply.compare(0, 2, "OK") != 0)
        return false;
    // The reply's fifth field goes back as p, and is empty when the reply has fewer than five
    // bars.
    const std::string payload = BuildScorePayload(name, score, key, ReplyField(reply, 5), country, difficulty);
    GetOrEmpty(http, ScoreQueryUrl(host, TextCodec::Encode(payload)));
    return true;
}

void SubmitScore()
{
    if (!Form1)
        return;
    // Set before the requests so that the settings current at this moment apply to both.
    Form1->IdHTTP1.TotalTimeoutSeconds = PortalSettings().TimeoutSeconds;
    const bool sent = SendScore(Form1->IdHTTP1, PortalSettings().Host, PortalSettings().Key, PlayerName,
        Form1->GetScore(), Country, Difficulty);
    // A desktop quit that ended the request ends the game next: no box to dismiss first.
    if (!sent && !PumpEventsWhileBlocked())
        ShowMessage("Information", ConnectFailedText);
}

void OpenLink(const std::string& url)
{
    ShellExecuteA(nullptr, "open", url.c_str(), "", "", 1);
}

} // namespace vosk
