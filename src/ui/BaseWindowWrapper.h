// The base each concrete window class T derives from; gives T::Instance() and T's name.
// T declares `static constexpr std::string_view CLASS_NAME = "MainWindow";`.
#pragma once

#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    std::string_view ClassName() const override { return T::CLASS_NAME; }
    std::string_view TypeName() const override { return T::CLASS_NAME; }

    // The window of class T, made on first use, open or not; null when it cannot be made.
    static T* Instance() {
        if (T* t = instance_.Get()) return t;
        if (auto* t = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(T::CLASS_NAME))) instance_ = t;
        return instance_.Get();
    }

    // Makes T available to window prefabs under its class name.
    static void Register() { eng::ComponentRegistry::Register<T>(std::string(T::CLASS_NAME)); }

private:
    static inline eng::Ref<T> instance_;
};
