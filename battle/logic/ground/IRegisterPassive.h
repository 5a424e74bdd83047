#pragma once

#include <span>

#include "model/skills/SkillDefine.h"

class EventTriggerPassiveSkill;

// A subscriber of the passive-trigger registry (ICoreManager::RegisterPassive): it names the kinds
// of event it waits for and handles each one at once. Its handler may register, unregister, deal
// damage and raise further events; the registry copes with all of these during a dispatch.
class IRegisterPassive {
public:
    virtual ~IRegisterPassive() = default;

    virtual void OnCheckPassive(const EventTriggerPassiveSkill& eventBase) = 0;
    // The kinds of event it waits for, read at registration and at unregistration; the list lives as
    // long as the subscriber, unchanged until its next call.
    virtual std::span<const Brennic::Game::Define::PassiveSkillType> ListEventTrigger() = 0;
};
