// A window's list: entries made from the list's hidden template child, reused, laid out in a grid,
// each with a view of the model it shows; and the lookup of the controls inside an entry.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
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

// A TemplateList whose entries each carry a view of type View (constructed on its entry, with
// `SetData(model*)` and optionally `ClearData()`), filled from a list of owned models.
template <class View>
class TemplateListViews {
public:
    bool Bind(BaseWindow& window, std::string_view templatePath, int columns, eng::Vec2 spacing) {
        return list.Bind(window, templatePath, columns, spacing);
    }

    // One entry per model, in order; views are made with their entries and reused; the entries
    // past the models forget theirs and hide.
    template <class Models>
    void Fill(const Models& models) {
        const int count = static_cast<int>(models.size());
        int shown = 0;
        for (; shown < count; ++shown) {
            eng::GameObject* entry = list.Show(shown);
            if (!entry) break;
            if (static_cast<int>(views.size()) <= shown) views.push_back(std::make_unique<View>(*entry));
            views[shown]->SetData(models[shown].get());
        }
        for (int i = shown; i < static_cast<int>(views.size()); ++i)
            if constexpr (requires(View& v) { v.ClearData(); }) views[i]->ClearData();
        list.HideFrom(shown);
    }

    TemplateList list;
    std::vector<std::unique_ptr<View>> views;
};
