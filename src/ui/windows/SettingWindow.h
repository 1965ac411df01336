// The settings dialog: no behaviour of its own; the frame opens and closes it.
#pragma once

#include "ui/BaseWindowWrapper.h"

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "SettingWindow";
};
