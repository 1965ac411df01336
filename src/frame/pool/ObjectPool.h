// Parks scene objects that come and go by name and hands them out again; instantiates when none is parked.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "frame/Singleton.h"

class ObjectPool : public Singleton<ObjectPool> {
public:
    static constexpr std::string_view CLONE_SUFFIX = "(Clone)";
    static constexpr std::string_view PREFAB_FOLDER = "Prefab/";

    // Creates the pool root "Pool", an ordinary object of the current scene.
    void Init();
    // Forgets parked objects and templates; the objects themselves stay where they are.
    void Clear();

    // The forms without a parent use the pool root; the forms without a path load from "Prefab/<name>".
    // Null when the template is missing (logged).
    eng::GameObject* Get(std::string_view templateName, eng::Transform* parentTrans, bool isResetPos);
    eng::GameObject* Get(std::string_view templateName, bool isResetPos);
    eng::GameObject* Get(std::string_view path, std::string_view templateName, eng::Transform* parentTrans,
                         bool isResetPos);
    eng::GameObject* Get(std::string_view path, std::string_view templateName, bool isResetPos);
    // Two texts would otherwise silently pick Get(name, isResetPos) through the pointer-to-bool conversion.
    eng::GameObject* Get(std::string_view, const char*) = delete;

    eng::GameObject* GetGO(std::string_view path, std::string_view templateName, eng::Transform* parentTrans,
                           bool isResetPos);
    // For objects made once a run: drops the parsed template, which would otherwise stay for nothing.
    // Parked objects still come back; a later Get with none parked reads the file again.
    void ForgetTemplate(std::string_view path, std::string_view templateName);

    // Makes parked objects until `count` wait under the name, so a later level that needs that many
    // instantiates nothing. They are built under a hidden holder, so none wakes (no hooks, no physics)
    // before it is handed out, and the first hand-out places it as a fresh instance would be placed.
    void WarmUp(std::string_view path, std::string_view templateName, int count);

    // Parks the object under its name, hidden; under the pool root when isResetParent.
    eng::GameObject* Recycle(eng::GameObject* o, bool isResetParent);

    // The pool root; made again if a scene change took it away.
    eng::Transform* PoolTrans() { return GetTrans(); }
    eng::Transform* GetTrans();

    // Parked objects under a pooled name (name + "(Clone)"); for diagnostics and tests.
    int ParkedCount(std::string_view key) const;

private:
    eng::GameObject* Instantiate(std::string_view path, const std::string& name, eng::Transform* parentTrans);

    std::unordered_map<std::string, std::deque<eng::Ref<eng::GameObject>>> poolDic;  // oldest first
    std::unordered_map<std::string, std::shared_ptr<const eng::PrefabAsset>> GODic;  // by bare name
    std::unordered_set<std::uint64_t> parked_;  // instance ids of parked objects, so one is never parked twice
    std::unordered_set<std::uint64_t> unused_;  // parked by WarmUp and never handed out yet
    eng::Ref<eng::GameObject> warmHolder_;      // the hidden parent warmed objects sleep under
    eng::Ref<eng::GameObject> poolTrans;
};
