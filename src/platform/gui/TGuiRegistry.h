#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/TGuiPropertyTable.h"

namespace vosk {

class TGuiControl;

// Creates controls by class name while the UI file loads. The GUI's own classes are known
// from the start; the game registers its own (TGuiEdit) at start-up.
class TGuiRegistry {
public:
    using TFactory = std::function<TGuiControl*(TGuiControl* parent)>;

    static TGuiRegistry& Instance();

    // Adds or replaces a class.
    void Register(const std::string& className, TFactory factory);
    bool Has(std::string_view className) const;
    // A new control under Parent (which owns it); nullptr for an unknown class.
    TGuiControl* Create(std::string_view className, TGuiControl* parent) const;
    // The class's property table, built once from a throw-away instance; nullptr when unknown.
    const TGuiPropertyTable* Table(std::string_view className) const;
    // The table of an existing control's class (also of classes that are not registered).
    const TGuiPropertyTable& TableFor(const TGuiControl& control);
    std::vector<std::string> ClassNames() const;

private:
    TGuiRegistry();
    struct TEntry {
        std::string Name;
        TFactory Factory;
        mutable std::unique_ptr<TGuiPropertyTable> Table;
    };
    const TEntry* FindEntry(std::string_view className) const;
    std::vector<TEntry> m_entries;
    std::vector<std::unique_ptr<TGuiPropertyTable>> m_unregistered;
};

// Registers a class with a constructor taking the parent.
template <class T>
void RegisterGuiClass(const std::string& className)
{
    TGuiRegistry::Instance().Register(className, [](TGuiControl* parent) -> TGuiControl* { return new T(parent); });
}

} // namespace vosk
