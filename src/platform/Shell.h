#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vosk {

// Opens a file or address the way the desktop does. Verb "open" only: a ".url" link file
// opens the address of its [InternetShortcut] URL= line, any other file or an http(s) address
// opens with xdg-open. Spawned with an argument vector, never through a shell. Returns a value
// above 32 on success, like the Windows call.
int ShellExecuteA(void* owner, const char* verb, const char* file, const char* parameters,
    const char* directory, int showCommand);

// The URL= value of a link file's [InternetShortcut] section; empty when there is none.
std::optional<std::string> ReadUrlFile(const std::string& path);
std::optional<std::string> ParseUrlFileText(const std::string& text);

// UTF-8 (as file names and SDL's texts are) to the game's 8-bit Latin-1 text; a character that
// has no place there, or a byte that is no UTF-8, becomes "?".
std::string Utf8ToLatin1(const std::string& text);

// The command ShellExecuteA would run for a target (for tests and logging).
std::vector<std::string> OpenCommandFor(const std::string& target);
// Replaces the spawner, for tests; nullptr restores the real one.
using SpawnFunction = bool (*)(const std::vector<std::string>& argv);
void SetSpawnFunction(SpawnFunction spawn);

// Clipboard text (8-bit); empty when there is none.
std::string GetClipboardText();
void SetClipboardText(const std::string& text);

// A modal message box with an OK button. The game's own box where one is set (see below);
// otherwise the system's, which a desktop signal takes down at once; headless, or where the
// system has none, the text goes to standard error.
void ShowMessage(const std::string& title, const std::string& text);

// The game's own box, drawn by its frame loop: shows the message and returns once it is
// answered (or the game is to end), or returns false when it cannot be shown. Empty for none.
using InGameMessageBox = std::function<bool(const std::string& title, const std::string& text)>;
void SetInGameMessageBox(InGameMessageBox box);

} // namespace vosk
