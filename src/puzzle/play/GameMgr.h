// Turns the play messages into slot and hit-point operations and resets the model between plays.
#pragma once

#include "frame/bus/CallbackList.h"
#include <memory>

#include "frame/bus/Send.h"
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
    void OnMinusHP(const Payload& p);
    void OnRevive(const Payload& p);
    void OnSetArcheryColor(const Payload& p);
    void OnStartShoot(const Payload& p);
    void OnCheckShoot(const Payload& p);
    void OnUnlockVacancies(const Payload& p);
    void OnUseSkill(const Payload& p);
    void OnResetPlay(const Payload& p);
};
