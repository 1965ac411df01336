#include "city/economy/SettingsMgr.h"

#include "data/save/LocalSave.h"

bool SettingsMgr::OpenMusic() const { return LocalSave::GetBool(MUSIC_KEY, true); }
void SettingsMgr::SetOpenMusic(bool value) {
    LocalSave::SetBool(MUSIC_KEY, value);
    onMusicChange.Invoke(value);
}
bool SettingsMgr::OpenVirate() const { return LocalSave::GetBool(VIRATE_KEY, true); }
void SettingsMgr::SetOpenVirate(bool value) { LocalSave::SetBool(VIRATE_KEY, value); }
