#include "CVxFFmpegAudioReaderFactory.h"

#include "CVxFFmpegAudioReader_p.h"

CVxFFmpegAudioReaderFactory::CVxFFmpegAudioReaderFactory(CVxWebReaderManager* webReaderManager)
    : m_webReaderManager(webReaderManager)
{
}

CVxFFmpegAudioReaderFactory::~CVxFFmpegAudioReaderFactory() = default;

VxResult CVxFFmpegAudioReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioFileReaderFactory))
        return VxGetInterface(static_cast<IVxAudioFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxFFmpegAudioReaderFactory::createReader(
    const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex, IVxAudioFileReader** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    CVxComPtr<CVxFFmpegAudioReader> reader(new CVxFFmpegAudioReader());
    if (!reader->openFile(path, fileInfo, audioStreamIndex, m_webReaderManager))
        return VxResultFailure;
    reader->AddRef();
    *out = reader.get();
    return VxResultSuccess;
}

VxResult CreateFFmpegAudioReaderFactory(CVxWebReaderManager* webReaderManager, IVxAudioFileReaderFactory** out)
{
    if (!out)
        return VxResultInvalidArgument;
    *out = new CVxFFmpegAudioReaderFactory(webReaderManager);
    return VxResultSuccess;
}
