#include "CVxAudioOutputFactory_p.h"

#include "CVxAudioOutput_p.h"
#include "VxSystemAudioSink.h"

CVxAudioOutputFactory::CVxAudioOutputFactory(VxAudioSinkOpener openSink)
    : m_openSink(std::move(openSink))
{
}

CVxAudioOutputFactory::~CVxAudioOutputFactory() = default;

VxResult CVxAudioOutputFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioOutputFactory))
        return VxGetInterface(static_cast<IVxAudioOutputFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxAudioOutputFactory::CreateAudioOutput(const SVxAudioOutputFormat& format, IVxAudioOutput** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = new CVxAudioOutput(format, m_openSink);
    return VxResultSuccess;
}

void VxCreateAudioOutputFactory(IVxAudioOutputFactory** out)
{
    if (!out)
        return;
    *out = new CVxAudioOutputFactory(VxOpenSystemAudioSink);
}
