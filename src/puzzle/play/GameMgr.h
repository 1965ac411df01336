// Turns the play messages into slot and hit-point operations and resets the model between plays.
#pragma once

#include <memory>

#include "frame/bus/CallbackList.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"
#include "puzzle/play/GameInfo.h"

class GameMgr : public Singleton<GameMgr> {
public:
    void Init();
    void Clear();

    bool CheckDead() const { return info && info->hpInfo.isDead; }
    int GetCanUseArea() const { return info ? info->GetCanUseArea() : -1; }
    int GetHasBoxArea() const { return info ? info->GetHasBoxArea() : -1; }

    std::unique_ptr<GameInfo> info;

    // Raised at every fall of the castle: the window layer opens the continue window.
    static inline ActionList onCastleFallen;

private:
    void InitMsg();
    void ClearMsg();
    void OnMinusHP(const msg::MinusHP& m);
    void OnSetArcheryColor(const msg::SetArcheryColor& m);
    void OnStartShoot(const msg::StartShoot& m);
    void OnUnlockVacancies(const msg::UnlockVacancies& m);
    void OnUseSkill(const msg::UseSkill& m);
    void ResetPlay();

    Subscriptions subs_;
};
