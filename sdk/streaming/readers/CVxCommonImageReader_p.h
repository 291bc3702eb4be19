#pragma once

#include "CVxImageReader_p.h"
#include "CVxLightUnknown.h"
#include "IVxImageFileReader.h"

#include <memory>
#include <mutex>

class CVxCommonImageReaderFactory;

// The interface form of an image reader. Reads are serialised by a mutex, so the decode threads of
// the video source may share one reader.
class CVxCommonImageReader : public CVxLightUnknown, public IVxImageFileReader {
public:
    // factory is held with a reference; reader must not be null.
    CVxCommonImageReader(CVxCommonImageReaderFactory* factory, std::unique_ptr<CVxImageReader> reader);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult readImage(const SVxVideoSize& requestedSize, int rotation, IVxVideoFrame** out) override;
    VxResult getFilePath(CVxString* out) override;

private:
    ~CVxCommonImageReader() override;

    CVxComPtr<CVxCommonImageReaderFactory> m_factory;
    std::mutex m_lock;
    const std::unique_ptr<CVxImageReader> m_reader; // guarded by m_lock
};
