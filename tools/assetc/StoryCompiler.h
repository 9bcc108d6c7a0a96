#pragma once

#include <array>
#include <string>
#include <vector>

namespace vosk::assets {

// The story panel's texts (docs/story-format.md): four scenes of two pages, each page the
// nine label lines. Parsing checks the panel's layout rules: which labels carry text, the
// longest line of each group of labels, and words broken with "-" across labels.
class StoryCompiler {
public:
    struct Page {
        int Level = 0;
        int Number = 0;
        std::array<std::string, 9> Lines;
        std::string Where; // "file:line" of its header
    };

    // Adds the pages of one source file; false with Error() set on the first fault.
    bool Parse(const std::string& text, const std::string& fileName);
    // Checks that every scene's pages are there and follow the layout; false with Error().
    bool Check();
    // The story file the game reads: the pages in level and page order.
    std::string Write() const;

    const std::vector<Page>& Pages() const { return m_pages; }
    const std::string& Error() const { return m_error; }

private:
    bool Fail(std::string message);

    std::vector<Page> m_pages;
    std::string m_error;
};

} // namespace vosk::assets
