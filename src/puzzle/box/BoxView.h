// A crate in the pile: its size, colour and place, and what happens when it is tapped.
#pragma once

#include "data/types/SharedTypes.h"
#include "engine/core/Component.h"

class BoxView : public eng::Component {
public:
    std::string_view TypeName() const override { return "BoxView"; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;

    BoxType Type = BoxType::Small;
};
