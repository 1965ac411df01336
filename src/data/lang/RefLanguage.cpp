/*
 * Looks up a text key in the cached language table and gives its text for LanguageMgr's current
 * language. LoadByLine fills one row from the table's named columns, CellFor picks the column, and
 * GetValue turns the cell into display text. GetValueParam adds argument formatting on top. A
 * lookup that finds nothing yields the key itself, so the screen shows readable text.
 */
#include "data/lang/RefLanguage.h"

#include "data/lang/LanguageMgr.h"
#include "data/lang/SystemLanguage.h"

void RefLanguage::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Key = GetString("Key");
    CN = GetString("CN");
    DE = GetString("DE");
    ES = GetString("ES");
    FR = GetString("FR");
    ID = GetString("ID");
    IT = GetString("IT");
    JA = GetString("JA");
    KO = GetString("KO");
    PT = GetString("PT");
    RU = GetString("RU");
    TH = GetString("TH");
    TR = GetString("TR");
    VI = GetString("VI");
    ZH_TW = GetString("ZH_TW");
}

const std::string& RefLanguage::CellFor(int language) const {
    // The cast accepts codes that match no enumerator; they reach default like any other unlisted
    // language.
    switch (static_cast<SystemLanguage>(language)) {
        case SystemLanguage::ChineseSimplified: return CN;
        case SystemLanguage::ChineseTraditional: return ZH_TW;
        case SystemLanguage::German: return DE;
        case SystemLanguage::Spanish: return ES;
        case SystemLanguage::French: return FR;
        case SystemLanguage::Indonesian: return ID;
        case SystemLanguage::Italian: return IT;
        case SystemLanguage::Japanese: return JA;
        case SystemLanguage::Korean: return KO;
        case SystemLanguage::Portuguese: return PT;
        case SystemLanguage::Russian: return RU;
        case SystemLanguage::Thai: return TH;
        case SystemLanguage::Turkish: return TR;
        case SystemLanguage::Vietnamese: return VI;
        // English lands here as well, since the key doubles as the English text.
        default: return Key;
    }
}

std::string RefLanguage::GetValue(std::string_view _key, bool /*isFormat*/) {
    if (_key.empty()) return {};
    const RefLanguage* ref = cacheMap.Find(_key);
    if (!ref) return std::string(_key);
    const std::string& cell = ref->CellFor(LanguageMgr::Instance().CurLang());
    if (cell.empty()) return std::string(_key);
    // Translators write line breaks as the two characters \ and n.
    std::string text;
    text.reserve(cell.size());
    // The cell a\nb, four characters with the backslash, becomes three: a, line break, b. The size
    // check leaves a backslash at the very end as it is.
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += cell[i];
        }
    }
    return text;
}

std::string RefLanguage::GetValueParam(std::string_view _key, const LangArgs* _obj) {
    std::string text = GetValue(_key);
    // Without arguments the text skips fmt, so doubled braces {{ stay doubled; with arguments they
    // become single ones.
    if (_obj && !_obj->empty()) return FormatLangText(text, *_obj);
    return text;
}
