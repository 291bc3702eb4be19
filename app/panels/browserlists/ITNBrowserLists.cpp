#include "ITNBrowserLists.h"

namespace {

// Written before main by the browser's start-up, read afterwards on the GUI thread.
const ITNBrowserLists* s_browserLists = nullptr;

} // namespace

void installBrowserLists(const ITNBrowserLists* lists)
{
    s_browserLists = lists;
}

const ITNBrowserLists* browserLists()
{
    return s_browserLists;
}
