/*
 * Keeps the one relay in a static unique_ptr: getInstance fills it when null, destroyInstance
 * empties it and deletes the object.
 */
#include "CTNBrowserSignalStation.h"

std::unique_ptr<CTNBrowserSignalStation> CTNBrowserSignalStation::s_instance;

CTNBrowserSignalStation* CTNBrowserSignalStation::getInstance()
{
    if (!s_instance)
        s_instance.reset(new CTNBrowserSignalStation);
    return s_instance.get();
}

void CTNBrowserSignalStation::destroyInstance()
{
    s_instance.reset();
}

CTNBrowserSignalStation::~CTNBrowserSignalStation() = default;
