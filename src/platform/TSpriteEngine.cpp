#include "platform/TSpriteEngine.h"

#include <algorithm>

#include "platform/TSprite.h"

namespace vosk {

namespace {
// List order: Z ascending; among equal Z the sprite created earlier comes later (drawn on top).
bool Before(const TSprite* a, const TSprite* b)
{
    return a->Z() != b->Z() ? a->Z() < b->Z() : a->Serial() > b->Serial();
}
} // namespace

TSpriteEngine::TSpriteEngine() = default;

TSpriteEngine::~TSpriteEngine()
{
    m_passDepth = 0;
    while (!m_list.empty() || !m_deadList.empty())
        Clear();
}

void TSpriteEngine::Register(TSprite* sprite)
{
    uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = uint32_t(m_slots.size());
        m_slots.emplace_back();
    }
    sprite->m_slot = slot;
    sprite->m_serial = m_nextSerial++;
    m_slots[slot].Ptr = sprite;
    m_slots[slot].Serial = sprite->m_serial;
}

void TSpriteEngine::Unregister(TSprite* sprite)
{
    Slot& s = m_slots[sprite->m_slot];
    if (s.Ptr != sprite)
        return;
    s.Ptr = nullptr;
    s.Serial = 0;
    m_freeSlots.push_back(sprite->m_slot);
}

void TSpriteEngine::Adopt(std::unique_ptr<TSprite> sprite)
{
    TSprite* raw = sprite.get();
    m_slots[raw->m_slot].Sprite = std::move(sprite);
    raw->m_adopted = true;
    Insert(raw);
    if (raw->m_dead) // asked to die inside its constructor
        m_deadList.push_back(raw);
}

void TSpriteEngine::Insert(TSprite* sprite)
{
    m_list.insert(std::lower_bound(m_list.begin(), m_list.end(), sprite, Before), sprite);
}

void TSpriteEngine::Resort(TSprite* sprite)
{
    auto it = std::find(m_list.begin(), m_list.end(), sprite);
    if (it != m_list.end())
        m_list.erase(it);
    Insert(sprite);
}

void TSpriteEngine::QueueDead(TSprite* sprite)
{
    sprite->m_dead = true;
    if (sprite->m_adopted)
        m_deadList.push_back(sprite);
}

TSprite* TSpriteEngine::Lookup(uint32_t slot, uint32_t serial) const
{
    if (serial == 0 || slot >= m_slots.size() || m_slots[slot].Serial != serial)
        return nullptr;
    return m_slots[slot].Ptr;
}

// Walks a snapshot of the list: sprites created during the pass wait for the next one, and a
// sprite freed during the pass (a purge from inside a step) is skipped, never touched.
template<typename F>
void TSpriteEngine::Walk(F&& step)
{
    const size_t base = m_pass.size();
    for (TSprite* s : m_list)
        m_pass.push_back({ s->m_slot, s->m_serial });
    const size_t end = m_pass.size();
    ++m_passDepth;
    for (size_t i = base; i < end; ++i) {
        const Handle h = m_pass[i];
        if (TSprite* s = Lookup(h.Slot, h.Serial))
            step(*s);
    }
    --m_passDepth;
    m_pass.resize(base);
    if (m_passDepth == 0 && m_purgePending) {
        m_purgePending = false;
        Purge();
    }
}

void TSpriteEngine::Move(double moveCount)
{
    Walk([moveCount](TSprite& s) { s.Move(moveCount); });
}

void TSpriteEngine::Draw()
{
    Walk([](TSprite& s) {
        if (s.Visible)
            s.Draw();
    });
}

void TSpriteEngine::Dead()
{
    // A sprite's own step may ask for a purge; freeing it under its own feet waits for the pass to end.
    if (m_passDepth > 0) {
        m_purgePending = true;
        return;
    }
    Purge();
}

void TSpriteEngine::Purge()
{
    if (m_deadList.empty())
        return;
    m_list.erase(std::remove_if(m_list.begin(), m_list.end(), [](TSprite* s) { return s->m_dead; }), m_list.end());
    // Detach everything first: a destructor that spawns or kills sees a consistent engine.
    for (TSprite* s : m_deadList) {
        Slot& slot = m_slots[s->m_slot];
        m_freeing.push_back(std::move(slot.Sprite));
        slot.Ptr = nullptr;
        slot.Serial = 0;
        m_freeSlots.push_back(s->m_slot);
    }
    m_deadList.clear();
    std::vector<std::unique_ptr<TSprite>> freeing;
    freeing.swap(m_freeing);
    freeing.clear();
    if (m_freeing.empty())
        m_freeing.swap(freeing); // keep the capacity
}

void TSpriteEngine::Clear()
{
    if (m_passDepth > 0) {
        for (TSprite* s : m_list)
            if (!s->m_dead)
                QueueDead(s);
        m_purgePending = true;
        return;
    }
    for (TSprite* s : m_list)
        if (!s->m_dead)
            QueueDead(s);
    Purge();
}

} // namespace vosk
