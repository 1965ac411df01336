// The interface root: one canvas per window type, kept across scene loads.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/SingletonMonoBehavior.h"
#include "ui/WindowTypes.h"

class UIRootTwoD : public SingletonMonoBehavior<UIRootTwoD> {
public:
    static constexpr std::string_view CLASS_NAME = "UIRootTwoD";
    static constexpr std::string_view NORMAL_PANEL = "NormalPanel";
    static constexpr std::string_view MODAL_PANEL = "ModalPanel";
    static constexpr std::string_view TIPS_PANEL = "TipsPanel";
    static constexpr std::string_view SYSTEM_PANEL = "SystemPanel";
    // The root with its four canvases, made when a window is needed and the scene has no root.
    static constexpr std::string_view ROOT_PREFAB = "ui/Prefab/UIRoot";

    // The scene's root, or one made from ROOT_PREFAB (a bare one if that is missing too).
    static UIRootTwoD& EnsureRoot();

    void Awake() override;
    void InitCanvas();
    // Parents a window under the canvas of its type, keeping its local placement.
    void SortWindow(eng::Transform* winTransform, WindowType winType);
    // The canvas object of a type; null for a type outside the four or a missing panel.
    eng::GameObject* CanvasOf(WindowType winType) const;

    int MaxRate = 60;
    eng::Ref<eng::GameObject> normalCanvas, modalCanvas, tipCanvas, systemCanvas;

    // The display's refresh rate as the platform reports it, and where the chosen rate goes (the
    // application's frame limiter). Both are set by the program's wiring.
    static inline int displayRefreshRate = 60;
    static int TargetFrameRate() { return targetFrameRate_; }

private:
    static inline int targetFrameRate_ = 60;
};
