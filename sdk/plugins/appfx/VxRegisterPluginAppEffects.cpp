#include "VxRegisterPluginAppEffects.h"

#include "CPluxHost.h"
#include "CVxPluginVideoAppFxDesc.h"
#include "VxBuiltinEffects.h"

void RegisterPluginAppEffects(std::unordered_map<CVxByteArray, std::unique_ptr<CVxAppFxDesc>>* table)
{
    CPluxHost* host = CPluxHost::instance();
    if (!host || host->pluginCount() == 0)
        return;
    IVxEffectDescriptor* made = nullptr;
    if (CreateBuiltinVideoEffectDescriptor("plugin video fx", &made) != VxResultSuccess || !made)
        return;
    const CVxComPtr<IVxEffectDescriptor> builtin(made);
    for (std::uint32_t index = 0; index < host->pluginCount(); ++index) {
        auto descriptor = std::make_unique<CVxPluginVideoAppFxDesc>(host->pluginAt(index));
        if (descriptor->declarePluginParams(builtin.get()) && !table->count(descriptor->getName()))
            table->emplace(descriptor->getName(), std::move(descriptor));
    }
}
