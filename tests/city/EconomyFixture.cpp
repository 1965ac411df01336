#include "EconomyFixture.h"

#include <ostream>


namespace citytest {

void PrintTo(const Heard& h, std::ostream* os) {
    *os << static_cast<int>(h.type) << " [";
    for (std::size_t i = 0; i < h.values.size(); ++i) *os << (i ? ", " : "") << h.values[i];
    *os << "]";
}

BroadcastCallBack EconomyTest::Listener(SendType type) {
    return BroadcastCallBack(this, static_cast<std::uintptr_t>(type), [this, type](const Payload& p) {
        Heard h{type, {}};
        for (std::size_t i = 0; i < p.Size(); ++i) h.values.push_back(p.GetInt(i));
        heard.push_back(h);
    });
}

void EconomyTest::SetUp() {
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    for (SendType t : WATCHED) Send::RegisterMsg(t, Listener(t));
}

void EconomyTest::TearDown() {
    for (SendType t : WATCHED) Send::UnregisterMsg(t, Listener(t));
}

}  // namespace citytest
