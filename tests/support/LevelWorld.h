// The headless world a level is played in by tests and benchmarks: a live engine with physics over the
// shipped scene data, every component type registered, the tables loaded and the game's wired main-loop
// ticks running each frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "frame/boot/BootTable.h"

class LevelWorld {
public:
    explicit LevelWorld(std::uint64_t seed);
    ~LevelWorld();
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    // Boots the level, play and view managers as the game does; torn down again with the world.
    void Boot();
    bool Booted() const { return booted_; }

    eng::Engine& engine() { return *engine_; }

private:
    // The game's own wiring, kept apart from the boot component's table.
    BootTable boot_;
    std::unique_ptr<eng::Engine> engine_;
    bool booted_ = false;
};
