/*
 * Bind must succeed before Show can make anything. It finds the template twice: as authored JSON
 * to copy from, and as the live object whose rect and parent give the grid its first cell and its
 * home. Show then grows entries_ one copy at a time up to the index asked for, and HideFrom
 * switches off the tail, so a shorter refill keeps its surplus for later.
 */
#include "ui/TemplateList.h"

#include <algorithm>
#include <string>

#include "data/assets/LocalAssetMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "ui/BaseWindow.h"

namespace {

// The authored node at a slash path below `node`, by child names.
const eng::Json* FindNode(const eng::Json& node, std::string_view path) {
    const eng::Json* at = &node;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // "Root/BG" gives "Root" and leaves "BG"; the last name has no slash, so the path empties
        // and the loop ends. An empty path yields the starting node.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto children = at->find("children");
        if (children == at->end() || !children->is_array()) return nullptr;
        const auto it = std::find_if(children->begin(), children->end(), [&](const eng::Json& c) {
            return eng::json::Get<std::string>(c, "name", "") == name;
        });
        if (it == children->end()) return nullptr;
        at = &*it;
    }
    return at;
}

}  // namespace

eng::GameObject* EntryChild(eng::GameObject& entry, std::string_view path) {
    eng::Transform* t = entry.transform().Find(path);
    if (!t) eng::Log::ErrorF("{}: control {} is missing", entry.name(), path);
    return t ? t->gameObject() : nullptr;
}

bool TemplateList::Bind(BaseWindow& window, std::string_view templatePath, int columns, eng::Vec2 spacing) {
    columns_ = std::max(1, columns);
    asset_ = LocalAssetMgr::Instance().Load_UI(window.ClassName());
    templateNode_ = asset_ ? FindNode(asset_->Data(), templatePath) : nullptr;
    eng::Transform* templ = window.transform().Find(templatePath);
    if (!templateNode_ || !templ || !templ->parent()) {
        eng::Log::ErrorF("{}: list template {} is missing", window.ClassName(), templatePath);
        templateNode_ = nullptr;
        return false;
    }
    templ->gameObject()->SetActive(false);
    parent_ = templ->parent()->gameObject();
    if (const eng::RectData* r = templ->rect()) {
        origin_ = r->anchoredPosition;
        // The pitch from cell to cell: a 100 by 80 template with spacing (10, 5) steps 110 across
        // and 85 down.
        step_ = r->sizeDelta + spacing;
    }
    return true;
}

eng::GameObject* TemplateList::Show(int i) {
    eng::GameObject* parent = parent_.Get();
    if (!templateNode_ || !parent || i < 0) return nullptr;
    while (Made() <= i) {
        eng::GameObject* made = parent->scene() ? eng::Prefab::InstantiateNode(*parent->scene(), *templateNode_,
                                                                                &parent->transform())
                                                : nullptr;
        if (!made) return nullptr;
        entries_.emplace_back(made);
    }
    // A slot whose object is gone gives null and is not made again.
    eng::GameObject* entry = entries_[i].Get();
    if (!entry) return nullptr;
    Place(*entry, i);
    entry->SetActive(true);
    return entry;
}

void TemplateList::HideFrom(int count) {
    for (int i = std::max(0, count); i < Made(); ++i)
        if (eng::GameObject* entry = entries_[i].Get()) entry->SetActive(false);
}

void TemplateList::Place(eng::GameObject& entry, int i) const {
    const int col = i % columns_, row = i / columns_;
    // Rows go down as y falls: with 3 columns, entry 4 is in column 1, row 1, one step right of
    // and one step below the origin.
    entry.transform().EnsureRect().anchoredPosition = origin_ + eng::Vec2(col * step_.x, -row * step_.y);
}
