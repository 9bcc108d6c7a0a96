/*
 * Reads story pages from text, checks them against a fixed table of panels and writes them out in
 * one uniform form. Parse adds pages of nine label lines to m_pages; Check and Write work on what
 * it stored. Parse looks at form only, while Check compares pages with Layouts in both directions
 * and then tests line lengths and word breaks. Parse and Check stop at the first problem,
 * returning false with the message in m_error.
 */
#include "assetc/StoryCompiler.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace vosk::assets {

namespace {

// Check wants the longest line to match Longest exactly, so it is both a limit and a length that
// some line must reach.
struct Group {
    int First, Last; // labels 1..9
    size_t Longest;  // characters of the group's longest line
};

struct PageLayout {
    int Level, Page;
    std::vector<Group> Groups; // labels outside every group stay empty
};

// Lines beside a story picture are short; the others span the panel.
const PageLayout Layouts[] = {
    { 1, 1, { { 1, 9, 49 } } },
    { 1, 2, { { 1, 7, 24 }, { 8, 8, 49 }, { 9, 9, 16 } } },
    { 5, 1, { { 1, 7, 24 }, { 8, 8, 48 }, { 9, 9, 42 } } },
    { 5, 2, { { 1, 4, 45 } } },
    { 9, 1, { { 1, 9, 50 } } },
    { 9, 2, { { 1, 6, 32 } } },
    { 13, 1, { { 1, 8, 33 }, { 9, 9, 47 } } },
    { 13, 2, { { 1, 6, 47 } } },
};

} // namespace

bool StoryCompiler::Fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

// Adds to the pages already held, so the duplicate test also covers earlier calls. Pages stored
// before a failure stay.
bool StoryCompiler::Parse(const std::string& text, const std::string& fileName)
{
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    Page* page = nullptr;
    int filled = 0;
    auto where = [&] { return fileName + ":" + std::to_string(lineNumber); };
    // Runs at each new header and at the end of the text; before the first header page is null and
    // there is nothing to count.
    auto pageDone = [&]() -> bool {
        if (page && filled != 9)
            return Fail(page->Where + ": level " + std::to_string(page->Level) + " page " + std::to_string(page->Number)
                + " has " + std::to_string(filled) + " label lines, not 9");
        return true;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Empty lines are skipped, so an empty label has to be written as a lone '|'. A '#' starts
        // a comment only in the first column.
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '@') {
            if (!pageDone())
                return false;
            int level = 0, number = 0;
            char tail = 0;
            // The extra %c catches text after the page number: '@level 5 page 2 x' converts three
            // items, '@level 5 page' one, and only two is right.
            if (std::sscanf(line.c_str(), "@level %d page %d %c", &level, &number, &tail) != 2)
                return Fail(where() + ": expected '@level L page P'");
            for (const Page& p : m_pages)
                if (p.Level == level && p.Number == number)
                    return Fail(where() + ": level " + std::to_string(level) + " page " + std::to_string(number)
                        + " already given at " + p.Where);
            m_pages.push_back({ level, number, {}, where() });
            page = &m_pages.back();
            filled = 0;
            continue;
        }
        if (line[0] != '|')
            return Fail(where() + ": a label line starts with '|'");
        if (!page)
            return Fail(where() + ": label line before the first '@level L page P'");
        if (filled == 9)
            return Fail(where() + ": more than 9 label lines on this page");
        std::string body = line.substr(1);
        for (unsigned char c : body)
            if (c < 32 || c > 126)
                return Fail(where() + ": only printable ASCII characters are allowed");
        page->Lines[filled++] = body;
    }
    return pageDone();
}

bool StoryCompiler::Check()
{
    // First every page must have a layout, then every layout a page; with duplicates refused by
    // Parse, the two match one to one.
    for (const Page& page : m_pages) {
        bool known = std::any_of(std::begin(Layouts), std::end(Layouts),
            [&](const PageLayout& l) { return l.Level == page.Level && l.Page == page.Number; });
        if (!known)
            return Fail(page.Where + ": there is no story panel for level " + std::to_string(page.Level) + " page "
                + std::to_string(page.Number));
    }
    for (const PageLayout& layout : Layouts) {
        auto it = std::find_if(m_pages.begin(), m_pages.end(),
            [&](const Page& p) { return p.Level == layout.Level && p.Number == layout.Page; });
        const std::string name = "level " + std::to_string(layout.Level) + " page " + std::to_string(layout.Page);
        if (it == m_pages.end())
            return Fail("the story has no " + name);
        const Page& page = *it;
        for (int label = 1; label <= 9; ++label) {
            const std::string& text = page.Lines[label - 1];
            auto group = std::find_if(layout.Groups.begin(), layout.Groups.end(),
                [&](const Group& g) { return label >= g.First && label <= g.Last; });
            const std::string at = page.Where + ": " + name + ", label " + std::to_string(label);
            if (group == layout.Groups.end()) {
                // Even blanks count as text here: level 5 page 2 has one group, 1 to 4, so its
                // labels 5 to 9 must have no characters.
                if (!text.empty())
                    return Fail(at + " must stay empty");
                continue;
            }
            // Also true for an empty line, so text.back() below has a character to read.
            if (text.find_first_not_of(' ') == std::string::npos)
                return Fail(at + " needs text");
            if (text.size() > group->Longest)
                return Fail(at + " is " + std::to_string(text.size()) + " characters long, more than "
                    + std::to_string(group->Longest));
            // Labels count from 1 and Lines from 0, so Lines[label] is the next label's line;
            // label 9 has none and is tested first.
            if (text.back() == '-' && (label == 9 || page.Lines[label].empty()))
                return Fail(at + " breaks a word that no label continues");
        }
        for (const Group& g : layout.Groups) {
            size_t longest = 0;
            for (int label = g.First; label <= g.Last; ++label)
                longest = std::max(longest, page.Lines[label - 1].size());
            // Longer lines were refused above, so this catches a group whose lines are all too
            // short: 48 where 49 is set fails.
            if (longest != g.Longest)
                return Fail(page.Where + ": " + name + ", labels " + std::to_string(g.First) + " to "
                    + std::to_string(g.Last) + ": the longest line must be " + std::to_string(g.Longest)
                    + " characters, not " + std::to_string(longest));
        }
    }
    return true;
}

// Sorts pointers, leaving the order of m_pages as it is. Parse can read the result back, as the
// first line is a comment; comments and blank lines of the source text are not kept.
std::string StoryCompiler::Write() const
{
    std::vector<const Page*> order;
    for (const Page& p : m_pages)
        order.push_back(&p);
    std::sort(order.begin(), order.end(),
        [](auto* a, auto* b) { return a->Level != b->Level ? a->Level < b->Level : a->Number < b->Number; });
    std::string out = "# Vosk Adrift story panel texts: nine label lines per page, each after '|'.\n";
    for (const Page* p : order) {
        out += "@level " + std::to_string(p->Level) + " page " + std::to_string(p->Number) + "\n";
        for (const std::string& line : p->Lines)
            out += "|" + line + "\n";
    }
    return out;
}

} // namespace vosk::assets
