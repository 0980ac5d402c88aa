/*
 * Maps a class key to a window through QPointer, so a destroyed window reads as null. A registry
 * enters a process-wide list on construction and leaves it on destruction; the reset callback
 * walks that list and clears the registries still in it.
 */
#include "app/core/windowregistry.h"

#include "foundation/programstate.h"

#include <algorithm>
#include <vector>

namespace {

// The registries alive now, which the program-state reset clears.
std::vector<TVsk6WindowRegistry *> &LiveRegistries() {
    // Built on the first call, so a registry constructed during static initialisation finds it
    // ready.
    static std::vector<TVsk6WindowRegistry *> registries;
    return registries;
}

const bool kResetRegistered = RegisterProgramStateReset([] {
    for (TVsk6WindowRegistry *registry : LiveRegistries()) registry->Clear();
});

} // namespace

TVsk6WindowRegistry::TVsk6WindowRegistry() {
    static_cast<void>(kResetRegistered);
    LiveRegistries().push_back(this);
}

TVsk6WindowRegistry::~TVsk6WindowRegistry() { std::erase(LiveRegistries(), this); }

QWidget *TVsk6WindowRegistry::Find(std::type_index aClass) const {
    const auto it = fWindows.find(aClass);
    return it == fWindows.end() ? nullptr : it->second.data();
}

void TVsk6WindowRegistry::Add(std::type_index aClass, QWidget &aWindow) { fWindows[aClass] = &aWindow; }

void TVsk6WindowRegistry::Remove(const QWidget &aWindow) {
    std::erase_if(fWindows, [&aWindow](const auto &aEntry) { return aEntry.second.data() == &aWindow; });
}

bool TVsk6WindowRegistry::IsEmpty() const {
    // Entries whose window is gone may linger with a null pointer; they count as empty.
    return std::none_of(fWindows.begin(), fWindows.end(), [](const auto &aEntry) { return !aEntry.second.isNull(); });
}
