#pragma once

#include "CVxImageReaderFactory_p.h"
#include "CVxLightUnknown.h"
#include "IVxImageFileReaderFactory.h"

#include <memory>

// The interface form of an image reader factory, over the reader factory it owns. Immutable, so
// any thread may create readers.
class CVxCommonImageReaderFactory : public CVxLightUnknown, public IVxImageFileReaderFactory {
public:
    explicit CVxCommonImageReaderFactory(std::unique_ptr<CVxImageReaderFactory> factory);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult createReader(const CVxString& path, unsigned flags, IVxImageFileReader** out) override;

private:
    ~CVxCommonImageReaderFactory() override;

    const std::unique_ptr<CVxImageReaderFactory> m_factory;
};
