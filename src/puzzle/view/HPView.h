// The castle's hit-point bar on the ground in front of the wall.
#pragma once

namespace eng {
class GameObject;
class WorldBarRenderer;
}
class HPInfo;

class HPView {
public:
    static constexpr const char* FILL_PATH = "CBlood/B1/imgFill";

    ~HPView() { Clear(); }

    void SetData(eng::GameObject* itemGO, HPInfo* info);
    void RefreshHP();
    void Clear();
    float Fill() const;

    eng::GameObject* itemGO = nullptr;
    HPInfo* info = nullptr;
    eng::WorldBarRenderer* imgHPFill = nullptr;
};
