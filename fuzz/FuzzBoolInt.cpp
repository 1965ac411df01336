// Native reads across mixed types: a sequence of writes and reads checked against a model.
#include "FuzzSupport.h"
#include "data/save/LocalSave.h"

#include <cstdint>
#include <map>
#include <variant>

namespace {
// The names repeat two of KEYS, so reads through the enumeration meet values that the string-keyed
// writes left.
enum class Counter { GameTimes = 0, BestScore = 1 };
}  // namespace
template <>
struct EnumNames<Counter> {
    static constexpr EnumEntry<Counter> entries[] = {{Counter::GameTimes, "GameTimes"}, {Counter::BestScore, "BestScore"}};
};

namespace {
using Model = std::map<std::string, std::variant<std::int32_t, float, std::string>>;
// So few keys make writes of different types land on the same entry often, which the mixed reads
// depend on.
const char* const KEYS[] = {"OpenMusic", "GameTimes", "BestScore", "Gold"};

// Reads up to four bytes, highest first, and moves p past them. Short input uses what is left:
// bytes 01 02 give 258, and no bytes give 0.
std::int32_t TakeInt(const std::uint8_t*& p, const std::uint8_t* end) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && p < end; ++i) v = (v << 8) | *p++;
    return static_cast<std::int32_t>(v);
}
}  // namespace

// One byte drives each round: the low three bits choose the operation, bits 4 and 5 the key, bit 7
// the flag. For example, 0x95 is operation 5 on GameTimes with the flag set.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    Model model;
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    while (p < end) {
        const std::uint8_t op = *p++;
        const std::string key = KEYS[(op >> 4) % 4];
        const bool flag = op & 0x80;
        switch (op % 8) {
            case 0: {
                const std::int32_t v = TakeInt(p, end);
                LocalSave::SetInt(key, v);
                model[key] = v;
                break;
            }
            case 1:
                LocalSave::SetBool(key, flag);
                // The model keeps a bool as an int, so a later GetInt must see 1 or 0.
                model[key] = std::int32_t{flag ? 1 : 0};
                break;
            case 2: {
                // The range -3 to 3 often yields texts such as "1" that look like an int or a
                // bool, yet typed reads must still fall back.
                const std::string text = std::to_string(TakeInt(p, end) % 4);
                LocalSave::SetString(key, text);
                model[key] = text;
                break;
            }
            case 3: {
                // Eighths are exact in a float, so no rounding enters the model: -999 becomes
                // -124.875.
                const float v = static_cast<float>(TakeInt(p, end) % 1000) / 8.f;
                LocalSave::SetFloat(key, v);
                model[key] = v;
                break;
            }
            case 4: {
                auto it = model.find(key);
                // Only a stored int of exactly 1 reads as true, so 2 reads as false. A float, a
                // string or a missing key gives the fallback.
                const bool want = it != model.end() && std::holds_alternative<std::int32_t>(it->second)
                                      ? std::get<std::int32_t>(it->second) == 1
                                      : flag;
                FUZZ_CHECK(LocalSave::GetBool(key, flag) == want);
                break;
            }
            case 5: {
                auto it = model.find(key);
                const std::int32_t fallback = TakeInt(p, end);
                const std::int32_t want = it != model.end() && std::holds_alternative<std::int32_t>(it->second)
                                              ? std::get<std::int32_t>(it->second)
                                              : fallback;
                FUZZ_CHECK(LocalSave::GetInt(key, fallback) == want);
                const Counter counter = flag ? Counter::BestScore : Counter::GameTimes;
                FUZZ_CHECK(LocalSave::GetInt(counter, fallback) == LocalSave::GetInt(EnumToString(counter), fallback));
                break;
            }
            case 6:
                FUZZ_CHECK(LocalSave::HasKey(key) == (model.count(key) > 0));
                break;
            default:
                if (flag) {
                    LocalSave::DeleteAll();
                    model.clear();
                }
                break;
        }
    }
    // Writing a key again with another type must replace its entry, not add a second one.
    FUZZ_CHECK(eng::PrefStore::Current().All().size() == model.size());
    return 0;
}
