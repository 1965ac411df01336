// The boot screen: on from the boot object's creation until the first screen is chosen.
#pragma once

#include "frame/bus/TypedBus.h"
#include "ui/BaseWindowWrapper.h"

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "LoadingWindow";

    void InitMsg() override;
    void ClearMsg() override;
    // The scene-load progress; the screen's bar runs by its own clip.
    void OnLoadingProgress(const msg::LoadingProgress& m);

private:
    Subscriptions subs_;
};
