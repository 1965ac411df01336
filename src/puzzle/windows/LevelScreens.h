// Opens the level's screens on the level model's events: the win window when the win countdown ends,
// the continue window when the castle falls; points the skills' tip and advertisement at the screens.
#pragma once

class LevelScreens {
public:
    // Once per run, after the window layer is connected.
    static void Connect();
    static void Disconnect();
};
