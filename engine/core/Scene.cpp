/*
 * Owns the game objects and takes their components through awake, enable, start, the per-frame
 * hooks, disable and destruction. Activation enters a component in the hook lists and queues its
 * Start; RunStarts drains that queue, and the frame walks skip whatever has not started. During a
 * frame, removal from a hook list leaves a null and Destroy only queues, so positions hold until
 * EndFrame destroys what was queued and closes the gaps. Component hooks run through Guarded, so
 * one that throws is logged and the others still run.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Engine.h"

namespace eng {
namespace {
Scene* g_current = nullptr;
constexpr int LIST_UPDATE = 0, LIST_LATE = 1, LIST_GUI = 2;
// Indexed by the LIST_ constants, as are lists_ and a component's slot_; the three orders must
// agree.
constexpr unsigned LIST_HOOK[3] = {HOOK_UPDATE, HOOK_LATE_UPDATE, HOOK_ON_GUI};
}  // namespace

Scene::Scene() : name_("Main") {
    // A scene built while another is current does not displace it; SetCurrent does that.
    if (!g_current) g_current = this;
}

Scene::~Scene() {
    // Tear down without hooks firing into a half-dead world.
    objects_.clear();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }
void Scene::SetCurrent(Scene* scene) { g_current = scene; }

void Scene::LogHookError(Component* c, const char* hook, const char* what) {
    if (what) {
        Log::ErrorF("Exception in {}.{}: {}", c ? c->TypeName() : "?", hook, what);
    } else {
        Log::ErrorF("Exception in {}.{}", c ? c->TypeName() : "?", hook);
    }
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* go = objects_.back().get();
    // The object remembers its position so that DestroyNow finds its slot without a search;
    // EndFrame renumbers after closing gaps.
    go->sceneIndex_ = objects_.size() - 1;
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(go);
    }
    return go;
}

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::SetRootIndex(GameObject* go, int index) {
    RemoveRoot(go);
    // Clamped after the removal, when the list is one shorter: with roots A, B, C, moving A to
    // index 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, go);
}

// "UI/Menu/Play" looks for a root "UI" and hands "Menu/Play" to its transform. Roots may share a
// name, so a root lacking the child does not end the search.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->destroyQueued_ || r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Destroy flags only the object it is given, so a child learns of its fate by walking up its
// ancestors.
bool Scene::Doomed(const GameObject* go) {
    for (const Transform* t = &go->transform(); t; t = t->parent())
        if (t->gameObject()->destroyQueued_) return true;
    return false;
}

int Scene::ObjectCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; }));
}

void Scene::Register(Component* c) {
    for (int l = 0; l < 3; ++l) {
        // A slot below zero means not listed, which prevents a double entry. The focus and quit
        // lists have no such check and rely on one Register per enable.
        if ((c->hooks_ & LIST_HOOK[l]) && c->slot_[l] < 0) {
            c->slot_[l] = static_cast<int>(lists_[l].size());
            lists_[l].push_back(c);
        }
    }
    if (c->hooks_ & HOOK_FOCUS) focusList_.emplace_back(c);
    if (c->hooks_ & HOOK_QUIT) quitList_.emplace_back(c);
}

void Scene::Unregister(Component* c) {
    for (int l = 0; l < 3; ++l) {
        if (c->slot_[l] >= 0) {
            // Nulled rather than erased, so a walk in progress neither skips nor repeats a
            // neighbour. A component enabled again in the same frame gets a new slot at the end.
            lists_[l][static_cast<size_t>(c->slot_[l])] = nullptr;
            c->slot_[l] = -1;
            listsDirty_ = true;
        }
    }
    auto same = [c](const Ref<Component>& r) { return r.Get() == c; };
    if (c->hooks_ & HOOK_FOCUS) std::erase_if(focusList_, same);
    if (c->hooks_ & HOOK_QUIT) std::erase_if(quitList_, same);
}

// The caller must know that the object is active: the hierarchy is checked here only after a first
// Awake, which may itself have switched the object off or queued the component for destruction.
void Scene::ActivateComponent(Component* c) {
    if (c->destroyQueued_) return;
    GameObject* go = c->owner_;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        if (!go->activeInHierarchy_ || c->destroyQueued_) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        // Set, and the component registered, before OnEnable runs, so a hook that disables its own
        // component finds both to undo.
        c->enableCalled_ = true;
        Register(c);
        if (!c->started_ && !c->startQueued_) {
            // Keeps a component that is switched off and on before its Start from being queued
            // twice.
            c->startQueued_ = true;
            pendingStart_.emplace_back(c);
        }
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void Scene::DeactivateComponent(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Unregister(c);
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Scene::RunStarts() {
    // Starts may add components that want a start too; run until none are left.
    while (!pendingStart_.empty()) {
        // The queue is moved out first, because a Start hook may append to pendingStart_ while the
        // batch is walked.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            c->startQueued_ = false;
            // A component disabled before its Start is dropped here; with startQueued_ cleared,
            // the next enable queues it again.
            if (c->started_ || !c->enableCalled_) continue;
            c->started_ = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

void Scene::RunList(int which, const char* hook, void (Component::*fn)()) {
    auto& list = lists_[which];
    const size_t n = list.size();  // components registered during the walk run from the next frame
    // Walked by index because a hook may grow the vector and move its storage. With 5 entries and
    // a sixth added midway, n stays 5.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        Guarded(c, hook, [c, fn] { (c->*fn)(); });
    }
}

void Scene::RunUpdate() { RunList(LIST_UPDATE, "Update", &Component::Update); }
void Scene::RunLateUpdate() { RunList(LIST_LATE, "LateUpdate", &Component::LateUpdate); }
void Scene::RunGUI() { RunList(LIST_GUI, "OnGUI", &Component::OnGUI); }

void Scene::DeliverFocus(bool focused) {
    // Walks a copy, since a hook may change the list. A component disabled during delivery is
    // still called; one destroyed meanwhile is skipped.
    auto list = focusList_;
    for (auto& r : list)
        if (Component* c = r.Get()) Guarded(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
}

void Scene::DeliverQuit() {
    auto list = quitList_;
    for (auto& r : list)
        if (Component* c = r.Get()) Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

void Scene::Destroy(GameObject* go) {
    if (!go || go->destroyQueued_) return;
    go->destroyQueued_ = true;
    pendingDestroy_.emplace_back(go);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyQueued_) return;
    c->destroyQueued_ = true;
    pendingComponentDestroy_.emplace_back(c);
}

void Scene::DestroyImmediate(GameObject* go) {
    if (go) DestroyNow(go);
}

void Scene::DontDestroyOnLoad(GameObject* go) {
    // The mark goes on the root because LoadScene checks only roots, so keeping a child keeps its
    // whole tree.
    if (go) go->transform().root()->gameObject()->persistent_ = true;
}

void Scene::DestroyNow(GameObject* go) {
    go->destroyQueued_ = true;
    // Children first, so a parent's OnDestroy still sees a consistent subtree... of none.
    auto kids = go->transform_.children();
    for (Transform* k : kids) DestroyNow(k->gameObject());
    // By index: a hook may add components to the dying object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* raw = go->components_[i].get();
        raw->destroyQueued_ = true;
        // Disabling comes first, so OnDisable precedes OnDestroy and the hook lists drop the
        // pointer while the component still exists.
        DeactivateComponent(raw);
        // A component that never woke gets no OnDestroy.
        if (raw->awoken_) Guarded(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        Engine::Routines().StopAll(raw);
    }
    go->transform_.DetachFromParent();
    // Children a hook made meanwhile go with their parent rather than linger outside the hierarchy.
    while (!go->transform_.children_.empty()) DestroyNow(go->transform_.children_.back()->gameObject());
    if (go->sceneIndex_ < objects_.size() && objects_[go->sceneIndex_].get() == go) {
        // Leaves a null instead of erasing, which would shift the objects behind it and make their
        // sceneIndex_ wrong.
        objects_[go->sceneIndex_].reset();
    } else {
        for (auto& o : objects_)
            if (o.get() == go) o.reset();
    }
    objectsDirty_ = true;
}

void Scene::EndFrame() {
    // Repeats because OnDisable and OnDestroy hooks may queue further destruction, which then
    // still happens in this frame.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            GameObject* go = c->owner_;
            DeactivateComponent(c);
            if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            Engine::Routines().StopAll(c);
            auto& list = go->components_;
            // Erasing frees the component, so it comes after the hooks and StopAll, which still
            // use it.
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : objs)
            if (GameObject* go = r.Get()) DestroyNow(go);
    }
    if (listsDirty_) {
        for (int l = 0; l < 3; ++l) {
            auto& list = lists_[l];
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
            // From [A, null, B] to [A, B], B's slot changes from 2 to 1; a stale slot would make
            // Unregister null the wrong entry.
            for (size_t i = 0; i < list.size(); ++i) list[i]->slot_[l] = static_cast<int>(i);
        }
        listsDirty_ = false;
    }
    // Apart from the hook lists: a pooled effect switched off leaves a hole in those every frame,
    // while objects are rarely destroyed in play, and renumbering them all walks thousands.
    if (objectsDirty_) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
        objectsDirty_ = false;
    }
}

bool Scene::LoadScene(std::string_view path) {
    auto asset = Resources::Load<PrefabAsset>(path, ResourceKind::Scene);
    // Checked before anything is queued, so a failed load leaves the present scene untouched.
    if (!asset) {
        Log::ErrorF("Scene not found: {}", path);
        return false;
    }
    auto roots = roots_;
    for (GameObject* r : roots)
        if (!r->persistent_) Destroy(r);
    name_ = std::string(path);
    const Json& data = asset->Data();
    // Without an "objects" array the load still succeeds and adds nothing. A null parent makes
    // each top-level node a root.
    if (data.contains("objects") && data["objects"].is_array()) {
        for (const Json& node : data["objects"]) Prefab::InstantiateNode(*this, node, nullptr);
    }
    return true;
}

}  // namespace eng
