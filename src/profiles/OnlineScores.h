#pragma once

#include <cstdint>
#include <string>

namespace vosk {

class TIdHTTP;

// The game portal's script and the program name it knows the game by.
constexpr const char* PortalScript = "/cgi/version.pl";
constexpr const char* PortalProgram = "VoskAdrift";
// Shown when the portal does not answer the version query with "OK".
constexpr const char* ConnectFailedText = "Can't connect to server!";

// "http://" + host + the path and query of each request.
std::string VersionQueryUrl(const std::string& host);
std::string ScoreQueryUrl(const std::string& host, const std::string& encodedPayload);
// The online table of a difficulty (0, 1, 2).
std::string ScorePageUrl(const std::string& host, int difficulty);

// The n-th "|"-separated field of a version reply (n from 1), taken the portal's way: fields
// past the last "|" read as empty.
std::string ReplyField(const std::string& reply, int n);

// The clear payload of a score query, padded with the difficulty digit to a multiple of 5.
std::string BuildScorePayload(const std::string& name, int32_t score, char key,
    const std::string& p, const std::string& country, int difficulty);

// Both requests through the given client: the version query, then (when its reply begins
// with "OK") the score query with the encoded payload. Returns false when the version query
// failed or did not begin with "OK"; the score query's outcome is not looked at.
bool SendScore(TIdHTTP& http, const std::string& host, char key, const std::string& name,
    int32_t score, const std::string& country, int difficulty);

// The send-score question's yes answer, last step: SendScore with the form's client, the
// portal settings, PlayerName, the form's score, Country and Difficulty; a failure shows
// ConnectFailedText in an information box. Holds the game until both requests end, each
// within the portal settings' time-out; the window keeps reading its events meanwhile.
void SubmitScore();

// Opens an address in the user's browser; failures are not reported.
void OpenLink(const std::string& url);

} // namespace vosk
