// The game's save facade: typed values over the engine's preference store, one write per change.
#pragma once

#include "data/save/DateTimeText.h"
#include "frame/EnumNames.h"
#include "data/save/JsonText.h"
#include "data/save/Serialization.h"
#include "engine/core/PrefStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every operation goes straight to eng::PrefStore::Current(); nothing is buffered here.
// Stored texts that do not decode (damaged or foreign data) read as the read's default
// (none for JSON objects) with one logged error. A value of another native type than the read's
// reads as the default too, and a ranged read brings a value outside its range to the nearest
// bound; both with one warning naming the key (once per key and run). Main thread only.
class LocalSave {
public:
    LocalSave() = delete;

    // The writes of one player action (a purchase, a collection, a win and its reward) as one
    // store transaction: a kill keeps all of them or none. Nests; commits at the outermost end.
    using Group = eng::PrefStore::Group;

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    // An int in [lo, hi]: the default when absent or of another type, else clamped into the range.
    static std::int32_t GetIntIn(std::string_view key, std::int32_t defaultValue, std::int32_t lo, std::int32_t hi);
    template <NamedEnum E>
    static std::int32_t GetIntIn(E key, std::int32_t defaultValue, std::int32_t lo, std::int32_t hi) {
        return GetIntIn(EnumToString(key), defaultValue, lo, hi);
    }
    static void SetInt(std::string_view key, std::int32_t value);
    // Keyed by the enumeration member's name ("GameTimes" for TaskType::GameTimes).
    template <NamedEnum E>
    static std::int32_t GetInt(E key, std::int32_t defaultValue = 0) {
        return GetInt(EnumToString(key), defaultValue);
    }
    template <NamedEnum E>
    static void SetInt(E key, std::int32_t value) {
        SetInt(EnumToString(key), value);
    }

    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    // A finite float in [lo, hi]; NaN reads as the default.
    static float GetFloatIn(std::string_view key, float defaultValue, float lo, float hi);
    static void SetFloat(std::string_view key, float value);

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    // Stored as the int 1 or 0; only a stored 1 reads as true.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    // Stored as text with a period whatever the process locale.
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    // A finite double in [lo, hi]; NaN reads as the default, infinities as the nearest bound.
    static double GetDoubleIn(std::string_view key, double defaultValue, double lo, double hi);
    static void SetDouble(std::string_view key, double value);

    // Stored as the member name, or the decimal number of a value without one.
    template <NamedEnum E>
    static E GetEnum(std::string_view key, E defaultValue) {
        auto text = ReadText(key, "a member name");
        if (!text) return defaultValue;
        if (auto value = EnumParse<E>(*text)) return *value;
        ReportDamaged(key, *text, "enumeration value", "no such member");
        return defaultValue;
    }
    template <NamedEnum E>
    static void SetEnum(std::string_view key, E value) {
        SetString(key, EnumToString(value));
    }

    // Stored as {"target":[...]}; absent or "" reads as an empty list.
    template <class T>
    static std::vector<T> GetList(std::string_view key) {
        auto text = ReadText(key, "a list text");
        if (!text || text->empty()) return {};
        std::string error;
        if (auto wrapped = DecodeJson<Serialization<T>>(*text, &error)) return std::move(wrapped->target);
        ReportDamaged(key, *text, "list", error);
        return {};
    }
    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& list) {
        SetString(key, EncodeValueAsJson(Serialization<T>{list}, false));
    }

    // Stored as "M/d/yyyy h:mm:ss AM" text.
    static DateTime GetDateTime(std::string_view key, DateTime defaultValue);
    static void SetDateTime(std::string_view key, DateTime value);

    // From the store under `configKey`, or with `isTextAsset` from the text resource
    // "Refjson/<configKey>"; none when the text is missing, empty or damaged.
    template <class T>
    static std::optional<T> LoadJson(std::string_view configKey, bool isTextAsset = false) {
        std::string text;
        if (isTextAsset) {
            auto resource = LoadTextResource(std::string(REFJSON_FOLDER) + std::string(configKey));
            if (!resource) return std::nullopt;
            text = std::move(*resource);
        } else {
            text = GetString(configKey, "");
        }
        if (text.empty()) return std::nullopt;
        std::string error;
        if (auto value = DecodeJson<T>(text, &error)) return value;
        if (isTextAsset) {
            ReportDamagedResource(std::string(REFJSON_FOLDER) + std::string(configKey), error);
        } else {
            ReportDamaged(configKey, text, "JSON object", error);
        }
        return std::nullopt;
    }

    // Indented JSON text: stored under `keyName`, or with `saveFile` written to
    // "<data folder>/Resources/Refjson/<keyName>.txt" for the layout authoring tool.
    // False (with a logged error) when the file cannot be written.
    template <class T>
    static bool WriteJson(const T& jsonObj, std::string_view keyName, bool saveFile = false) {
        std::string text = EncodeValueAsJson(jsonObj, true);
        if (!saveFile) {
            SetString(keyName, text);
            return true;
        }
        return WriteJsonFile(keyName, text);
    }

    static bool HasKey(std::string_view key);
    // Flushes the store to persistent storage.
    static void SaveAll();
    // Removes every key, the publisher kit's included.
    static void DeleteAll();

    // The application's data folder for WriteJson files; the working folder until set.
    // Text resources for LoadJson come from eng::Resources, so pointing its root at
    // "<data folder>/Resources" makes written files load back.
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path DataFolder();

    static constexpr std::string_view REFJSON_FOLDER = "Refjson/";

private:
    static eng::PrefStore& Store() { return eng::PrefStore::Current(); }
    static std::optional<std::string> LoadTextResource(const std::string& path);
    static bool WriteJsonFile(std::string_view keyName, const std::string& text);
    // The stored text, or none when absent or (with a warning) of another native type.
    static std::optional<std::string> ReadText(std::string_view key, std::string_view what);
    static std::optional<eng::PrefValue> ReadTyped(std::string_view key, eng::PrefType type, std::string_view what);
    static void WarnOnce(std::string_view key, const std::string& line);
    template <class T>
    static T KeptIn(std::string_view key, T value, T defaultValue, T lo, T hi);
    static void ReportDamaged(std::string_view key, std::string_view text, std::string_view what,
                              std::string_view detail);
    static void ReportDamagedResource(std::string_view path, std::string_view detail);
};
