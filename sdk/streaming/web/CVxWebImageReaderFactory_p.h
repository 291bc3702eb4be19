#pragma once

#include "CVxImageReaderFactory_p.h"
#include "CVxLightUnknown.h"
#include "IVxImageFileReaderFactory.h"

#include <memory>

class CVxWebReaderManager;

// Makes web image readers over the engine's web reader manager; the image itself is read by a Qt
// image reader of its own factory. Immutable, so any thread may use it.
class CVxWebImageReaderFactory : public CVxLightUnknown, public IVxImageFileReaderFactory {
public:
    CVxWebImageReaderFactory(CVxWebReaderManager* manager, std::unique_ptr<CVxImageReaderFactory> imageReaderFactory);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // VxResultFailure when the playlist does not describe an image.
    VxResult createReader(const CVxString& path, unsigned flags, IVxImageFileReader** out) override;

    CVxWebReaderManager* manager() const { return m_manager; }
    CVxImageReaderFactory* imageReaderFactory() const { return m_imageReaderFactory.get(); }

private:
    ~CVxWebImageReaderFactory() override;

    CVxWebReaderManager* const m_manager;
    const std::unique_ptr<CVxImageReaderFactory> m_imageReaderFactory;
};
