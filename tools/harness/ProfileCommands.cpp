// Script commands and the dump section of the player profiles and high-score tables.

#include <sstream>
#include <string>
#include <vector>

#include "HarnessCommands.h"
#include "THarness.h"
#include "app/TForm1.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiListBox.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"

namespace vosk {

namespace {

// A harness run never reaches the network: the portal is a closed loopback port.
const bool PortalPinned = [] {
    // Set by a static initialiser, so in practice the address is pinned before main can build a
    // harness and start the game.
    PinPortalHost("127.0.0.1:9");
    return true;
}();

// Succeeds only when the whole word is a number. std::stoi stops at the first odd character, so
// "12x" gives used = 2 against a size of 3 and is refused; an empty, non-numeric or out-of-range
// word throws and also ends in false.
bool ParseInt(const std::string& text, int& value)
{
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// The rest of the line after the first N words.
std::string TextAfterWords(const std::string& rest, int words)
{
    // Each pass skips the spaces before a word and then the word itself. With "2 0 Ann Lee" and
    // two words, the position goes 0, 1, 3, then 4 past the last space, giving "Ann Lee". Spaces
    // inside the remainder are kept, which joining the split words would lose. With too few words
    // the position sticks at the end and the result is empty.
    size_t at = 0;
    for (int i = 0; i < words; ++i) {
        at = rest.find_first_not_of(' ', at);
        at = at == std::string::npos ? rest.size() : rest.find(' ', at);
        if (at == std::string::npos)
            at = rest.size();
    }
    at = rest.find_first_not_of(' ', at);
    return at == std::string::npos ? std::string() : rest.substr(at);
}

// expect-profiles COUNT INDEX [NAME]: PlayerCount, PlayerIndex and PlayerName (the rest of
// the line; nothing: empty).
bool CmdExpectProfiles(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    int count = 0, index = 0;
    if (args.size() < 2 || !ParseInt(args[0], count) || !ParseInt(args[1], index)) {
        error = "expected expect-profiles COUNT INDEX [NAME]";
        return false;
    }
    const std::string name = TextAfterWords(h.RestOfLine(), 2);
    // The three values are checked together, so a difference in one or in all of them counts as a
    // single failure.
    if (PlayerCount != count || PlayerIndex != index || PlayerName != name) {
        std::ostringstream what;
        what << "profiles " << PlayerCount << " " << PlayerIndex << " \"" << PlayerName << "\", expected "
             << count << " " << index << " \"" << name << "\"";
        h.Expectation(what.str());
    }
    // A mismatch still returns true: false is kept for malformed commands, which end the script,
    // while a recorded failure lets it go on.
    return true;
}

// expect-player K NAME: Players[K].
bool CmdExpectPlayer(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    int k = 0;
    // The range is checked here because K indexes Players directly below.
    if (args.empty() || !ParseInt(args[0], k) || k < 0 || k >= MaxPlayers) {
        error = "expected expect-player K(0-9) NAME";
        return false;
    }
    const std::string name = TextAfterWords(h.RestOfLine(), 1);
    if (Players[k] != name)
        h.Expectation("player " + args[0] + " is \"" + Players[k] + "\", expected \"" + name + "\"");
    return true;
}

// expect-enabled NAME 0|1: a control's enabled flag.
bool CmdExpectEnabled(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    // A wrong word count leaves the pointer null, and the test of it below short-circuits before
    // args[1] is read.
    TGuiControl* control = args.size() == 2 ? h.Form().GuiBase->FindControl(args[0]) : nullptr;
    if (!control || (args[1] != "0" && args[1] != "1")) {
        error = "expected expect-enabled NAME 0|1 with a control of that name";
        return false;
    }
    if (control->Enabled != (args[1] == "1"))
        h.Expectation(args[0] + (control->Enabled ? " is enabled" : " is disabled"));
    return true;
}

// click-row LIST ROW: a left click on a row of a list box that is showing.
bool CmdClickRow(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    auto* list = args.size() == 2 ? dynamic_cast<TGuiListBox*>(h.Form().GuiBase->FindControl(args[0])) : nullptr;
    int row = 0;
    if (!list || !list->IsShowing() || !ParseInt(args[1], row) || row < 0 || row >= int(list->Items.size())) {
        error = "expected click-row LIST ROW with a showing list box and one of its rows";
        return false;
    }
    // The list is scrolled before the rectangle is asked for, since a row's place on screen
    // depends on which row is at the top.
    list->SetTopRow(row);
    const TRect r = list->RowRect(row);
    // The press goes through the registered click command, so it moves the mouse and runs a frame
    // between press and release like a scripted click. The point is the middle of the row: edges
    // 100 and 300 give x = 200.
    const THarnessCommand* click = FindHarnessCommand("click");
    return click && (*click)(h, { std::to_string((r.Left + r.Right) / 2), std::to_string((r.Top + r.Bottom) / 2) }, error);
}

// Builds one JSON object, which THarness::Dump inserts unquoted as the value of "profiles".
std::string ProfilesSection()
{
    std::ostringstream out;
    out << "{\"PlayerName\":" << JsonQuote(PlayerName) << ",\"Country\":" << JsonQuote(Country)
        << ",\"PlayerCount\":" << PlayerCount << ",\"PlayerIndex\":" << PlayerIndex << ",\"Players\":[";
    for (int k = 0; k < MaxPlayers; ++k)
        out << (k ? "," : "") << JsonQuote(Players[k]);
    out << "],\"ScoreTableView\":" << int(ScoreTableView) << ",\"HighScores\":[";
    // Tables and rows both count from 1. The outer array holds the three tables and each inner one
    // its ten rows as [name, score] pairs, so HighScores[2].Name[1] lands in the first table,
    // second row.
    for (int d = 1; d <= 3; ++d) {
        out << (d > 1 ? "," : "") << "[";
        for (int r = 1; r <= 10; ++r)
            out << (r > 1 ? "," : "") << "[" << JsonQuote(HighScores[r].Name[d]) << ","
                << JsonQuote(HighScores[r].Score[d]) << "]";
        out << "]";
    }
    out << "]}";
    return out.str();
}

// Registration happens during static initialisation; nothing calls these functions by name, so a
// new command or section must be added here to be reachable.
const bool Registered = [] {
    RegisterHarnessCommand("expect-profiles", CmdExpectProfiles);
    RegisterHarnessCommand("expect-player", CmdExpectPlayer);
    RegisterHarnessCommand("expect-enabled", CmdExpectEnabled);
    RegisterHarnessCommand("click-row", CmdClickRow);
    RegisterDumpSection("profiles", ProfilesSection);
    return true;
}();

} // namespace

} // namespace vosk
