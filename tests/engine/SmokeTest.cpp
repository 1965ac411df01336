/*
 * Steps a new engine through one 16 ms frame without crashing.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Builds) { eng::Engine e; e.Frame(0.016f); SUCCEED(); }
