#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/TGuiControl.h"
#include "platform/gui/TGuiLoader.h"

namespace vosk {

// The root of the GUI tree: the whole 800 x 600 picture. Its children are the forms.
class TGuiTaskbar : public TGuiControl {
public:
    explicit TGuiTaskbar(TGuiBase* owner);

    const char* ClassName() const override { return "TGuiTaskbar"; }
    bool AcceptsMouse() const override { return false; }

    // Replaces every form with those of the UI file. On any problem the GUI is left empty and
    // one line naming the file, the line and the reason goes to standard error; false then.
    bool LoadFromFile(const std::string& fileName);
    // The same from text; SourceName names it in messages.
    bool LoadFromText(std::string_view text, const std::string& sourceName);
    // The problems of the last load (empty after a good one).
    const std::vector<TUiProblem>& Problems() const { return m_problems; }

private:
    std::vector<TUiProblem> m_problems;
};

} // namespace vosk
