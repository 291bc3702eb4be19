#pragma once

#include "CVxImageReader_p.h"
#include "SVxRect.h"

#include <QImage>

// An image reader that decodes through Qt's image reading.
class CVxImageReaderQt : public CVxImageReader {
public:
    using CVxImageReader::CVxImageReader;

    int detectInfo(const CVxString& path) override;
    int decodeImage(const SVxImageDecodeParameters& parameters, IVxVideoFrame** out) override;

private:
    QImage decodeCentreCrop(const SVxVideoSize& requested, SVxRect* crop) const;
    QImage decodeScaled(const SVxVideoSize& target) const;
};
