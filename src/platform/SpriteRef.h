#pragma once

#include <cstdint>

#include "platform/TSpriteEngine.h"

namespace vosk {

// A weak reference to a sprite: Get() is the sprite while it lives (dead or not yet purged)
// and nullptr once the engine has freed it. Alive() is true while it lives and has not asked
// to die.
template<typename T>
class SpriteRef {
public:
    SpriteRef() = default;
    SpriteRef(T* sprite) { Reset(sprite); }

    void Reset(T* sprite = nullptr)
    {
        m_engine = sprite ? &sprite->Engine() : nullptr;
        m_slot = sprite ? sprite->SlotIndex() : 0;
        m_serial = sprite ? sprite->Serial() : 0;
    }
    T* Get() const
    {
        return m_engine ? static_cast<T*>(m_engine->Lookup(m_slot, m_serial)) : nullptr;
    }
    bool Exists() const { return Get() != nullptr; }
    bool Alive() const
    {
        T* s = Get();
        return s && !s->IsDead();
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Exists(); }

private:
    TSpriteEngine* m_engine = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_serial = 0;
};

} // namespace vosk
