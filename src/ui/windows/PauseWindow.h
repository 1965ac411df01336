// The pause dialog: no behaviour of its own; the frame opens and closes it.
#pragma once

#include "ui/BaseWindowWrapper.h"

class PauseWindow : public BaseWindowWrapper<PauseWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "PauseWindow";
};
