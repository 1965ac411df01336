/*
 * Keeps the balances in memory and mirrors each setter's value to the save store before announcing
 * it. Collecting, by message or by the timed tick, goes through the same setters.
 */
#include "city/economy/CurrencyMgr.h"

#include "data/save/LocalSave.h"

void CurrencyMgr::Init() {
    m_gold = LocalSave::GetDoubleIn(GOLD, 0.0, 0.0, MAX_BALANCE);
    m_diamond = LocalSave::GetDoubleIn(DIAMOND, 0.0, 0.0, MAX_BALANCE);
    m_offsetGold = 0.0;
    InitMsg();
}

void CurrencyMgr::Clear() { ClearMsg(); }

void CurrencyMgr::InitMsg() {
    // Subscribing again on a repeated Init would make one CollectCoin message collect twice.
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe<msg::CollectCoin>([this] { Collect(); }));
}

void CurrencyMgr::ClearMsg() { subs_.Clear(); }

void CurrencyMgr::SetOffsetGold(double value) {
    m_offsetGold = value;
    LocalSave::SetDouble(OFFSET_GOLD, value);
    Post(msg::OffsetGoldChange{});
}

void CurrencyMgr::SetGold(double value) {
    m_gold = value;
    LocalSave::SetDouble(GOLD, value);
    Post(msg::GoldChange{});
}

void CurrencyMgr::SetDiamond(double value) {
    m_diamond = value;
    LocalSave::SetDouble(DIAMOND, value);
    Post(msg::DiamondChange{});
}

void CurrencyMgr::Collect() {
    // Gold is raised before the pending amount is cleared; in the other order the sum would add 0.
    SetGold(OffsetGold() + Gold());
    SetOffsetGold(0.0);
}

void CurrencyMgr::Tick(float dt) {
    if (!autoCollectInUse || !autoCollectInUse()) return;
    autoTimer += dt;
    if (autoTimer >= autoDuration) {
        // The clock restarts at 0 without the remainder, so a frame of 2.5 s with a period of 1 s
        // collects once.
        autoTimer = 0.f;
        Collect();
    }
}
