#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vosk {

class TAsphyreCanvas;
class TAsphyreImages;
class TSprite;

// Owns the sprites, kept sorted by Z (ascending); among equal Z the sprite created earlier
// comes later in the list, so it is drawn on top. Move and Draw walk the list in order.
// Sprites created during Move or Draw join the list at once but are first moved in the next
// pass. Dead() frees the sprites that asked to die.
class TSpriteEngine {
public:
    TSpriteEngine();
    virtual ~TSpriteEngine();
    TSpriteEngine(const TSpriteEngine&) = delete;
    TSpriteEngine& operator=(const TSpriteEngine&) = delete;

    // Creates a sprite owned by the engine: Spawn<TUnit>(args...) runs TUnit(engine, args...).
    template<typename T, typename... Args>
    T& Spawn(Args&&... args)
    {
        auto sprite = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *sprite;
        Adopt(std::move(sprite));
        return ref;
    }

    void Move(double moveCount);
    void Draw();
    void Dead(); // purge the dead list
    void Clear(); // frees every sprite at once

    int Count() const { return int(m_list.size()); }
    TSprite* Items(int index) const { return m_list[index]; }

    TAsphyreImages* Images = nullptr;
    TAsphyreCanvas* Canvas = nullptr;

    // Liveness lookup for SpriteRef: the sprite in that slot when its serial matches.
    TSprite* Lookup(uint32_t slot, uint32_t serial) const;

private:
    friend class TSprite;
    void Adopt(std::unique_ptr<TSprite> sprite);
    void Resort(TSprite* sprite);
    void QueueDead(TSprite* sprite);
    void Register(TSprite* sprite); // from TSprite's constructor: serial and slot
    void Unregister(TSprite* sprite); // from TSprite's destructor when never adopted
    void Insert(TSprite* sprite);
    void Purge();
    template<typename F> void Walk(F&& step);

    struct Slot {
        std::unique_ptr<TSprite> Sprite;
        TSprite* Ptr = nullptr; // set from construction on, so references work inside constructors
        uint32_t Serial = 0;
    };
    struct Handle {
        uint32_t Slot;
        uint32_t Serial;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_freeSlots;
    std::vector<TSprite*> m_list; // sorted draw and move order
    std::vector<TSprite*> m_deadList;
    std::vector<Handle> m_pass; // snapshot walked by Move and Draw, reused
    std::vector<std::unique_ptr<TSprite>> m_freeing;
    int m_passDepth = 0;
    bool m_purgePending = false;
    uint32_t m_nextSerial = 1;
};

} // namespace vosk
