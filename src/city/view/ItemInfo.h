// What the item information panel asks of a collectible item; the shop's items answer it.
#pragma once

#include <string>

class ItemInfo {
public:
    virtual ~ItemInfo() = default;
    virtual std::string GetDesc() const = 0;
    // The unlock condition's progress, coloured by whether it is met.
    virtual std::string GetProgress() const = 0;
    // Still to be unlocked (the shop's Lock state).
    virtual bool IsLocked() const = 0;
    // True when the unlock went through (the shop's Success answer).
    virtual bool TryUnLockItem() = 0;
};
