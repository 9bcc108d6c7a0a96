/*
 * Holds the story panel's page layouts in a constant table and finds one by level and page.
 */
#include "screens/TStoryPage.h"

namespace vosk {

namespace {

constexpr int Normal = TStoryPage::NormalLeft;

// Where a first page moves labels, as for levels 5 and 13, the second moves the same number back
// to Normal.
constexpr TStoryPage Pages[] = {
    { 1, 1, false, 0, 0, 9 },
    { 1, 2, true, 7, 290, 9 },
    { 5, 1, true, 7, 290, 9 },
    { 5, 2, false, 7, Normal, 4 },
    { 9, 1, false, 0, 0, 9 },
    { 9, 2, true, 7, 198, 6 },
    { 13, 1, true, 8, 205, 9 },
    { 13, 2, false, 8, Normal, 6 },
};

} // namespace

const TStoryPage* TStoryPage::Of(int level, int page)
{
    for (const TStoryPage& p : Pages)
        if (p.Level == level && p.Page == page)
            return &p;
    return nullptr;
}

} // namespace vosk
