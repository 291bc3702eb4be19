// Installs the live windows of this library for the streaming context before main. Linked as an
// object into every program that links sdk_gpu_window, since nothing refers to it.
#include "CVxQtLiveWindowFactory.h"

namespace {

const struct SLiveWindowStartup {
    SLiveWindowStartup() { VxInstallLiveWindowFactory(std::make_shared<CVxQtLiveWindowFactory>()); }
} kStartup;

} // namespace
