// A window's list: entries made from the list's hidden template child, reused, laid out in a grid;
// and the lookup of the controls inside an entry.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

class BaseWindow;

// A control below a list entry by slash path; null, with an error, when it is missing.
eng::GameObject* EntryChild(eng::GameObject& entry, std::string_view path);
template <class T>
T* EntryCtrl(eng::GameObject& entry, std::string_view path) {
    eng::GameObject* child = EntryChild(entry, path);
    return child ? child->GetComponent<T>() : nullptr;
}

class TemplateList {
public:
    // `templatePath` is below the window's object ("Root/BG/panelDay/dayPrefab"); its parent holds
    // the entries. The template's rect (a fixed size at one anchor) is the first cell of the grid. The template is built from the window's own prefab, so it is never shown itself.
    // False, with an error, when the window's resource or the template is missing.
    bool Bind(BaseWindow& window, std::string_view templatePath, int columns, eng::Vec2 spacing);

    // The i-th entry, shown and in its cell; entries are made as needed and reused after.
    eng::GameObject* Show(int i);
    // Hides the entries from `count` on.
    void HideFrom(int count);
    int Made() const { return static_cast<int>(entries_.size()); }

private:
    void Place(eng::GameObject& entry, int i) const;

    std::shared_ptr<const eng::PrefabAsset> asset_;  // keeps templateNode_ alive
    const eng::Json* templateNode_ = nullptr;
    eng::Ref<eng::GameObject> parent_;
    eng::Vec2 origin_{0.f};
    eng::Vec2 step_{0.f};
    int columns_ = 1;
    std::vector<eng::Ref<eng::GameObject>> entries_;
};
