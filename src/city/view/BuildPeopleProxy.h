// A little townsperson: pops up at a building's door, strolls to the castle or another building,
// and shrinks back into the pool on arrival.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class NavAgent;
class Transform;
}  // namespace eng

class BuildPeopleProxy : public eng::Component {
public:
    static constexpr std::string_view CLASS_NAME = "BuildPeopleProxy";
    std::string_view TypeName() const override { return CLASS_NAME; }

    void Awake() override;
    void Update() override;

    // Sets off from facility `floorIndex`'s door.
    void StartMove(int index);

    eng::NavAgent* nav = nullptr;
    eng::Animator* anim = nullptr;
    eng::Transform* target = nullptr;
    int floorIndex = 0;
    float stopDis = 0.5f;

private:
    void Arrive();
    void ClearData();
};
