#pragma once

namespace vosk::assets::art {

// Deterministic pseudo-random numbers for scattering stars and specks: the same pictures on
// every build.
class Scatter {
public:
    explicit Scatter(unsigned seed) : state_(seed ? seed : 1u) {}
    double Next(); // 0 <= x < 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    unsigned state_;
};

} // namespace vosk::assets::art
