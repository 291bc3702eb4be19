#include "VxResetThreadStorage.h"

#include "CVxThreadData_p.h"

void VxResetCallingThreadStorage()
{
    CVxThreadData* data = CVxThreadData::current(false);
    if (!data)
        return;
    CVxThreadStorage::finish(data->storage);
}
