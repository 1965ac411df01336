/*
 * Works out the device language from the environment's locale variables. DeviceSystemLanguage
 * takes the first variable that has a value, and SystemLanguageFromLocale reduces it to a language
 * part and a rest. The language part is looked up in CODES, except for Chinese, where
 * ChineseVariant decides by the rest. Unknown is the answer when nothing matches or no variable is
 * set, and LanguageMgr::Init then falls back on English.
 */
#include "data/lang/SystemLanguage.h"

#include <cstdlib>
#include <string>

namespace {

struct LanguageCode {
    std::string_view iso;
    SystemLanguage language;
};

// Entries are lower case, as the lookup compares them with Lower's output. Several codes may share
// a language, such as "he" and "iw". "zh" is not listed because it is handled before the search.
constexpr LanguageCode CODES[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // Only A to Z change, so the result does not depend on the C locale.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Chinese by script or region: Traditional for Hant, Taiwan, Hong Kong and Macau.
SystemLanguage ChineseVariant(std::string_view rest) {
    if (rest.empty()) return SystemLanguage::Chinese;
    std::size_t start = 0;
    // For "Hant_HK" the first token is "hant", which settles it. The last token sets start to size
    // + 1 and ends the loop; start equal to size is still valid for substr and gives an empty
    // token after a trailing separator.
    while (start <= rest.size()) {
        std::size_t stop = rest.find_first_of("_-", start);
        if (stop == std::string_view::npos) stop = rest.size();
        const std::string token = Lower(rest.substr(start, stop - start));
        if (token == "hant" || token == "tw" || token == "hk" || token == "mo") return SystemLanguage::ChineseTraditional;
        start = stop + 1;
    }
    // A region or script outside the list above ends here: "CN", "SG" and "Hans" alike.
    return SystemLanguage::ChineseSimplified;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the code set and the modifier: "de_DE.UTF-8@euro" → "de_DE".
    if (auto cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
    const auto sep = locale.find_first_of("_-");
    // Without a separator sep is npos, and substr then takes the whole text: "de" stays "de".
    const std::string language = Lower(locale.substr(0, sep));
    const std::string_view rest = sep == std::string_view::npos ? std::string_view() : locale.substr(sep + 1);
    if (language == "zh") return ChineseVariant(rest);
    for (const LanguageCode& code : CODES)
        if (code.iso == language) return code.language;
    // The plain "C" locale ends here: "C.UTF-8" is cut to "C", lowered to "c" and not found.
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as unset. The first one with a value decides,
        // even when its locale gives Unknown.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}
