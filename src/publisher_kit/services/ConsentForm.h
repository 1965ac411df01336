// The local consent form: waits for the player's choice, drawn by the UI through KitHooks, or answers by itself.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quorrel::Bundles::Internal::kitsvc {

enum class ConsentChoice { Consent, Decline };

class ConsentForm final : public eng::Component {
public:
    static constexpr const char* OBJECT_NAME = "ConsentForm";

    // `autoAnswerSeconds` negative: only Choose() answers.
    static ConsentForm* Open(std::function<void(ConsentChoice)> onChosen, float autoAnswerSeconds,
                             ConsentChoice autoChoice);
    static ConsentForm* Current();

    bool IsOpen() const { return !answered_; }
    void Choose(ConsentChoice choice);

    std::string_view TypeName() const override { return "ConsentForm"; }
    void Update() override;

private:
    std::function<void(ConsentChoice)> onChosen_;
    float autoAnswerLeft_ = -1.f;
    ConsentChoice autoChoice_ = ConsentChoice::Consent;
    bool answered_ = false;
    static inline eng::Ref<ConsentForm> current_;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
