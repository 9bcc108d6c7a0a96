/*
 * Runs a number up to a goal, one step per call, the step shrinking as the gap closes so that the
 * count lands exactly on the goal.
 */
#include "screens/TScoreCounter.h"

#include <charconv>

#include "platform/gui/TGuiLabel.h"
#include "screens/ScreenControls.h"

namespace vosk {

void TScoreCounter::Attach(const std::string& labelName)
{
    m_label = dynamic_cast<TGuiLabel*>(FindScreenControl(labelName));
    SetValue(0);
}

int32_t TScoreCounter::Value() const
{
    return m_label ? ParseValue(m_label->Text) : m_value;
}

void TScoreCounter::SetValue(int32_t value)
{
    m_value = value;
    if (m_label)
        m_label->SetText(std::to_string(value));
}

bool TScoreCounter::StepTowards(int32_t goal)
{
    const int32_t shown = Value();
    if (shown >= goal)
        return false;
    // Widened to 64 bits because a negative shown value could overflow the subtraction.
    SetValue(shown + StepFor(int64_t(goal) - shown));
    return true;
}

int32_t TScoreCounter::StepFor(int64_t difference)
{
    // The limits are strict: a goal of 1250 goes 0, 100, 200, 300, then by tens to 1150 and by
    // ones from there.
    if (difference > 10000)
        return 1000;
    if (difference > 1000)
        return 100;
    if (difference > 100)
        return 10;
    return difference > 0 ? 1 : 0;
}

int32_t TScoreCounter::ParseValue(const std::string& text)
{
    int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    if (std::from_chars(first, last, value).ec != std::errc {})
        return 0;
    return value;
}

} // namespace vosk
