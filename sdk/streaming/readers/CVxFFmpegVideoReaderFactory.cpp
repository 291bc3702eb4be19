/*
 * Builds software readers and hands them out through COM-style pointers.
 * CreateFFmpegVideoReaderFactory() checks its pointers and makes the factory, whose createReader()
 * then constructs, opens and preloads one reader per call.
 */
#include "CVxFFmpegVideoReaderFactory.h"

#include "CVxFFmpegVideoReader_p.h"

CVxFFmpegVideoReaderFactory::CVxFFmpegVideoReaderFactory(
    IUnknown* resourceManager, CVxInterruptionRefObject* interrupt, CVxWebReaderManager* webReaderManager)
    : m_resourceManager(resourceManager)
    , m_interrupt(interrupt)
    , m_webReaderManager(webReaderManager)
{
    // Dereferenced without a test, so a null resourceManager has to be turned away earlier, as
    // CreateFFmpegVideoReaderFactory() does.
    m_resourceManager->AddRef();
    if (interrupt)
        interrupt->addRef();
}

CVxFFmpegVideoReaderFactory::~CVxFFmpegVideoReaderFactory() = default;

VxResult CVxFFmpegVideoReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFileReaderFactory))
        return VxGetInterface(static_cast<IVxVideoFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxFFmpegVideoReaderFactory::createReader(
    const CVxString& path, const CVxSettingsMap& settings, int, const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    CVxComPtr<CVxFFmpegVideoReader> reader(new CVxFFmpegVideoReader(this, settings));
    // When opening fails, the local smart pointer lets go of the reader and the caller's pointer
    // stays null.
    if (!reader->openFile(path, fileInfo))
        return VxResultFailure;
    reader->preload();
    // This reference is the caller's; the local pointer gives up its own on return.
    reader->AddRef();
    *out = reader.get();
    return VxResultSuccess;
}

VxResult CreateFFmpegVideoReaderFactory(IUnknown* resourceManager, int, CVxInterruptionRefObject* interrupt,
    IVxVideoFileReaderFactory** out, CVxWebReaderManager* webReaderManager)
{
    if (!resourceManager || !out)
        return VxResultNullPointer;
    *out = new CVxFFmpegVideoReaderFactory(resourceManager, interrupt, webReaderManager);
    return VxResultSuccess;
}
