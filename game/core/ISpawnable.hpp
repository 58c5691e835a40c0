#pragma once
// What an army asks of a troop type it trains: how long training takes, and the priority (0 first) in which
// defenders claim their formation slots.
class ISpawnable {
public:
    virtual ~ISpawnable() = default;
    virtual float GetTrainingTime() = 0;
    virtual int GetPriority() = 0;
    virtual void SetTrainingTime(float trainingTime) = 0;
};
