#pragma once

#include "CVxImageReaderFactory_p.h"

// Makes CVxImageReaderQt readers.
class CVxImageReaderFactoryQt : public CVxImageReaderFactory {
public:
    using CVxImageReaderFactory::CVxImageReaderFactory;

    std::unique_ptr<CVxImageReader> createImageReader(
        const CVxString& path, int flags, const CVxByteArray& imageBytes) override;
};
