#include "SVxARSceneTriggerEntry.h"

#include "CVxARSceneTriggerDesc.h"
#include "CVxARSceneTriggerScheduler.h"

SVxARSceneTriggerEntry::SVxARSceneTriggerEntry(std::unique_ptr<CVxARSceneTriggerDesc> trigger)
    : trigger(std::move(trigger))
{
}

SVxARSceneTriggerEntry::SVxARSceneTriggerEntry(std::unique_ptr<CVxARSceneTriggerScheduler> scheduler)
    : scheduler(std::move(scheduler))
    , isScheduler(true)
{
}

SVxARSceneTriggerEntry::SVxARSceneTriggerEntry(SVxARSceneTriggerEntry&&) noexcept = default;
SVxARSceneTriggerEntry& SVxARSceneTriggerEntry::operator=(SVxARSceneTriggerEntry&&) noexcept = default;
SVxARSceneTriggerEntry::~SVxARSceneTriggerEntry() = default;
