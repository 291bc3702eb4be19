#include "CVxImageReaderFactoryQt_p.h"

#include "CVxImageReaderQt_p.h"

std::unique_ptr<CVxImageReader> CVxImageReaderFactoryQt::createImageReader(
    const CVxString& path, int flags, const CVxByteArray& imageBytes)
{
    return std::make_unique<CVxImageReaderQt>(this, path, flags, imageBytes);
}
