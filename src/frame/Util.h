// Helpers for scene objects and widgets: child controls by path, missing components, texts and sprites.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

class Util {
public:
    // T on the descendant at the slash path ("Root/Bottom/btnStart"); null, quietly, when either is missing.
    template <class T>
    static T* GetChildControl(const eng::GameObject* obj, std::string_view target) {
        if (!obj) return nullptr;
        eng::Transform* t = obj->transform().Find(target);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetChildControl(const eng::Transform* obj, std::string_view target) {
        return obj ? GetChildControl<T>(obj->gameObject(), target) : nullptr;
    }

    template <class T>
    static T* AddMissingComponent(eng::GameObject* go) {
        if (!go) return nullptr;
        if (T* t = go->GetComponent<T>()) return t;
        return go->AddComponent<T>();
    }
    template <class T>
    static T* AddMissingComponent(eng::Component* c) {
        return c ? AddMissingComponent<T>(c->gameObject()) : nullptr;
    }

    // Touches the object only when its own flag differs, so no needless enable/disable hooks run.
    static void SetExpandActive(eng::GameObject* go, bool isActive) {
        if (go && go->activeSelf() != isActive) go->SetActive(isActive);
    }

    // Text widgets: any type with SetText(std::string); nothing when the widget is absent.
    template <class TextT>
    static void SetText(TextT* text, std::string_view str) {
        if (text) text->SetText(std::string(str));
    }
    // Positional format with {0}, {1}, ...; a broken format logs and leaves the text as it was.
    template <class TextT, class... Args>
    static void SetTextFormat(TextT* text, std::string_view str, const Args&... objs) {
        if (!text) return;
        try {
            text->SetText(fmt::vformat(str, fmt::make_format_args(objs...)));
        } catch (const fmt::format_error& e) {
            eng::Log::ErrorF("Bad text format \"{}\": {}", str, e.what());
        }
    }

    // Images and sprite renderers: ImageT has SetSprite(const S*) and, for setNative, SetNativeSize();
    // `load(atlasName, spriteName)` gives the sprite or null. The UI toolkit wraps this with its atlas loader.
    template <class ImageT, class Loader>
    static void SetSprite(ImageT* image, std::string_view spriteName, std::string_view atlasName, bool setNative,
                          Loader&& load) {
        if (!image) return;
        auto* sprite = load(atlasName, spriteName);
        if (!sprite) eng::Log::Error("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
        image->SetSprite(sprite);
        if constexpr (requires { image->SetNativeSize(); }) {
            if (setNative && sprite) image->SetNativeSize();
        }
    }
};
