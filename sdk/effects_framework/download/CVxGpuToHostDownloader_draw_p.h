#pragma once

#include "CVxGpuToHostDownloader.h"

#include <vector>

// One draw of a download program: the source picture's region (rendered textures are read from
// the other end) into the top-left viewport of the target.
struct CVxGpuToHostDownloader::SDraw {
    EProgram program;
    CQelTexture* source;
    CQelTexture* target;
    std::uint32_t viewportWidth;
    std::uint32_t viewportHeight;
    // How far across and down the source's texture the picture reaches (0 to 1).
    float right;
    float bottom;
    std::vector<unsigned char> uniforms;
    // uhdrbuf of the HDR packing programs, else null.
    CQelBuffer* hdrBlock = nullptr;
};

// What a download needs of its two frames.
struct CVxGpuToHostDownloader::SFrame {
    IVxVideoFrame* gpu;
    IVxVideoFrame* host;
    CQelTexture* texture;
    int sourceFormat;
    int hostFormat;
    std::uint32_t width;
    std::uint32_t height;
    SVxImagePlanes planes;
    int transfer;
    int colorCode;
};
