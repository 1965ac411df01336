/*
 * Picks the language code the texts are shown in and tells listeners when it is set. Init fills
 * the list of offered languages first, because Supports searches that list when the device
 * language is judged. Both ways through Init end in SetCurLang, which stores the code, so a first
 * start also leaves a stored choice for the next one.
 */
#include "data/lang/LanguageMgr.h"

#include "data/save/LocalSave.h"
#include "frame/bus/TypedBus.h"

namespace {

struct LanguageName {
    SystemLanguage code;
    std::string_view name;
};

constexpr LanguageName LANGUAGES[] = {
    {SystemLanguage::English, "English"},
    {SystemLanguage::ChineseSimplified, "简体中文"},
    {SystemLanguage::ChineseTraditional, "繁體中文"},
    {SystemLanguage::German, "Deutsch"},
    {SystemLanguage::Spanish, "Español"},
    {SystemLanguage::French, "français"},
    {SystemLanguage::Indonesian, "Bahasa Indonesia"},
    {SystemLanguage::Italian, "Italiano"},
    {SystemLanguage::Japanese, "日本語"},
    {SystemLanguage::Korean, "한국인"},
    {SystemLanguage::Portuguese, "português"},
    {SystemLanguage::Russian, "русский"},
    {SystemLanguage::Thai, "ไทย"},
    {SystemLanguage::Turkish, "Türk"},
    {SystemLanguage::Vietnamese, "Tiếng Việt"},
};

constexpr int ENGLISH = static_cast<int>(SystemLanguage::English);

}  // namespace

void LanguageMgr::Init() {
    // Cleared so that a repeated Init does not list each language twice.
    languageDic.clear();
    for (const LanguageName& l : LANGUAGES) languageDic.emplace_back(static_cast<int>(l.code), std::string(l.name));

    if (LocalSave::HasKey(CUR_LANGUAGE_KEY)) {
        SetCurLang(LocalSave::GetInt(CUR_LANGUAGE_KEY, ENGLISH));
        return;
    }
    int code = DeviceLanguage();
    // A bare "zh" locale gives Chinese, which LANGUAGES lacks; unmapped, it would end as English.
    if (code == static_cast<int>(SystemLanguage::Chinese)) code = static_cast<int>(SystemLanguage::ChineseSimplified);
    SetCurLang(Supports(code) ? code : ENGLISH);
}

void LanguageMgr::SetCurLang(int language) {
    // Set before Post: LangProxy's handler reads CurLang again through RefLanguage::GetValue.
    curLang = language;
    LocalSave::SetInt(CUR_LANGUAGE_KEY, language);
    Post(msg::LangChange{});
}

int LanguageMgr::DeviceLanguage() { return static_cast<int>(DeviceSystemLanguage()); }

bool LanguageMgr::Supports(int language) const {
    for (const auto& entry : languageDic)
        if (entry.first == language) return true;
    return false;
}
