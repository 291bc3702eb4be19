/*
 * Hands out makeup contexts from a replaceable factory guarded by a mutex, and falls back to a
 * plain context that the effect recognises by its failed cast.
 */
#include "IVxMakeupContext.h"

#include "CVxBaseEffectContext.h"

#include <mutex>

namespace {

// Where no AR scene library installed the makeup context: nothing to draw from.
class CVxUndrivenMakeupContext : public CVxBaseEffectContext {
public:
    explicit CVxUndrivenMakeupContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};

std::mutex& makeupContextFactoryMutex()
{
    // A function-local static is built on first use, so a library may install its factory during
    // its own static initialization.
    static std::mutex mutex;
    return mutex;
}

VxMakeupContextFactory& installedMakeupContextFactory()
{
    static VxMakeupContextFactory factory;
    return factory;
}

} // namespace

void VxInstallMakeupContextFactory(VxMakeupContextFactory factory)
{
    const std::lock_guard<std::mutex> lock(makeupContextFactoryMutex());
    installedMakeupContextFactory() = std::move(factory);
}

CVxBaseEffectContext* VxCreateMakeupContext(IVxEffectDescriptor* descriptor)
{
    VxMakeupContextFactory factory;
    {
        const std::lock_guard<std::mutex> lock(makeupContextFactoryMutex());
        // The factory is copied under the lock but called outside it, so it may itself install
        // another one without deadlock.
        factory = installedMakeupContextFactory();
    }
    CVxBaseEffectContext* context = factory ? factory(descriptor) : nullptr;
    return context ? context : new CVxUndrivenMakeupContext(descriptor);
}

IVxMakeupContext* VxMakeupContextOf(IVxEffectContext* context)
{
    return dynamic_cast<IVxMakeupContext*>(context);
}
