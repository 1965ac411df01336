// What the device's back action (Esc, the phone's back button) does on the game's screens.
#pragma once

class BackKeyRoute {
public:
    // Makes this the back handler; once per run, after the window layer is connected.
    static void Connect();
    static void Disconnect();

    // Closes the top dialog a tap beside it would close; with none, during a level whose home button
    // can be pressed, opens the quit window. Nothing while the transition changes the screens or an
    // advertisement covers them.
    static void Press();
};
