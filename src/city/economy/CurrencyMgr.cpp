#include "city/economy/CurrencyMgr.h"

#include "data/save/LocalSave.h"

void CurrencyMgr::Init() {
    m_gold = LocalSave::GetDoubleIn(GOLD, 0.0, 0.0, MAX_BALANCE);
    m_diamond = LocalSave::GetDoubleIn(DIAMOND, 0.0, 0.0, MAX_BALANCE);
    m_offsetGold = 0.0;
    InitMsg();
}

void CurrencyMgr::Clear() { ClearMsg(); }

void CurrencyMgr::InitMsg() { Send::RegisterMsg(SendType::CollectCoin, MakeCallback(this, &CurrencyMgr::CollectCoin)); }

void CurrencyMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::CollectCoin, MakeCallback(this, &CurrencyMgr::CollectCoin));
}

void CurrencyMgr::SetOffsetGold(double value) {
    m_offsetGold = value;
    LocalSave::SetDouble(OFFSET_GOLD, value);
    Send::SendMsg(SendType::OffsetGoldChange, {});
}

void CurrencyMgr::SetGold(double value) {
    m_gold = value;
    LocalSave::SetDouble(GOLD, value);
    Send::SendMsg(SendType::GoldChange, {});
}

void CurrencyMgr::SetDiamond(double value) {
    m_diamond = value;
    LocalSave::SetDouble(DIAMOND, value);
    Send::SendMsg(SendType::DiamondChange, {});
}

void CurrencyMgr::Collect() {
    SetGold(OffsetGold() + Gold());
    SetOffsetGold(0.0);
}

void CurrencyMgr::CollectCoin(const Payload&) { Collect(); }

void CurrencyMgr::Tick(float dt) {
    if (!autoCollectInUse || !autoCollectInUse()) return;
    autoTimer += dt;
    if (autoTimer >= autoDuration) {
        autoTimer = 0.f;
        Collect();
    }
}
