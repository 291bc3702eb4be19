#pragma once

#include "CVxByteArray.h"
#include "CVxImageReader_p.h"
#include "CVxString.h"

#include <memory>

// Makes image readers of one kind and validates them. maxImageSize is the largest image side the
// owner wants decoded whole; larger images are decoded in the requested crop only. Immutable after
// construction, so any thread may use it.
class CVxImageReaderFactory {
public:
    explicit CVxImageReaderFactory(int maxImageSize);
    virtual ~CVxImageReaderFactory();
    CVxImageReaderFactory(const CVxImageReaderFactory&) = delete;
    CVxImageReaderFactory& operator=(const CVxImageReaderFactory&) = delete;

    // A reader, unchecked; null when none can be made.
    virtual std::unique_ptr<CVxImageReader> createImageReader(
        const CVxString& path, int flags, const CVxByteArray& imageBytes)
        = 0;

    // A reader whose file was checked and measured; one that failed a check is returned invalid,
    // with " is not an image file!" logged. Null when none can be made.
    std::unique_ptr<CVxImageReader> createCheckedImageReader(
        const CVxString& path, int flags, const CVxByteArray& imageBytes);

    int maxImageSize() const { return m_maxImageSize; }

private:
    const int m_maxImageSize;
};

// The format kind that the first bytes of an encoded image announce, VxImageFormatUnknown when
// none does.
int VxImageFormatKindOfBytes(const CVxByteArray& bytes);
