// The game's hit tester: per canvas only the single top-most graphic under the pointer.
#pragma once

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Object.h"
#include "engine/ui/GraphicRaycaster.h"

namespace eng {
class Graphic;
}

class QvGraphicRaycaster : public eng::GraphicRaycaster {
public:
    static constexpr std::string_view CLASS_NAME = "QvGraphicRaycaster";
    std::string_view TypeName() const override { return CLASS_NAME; }

    // Set with the canvas, or taken from the standard event camera on the first request and kept.
    eng::Ref<eng::Camera> TargetCamera;

    eng::Camera* eventCamera() const override;
    void Raycast(const eng::PointerEventData& eventData, std::vector<eng::RaycastResult>& resultAppendList) override;

private:
    std::vector<const eng::Graphic*> m_RaycastResults;
};
