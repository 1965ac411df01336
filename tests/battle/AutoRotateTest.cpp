// A figure that moves turns to face its way over about a second; one that stands keeps its facing.
#include <gtest/gtest.h>

#include "battle/units/RobotAutoRotateProxy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace {

TEST(AutoRotate, AMovingFigureTurnsToItsHeadingAndAStandingOneDoesNot) {
    eng::Engine engine;
    eng::GameObject* walker = engine.scene().CreateGameObject("Walker");
    eng::GameObject* stander = engine.scene().CreateGameObject("Stander");
    walker->AddComponent<RobotAutoRotateProxy>();
    stander->AddComponent<RobotAutoRotateProxy>();
    engine.Frame(1.f / 60.f);
    for (int i = 0; i < 90; ++i) {
        walker->transform().Translate(eng::Vec3(0.02f, 0.f, 0.f));  // along +x
        engine.Frame(1.f / 60.f);
    }
    const eng::Vec3 facing = eng::Forward(walker->transform().rotation());
    EXPECT_NEAR(facing.x, 1.f, 0.05f);
    EXPECT_NEAR(eng::Forward(stander->transform().rotation()).z, 1.f, 1e-5f);
    eng::TweenManager::Current().KillAll(false);
    eng::Time::Reset();
}

}  // namespace
