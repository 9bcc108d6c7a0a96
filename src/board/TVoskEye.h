#pragma once

#include "platform/TAnimatedSprite.h"

namespace vosk {

// One of the hero's eyes: moves on a small ellipse about its centre, turned towards the cursor.
class TVoskEye : public TAnimatedSprite {
public:
    // Which 0 is the back eye, any other value the front eye.
    TVoskEye(TSpriteEngine& engine, int which);
    static TVoskEye& Create(TSpriteEngine& engine, int which);

    void Move(double moveCount) override;
    // Places the eye for a cursor at (cx, cy).
    void LookAt(float cx, float cy);

    float CentreX = 0, CentreY = 0;
    float RadiusX = 3, RadiusY = 5;
};

} // namespace vosk
