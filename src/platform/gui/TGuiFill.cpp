/*
 * Compares fills by flag and all four corners, so two hidden fills with different colours differ.
 */
#include "platform/gui/TGuiFill.h"

namespace vosk {

bool TGuiFill::operator==(const TGuiFill& o) const
{
    if (Visible != o.Visible)
        return false;
    for (int i = 0; i < 4; ++i)
        if (Colors.C[i] != o.Colors.C[i])
            return false;
    return true;
}

} // namespace vosk
