#include "CVxVideoFileReaderBase_p.h"

VxResult CVxVideoFileReaderBase::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFileReader))
        return VxGetInterface(static_cast<IVxVideoFileReader*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

int CVxVideoFileReaderBase::getReserved()
{
    return 0;
}
