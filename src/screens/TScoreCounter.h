#pragma once

#include <cstdint>
#include <string>

namespace vosk {

class TGuiLabel;

// The counting score label of the stage-complete and your-score screens. The label's text is
// the store of the shown value: it is read back as a decimal integer before every step. When
// the UI file lacks the label the value is kept here instead, so the count still ends.
class TScoreCounter {
public:
    // Finds the label by name (nullptr is kept when there is none) and shows 0.
    void Attach(const std::string& labelName);

    int32_t Value() const;
    void SetValue(int32_t value);

    // One step of the count towards Goal; false when the shown value already is at least the
    // goal (the count is done).
    bool StepTowards(int32_t goal);

    // The step added when the shown value is Difference below the goal: 1000, 100, 10 or 1,
    // never more than the difference (0 when there is nothing to add).
    static int32_t StepFor(int64_t difference);

    // A label text as the counter reads it: the leading decimal integer, 0 when there is none.
    static int32_t ParseValue(const std::string& text);

private:
    TGuiLabel* m_label = nullptr;
    int32_t m_value = 0;
};

} // namespace vosk
