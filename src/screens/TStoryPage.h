#pragma once

namespace vosk {

// How the story panel lays out one page: whether the scene's picture stands beside the text,
// which labels move for it and where, and how many labels carry text (the rest are emptied).
struct TStoryPage {
    static constexpr int NormalLeft = -1; // the left edge of "Speech_Label9"
    static constexpr int NotMoved = 0;

    int Level, Page;
    bool Picture;
    int MovedLabels; // labels 1 to MovedLabels move to MoveLeft
    int MoveLeft;
    int TextLabels;  // labels 1 to TextLabels carry text

    // The layout of a page, or nullptr for a level without a scene or a page other than 1, 2.
    static const TStoryPage* Of(int level, int page);
};

} // namespace vosk
