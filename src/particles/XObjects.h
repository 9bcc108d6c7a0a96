#pragma once

#include <string>

namespace vosk {

// Base of the particle code's objects: a name, a position and an angle.
class TXObject {
public:
    TXObject() = default;
    virtual ~TXObject() = default;
    TXObject(const TXObject&) = delete;
    TXObject& operator=(const TXObject&) = delete;

    virtual void Update(float dt) = 0;
    // Turns the object towards the point and returns the angle it now has.
    virtual double AngleTo(double x, double y);

    std::string Name;
    float X = 0;
    float Y = 0;
    float Angle = 0;
};

} // namespace vosk
