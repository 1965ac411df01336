/*
 * Hands out game objects by template name and takes them back for reuse. A Get first looks for an
 * object parked under the name plus CLONE_SUFFIX, and otherwise instantiates the template, loading
 * it on first use. Recycle parks an object under its current name. The lists in poolDic, the ids
 * in parked_ and the ids in unused_ (warmed up, not yet handed out) describe the same objects, so
 * they have to change together.
 */
#include "frame/pool/ObjectPool.h"

#include "frame/boot/DataFault.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

void ObjectPool::Init() {
    if (!poolTrans) poolTrans = eng::CreateGameObject("Pool");
}

void ObjectPool::Clear() {
    // Only the records and cached templates go; the pool root and the warm-up holder are kept.
    poolDic.clear();
    GODic.clear();
    parked_.clear();
    unused_.clear();
}

eng::Transform* ObjectPool::GetTrans() {
    // Makes the root on demand, so Get works without Init. With neither a root nor a current scene
    // the result is null.
    if (!poolTrans && eng::Scene::Current()) poolTrans = eng::CreateGameObject("Pool");
    return poolTrans ? &poolTrans->transform() : nullptr;
}

eng::GameObject* ObjectPool::Get(std::string_view templateName, eng::Transform* parentTrans, bool isResetPos) {
    return GetGO({}, templateName, parentTrans, isResetPos);
}

eng::GameObject* ObjectPool::Get(std::string_view templateName, bool isResetPos) {
    return GetGO({}, templateName, GetTrans(), isResetPos);
}

eng::GameObject* ObjectPool::Get(std::string_view path, std::string_view templateName, eng::Transform* parentTrans,
                                 bool isResetPos) {
    return GetGO(path, templateName, parentTrans, isResetPos);
}

eng::GameObject* ObjectPool::Get(std::string_view path, std::string_view templateName, bool isResetPos) {
    return GetGO(path, templateName, GetTrans(), isResetPos);
}

namespace {
// "Prefab/<path>/<name>", or "Prefab/<name>" without a path: where a template is loaded from.
std::string PrefabPath(std::string_view path, const std::string& name) {
    return std::string(ObjectPool::PREFAB_FOLDER) + (path.empty() ? name : std::string(path) + "/" + name);
}
}  // namespace

eng::GameObject* ObjectPool::GetGO(std::string_view path, std::string_view templateName, eng::Transform* parentTrans,
                                   bool isResetPos) {
    const std::string name(templateName);
    std::string key = name + std::string(CLONE_SUFFIX);
    eng::GameObject* go = nullptr;

    if (auto it = poolDic.find(key); it != poolDic.end()) {
        auto& list = it->second;
        // Objects a scene change destroyed are skipped, not handed out.
        while (!list.empty() && !go) {
            // Recycle appends and this takes from the front, so the object parked longest goes out
            // first: park A, then B, and the next Get returns A.
            go = list.front().Get();
            list.pop_front();
        }
        if (go) {
            // If the id stayed in parked_, the next Recycle would take the object for parked
            // already and not queue it again.
            parked_.erase(go->InstanceId());
            // A warmed-up object still holds its template's local placement, as a fresh one would.
            go->transform().SetParent(parentTrans, unused_.erase(go->InstanceId()) == 0);
        }
    }
    if (!go) {
        go = Instantiate(path, name, parentTrans);
        if (!go) return nullptr;
    }

    // Recycle uses this name as the list key, so an object renamed while in use would be parked
    // where Get does not look for it.
    go->SetName(std::move(key));
    if (isResetPos) {
        go->transform().SetLocalPosition(eng::Vec3(0.f));
        go->transform().SetLocalEulerAngles(eng::Vec3(0.f));
    }
    go->SetActive(true);
    return go;
}

eng::GameObject* ObjectPool::Instantiate(std::string_view path, const std::string& name, eng::Transform* parentTrans) {
    auto tpl = GODic.find(name);
    if (tpl == GODic.end()) {
        const std::string full = PrefabPath(path, name);
        auto asset = eng::Resources::Load<eng::PrefabAsset>(full, eng::ResourceKind::Prefab);
        if (!asset) {
            DataFault::Report("Failed Load_UIPrefab from " + full);
            // The failure is not cached, so the next request tries the load again.
            return nullptr;
        }
        // Cached by bare name: the first folder a name came from serves it for the run.
        tpl = GODic.emplace(name, std::move(asset)).first;
    }
    eng::Scene* scene = parentTrans ? parentTrans->gameObject()->scene() : eng::Scene::Current();
    if (!scene) return nullptr;
    return eng::Prefab::Instantiate(*scene, *tpl->second, parentTrans);
}

void ObjectPool::WarmUp(std::string_view path, std::string_view templateName, int count) {
    eng::Transform* root = GetTrans();
    if (!root) return;
    if (!warmHolder_) {
        warmHolder_ = eng::CreateGameObject("Pool warm-up");
        if (!warmHolder_) return;
        warmHolder_->SetActive(false);
        warmHolder_->transform().SetParent(root, false);
    }
    const std::string name(templateName);
    const std::string key = name + std::string(CLONE_SUFFIX);
    // The count is a target, not an addition: with 2 live objects parked and a count of 5, three
    // are made.
    for (int have = ParkedCount(key); have < count; ++have) {
        eng::GameObject* go = Instantiate(path, name, &warmHolder_->transform());
        if (!go) return;
        go->SetName(key);
        go->SetActive(false);
        // Parked under the pool root, switched off itself, so it stays asleep there.
        go->transform().SetParent(root, false);
        parked_.insert(go->InstanceId());
        unused_.insert(go->InstanceId());
        poolDic[key].emplace_back(go);
    }
}

void ObjectPool::ForgetTemplate(std::string_view path, std::string_view templateName) {
    const std::string name(templateName);
    // Both caches have to go, or the next load would still be served the old asset. Objects
    // already parked stay in their lists.
    GODic.erase(name);
    eng::Resources::Forget<eng::PrefabAsset>(PrefabPath(path, name), eng::ResourceKind::Prefab);
}

eng::GameObject* ObjectPool::Recycle(eng::GameObject* o, bool isResetParent) {
    if (!o) return nullptr;
    // A second recycle of a parked object would hand it out twice later; it only stays parked.
    if (parked_.insert(o->InstanceId()).second) poolDic[o->name()].emplace_back(o);
    if (isResetParent) o->transform().SetParent(GetTrans(), true);
    o->SetActive(false);
    return o;
}

int ObjectPool::ParkedCount(std::string_view key) const {
    auto it = poolDic.find(std::string(key));
    if (it == poolDic.end()) return 0;
    int n = 0;
    // References whose object is gone count as 0, so three entries with one destroyed give 2.
    for (const auto& r : it->second) n += r ? 1 : 0;
    return n;
}
