/*
 * Runs two independent countdowns that a bus message starts or stops and the per-frame update
 * drains, reporting the time left after each step.
 */
#include "city/ads/ADMgr.h"


#include "data/save/LocalSave.h"

void ADMgr::Init() {
    RefreshDuration();
    m_isFirstGame = LocalSave::GetBool(IS_FIRST_GAME, true);
    if (m_isFirstGame) LocalSave::SetBool(IS_FIRST_GAME, false);
    // A repeated Init must not subscribe again, or one message would be handled twice.
    if (!subs_.Size()) subs_.Add(Subscribe(this, &ADMgr::UseAD));
}

void ADMgr::Clear() { subs_.Clear(); }

void ADMgr::RefreshDuration() {
    doubleDuration = AD_DOUBLE_DURATION;
    autoDuration = AD_AUTO_DURATION;
}

void ADMgr::UseAD(const msg::UseAD& m) {
    const bool start = m.inUse;
    switch (m.type) {
        case ADType::AutoCollect:
            // Starting a boost that already runs sets its clock back to the full duration; the
            // time left is not added.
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
        // The end is announced with the message that also starts boosts, so UseAD here receives it
        // too and merely repeats the zero and the false.
        Post(msg::UseAD{false, kind});
    }
    Post(msg::RefreshADCount{kind, timer});
}
