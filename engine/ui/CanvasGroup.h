// An alpha group: fades a whole subtree and can make it ignore the pointer.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    std::string_view TypeName() const override { return "CanvasGroup"; }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above this one from counting.
    bool ignoreParentGroups = false;

    // Alpha of the groups from `t` upwards, and whether they let the pointer through.
    static float EffectiveAlpha(const Transform& t);
    static bool BlocksRaycasts(const Transform& t);
    static bool Interactable(const Transform& t);
};

}  // namespace eng
