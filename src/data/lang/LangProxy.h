// Keeps a text widget in the current language: shows its key's text and again on every LangChange. The
// widget is the UI toolkit's, reached through DataHooks; without them every proxy is inert.
#pragma once

#include <optional>
#include <string>

#include "data/lang/LangArg.h"
#include "engine/core/Component.h"
#include "frame/bus/TypedBus.h"

class LangProxy : public eng::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;

    // For owners of dynamic texts: the key (and format arguments) to show from now on.
    void SetLangKey(std::string newKey, std::optional<LangArgs> values = std::nullopt);
    void OnLangChange();

    std::string key;      // the text key, set with the widget
    std::string langKey;  // the key in use
    std::optional<LangArgs> langValue;  // present: the key is a format text
    bool isDynamic = false;             // other code sets the text; no key is taken at creation
    bool hasTxt = false;                // a text widget sits on the same object

private:
    void Display();
    Subscription langSub_;
};
