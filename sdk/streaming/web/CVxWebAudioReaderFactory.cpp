#include "CVxWebAudioReaderFactory_p.h"

#include "CVxWebAudioReader_p.h"

CVxWebAudioReaderFactory::CVxWebAudioReaderFactory(CVxWebReaderManager* manager)
    : m_manager(manager)
{
}

CVxWebAudioReaderFactory::~CVxWebAudioReaderFactory() = default;

VxResult CVxWebAudioReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioFileReaderFactory))
        return VxGetInterface(static_cast<IVxAudioFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxWebAudioReaderFactory::createReader(
    const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex, IVxAudioFileReader** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    CVxComPtr<CVxWebAudioReader> reader(new CVxWebAudioReader(this));
    if (!reader->open(path, fileInfo, audioStreamIndex))
        return VxResultFailure;
    reader->AddRef();
    *out = reader.get();
    return VxResultSuccess;
}
