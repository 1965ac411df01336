// What a slot's archer aims at, as the slot model asks for it: the field's enemies, one reserved hit
// point per arrow. The level's view implements it, so the model never reaches into the scene.
#pragma once

#include "engine/core/Object.h"

class EnemyProxy;

class TargetFinder {
public:
    virtual ~TargetFinder() = default;
    // The nearest enemy of `colorNum` with a hit point no arrow is reserved for; nullptr while none.
    virtual EnemyProxy* FindTarget(int colorNum) = 0;
    // Reserves one of `target`'s hit points for an arrow; returns the slot's hold on it.
    virtual eng::Ref<EnemyProxy> Reserve(EnemyProxy& target) = 0;
    // Gives back the hit point of a shot called off, if its enemy is still there.
    virtual void Release(const eng::Ref<EnemyProxy>& target) = 0;
};
