// Makes, caches, opens and closes the windows by name and keeps the list of open windows.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "frame/Singleton.h"
#include "ui/BaseWindow.h"
#include "ui/MaskItemView.h"

namespace eng {
class Transform;
}

class WindowMgr : public Singleton<WindowMgr> {
public:
    static constexpr std::string_view GUIDE_WINDOW = "GuideWindow";

    void Init() {}
    // Forgets every window, open name and mask; the objects stay where they are.
    void Clear();

    template <class T>
    void OpenWindow() {
        OpenWindow(T::CLASS_NAME);
    }
    void OpenWindow(std::string_view name);
    template <class T>
    void CloseWindow() {
        CloseWindow(T::CLASS_NAME);
    }
    void CloseWindow(std::string_view winName);
    void CloseGroupWindow(int group);

    // The cached window, made on first request; null when it cannot be made (for the whole run).
    BaseWindow* GetWindow(std::string_view name);
    // A free mask (or a new one) placed behind the window; null when the mask template is missing.
    std::shared_ptr<MaskItemView> GetMaskView(eng::Transform* winTR);
    // Open windows, not counting the guide window.
    int GetOpenCountWithoutGuide() const;
    bool IsOpen(std::string_view name) const;

    std::map<std::string, eng::Ref<BaseWindow>, std::less<>> allList;
    std::vector<std::string> openList;  // in the order they were opened
    std::vector<std::shared_ptr<MaskItemView>> maskItemViewList;

private:
    BaseWindow* MakeWindow(std::string_view name);
};
