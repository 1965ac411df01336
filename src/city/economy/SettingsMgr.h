// The sound, music, vibration and reduced-effects switches, read from and written to the save store on
// every access.
#pragma once

#include <string>

#include "frame/bus/CallbackList.h"
#include "frame/Singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    void Init() {}
    void Clear() {}

    // All three are on until the player turns them off.
    bool OpenSound() const;
    void SetOpenSound(bool value);
    bool OpenMusic() const;
    void SetOpenMusic(bool value);
    bool OpenVirate() const;
    void SetOpenVirate(bool value);
    // Off until the player asks for calmer screens: no shakes, no flashes (read where they happen).
    bool EffectsReduced() const;
    void SetEffectsReduced(bool value);

    // Raised with the new value whenever the music switch is set; the sound channels listen.
    CallbackList<bool> onMusicChange;
    CallbackList<bool> onSoundChange;

    const std::string SOUND_KEY = "OpenSound";
    const std::string MUSIC_KEY = "OpenMusic";
    const std::string VIRATE_KEY = "OpenVirate";
    const std::string EFFECTS_KEY = "EFFECTS_REDUCED";
};
