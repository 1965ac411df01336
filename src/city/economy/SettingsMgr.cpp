/*
 * Passes each switch straight through to the save store with a default for a missing key, holding
 * no copy of its own.
 */
#include "city/economy/SettingsMgr.h"

#include "data/save/LocalSave.h"

bool SettingsMgr::OpenSound() const { return LocalSave::GetBool(SOUND_KEY, true); }
void SettingsMgr::SetOpenSound(bool value) {
    LocalSave::SetBool(SOUND_KEY, value);
    // Raised after the store is written, so a listener that calls OpenSound gets the new value;
    // setting the same value raises it again.
    onSoundChange.Invoke(value);
}
bool SettingsMgr::OpenMusic() const { return LocalSave::GetBool(MUSIC_KEY, true); }
void SettingsMgr::SetOpenMusic(bool value) {
    LocalSave::SetBool(MUSIC_KEY, value);
    onMusicChange.Invoke(value);
}
bool SettingsMgr::OpenVirate() const { return LocalSave::GetBool(VIRATE_KEY, true); }
// No callback is raised here, so readers notice a change when they next ask.
void SettingsMgr::SetOpenVirate(bool value) { LocalSave::SetBool(VIRATE_KEY, value); }
bool SettingsMgr::EffectsReduced() const { return LocalSave::GetBool(EFFECTS_KEY, false); }
void SettingsMgr::SetEffectsReduced(bool value) { LocalSave::SetBool(EFFECTS_KEY, value); }
