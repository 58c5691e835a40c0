#pragma once
// What every troop type does when its attack lands (called from its attack animation or timer).
class IFightable {
public:
    virtual ~IFightable() = default;
    virtual void Attack() = 0;
};
