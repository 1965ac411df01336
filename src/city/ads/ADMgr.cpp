#include "city/ads/ADMgr.h"


#include "data/save/LocalSave.h"

void ADMgr::Init() {
    RefreshDuration();
    m_isFirstGame = LocalSave::GetBool(IS_FIRST_GAME, true);
    if (m_isFirstGame) LocalSave::SetBool(IS_FIRST_GAME, false);
    if (!msgUp_) Send::RegisterMsg(SendType::UseAD, MakeCallback(this, &ADMgr::UseAD));
    msgUp_ = true;
}

void ADMgr::Clear() {
    if (msgUp_) Send::UnregisterMsg(SendType::UseAD, MakeCallback(this, &ADMgr::UseAD));
    msgUp_ = false;
}

void ADMgr::RefreshDuration() {
    doubleDuration = AD_DOUBLE_DURATION;
    autoDuration = AD_AUTO_DURATION;
}

void ADMgr::UseAD(const Payload& objs) {
    const bool start = objs.GetBool(0);
    switch (objs.GetEnum<ADType>(1)) {
        case ADType::AutoCollect:
            autoTimer = start ? autoDuration : 0.f;
            autoInUse = start;
            break;
        case ADType::DoubleGain:
            doubleGainTimer = start ? doubleDuration : 0.f;
            doubleGainInUse = start;
            break;
    }
}

void ADMgr::UpdateCount(float deltaTime) {
    Count(ADType::DoubleGain, doubleGainTimer, doubleGainInUse, deltaTime);
    Count(ADType::AutoCollect, autoTimer, autoInUse, deltaTime);
}

void ADMgr::Count(ADType kind, float& timer, bool& inUse, float deltaTime) {
    if (!inUse) return;
    timer -= deltaTime;
    if (timer <= 0.f) {
        timer = 0.f;
        inUse = false;
        Send::SendMsg(SendType::UseAD, {MsgValue(false), MsgValue(kind)});
    }
    Send::SendMsg(SendType::RefreshADCount, {MsgValue(kind), MsgValue(timer)});
}
