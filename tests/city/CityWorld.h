// A headless engine over the shipped city scene data and tables, with the wallet, facilities and
// city view booted as the game does and a plain camera on the castle point; bus messages the city
// sends to others are journaled.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "frame/bus/Send.h"

class FactoryView;

namespace citytest {

class CityWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Facilities 0 .. bought-1 stored as bought (and the next one for sale), `full` of them full.
    static void Store(int bought, std::vector<int> full = {}, double diamonds = 0);
    // Boots the wallet, the facilities and the city view; `inCity` puts the game in building mode.
    void Boot(bool inCity = true);
    void Run(float seconds, float step = 1.f / 60.f);
    FactoryView& View();
    int Sent(SendType type) const;

    std::unique_ptr<eng::Engine> engine;
    std::vector<std::pair<SendType, Payload>> sent;

private:
    static constexpr SendType WATCHED[] = {SendType::ShowFlyCoin, SendType::CameraToIdle, SendType::CameraToMain,
                                           SendType::CameraToLastLockFloor, SendType::ExitCastle,
                                           SendType::NextGuide};
};

}  // namespace citytest
