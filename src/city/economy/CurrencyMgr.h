// The player's wallet: gold, diamonds and gold earned but not yet added. Every change is written
// to the save store at once and announced on the bus.
#pragma once

#include <functional>
#include <string_view>

#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    static constexpr std::string_view OFFSET_GOLD = "OFFSET_GOLD";
    static constexpr std::string_view GOLD = "Gold";
    static constexpr std::string_view DIAMOND = "DIAMOND";
    // No play earns more than this; a stored balance beyond it is damaged (and would lose cents).
    static constexpr double MAX_BALANCE = 1e15;

    // Loads gold and diamonds; pending gold starts empty on every run (the stored value is not read).
    void Init();
    void Clear();

    double OffsetGold() const { return m_offsetGold; }
    double Gold() const { return m_gold; }
    double Diamond() const { return m_diamond; }
    // The only writers: store, write through, then send OffsetGoldChange / GoldChange / DiamondChange.
    void SetOffsetGold(double value);
    void SetGold(double value);
    void SetDiamond(double value);

    // Balances are never clamped here; spenders check affordability before they call.
    void AddCash(double value) { SetGold(Gold() + value); }
    void MinusCash(double value) { SetGold(Gold() - value); }
    void AddDiamond(double value) { SetDiamond(Diamond() + value); }
    void MinusDiamond(double value) { SetDiamond(Diamond() - value); }

    // Moves the pending gold into the wallet.
    void Collect();
    // Automatic collection once a period while the auto-collect boost is in use.
    void Tick(float dt);

    // Whether the advertisement reward's auto-collect boost is running; unset means it is not.
    std::function<bool()> autoCollectInUse;

    float autoTimer = 0.f;
    float autoDuration = 1.f;

private:
    void InitMsg();
    void ClearMsg();

    double m_offsetGold = 0.0;
    double m_gold = 0.0;
    double m_diamond = 0.0;
    Subscriptions subs_;
};
