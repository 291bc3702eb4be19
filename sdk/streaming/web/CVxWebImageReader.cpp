#include "CVxWebImageReader_p.h"

#include "CVxMessageLogger.h"
#include "CVxWebReaderManager.h"
#include "IVxVideoFileReader.h"

namespace {

constexpr int kImageSlice = 0;

} // namespace

CVxWebImageReader::CVxWebImageReader(CVxWebImageReaderFactory* factory, const CVxString& path, unsigned flags)
    : m_path(path)
    , m_flags(flags)
{
    factory->AddRef();
    m_factory.reset(factory);
}

CVxWebImageReader::~CVxWebImageReader()
{
    if (m_sliceIndex >= 0)
        m_sliceReader->releaseSlice(m_sliceIndex);
}

VxResult CVxWebImageReader::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxImageFileReader))
        return VxGetInterface(static_cast<IVxImageFileReader*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxWebImageReader::getFilePath(CVxString* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_path;
    return VxResultSuccess;
}

VxResult CVxWebImageReader::acquireImageSlice(
    const CVxRefPtr<CVxSliceFilesWebReader>& sliceReader, SVxWebSliceFile* file)
{
    CVxWebReaderManager* manager = m_factory->manager();
    bool waiting = false;
    VxResult result = VxResultSuccess;
    while (!sliceReader->acquireSlice(kImageSlice, file)) {
        std::int32_t seen = 0;
        if (sliceReader->isSliceRefused(kImageSlice) || !sliceReader->postSliceRequest(kImageSlice, false, &seen)) {
            result = VxResultFailure;
            break;
        }
        if (!waiting) {
            manager->beginWaiting(true);
            waiting = true;
        }
        if (!manager->waitForProgress(seen, true)) {
            sliceReader->postCancelRequest(kImageSlice);
            result = VxResultNoDataYet;
            break;
        }
    }
    if (waiting)
        manager->endWaiting(true);
    return result;
}

VxResult CVxWebImageReader::readImage(const SVxVideoSize& requestedSize, int rotation, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        if (m_imageReader)
            return m_imageReader->readImage(requestedSize, rotation, out) == 0 ? VxResultSuccess : VxResultFailure;
    }
    CVxRefPtr<CVxSliceFilesWebReader> sliceReader = m_factory->manager()->getSliceFilesWebReader(m_path);
    if (!sliceReader) {
        CVxMessageLogger().error() << "Failed to get web reader for image file: " << m_path;
        return VxResultFailure;
    }
    SVxWebSliceFile file;
    const VxResult acquired = acquireImageSlice(sliceReader, &file);
    if (acquired != VxResultSuccess)
        return acquired;

    const std::lock_guard<std::mutex> locked(m_lock);
    if (m_imageReader) {
        // Another read got there first and holds the slice already.
        sliceReader->releaseSlice(kImageSlice);
    } else {
        m_imageReader = m_factory->imageReaderFactory()->createCheckedImageReader(
            file.localPath, int(m_flags & 3), CVxByteArray());
        if (!m_imageReader) {
            sliceReader->releaseSlice(kImageSlice);
            return VxResultFailure;
        }
        m_sliceReader = sliceReader;
        m_sliceIndex = kImageSlice;
    }
    return m_imageReader->readImage(requestedSize, rotation, out) == 0 ? VxResultSuccess : VxResultFailure;
}
