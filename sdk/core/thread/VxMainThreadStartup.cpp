#include "VxMainThreadRegistration_p.h"

namespace {

// Linked into every program through the start-up objects, so that per-thread storage works on the
// main thread even in programs that never start a thread of their own.
class CVxMainThreadRegistration {
public:
    CVxMainThreadRegistration() { VxRegisterMainThread(); }
    ~CVxMainThreadRegistration() { VxReleaseMainThread(); }
};

const CVxMainThreadRegistration g_mainThreadRegistration;

} // namespace
