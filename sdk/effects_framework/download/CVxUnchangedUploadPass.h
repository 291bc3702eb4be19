#pragma once

#include "CVxAlignedBuffer.h"
#include "SVxImagePlanes.h"
#include "VxcConvertImage.h"

class IVxVideoFrame;

// The pass-through of a download into YUV420P: the decoded planes that a GPU frame's upload came
// from (VxUploadedSourceFrame_p.h) go into the host frame as they are, when the texture still
// holds exactly their conversion and the host frame wants the same size and colour space. Keeps
// its scratch picture between frames; lives on the downloader's rendering thread.
class CVxUnchangedUploadPass {
public:
    // True when the planes went into target. read is the texture's picture as readFormat pixels
    // (RGBA or BGRA), top row first, of width x height; target holds the YUV420P planes of host.
    bool Copy(IVxVideoFrame* gpu, const SVxImagePlanes& read, int readFormat, int width, int height,
        IVxVideoFrame* host, SVxImagePlanes* target);
    void Release();

private:
    // The conversion of source into readFormat matches read row for row.
    bool StillHolds(const SVxImagePlanes& source, const SVxImagePlanes& read, int readFormat, int width, int height,
        int matrix, int fullRange);

    CVxAlignedBuffer m_expected { 64, 65536 };
    VxcConvertContext m_convert;
};
