// How a LangProxy reaches the text widget on its object; the UI module installs the real one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

struct LangTextAccess {
    // True when the object carries a text widget.
    std::function<bool(const eng::GameObject&)> has;
    // The widget's current text.
    std::function<std::string(const eng::GameObject&)> get;
    // Sets the widget's text.
    std::function<void(eng::GameObject&, std::string_view)> set;

    bool Complete() const { return has && get && set; }
};
