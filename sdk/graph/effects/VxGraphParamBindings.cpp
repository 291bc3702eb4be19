/*
 * Copies graph parameter values into a built-in effect's settings, driven by a list of bindings.
 * ApplyGraphParamBindings makes two passes over the list: the first reads the values from the
 * instance context into a buffer, the second writes them out, so no setter runs before the last
 * read is done. The binding's kind picks both the getter and the setter, and the two switches must
 * agree on which field of the buffer they use.
 */
#include "VxGraphParamBindings.h"

#include "CVxGraphEffectInstanceContext.h"
#include "IVxEffectSettings.h"

#include <vector>

namespace {

// Only the field that belongs to the binding's kind is filled; the others keep their defaults.
// Menu items travel in number, as a double holds any 32-bit item exactly.
struct SGraphBoundValue {
    double number = 0;
    CVxString text;
    bool boolean = false;
    SVxColor color;
};

SGraphBoundValue readGraphBinding(
    CVxGraphEffectInstanceContext* context, double time, const SVxGraphParamBinding& binding)
{
    const CVxString name = CVxString::fromLatin1(binding.name);
    SGraphBoundValue value;
    switch (binding.kind) {
    case EVxGraphBinding::Float:
    case EVxGraphBinding::Integer:
        value.number = context->GetFloat(name, time);
        break;
    case EVxGraphBinding::Boolean:
        value.boolean = context->GetBoolean(name);
        break;
    case EVxGraphBinding::Color:
        value.color = context->GetColor(name);
        break;
    case EVxGraphBinding::Menu:
        // menuItem is called without a null test, so a Menu or TimedMenu binding must supply one.
        value.number = binding.menuItem(context->GetString(name));
        break;
    case EVxGraphBinding::TimedMenu:
        value.number = binding.menuItem(context->GetString(name, time));
        break;
    case EVxGraphBinding::String:
        value.text = context->GetString(name, time);
        break;
    }
    return value;
}

void setGraphBinding(IVxEffectSettings* settings, const SVxGraphParamBinding& binding, const SGraphBoundValue& value)
{
    switch (binding.kind) {
    case EVxGraphBinding::Float:
        settings->SetFloatParam(binding.id, value.number);
        break;
    case EVxGraphBinding::Integer:
        // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2. The value must fit 32
        // bits, as the cast is undefined beyond that.
        settings->SetIntParam(binding.id, std::int32_t(value.number));
        break;
    case EVxGraphBinding::Boolean:
        settings->SetBooleanParam(binding.id, value.boolean);
        break;
    case EVxGraphBinding::Color: {
        const float rgba[4] = { value.color.red, value.color.green, value.color.blue, value.color.alpha };
        settings->SetColorParam(binding.id, rgba);
        break;
    }
    case EVxGraphBinding::Menu:
    case EVxGraphBinding::TimedMenu:
        settings->SetMenuParam(binding.id, std::uint32_t(value.number));
        break;
    case EVxGraphBinding::String:
        settings->SetStringParam(binding.id, value.text);
        break;
    }
}

} // namespace

void ApplyGraphParamBindings(CVxGraphEffectInstanceContext* context, double time, IVxEffectSettings* settings,
    std::initializer_list<SVxGraphParamBinding> bindings)
{
    std::vector<SGraphBoundValue> values;
    values.reserve(bindings.size());
    for (const SVxGraphParamBinding& binding : bindings)
        values.push_back(readGraphBinding(context, time, binding));
    // Both passes walk the same list, so position alone pairs a value with its binding.
    auto value = values.begin();
    for (const SVxGraphParamBinding& binding : bindings)
        setGraphBinding(settings, binding, *value++);
}

void SetGraphNodeTimes(IVxEffectSettings* settings, double time)
{
    // The fraction is cut before the multiplication: 40.9 ms gives 40000, not 40900.
    settings->SetTimes(std::int64_t(time) * 1000, 0, 0);
}
