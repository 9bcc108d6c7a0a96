#pragma once

#include "platform/Color.h"
#include "platform/TAsphyreCanvas.h"

namespace vosk {

// A control's fill: a visible flag and four corner colours, in the order top-left, top-right,
// bottom-right, bottom-left.
class TGuiFill {
public:
    TGuiFill() = default;
    TGuiFill(bool visible, TColor c) : Visible(visible), Colors(Color4(c)) { }
    TGuiFill(bool visible, TColor tl, TColor tr, TColor br, TColor bl)
        : Visible(visible), Colors { { tl, tr, br, bl } } { }

    // All four corners.
    void SetColor(TColor c) { Colors = Color4(c); }
    // The corners in reverse order (for a sunken edge).
    TColor4 Reversed() const { return { { Colors.C[3], Colors.C[2], Colors.C[1], Colors.C[0] } }; }

    bool operator==(const TGuiFill& o) const;

    bool Visible = false;
    TColor4 Colors = Color4(0);
};

} // namespace vosk
