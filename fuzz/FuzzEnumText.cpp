// Stored enumeration texts: names and numbers, for a signed and a one-byte enumeration.
#include "FuzzSupport.h"
#include "data/save/LocalSave.h"

#include <cstdint>

namespace fuzz {
// The values have a gap and a negative, so a number such as 5 lies inside the range but matches no
// entry.
enum class GuideState { Normal_WaitInit = 0, Normal_ClickBox = 1, Build_ClickToBuild = 10, Done = -1 };
// 200 fits an unsigned byte but not a signed one, where it would turn into -56.
enum class Small : std::uint8_t { A = 0, B = 200 };
}  // namespace fuzz

template <>
struct EnumNames<fuzz::GuideState> {
    using E = fuzz::GuideState;
    static constexpr EnumEntry<E> entries[] = {{E::Normal_WaitInit, "Normal_WaitInit"},
                                               {E::Normal_ClickBox, "Normal_ClickBox"},
                                               {E::Build_ClickToBuild, "Build_ClickToBuild"},
                                               {E::Done, "Done"}};
};
template <>
struct EnumNames<fuzz::Small> {
    using E = fuzz::Small;
    static constexpr EnumEntry<E> entries[] = {{E::A, "A"}, {E::B, "B"}};
};

namespace {
template <class E>
void Check(const std::string& text, E fallback) {
    const auto parsed = EnumParse<E>(text);
    // The value has to survive, not the spelling.
    if (parsed) FUZZ_CHECK(EnumParse<E>(EnumToString(*parsed)) == parsed);
    eng::PrefStore::Current().SetString("CUR_GUIDE", text);
    FuzzErrorCount errors;
    const E read = LocalSave::GetEnum("CUR_GUIDE", fallback);
    // An accepted text must read without an error; a rejected one must count exactly one and give
    // the fallback.
    FUZZ_CHECK(errors.Count() == (parsed ? 0 : 1));
    FUZZ_CHECK(read == (parsed ? *parsed : fallback));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // One text runs through both enumerations because they disagree on it: "-1" is the value of
    // Done but does not fit the one-byte type.
    Check(text, fuzz::GuideState::Done);
    Check(text, fuzz::Small::B);
    return 0;
}
