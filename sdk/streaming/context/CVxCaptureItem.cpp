#include "CVxCaptureItem.h"

void CVxCaptureItem::resetStreamTime(bool userSetToo)
{
    if (m_instance) {
        m_instance->removeExprVar(CVxByteArray("capture-filter-in-steram-time"));
        if (userSetToo)
            m_instance->removeExprVar(CVxByteArray("capture-filter-in-steram-time-user-set"));
    }
    onStreamTimeReset();
}
