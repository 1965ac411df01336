// The key-value preference store the save layer sits on: typed int/float/text values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

enum class PrefType { Int, Float, Text };

struct PrefValue {
    PrefType type = PrefType::Int;
    std::int32_t i = 0;
    float f = 0.f;
    std::string s;
};

// Reading a key as another type than the one stored reads as absent, like the native stores.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;

    // Whatever is stored under `key`, of any type: tells a value of the wrong type from none.
    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Flushes whatever the backend buffers; values are durable per write regardless.
    virtual void Save() = 0;

    // Every stored key with its value, sorted by key (for --dump-prefs and tests).
    virtual std::vector<std::pair<std::string, PrefValue>> All() const = 0;

    // Writes made between the two reach persistent storage together or not at all; nests, and
    // only the outermost end commits. Reads inside see the group's own writes.
    virtual void BeginGroup() {}
    virtual void EndGroup() {}

    // One player action's writes as one group on the current store, committed at scope end.
    class Group {
    public:
        Group() : store_(Current()) { store_.BeginGroup(); }
        ~Group() { store_.EndGroup(); }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        PrefStore& store_;
    };

    // The process-wide store the game reads and writes; an in-memory one until the app installs another.
    static PrefStore& Current();
    static void SetCurrent(std::unique_ptr<PrefStore> store);
};

class MemoryPrefStore final : public PrefStore {
public:
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<std::int32_t> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<PrefValue> Get(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    std::vector<std::pair<std::string, PrefValue>> All() const override;

private:
    const PrefValue* Find(std::string_view key, PrefType type) const;
    std::unordered_map<std::string, PrefValue> values_;
};

}  // namespace eng
