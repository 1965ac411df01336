// One localised text: its key (which is also the English text) and one column per language.
#pragma once

#include <string>
#include <string_view>

#include "data/lang/LangArg.h"
#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefLanguage : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefLanguage";
    std::string_view GetFirstKeyName() const override { return "Key"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // The text of `_key` in the current language, with "\n" sequences turned into line breaks;
    // the key itself when the table has no such row or the cell is empty.
    static std::string GetValue(std::string_view _key, bool isFormat = false);
    // GetValue, then formatted with `_obj` when there are arguments.
    static std::string GetValueParam(std::string_view _key, const LangArgs* _obj);

    // The cell serving a language code (the Key column for any code without its own).
    const std::string& CellFor(int language) const;

    std::string Key, CN, DE, ES, FR, ID, IT, JA, KO, PT, RU, TH, TR, VI, ZH_TW;

    // Keyed by text; the language table is never loaded, so this stays empty.
    static inline RefCache<std::string, RefLanguage> cacheMap;
};
