#include "TNServerSwitch.h"

namespace {

bool s_testServer = false;

} // namespace

bool isTestServer()
{
    return s_testServer;
}

void setTestServer(bool on)
{
    s_testServer = on;
}
