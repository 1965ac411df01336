// A fresh in-memory save store per test and a journal of the wallet and profile messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BusRecorder.h"
#include "engine/core/PrefStore.h"
#include "frame/bus/Send.h"

namespace citytest {

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override;

    BusRecorder bus;
    std::vector<Heard>& heard = bus.heard;

private:
    static constexpr SendType WATCHED[] = {SendType::GoldChange,    SendType::DiamondChange,
                                           SendType::OffsetGoldChange, SendType::GradeChange,
                                           SendType::ExpChange,     SendType::ScoreChange,
                                           SendType::TaskValueChange};
};

}  // namespace citytest
