#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxVideoFrame.h"
#include "VxVideoSize.h"

class CVxImageReaderFactory;

// Answers of the image readers' operations besides 0 for success.
enum VxImageReaderError : int {
    VxImageReadFailed = 1, // no frame could be made of the decoded image
    VxImageReadNoOutput = 2, // the out pointer is null
    VxImageReadUnusable = 3, // an invalid reader, a size below 1 or nothing decoded
    VxImageReadNoInformation = 4, // the file's header tells nothing
};

// The encoded format, as far as it is known.
enum VxImageFormatKind : int {
    VxImageFormatUnknown = -1,
    VxImageFormatJpeg = 0,
    VxImageFormatPng = 1,
    VxImageFormatTiff = 2,
    VxImageFormatTga = 3,
    VxImageFormatBmp = 4,
};

struct SVxImageDecodeParameters {
    SVxVideoSize requested;
    SVxVideoSize target; // {-1, -1}: the image's own size
    bool large; // decode only the centre of the image that has the requested shape, unscaled within the pixel limit
};

// One still image: its path (or its encoded bytes), what detection found and the last frame made,
// which answers the next request of the same size and rotation. The decoding itself is the
// subclass's. Not synchronised: the owner serialises the calls.
class CVxImageReader {
public:
    // factory is not owned and must outlive the reader. With imageBytes empty the path is read.
    CVxImageReader(CVxImageReaderFactory* factory, const CVxString& path, int flags, const CVxByteArray& imageBytes);
    virtual ~CVxImageReader();
    CVxImageReader(const CVxImageReader&) = delete;
    CVxImageReader& operator=(const CVxImageReader&) = delete;

    virtual bool isRejected(const CVxString& path);
    // 0, or an error of VxImageReaderError; fills the size, orientation and format kind.
    virtual int detectInfo(const CVxString& path) = 0;
    virtual int decodeImage(const SVxImageDecodeParameters& parameters, IVxVideoFrame** out) = 0;

    // 0 with a frame holding one reference in *out, or an error of VxImageReaderError.
    int readImage(const SVxVideoSize& requested, int rotation, IVxVideoFrame** out);

    const CVxString& path() const { return m_path; }
    int flags() const { return m_flags; }
    const CVxByteArray& imageBytes() const { return m_imageBytes; }
    bool isValid() const { return m_valid; }
    void invalidate() { m_valid = false; }
    int formatKind() const { return m_formatKind; }
    void setFormatKind(int kind) { m_formatKind = kind; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int orientation() const { return m_orientation; }

    // The width to height ratio of the request, or the image's own when a side of it is 0 or below.
    double requestedAspect(const SVxVideoSize& requested) const;

protected:
    void setImageInfo(int width, int height, int orientation);

private:
    bool reuseCachedFrame(const SVxVideoSize& requested, int rotation, IVxVideoFrame** out, int* answer);
    void setProxyScale(IVxVideoFrame* frame, const SVxImageDecodeParameters& parameters) const;

    CVxImageReaderFactory* const m_factory;
    const CVxString m_path;
    const int m_flags;
    const CVxByteArray m_imageBytes;
    bool m_valid;
    int m_formatKind = VxImageFormatUnknown;
    int m_width = -1;
    int m_height = -1;
    int m_orientation = 0;
    CVxComPtr<IVxVideoFrame> m_cachedFrame;
    int m_cachedRotation = 0;
    SVxVideoSize m_cachedRequest = { -1, -1 };
};
