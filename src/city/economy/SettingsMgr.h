// The music and vibration switches, read from and written to the save store on every access.
#pragma once

#include <string>

#include "frame/bus/CallbackList.h"
#include "frame/Singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    void Init() {}
    void Clear() {}

    // Both are on until the player turns them off.
    bool OpenMusic() const;
    void SetOpenMusic(bool value);
    bool OpenVirate() const;
    void SetOpenVirate(bool value);

    // Raised with the new value whenever the music switch is set; the sound channels listen.
    CallbackList<bool> onMusicChange;

    const std::string MUSIC_KEY = "OpenMusic";
    const std::string VIRATE_KEY = "OpenVirate";
};
