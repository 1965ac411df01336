// Per-window settings on a window's root object, authored with the window's prefab.
#pragma once

#include "engine/core/Component.h"
#include "ui/WindowTypes.h"

class WindowInfo : public eng::Component {
public:
    static constexpr std::string_view CLASS_NAME = "WindowInfo";
    std::string_view TypeName() const override { return CLASS_NAME; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;

    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;  // a full-window button behind the content closes the window
    bool mask = false;          // a dimming mask right behind the window while it is open
    eng::Vec3 defaultPos{0.f};  // off-screen end of the Position animation, local
    eng::Vec3 openPos{0.f};     // on-screen end of the Position animation, local
    int group = 0;              // windows of one group exclude each other; 0 is no group
};
