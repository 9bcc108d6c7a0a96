#pragma once

#include <array>
#include <istream>
#include <map>
#include <string>
#include <utility>

namespace vosk {

// The story panel's words: per scene (the level it comes before) and page, the nine label
// lines, read from "Data/story.txt" (format in docs/story-format.md).
class TStoryText {
public:
    using TPageLines = std::array<std::string, 9>;

    // Reads the text; false with Error set ("line N: ...") on a malformed file. Pages read
    // before the fault are kept.
    bool Parse(std::istream& in);
    bool LoadFromFile(const std::string& path);

    // The lines of a page, or nullptr when the file has no such page.
    const TPageLines* Page(int level, int page) const;
    int PageCount() const { return int(m_pages.size()); }
    const std::string& Error() const { return m_error; }

    // The game's text, read from the working directory on first use; a missing or broken
    // file is reported once on stderr and its pages show nothing.
    static const TStoryText& Game();

private:
    std::map<std::pair<int, int>, TPageLines> m_pages;
    std::string m_error;
};

} // namespace vosk
