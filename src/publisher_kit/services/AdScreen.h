// The full-screen advertisement of the local ad network: a countdown and a close action, drawn by the UI through KitHooks.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quorrel::Bundles::Internal::kitsvc {

class AdScreen final : public eng::Component {
public:
    enum class Kind { Interstitial, Rewarded };
    struct Hooks {
        std::function<void()> onCountdownDone;  // the advertisement ran to its end
        std::function<void()> onClosed;         // the screen went away, early or not
    };
    static constexpr const char* OBJECT_NAME = "AdScreen";

    // A new screen on its own root object; nullptr when there is no scene to put it in.
    static AdScreen* Open(Kind kind, float countdownSeconds, float closeAfterSeconds, Hooks hooks);
    // The screen on display, if any.
    static AdScreen* Current();

    Kind kind() const { return kind_; }
    float RemainingSeconds() const { return remaining_; }
    float CountdownSeconds() const { return countdown_; }
    bool CountdownDone() const { return countdownDone_; }
    // The close button may show: the countdown has run (earlier, a rewarded ad would pay nothing).
    bool CanClose() const { return countdownDone_ && !closed_; }
    bool IsOpen() const { return !closed_; }
    // The player's close button; before the countdown ends a rewarded advertisement pays nothing.
    void Close();

    std::string_view TypeName() const override { return "AdScreen"; }
    void Update() override;
    void OnGUI() override;

private:
    Kind kind_ = Kind::Interstitial;
    float remaining_ = 0.f;
    float countdown_ = 0.f;
    float closeAfter_ = -1.f;
    float sinceDone_ = 0.f;
    bool countdownDone_ = false;
    bool closed_ = false;
    Hooks hooks_;
    static inline eng::Ref<AdScreen> current_;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
