// What an archer needs of the slot it stands on; the slot model implements it.
#pragma once

class ArcherSlot {
public:
    virtual ~ArcherSlot() = default;
    virtual bool IsUnlocked() const = 0;
    virtual int SlotColor() const = 0;
    // One arrow has left the bow.
    virtual void NextShoot() = 0;
    // The shot in progress was abandoned; look for another target.
    virtual void RefindEnemy() = 0;
};
