// A fresh in-memory save store per test and a journal of the wallet and profile messages.
#pragma once

#include <gtest/gtest.h>

#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/core/PrefStore.h"
#include "frame/Send.h"

namespace citytest {

// One delivered message: its kind and its payload read as ints (enum values by their number).
struct Heard {
    SendType type;
    std::vector<int> values;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os);

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<Heard> heard;

private:
    static constexpr SendType WATCHED[] = {SendType::GoldChange,    SendType::DiamondChange,
                                           SendType::OffsetGoldChange, SendType::GradeChange,
                                           SendType::ExpChange,     SendType::ScoreChange,
                                           SendType::TaskValueChange};
    BroadcastCallBack Listener(SendType type);
};

}  // namespace citytest
