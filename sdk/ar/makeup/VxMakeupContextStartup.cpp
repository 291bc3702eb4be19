// Installs the makeup context at start-up, so that every "makeup" use gets the packages and sub-effect
// contexts of the AR scene library.
#include "CVxMakeupContext.h"

namespace {

[[maybe_unused]] const bool kMakeupContextInstalled = [] {
    VxInstallMakeupContextFactory([](IVxEffectDescriptor* descriptor) { return new CVxMakeupContext(descriptor); });
    return true;
}();

} // namespace
