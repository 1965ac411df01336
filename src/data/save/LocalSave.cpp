/*
 * Reads and writes the player's typed key-value settings, and keeps JSON texts as files. The
 * getters go through ReadTyped, which turns a missing key or a value of another type into "none",
 * whereupon the getter returns the caller's default. Doubles and date-times are stored as texts
 * and parsed when read, and bools as ints. The ranged getters clamp what the plain ones return.
 * WriteJsonFile works on the data folder, while LoadTextResource reads through the asset layer.
 */
#include "data/save/LocalSave.h"

#include "frame/boot/DataFault.h"
#include <fmt/format.h>

#include "data/assets/LocalAssetMgr.h"
#include "data/save/NumberText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <system_error>
#include <type_traits>

namespace fs = std::filesystem;

namespace {

fs::path& DataFolderSlot() {
    // Created on first use, so it is ready even when called during static initialisation. Until
    // SetDataFolder is called it names the working directory.
    static fs::path folder = ".";
    return folder;
}

// Enough of a damaged text to recognise it in a log without flooding it with a layout.
std::string Excerpt(std::string_view text) {
    constexpr std::size_t MAX = 80;
    if (text.size() <= MAX) return std::string(text);
    return std::string(text.substr(0, MAX)) + "...";
}

// The words complete ReadTyped's "holds ... where ... is kept". The return after the switch serves
// a value that matches no case.
const char* TypeName(eng::PrefType type) {
    switch (type) {
        case eng::PrefType::Int: return "an int";
        case eng::PrefType::Float: return "a float";
        case eng::PrefType::Text: return "a text";
    }
    return "a value";
}

template <class T>
std::string Shown(T value) {
    // std::to_string prints six decimals, which would show a small real such as 0.0000001 as zero.
    if constexpr (std::is_floating_point_v<T>) return FormatDouble(static_cast<double>(value));
    else return std::to_string(value);
}

}  // namespace

// Remembers keys, not messages: after a warning about a key's type, one about its range is no
// longer logged in the same run.
void LocalSave::WarnOnce(std::string_view key, const std::string& line) {
    // A key read every frame must not flood the log.
    static std::set<std::string, std::less<>> warned;
    if (warned.find(key) != warned.end()) return;
    warned.emplace(key);
    eng::Log::Warning(line);
}

std::optional<eng::PrefValue> LocalSave::ReadTyped(std::string_view key, eng::PrefType type, std::string_view what) {
    auto value = Store().Get(key);
    // A missing key returns here without a warning, since that is the normal state before the
    // first write.
    if (!value || value->type == type) return value;
    WarnOnce(key, fmt::format("LocalSave: \"{}\" holds {} where {} is kept; using the default", key,
                              TypeName(value->type), what));
    // The stored value is not touched; it stays until a setter replaces it.
    return std::nullopt;
}

std::optional<std::string> LocalSave::ReadText(std::string_view key, std::string_view what) {
    auto value = ReadTyped(key, eng::PrefType::Text, what);
    if (!value) return std::nullopt;
    // Moved out of the local copy, which is not used again.
    return std::move(value->s);
}

std::int32_t LocalSave::GetInt(std::string_view key, std::int32_t defaultValue) {
    auto value = ReadTyped(key, eng::PrefType::Int, "an int");
    return value ? value->i : defaultValue;
}

// lo must not exceed hi, as std::clamp requires. With 0..3 a stored 9 reads as 3 and is warned
// about once. The default is clamped too, so keep it inside the range, or a missing key brings a
// warning as well.
std::int32_t LocalSave::GetIntIn(std::string_view key, std::int32_t defaultValue, std::int32_t lo, std::int32_t hi) {
    const std::int32_t value = GetInt(key, defaultValue);
    const std::int32_t kept = std::clamp(value, lo, hi);
    if (kept != value)
        WarnOnce(key, fmt::format("LocalSave: \"{}\" holds {}, outside {}..{}; using {}", key, value, lo, hi, kept));
    return kept;
}

// A stored real kept within [lo, hi]: NaN reads as the default, anything else outside is clamped, once named.
template <class T>
T LocalSave::KeptIn(std::string_view key, T value, T defaultValue, T lo, T hi) {
    // NaN is tested first because every comparison with it is false, and std::clamp would hand it
    // back. The default that replaces it is not clamped.
    const T kept = std::isnan(value) ? defaultValue : std::clamp(value, lo, hi);
    // NaN equals nothing, so a stored NaN is reported too.
    if (!(kept == value))
        WarnOnce(key, fmt::format("LocalSave: \"{}\" holds {}, outside {}..{}; using {}", key, Shown(value),
                                  Shown(lo), Shown(hi), Shown(kept)));
    return kept;
}

float LocalSave::GetFloatIn(std::string_view key, float defaultValue, float lo, float hi) {
    return KeptIn(key, GetFloat(key, defaultValue), defaultValue, lo, hi);
}

double LocalSave::GetDoubleIn(std::string_view key, double defaultValue, double lo, double hi) {
    return KeptIn(key, GetDouble(key, defaultValue), defaultValue, lo, hi);
}

void LocalSave::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    auto value = ReadTyped(key, eng::PrefType::Float, "a float");
    return value ? value->f : defaultValue;
}

void LocalSave::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = ReadText(key, "a text");
    return value ? std::move(*value) : std::string(defaultValue);
}

void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

// Only a stored 1 is true; any other int, 2 for instance, reads as false.
bool LocalSave::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    // The default's own text always parses back to it, so an absent key needs no parse.
    auto text = ReadText(key, "a number text");
    if (!text) return defaultValue;
    if (auto value = ParseDouble(*text)) return *value;
    ReportDamaged(key, *text, "number", "not a decimal number");
    return defaultValue;
}

// Kept as text because a float slot would round it to about seven significant digits. GetFloat on
// such a key finds a text and returns its default.
void LocalSave::SetDouble(std::string_view key, double value) { SetString(key, FormatDouble(value)); }

DateTime LocalSave::GetDateTime(std::string_view key, DateTime defaultValue) {
    auto text = ReadText(key, "a date-time text");
    if (!text) return defaultValue;
    // The parser also takes forms SetDateTime never writes, such as a date without a time, which
    // reads as midnight.
    if (auto value = ParseDateTime(*text)) return *value;
    ReportDamaged(key, *text, "date-time", "expected M/d/yyyy h:mm:ss AM");
    return defaultValue;
}

void LocalSave::SetDateTime(std::string_view key, DateTime value) { SetString(key, FormatDateTime(value)); }

bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }

void LocalSave::SaveAll() { Store().Save(); }

void LocalSave::DeleteAll() { Store().DeleteAll(); }

// Affects later WriteJsonFile calls only; the folder is created there, when first needed.
void LocalSave::SetDataFolder(fs::path folder) { DataFolderSlot() = std::move(folder); }

fs::path LocalSave::DataFolder() { return DataFolderSlot(); }

std::optional<std::string> LocalSave::LoadTextResource(const std::string& path) {
    // JSON texts come through the asset layer, which reports a missing one in its own words.
    std::string_view name(path);
    // Paths are accepted with or without the folder prefix; Load_RefJson gets the name without it.
    if (name.starts_with(REFJSON_FOLDER)) name.remove_prefix(REFJSON_FOLDER.size());
    auto resource = LocalAssetMgr::Instance().Load_RefJson(name);
    if (!resource) return std::nullopt;
    // Copied into the result, so the text stays valid after the resource is released.
    return resource->text();
}

// Returns false, with the reason logged, when the file could not be put in place; an earlier file
// of that name then keeps its content.
bool LocalSave::WriteJsonFile(std::string_view keyName, const std::string& text) {
    std::error_code ec;
    const fs::path folder = fs::absolute(DataFolderSlot() / "Resources" / "Refjson", ec);
    const fs::path file = folder / (std::string(keyName) + ".txt");
    // The error code is not examined here: if the folder cannot be made, opening the temporary
    // file fails and is reported below.
    fs::create_directories(folder, ec);
    // Written beside the target and renamed over it, so a failed write never leaves a
    // truncated layout library behind.
    fs::path temp = file;
    // "box" is written as "box.txt.tmp". It lies in the target's own folder, so the rename stays
    // within one file system.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test because buffered data may fail to reach the disk only now; a
        // failed open or write shows in the same test. An open file also could not be renamed on
        // Windows.
        out.close();
        if (!out) {
            eng::Log::ErrorF("LocalSave: cannot write \"{}\"", file.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // The message is logged before the removal, which overwrites ec.
        eng::Log::ErrorF("LocalSave: cannot write \"{}\": {}", file.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    eng::Log::Info("Player data saved to: " + file.string());
    return true;
}

// Logs at each call, unlike WarnOnce. It changes nothing in the store; returning the default is
// left to the getter that calls it.
void LocalSave::ReportDamaged(std::string_view key, std::string_view text, std::string_view what,
                              std::string_view detail) {
    eng::Log::ErrorF("LocalSave: \"{}\" holds a damaged {} ({}): \"{}\"; using the default", key, what, detail,
                     Excerpt(text));
}

void LocalSave::ReportDamagedResource(std::string_view path, std::string_view detail) {
    // Shipped JSON texts are the game's data: a damaged one stops the run.
    DataFault::Report(fmt::format("LocalSave: text resource \"{}\" is not a valid JSON object ({})", path, detail));
}
