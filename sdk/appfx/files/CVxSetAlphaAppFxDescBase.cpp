/*
 * Reports a single file dependency and answers index 0 with the instance's "Alpha File" text,
 * other indexes with an empty string.
 */
#include "CVxSetAlphaAppFxDescBase.h"

#include "CVxAppFxInstance.h"

std::int32_t CVxSetAlphaAppFxDescBase::hasFilePathParam() const
{
    return 1;
}

CVxString CVxSetAlphaAppFxDescBase::getFilePath(const CVxAppFxInstance& instance, std::int32_t index) const
{
    if (index != 0)
        return CVxString();
    return instance.getStringParam("Alpha File");
}
