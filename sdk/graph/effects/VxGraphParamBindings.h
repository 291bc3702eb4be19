#pragma once

#include "CVxString.h"

#include <cstdint>
#include <initializer_list>

class CVxGraphEffectInstanceContext;
class IVxEffectSettings;

// How one graph parameter reaches a built-in effect's parameter.
enum class EVxGraphBinding {
    // Read at the node's time.
    Float,
    // The float read at the node's time, truncated toward zero.
    Integer,
    Boolean,
    Color,
    // The text at time 0, turned into an item by the binding's word function.
    Menu,
    // The same with the text at the node's time.
    TimedMenu,
    // The text at the node's time.
    String,
};

struct SVxGraphParamBinding {
    const char* name;
    std::int32_t id;
    EVxGraphBinding kind;
    std::uint32_t (*menuItem)(const CVxString& word) = nullptr;
};

// Reads every binding's value in list order, then sets each under its id.
void ApplyGraphParamBindings(CVxGraphEffectInstanceContext* context, double time, IVxEffectSettings* settings,
    std::initializer_list<SVxGraphParamBinding> bindings);

// The settings' current time is the node's whole milliseconds in microseconds; start and end 0.
void SetGraphNodeTimes(IVxEffectSettings* settings, double time);
