#pragma once

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CQelTexture.h"
#include "CVxAlignedBuffer.h"
#include "CVxGrowableTexture.h"
#include "CVxHdrPlusLutCache.h"
#include "CVxUploadPrograms_p.h"
#include "VxResult.h"

#include <array>
#include <cstdint>
#include <vector>

class CQelContext;
class IVxVideoFrame;
struct SVxImagePlanes;

// The upload half of "host_gpu_copier": it puts the planes of a host frame into textures it keeps
// across frames and converts them to RGBA in one draw into a GPU frame. On a renderer that draws on
// the processor, 8-bit 4:2:0 SDR frames bound for RGBA8 are converted by the SIMD kernels instead and
// fill the frame's texture as they are. Made by the copier's InitRenderer and used only on that
// context's rendering thread.
class CVxHostGpuUploader {
public:
    // The buffers, samplers and texture holders of the current context; false without one.
    bool Init();
    // Builds the RGBA8 programs of the common formats, so that the first frames do not stall.
    void PreparePrograms();
    // Drops the plane textures and the scratch memory, keeping programs.
    void ReleaseCachedResources();

    // Host frame into a GPU frame of pixel format 13 or 14 of the same size, colours scaled by
    // gain. straightFill, when given, tells whether the planes went into the frame's texture
    // without a draw.
    VxResult Upload(IVxVideoFrame* host, IVxVideoFrame* gpu, float gain, bool* straightFill);

private:
    // A texture with the coordinates of the image's far column and row in it.
    struct SPlane {
        CQelTexture* texture;
        float right;
        float bottom;
    };
    struct SDraw {
        EVxUploadProgram program;
        std::array<SPlane, 4> planes;
        const unsigned char* uniforms;
        std::uint32_t uniformSize;
        // The HDR programs' second block and, for HDR10+, the tone-mapping texture.
        CVxRefPtr<CQelBuffer> hdrUniforms;
        CQelTexture* toneMapping;
    };
    enum EPlaneTexture : int { Packed, Y, U, V, UV, A, Y16, U16, V16, UV16, PlaneTextureCount };

    VxResult UploadYuv(const SVxImagePlanes& planes, int format, IVxVideoFrame* host, IVxVideoFrame* gpu, float gain);
    bool ConvertsOnCpu(int format, IVxVideoFrame* host, IVxVideoFrame* gpu) const;
    VxResult UploadConverted(const SVxImagePlanes& planes, int format, IVxVideoFrame* host, IVxVideoFrame* gpu);
    // Turns the SDR program of a YUV draw into its HDR form for the host frame's transfer, with the
    // HDR block and, when the frame has a usable HDR10+ record, the tone-mapping texture.
    VxResult PrepareHdr(IVxVideoFrame* host, IVxVideoFrame* gpu, SDraw* draw);
    VxResult UploadRgb(const SVxImagePlanes& planes, int format, IVxVideoFrame* host, IVxVideoFrame* gpu, float gain,
        bool* straightFill);
    // Puts a plane of width x height texels into the holder's texture; right and bottom are the
    // image's extent in texels.
    VxResult Fill(EPlaneTexture which, const std::uint8_t* data, int lineSize, int width, int height, float right,
        float bottom, SPlane* plane);
    // Replaces planes the textures cannot take as they are with repacked ones in the scratch buffer,
    // changing the format where the repacked image has another.
    VxResult PreparePlanes(SVxImagePlanes* planes, int* format, int width, int height, bool lowBitSamples);
    // Both 16-bit normalized formats are usable, so P010 samples go up unchanged.
    bool NormalizedP010() const;
    // Points the planes at an image of the format laid out in the scratch buffer.
    bool Scratch(int format, int width, int height, SVxImagePlanes* planes);
    // RGB24 or BGR24 as RGBA in the scratch buffer.
    bool RepackToRgba(const SVxImagePlanes& planes, int format, int width, int height, SVxImagePlanes* repacked);
    VxResult Draw(const SDraw& draw, IVxVideoFrame* gpu);

    CQelContext* m_context = nullptr;
    bool m_cpuConversions = false;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelBuffer> m_vertices;
    // Nearest samplers of the planes, in plane order.
    std::array<CVxRefPtr<CQelSampler>, 4> m_samplers;
    // Linear, for the HDR10+ lookup texture.
    CVxRefPtr<CQelSampler> m_toneMappingSampler;
    // A holder per plane texture, in EPlaneTexture order; one the context cannot make is unusable.
    struct SPlaneHolder {
        bool usable;
        CVxGrowableTexture texture;
    };
    std::vector<SPlaneHolder> m_textures;
    CVxAlignedBuffer m_scratch { 64, 65536 };
    CVxUploadPrograms m_programs;
    CVxHdrPlusLutCache m_toneMapping;
};
