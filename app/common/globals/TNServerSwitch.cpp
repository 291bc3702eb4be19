#include "TNServerSwitch.h"

#include <atomic>

namespace {

// Read by requests on any thread.
std::atomic<bool> s_testServer { false };

} // namespace

bool isTestServer()
{
    return s_testServer.load();
}

void setTestServer(bool on)
{
    s_testServer.store(on);
}
