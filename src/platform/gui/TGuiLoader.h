#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vosk {

class TGuiControl;
class TUiNode;

struct TUiProblem {
    int Line = 0; // 1-based; 0 when the file as a whole is at fault
    std::string Reason;
};

// A font or image name the file refers to, with its line.
struct TUiReference {
    int Line = 0;
    std::string Name;
};

// Builds controls from the UI file's JSON text (format: docs/ui-format.md) under a root.
class TGuiLoader {
public:
    // Parses Text and creates its forms as children of Root, in order. Returns false when the
    // text has a problem the game cannot load past; the controls made so far stay (the caller
    // clears them). Check-only problems (duplicate names) do not fail the load.
    bool Load(std::string_view text, TGuiControl& root);

    // Problems that fail a load.
    const std::vector<TUiProblem>& Errors() const { return m_errors; }
    // Control names used more than once (ignoring case), reported by the checker only.
    const std::vector<TUiProblem>& Duplicates() const { return m_duplicates; }
    const std::vector<TUiReference>& FontNames() const { return m_fonts; }
    const std::vector<TUiReference>& ImageNames() const { return m_images; }

private:
    void LoadControl(const TUiNode& node, TGuiControl& parent);
    void ApplyProperty(TGuiControl& control, const std::string& key, const TUiNode& value);
    void Fail(int line, std::string reason);

    std::vector<TUiProblem> m_errors;
    std::vector<TUiProblem> m_duplicates;
    std::vector<TUiReference> m_fonts;
    std::vector<TUiReference> m_images;
    std::vector<std::pair<std::string, int>> m_names; // lower-cased name, line
};

} // namespace vosk
