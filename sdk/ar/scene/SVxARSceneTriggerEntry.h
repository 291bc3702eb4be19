#pragma once

#include <memory>

class CVxARSceneTriggerDesc;
class CVxARSceneTriggerScheduler;

// What an event or a scheduler fires: one trigger, or a scheduler that picks among its own entries.
// Owns what it holds.
struct SVxARSceneTriggerEntry {
    explicit SVxARSceneTriggerEntry(std::unique_ptr<CVxARSceneTriggerDesc> trigger);
    explicit SVxARSceneTriggerEntry(std::unique_ptr<CVxARSceneTriggerScheduler> scheduler);
    SVxARSceneTriggerEntry(SVxARSceneTriggerEntry&&) noexcept;
    SVxARSceneTriggerEntry& operator=(SVxARSceneTriggerEntry&&) noexcept;
    ~SVxARSceneTriggerEntry();

    std::unique_ptr<CVxARSceneTriggerDesc> trigger;
    std::unique_ptr<CVxARSceneTriggerScheduler> scheduler;
    bool isScheduler = false;
};
