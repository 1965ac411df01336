// Component types by name, so prefab data can create them; engine and game types register alike.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace eng {

class ComponentRegistry {
public:
    struct Entry {
        std::function<std::unique_ptr<Component>()> make;
        unsigned hooks = 0;
    };

    template <class T>
    static void Register(std::string name) {
        Map()[name] = Entry{[] { return std::unique_ptr<Component>(std::make_unique<T>()); }, HookMaskOf<T>()};
    }
    static const Entry* Find(std::string_view name);
    // Creates and attaches a registered type; nullptr for an unknown name.
    static Component* Add(GameObject& go, std::string_view name);

private:
    static std::map<std::string, Entry, std::less<>>& Map();
};

}  // namespace eng
