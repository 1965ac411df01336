/*
 * Looks up component types by name and attaches new instances to objects, passing along the hook
 * mask stored at registration.
 */
#include "engine/core/ComponentRegistry.h"

namespace eng {

std::map<std::string, ComponentRegistry::Entry, std::less<>>& ComponentRegistry::Map() {
    // Built on first use, so types can also register during static initialisation.
    static std::map<std::string, Entry, std::less<>> map;
    return map;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto& m = Map();
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

Component* ComponentRegistry::Add(GameObject& go, std::string_view name) {
    const Entry* e = Find(name);
    if (!e) return nullptr;
    auto c = e->make();
    return go.AttachComponent(std::move(c), e->hooks);
}

}  // namespace eng
