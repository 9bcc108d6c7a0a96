// Harness commands of the application shell: signal (a desktop signal sent to the game),
// expect-box (the game's message box and what it says), and the "MessageBox" dump section.

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "harness/HarnessCommands.h"
#include "harness/THarness.h"
#include "platform/gui/TGuiMessageBox.h"

namespace vosk {

namespace {

// signal TERM|INT|HUP: the signal is raised in the game's process, as the desktop sends it;
// the game acts on it at its next frame.
bool CmdSignal(THarness&, const std::vector<std::string>& args, std::string& error)
{
    struct TName {
        const char* Name;
        int Signal;
    };
    static constexpr TName Names[] = { { "TERM", SIGTERM }, { "INT", SIGINT }, { "HUP", SIGHUP } };
    for (const TName& name : Names) {
        if (args.size() == 1 && args[0] == name.Name) {
            std::raise(name.Signal);
            return true;
        }
    }
    error = "expected signal TERM|INT|HUP";
    return false;
}

// expect-box TEXT: the game's message box is up and says TEXT (the rest of the line);
// expect-box none: no box is up.
bool CmdExpectBox(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (args.empty()) {
        error = "expected expect-box TEXT | expect-box none";
        return false;
    }
    const TGuiMessageBox* box = h.Form().MessageBox();
    const std::string& want = h.RestOfLine();
    if (want == "none") {
        if (box)
            h.Expectation("a box says \"" + box->Text() + "\", expected none");
    } else if (!box) {
        h.Expectation("no box is up, expected one saying \"" + want + "\"");
    } else if (box->Text() != want) {
        h.Expectation("the box says \"" + box->Text() + "\", expected \"" + want + "\"");
    }
    return true;
}

std::string MessageBoxSection()
{
    const TGuiMessageBox* box = Form1 ? Form1->MessageBox() : nullptr;
    if (!box)
        return "null";
    return "{\"Caption\": " + JsonQuote(box->Caption()) + ", \"Text\": " + JsonQuote(box->Text()) + "}";
}

const bool Registered = [] {
    RegisterHarnessCommand("signal", CmdSignal);
    RegisterHarnessCommand("expect-box", CmdExpectBox);
    RegisterDumpSection("MessageBox", MessageBoxSection);
    return true;
}();

} // namespace

} // namespace vosk
