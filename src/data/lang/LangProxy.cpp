#include "data/lang/LangProxy.h"

#include "data/DataHooks.h"
#include "data/lang/RefLanguage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

void LangProxy::Deserialize(const eng::Json& fields, eng::PrefabContext&) {
    key = eng::json::Get<std::string>(fields, "key", key);
    isDynamic = eng::json::Get<bool>(fields, "isDynamic", isDynamic);
}

void LangProxy::Awake() {
    const DataHooks& hooks = DataHooks::Get();
    hasTxt = hooks.TextWidgets() && hooks.hasText(*gameObject());
    if (!hasTxt) return;  // no widget: the proxy stays inert
    if (!isDynamic) {
        langKey = !key.empty() ? key : hooks.getText(*gameObject());
        Display();
    }
    if (!langSub_.Active()) langSub_ = Subscribe<msg::LangChange>([this] { OnLangChange(); });
}

// The bus holds a plain pointer to this proxy; it must not outlive it. (A scene torn down as a
// whole frees its objects without OnDestroy: the subscription leaves the bus with the proxy then.)
void LangProxy::OnDestroy() { langSub_.Reset(); }

void LangProxy::SetLangKey(std::string newKey, std::optional<LangArgs> values) {
    langKey = std::move(newKey);
    langValue = std::move(values);
    Display();
}

void LangProxy::OnLangChange() {
    // A dynamic text without a key of its own belongs to the code that set it.
    if (isDynamic && langKey.empty()) return;
    Display();
}

void LangProxy::Display() {
    const DataHooks& hooks = DataHooks::Get();
    if (!hasTxt || !hooks.TextWidgets()) return;
    const std::string text = langValue ? RefLanguage::GetValueParam(langKey, &*langValue) : RefLanguage::GetValue(langKey);
    hooks.setText(*gameObject(), text);
}
