#pragma once

#include "CVxImageReader_p.h"
#include "CVxLightUnknown.h"
#include "CVxSliceFilesWebReader.h"
#include "CVxWebImageReaderFactory_p.h"
#include "IVxImageFileReader.h"

#include <memory>
#include <mutex>

// The image of a web playlist: the first read downloads slice 0, and an ordinary image reader reads
// its file from then on; the reader holds one usage of the slice for its life, so that the cache
// keeps the file. A read that waits for the slice ends with VxResultNoDataYet when the wait is
// abandoned.
//
// Threads: any thread may read; the inner reader is guarded by a mutex, and a waiting read blocks
// its thread without holding it.
class CVxWebImageReader : public CVxLightUnknown, public IVxImageFileReader {
public:
    CVxWebImageReader(CVxWebImageReaderFactory* factory, const CVxString& path, unsigned flags);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult readImage(const SVxVideoSize& requestedSize, int rotation, IVxVideoFrame** out) override;
    // The playlist's path.
    VxResult getFilePath(CVxString* out) override;

private:
    ~CVxWebImageReader() override;

    // Slice 0 acquired for the caller, waiting for it while it downloads.
    VxResult acquireImageSlice(const CVxRefPtr<CVxSliceFilesWebReader>& sliceReader, SVxWebSliceFile* file);

    CVxComPtr<CVxWebImageReaderFactory> m_factory;
    const CVxString m_path;
    const unsigned m_flags;
    std::mutex m_lock;
    CVxRefPtr<CVxSliceFilesWebReader> m_sliceReader; // the three guarded by m_lock
    int m_sliceIndex = -1;
    std::unique_ptr<CVxImageReader> m_imageReader;
};
