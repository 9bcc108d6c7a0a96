/*
 * Reads a marked-up text into a map from level and page to nine label lines. LoadFromFile fetches
 * the bytes and Parse walks them line by line, with page, key and filled describing the page that
 * is open; Game keeps one shared instance.
 */
#include "screens/TStoryText.h"

#include <sstream>

#include "platform/Diagnostics.h"
#include "platform/FileRead.h"

namespace vosk {

bool TStoryText::Parse(std::istream& in)
{
    m_pages.clear();
    m_error.clear();
    std::string line;
    int number = 0;
    TPageLines* page = nullptr;
    int filled = 0;
    std::pair<int, int> key;
    // A page stays open until the next header is accepted; a fault drops the open page along with
    // setting the message.
    auto fail = [&](const std::string& why) {
        m_error = "line " + std::to_string(number) + ": " + why;
        if (page)
            m_pages.erase(key);
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Skipped even between label lines, so an empty label has to be written as a lone "|".
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '|') {
            if (!page)
                return fail("a label line before the first \"@level\"");
            if (filled == 9)
                return fail("a tenth label line");
            (*page)[size_t(filled++)] = line.substr(1);
            continue;
        }
        if (line[0] == '@') {
            if (page && filled != 9)
                return fail("the page before has " + std::to_string(filled) + " label lines, not 9");
            int level = 0, pageNo = 0;
            char tail = 0;
            // The extra %c catches trailing text: "@level 3 page 1 x" converts three items and is
            // refused, while trailing blanks still give 2.
            if (std::sscanf(line.c_str(), "@level %d page %d %c", &level, &pageNo, &tail) != 2
                || level < 1 || pageNo < 1)
                return fail("expected \"@level L page P\"");
            key = { level, pageNo };
            if (m_pages.count(key)) {
                // Keeps fail from erasing the first copy, which has the same key.
                page = nullptr;
                return fail("level " + std::to_string(level) + " page " + std::to_string(pageNo) + " again");
            }
            // Map entries don't move on insertion, so this pointer stays good while lines are
            // added.
            page = &m_pages[key];
            filled = 0;
            continue;
        }
        return fail("neither \"@level\", \"|\" nor \"#\"");
    }
    if (page && filled != 9) {
        // The fault is reported one past the last line.
        ++number;
        return fail("the last page has " + std::to_string(filled) + " label lines, not 9");
    }
    return true;
}

bool TStoryText::LoadFromFile(const std::string& path)
{
    std::string text;
    std::string error;
    if (ReadFileLimited(path, FileLimits::TextFile, text, &error) != FileReadResult::Ok) {
        m_pages.clear();
        // The caller names the file itself.
        m_error = FileReadReason(error, path);
        return false;
    }
    std::istringstream in(text);
    return Parse(in);
}

const TStoryText::TPageLines* TStoryText::Page(int level, int page) const
{
    auto it = m_pages.find({ level, page });
    return it == m_pages.end() ? nullptr : &it->second;
}

const TStoryText& TStoryText::Game()
{
    // Loaded once, on the first call; a failed load is not tried again.
    static const TStoryText text = [] {
        TStoryText t;
        const char* path = "Data/story.txt";
        if (!t.LoadFromFile(path))
            ReportProblem("%s: %s; the story panel shows no text", path,
                t.Error().c_str());
        return t;
    }();
    return text;
}

} // namespace vosk
