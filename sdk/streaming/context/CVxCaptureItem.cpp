/*
 * Makes an item forget its stream time by removing variables from its instance.
 */
#include "CVxCaptureItem.h"

void CVxCaptureItem::forgetStreamTime(CVxAppFxInstance& instance, bool userSetToo)
{
    instance.removeExprVar(CVxByteArray("capture-filter-in-steram-time"));
    if (userSetToo)
        instance.removeExprVar(CVxByteArray("capture-filter-in-steram-time-user-set"));
}

void CVxCaptureItem::resetStreamTime(bool userSetToo)
{
    if (m_instance)
        forgetStreamTime(*m_instance, userSetToo);
    // Called without an instance too, because a caption group's instances belong to its items.
    onStreamTimeReset(userSetToo);
}
