// Chooses the display language at start, remembers the player's choice and announces changes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/lang/SystemLanguage.h"
#include "frame/Singleton.h"

class LanguageMgr : public Singleton<LanguageMgr> {
public:
    static constexpr std::string_view CUR_LANGUAGE_KEY = "CurLanguage";

    // Fills the language list, then takes the stored choice or the device language; sends
    // one LangChange either way.
    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    int CurLang() const { return curLang; }
    // Stores, saves under "CurLanguage" and sends LangChange, also when the value is unchanged.
    void SetCurLang(int language);
    void SwitchLanguage(int language) { SetCurLang(language); }

    // The device language the first start falls back on; the environment's locale by default.
    static int DeviceLanguage();

    bool Supports(int language) const;
    // Display names by language code, in the order the options list them.
    std::vector<std::pair<int, std::string>> languageDic;

private:
    int curLang = static_cast<int>(SystemLanguage::English);
};
