#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vosk {

// The settings file on disk: how it is read, and how a save replaces it without losing what
// is there. Every refusal and failure is said on standard error with its reason and the path
// of the file it concerns.
class TConfigFile {
public:
    // Reads path as lines, each cut to what a line of the file can hold. False when there is
    // no such file, or when it is refused: not a regular file, unreadable, or too large even
    // with its lines cut. A refused regular file is remembered, so that the next save keeps it
    // aside instead of overwriting it.
    bool Read(const std::string& path, std::vector<std::string>& lines);

    // Writes text as the whole of the file path names, or the file a link there points to (the
    // link stays). Only a regular file is replaced, with its permissions and owner: the text
    // goes to a temporary file of its own beside it (`SaveSuffix` and six letters or digits),
    // reaches the disk and is renamed over the file. A file that was refused by Read is first
    // kept aside as `RefusedSuffix` (numbered when that name is taken); one the game may not
    // write is left as it is; in a folder the game may not write, the file is written in
    // place. False, with the reason said, when nothing was saved.
    bool Write(const std::string& path, const std::string& text);

    // Removes what saves that never finished left beside path's file (or its link's target):
    // the game's own temporary files, and only those no running save still holds.
    static void RemoveLeftovers(const std::string& path);

    static constexpr const char* SaveSuffix = ".save-";
    static constexpr const char* RefusedSuffix = ".refused";

private:
    // Tells the file Read refused from any other that later takes its name.
    struct TFileIdentity {
        dev_t Device = 0;
        ino_t Inode = 0;
        off_t Size = 0;
        timespec Modified {};
    };
    static std::optional<TFileIdentity> IdentityOf(const std::string& path);
    static bool SameFile(const TFileIdentity& a, const TFileIdentity& b);

    bool KeepRefusedAside(const std::string& target, const std::string& shown);

    std::optional<TFileIdentity> m_refused;
};

} // namespace vosk
