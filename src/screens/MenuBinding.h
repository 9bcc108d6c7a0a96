#pragma once

namespace vosk {

struct TButtonBinding {
    const char* Name;
    void (*Handler)();
};

// Every screen button the game binds, in binding order.
constexpr int ButtonBindingCount = 55;
extern const TButtonBinding ButtonBindings[ButtonBindingCount];

} // namespace vosk
