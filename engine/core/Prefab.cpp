/*
 * Turns prefab JSON into live objects in three stages: BuildNode creates the tree and attaches
 * components, Build then deserialises their queued fields, and Wake finally activates everything
 * from the root down. The split lets a component's fields refer to any object in the tree,
 * including ones listed later. Nested prefabs are built by the same recursion, with the outer
 * node's settings applied on top. The json readers at the top return a fallback for values whose
 * shape they do not accept.
 */
#include "engine/core/Prefab.h"

#include <cstdlib>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

namespace json {
Vec2 ReadVec2(const Json& j, Vec2 f) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) return Vec2(j[0].get<float>(), j[1].get<float>());
    // A single number fills both components, so 2 reads as (2, 2).
    if (j.is_number()) return Vec2(j.get<float>());
    return f;
}
Vec3 ReadVec3(const Json& j, Vec3 f) {
    if (j.is_array() && j.size() >= 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
        return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    if (j.is_number()) return Vec3(j.get<float>());
    return f;
}
Vec4 ReadVec4(const Json& j, Vec4 f) {
    if (j.is_array() && j.size() >= 4)
        return Vec4(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
    return f;
}
// Hex text may omit the '#', and alpha is 1 when absent: "#FF8000" gives about (1, 0.5, 0, 1).
// Array components are taken as they are, without scaling or clamping.
Vec4 ReadColor(const Json& j, Vec4 f) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return f;
        auto byte = [&](size_t i) { return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
        return Vec4(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.f);
    }
    if (j.is_array() && j.size() >= 3) {
        return Vec4(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() >= 4 ? j[3].get<float>() : 1.f);
    }
    return f;
}
}  // namespace json

GameObject* PrefabContext::Resolve(std::string_view path) const {
    if (!root_) return nullptr;
    if (path.empty()) return root_;
    Transform* t = root_->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

// Builds a tree with lifecycle held back, reads component fields, then wakes the tree parent-first.
class PrefabBuilder {
public:
    explicit PrefabBuilder(Scene& scene) : scene_(scene) {}

    // The node must outlive this call, because the queued entries point into its JSON instead of
    // copying it.
    GameObject* Build(const Json& node, Transform* parent) {
        GameObject* root = BuildNode(node, parent, 0, nullptr);
        if (!root) return nullptr;
        // Runs only once the full tree exists, so a path to a later sibling or child resolves.
        for (const Pending& p : pending_) {
            // Paths in a component's fields are relative to the root of the file that lists it.
            PrefabContext ctx(p.fileRoot);
            Scene::Guarded(p.component, "Deserialize", [&] { p.component->Deserialize(*p.fields, ctx); });
        }
        // The hold is lifted on every created object before the first one wakes, so no component
        // wakes while part of the tree is still marked as under construction.
        for (GameObject* go : built_) go->constructing_ = false;
        Wake(root);
        return root;
    }

private:
    GameObject* BuildNode(const Json& node, Transform* parent, int depth, GameObject* fileRoot) {
        if (!node.is_object()) return nullptr;
        // Children and nested prefabs both add to the depth, so a prefab that includes itself ends
        // here instead of recursing until the stack runs out.
        if (depth > 64) {
            Log::Error("Prefab nesting too deep");
            return nullptr;
        }
        GameObject* go = nullptr;
        if (auto it = node.find("prefab"); it != node.end() && it->is_string()) {
            auto asset = Resources::Load<PrefabAsset>(it->get<std::string>(), ResourceKind::Prefab);
            if (!asset) {
                Log::ErrorF("Nested prefab not found: {}", it->get<std::string>());
                return nullptr;
            }
            // Queued components keep raw pointers into this asset's JSON, so the asset is held
            // until the builder is done.
            nestedHold_.push_back(asset);
            // A null file root makes the nested prefab's top object the base for its own paths.
            // The object returned already has its own name, components and children, and the steps
            // below then override or extend them.
            go = BuildNode(asset->Data(), parent, depth + 1, nullptr);
            if (!go) return nullptr;
        } else {
            go = scene_.CreateGameObject(json::Get<std::string>(node, "name", "GameObject"), parent);
            go->constructing_ = true;
            built_.push_back(go);
        }
        // Components the outer file adds to a nested prefab still resolve paths from the outer
        // file's root. Only when the node is itself the top of its file does go become that root.
        if (!fileRoot) fileRoot = go;
        if (node.contains("name")) go->SetName(json::Get<std::string>(node, "name", go->name()));
        // Sets the flag alone; Wake later combines it with the parent's state and activates the
        // components.
        if (node.contains("active")) go->activeSelf_ = json::Get<bool>(node, "active", true);
        if (node.contains("tag")) go->SetTag(json::Get<std::string>(node, "tag", "Untagged"));
        if (auto it = node.find("layer"); it != node.end()) {
            if (it->is_string()) go->SetLayer(Layers::NameToLayer(it->get<std::string>()));
            else if (it->is_number_integer()) go->SetLayer(it->get<int>());
        }
        if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, go->transform());
        if (auto it = node.find("components"); it != node.end() && it->is_array()) {
            for (const Json& cj : *it) {
                std::string type = json::Get<std::string>(cj, "type", "");
                Component* c = nullptr;
                if (const auto* e = ComponentRegistry::Find(type)) {
                    c = go->AttachComponent(e->make(), e->hooks);
                    c->typeName_ = type;
                } else {
                    Log::ErrorF("Unknown component type \"{}\" on {}", type, go->name());
                    // An unknown type costs only that component; the object and its remaining
                    // components are still built.
                    continue;
                }
                pending_.push_back(Pending{c, &cj, fileRoot});
            }
        }
        if (auto it = node.find("children"); it != node.end() && it->is_array())
            for (const Json& child : *it) BuildNode(child, &go->transform(), depth + 1, fileRoot);
        return go;
    }

    static void ReadTransform(const Json& t, Transform& tr) {
        if (t.contains("position")) tr.SetLocalPosition(json::ReadVec3(t["position"]));
        if (t.contains("euler")) tr.SetLocalEulerAngles(json::ReadVec3(t["euler"]));
        // A malformed scale falls back to 1 instead of the reader's default of 0, which would
        // collapse the object.
        if (t.contains("scale")) tr.SetLocalScale(json::ReadVec3(t["scale"], Vec3(1.f)));
        bool rect = t.contains("anchorMin") || t.contains("anchorMax") || t.contains("pivot") ||
                    t.contains("anchoredPosition") || t.contains("size") || json::Get<bool>(t, "rect", false);
        if (rect) {
            RectData& r = tr.EnsureRect();
            if (t.contains("anchorMin")) r.anchorMin = json::ReadVec2(t["anchorMin"]);
            if (t.contains("anchorMax")) r.anchorMax = json::ReadVec2(t["anchorMax"]);
            if (t.contains("anchor")) r.anchorMin = r.anchorMax = json::ReadVec2(t["anchor"]);
            if (t.contains("pivot")) r.pivot = json::ReadVec2(t["pivot"]);
            if (t.contains("anchoredPosition")) r.anchoredPosition = json::ReadVec2(t["anchoredPosition"]);
            if (t.contains("size")) r.sizeDelta = json::ReadVec2(t["size"]);
        }
    }

    // The parent's activeInHierarchy_ must be settled first, since each object combines it with
    // its own activeSelf_. An inactive object still recurses, so its descendants get their flags
    // set too.
    void Wake(GameObject* go) {
        Transform* p = go->transform().parent();
        bool active = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
        go->activeInHierarchy_ = active;
        if (active)
            for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i)
                scene_.ActivateComponent(go->components_[i].get());
        auto kids = go->transform().children();
        for (Transform* k : kids) Wake(k->gameObject());
    }

    Scene& scene_;
    std::vector<GameObject*> built_;
    struct Pending {
        Component* component;
        const Json* fields;
        GameObject* fileRoot;
    };
    std::vector<Pending> pending_;
    std::vector<std::shared_ptr<const PrefabAsset>> nestedHold_;
};

// Each call uses a new builder, so no queued components or held assets carry over between builds.
GameObject* Prefab::Instantiate(Scene& scene, const PrefabAsset& asset, Transform* parent) {
    return PrefabBuilder(scene).Build(asset.Data(), parent);
}

GameObject* Prefab::Instantiate(std::string_view path, Transform* parent) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    // This local pointer keeps the asset alive while the build reads from its JSON.
    auto asset = Resources::Load<PrefabAsset>(path, ResourceKind::Prefab);
    if (!asset) return nullptr;
    return Instantiate(*scene, *asset, parent);
}

GameObject* Prefab::InstantiateNode(Scene& scene, const Json& node, Transform* parent) {
    return PrefabBuilder(scene).Build(node, parent);
}

}  // namespace eng
