// Built-in video effects rendering into a 1920 x 1080 frame, beside a peer doing the same work on the
// same pictures. Every row of the table below makes three benchmarks:
//   BuiltinEffect/<row>/Vx      the effect on llvmpipe through the framework's render, with its inputs
//                               uploaded into textures beforehand (untimed), timed until the GPU is done;
//   BuiltinEffect/<row>/<peer>  the peer on the same pictures converted beforehand to its own format,
//                               an FFmpeg libavfilter graph on two slice threads unless the row says
//                               otherwise; it prints vx/<peer>, our rate over the peer's.
// Both print fps (frames per wall second) and busy (processor seconds per wall second). Run pinned to
// two cores with llvmpipe on two threads, for example
//   taskset -c 4,5 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=BuiltinEffect
// A new effect gets its row in kRows: its inputs from the pictures below, its settings, and its peer.
#include "BenchColorLooks.h"
#include "BenchMemberUniforms.h"
#include "BenchSkinPasses.h"
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CBenchFilterGraph.h"
#include "CBenchFolder.h"
#include "CBenchRawPasses.h"
#include "CBenchRawStoryboard3DLit.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelOglTexture.h"
#include "CQelStd140Writer.h"
#include "CVxBaseEffectContext.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxBezierPathInfo.h"
#include "CVxHumanMaskLandmarks.h"
#include "CVxMakeupEffectInfo.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMatrix4x4.h"
#include "CVxMeshWarpInfo.h"
#include "CVxOpenGLFunctionTable.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxTargetedWarpEffect_p.h"
#include "CVxTransform.h"
#include "CVxWarpPasses_p.h"
#include "IVxEffectSettings.h"
#include "IVxMakeupContext.h"
#include "IVxVideoFrame.h"
#include "LoadQelShaderStage.h"
#include "Model3DFiles.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "SBenchRgbaPicture.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelOglProgram.h"
#include "VxBenchFigures.h"
#include "VxBuiltinEffects.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxWarpBatches_p.h"

#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPeerThreads = 2;

// The pictures the rows take their inputs from, each made once.
using BenchPicture = const SBenchRgbaPicture& (*)();

// Smooth gradients under a fine pattern, opaque: neither side can skip pixels.
SBenchRgbaPicture patternPicture(int width, int height, int seed)
{
    return SBenchRgbaPicture::generate(width, height, [seed](int x, int y, std::uint8_t rgba[4]) {
        rgba[0] = std::uint8_t(x * 255 / 1920 + seed);
        rgba[1] = std::uint8_t(y * 255 / 1080 + (x * y >> 7) % 32);
        rgba[2] = std::uint8_t(128 + 96 * std::sin((x + 2 * y + seed * 50) * 0.02));
        rgba[3] = 255;
    });
}

const SBenchRgbaPicture& clipPicture()
{
    static const SBenchRgbaPicture picture = patternPicture(kWidth, kHeight, 0);
    return picture;
}

const SBenchRgbaPicture& otherClipPicture()
{
    static const SBenchRgbaPicture picture = patternPicture(kWidth, kHeight, 3);
    return picture;
}

// A soft oval, premultiplied white as a mask effect leaves it.
const SBenchRgbaPicture& maskPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const double u = (x - kWidth / 2.0) / (kWidth * 0.4);
              const double v = (y - kHeight / 2.0) / (kHeight * 0.4);
              const double m = std::fmin(std::fmax(1.5 - std::sqrt(u * u + v * v), 0.0), 1.0);
              rgba[0] = rgba[1] = rgba[2] = rgba[3] = std::uint8_t(std::lround(m * 255));
          });
    return picture;
}

// Another soft oval, off centre, so that combined masks differ from each.
const SBenchRgbaPicture& otherMaskPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const double u = (x - kWidth * 0.6) / (kWidth * 0.3);
              const double v = (y - kHeight * 0.4) / (kHeight * 0.5);
              const double m = std::fmin(std::fmax(1.5 - std::sqrt(u * u + v * v), 0.0), 1.0);
              rgba[0] = rgba[1] = rgba[2] = rgba[3] = std::uint8_t(std::lround(m * 255));
          });
    return picture;
}

// A 1440p picture, for effects whose 1080p output is a part of their input.
const SBenchRgbaPicture& largeClipPicture()
{
    static const SBenchRgbaPicture picture = patternPicture(2560, 1440, 1);
    return picture;
}

// A presenter before an unevenly lit green screen, opaque: half the frame is keyed away.
const SBenchRgbaPicture& greenScreenPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const double u = (x - kWidth / 2.0) / (kHeight * 0.35);
              const double v = (y - kHeight * 0.6) / (kHeight * 0.5);
              const double light = 0.92 + 0.08 * std::sin(x * 0.004 + y * 0.003);
              const bool subject = u * u + v * v < 1.0;
              rgba[0] = std::uint8_t(subject ? 200 - y / 12 : std::lround(31 * light));
              rgba[1] = std::uint8_t(subject ? 140 + (x * y >> 9) % 40 : std::lround(199 * light));
              rgba[2] = std::uint8_t(subject ? 120 : std::lround(51 * light));
              rgba[3] = 255;
          });
    return picture;
}

// A face: skin in an oval, shaded from top to bottom, over a dark background.
const SBenchRgbaPicture& facePicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const double u = (x - kWidth / 2.0) / (kHeight * 0.45);
              const double v = (y - kHeight / 2.0) / (kHeight * 0.48);
              const bool skin = u * u + v * v <= 1;
              const int shade = y / 16;
              rgba[0] = std::uint8_t(skin ? 225 - shade : 70);
              rgba[1] = std::uint8_t(skin ? 185 - shade : 80);
              rgba[2] = std::uint8_t(skin ? 160 - shade : 110);
              rgba[3] = 255;
          });
    return picture;
}

// The green-screen picture keyed, premultiplied: alpha edges for the alpha effects.
const SBenchRgbaPicture& keyedPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const double u = (x - kWidth / 2.0) / (kHeight * 0.35);
              const double v = (y - kHeight * 0.6) / (kHeight * 0.5);
              const double alpha = std::fmin(std::fmax((1.0 - std::sqrt(u * u + v * v)) * 20.0, 0.0), 1.0);
              rgba[0] = std::uint8_t(std::lround((200 - y / 12) * alpha));
              rgba[1] = std::uint8_t(std::lround((140 + (x * y >> 9) % 40) * alpha));
              rgba[2] = std::uint8_t(std::lround(120 * alpha));
              rgba[3] = std::uint8_t(std::lround(255 * alpha));
          });
    return picture;
}

// What a row's peer does on every run.
class IEffectBenchPeer {
public:
    virtual ~IEffectBenchPeer() = default;
    // Empty when the peer is ready; else what failed.
    virtual std::string error() const = 0;
    virtual bool run() = 0;
    // The GL texture a run leaves, for the rows whose frame is held to ours; 0 for none.
    virtual GLuint frame() const { return 0; }
};

using PeerMaker = std::function<std::unique_ptr<IEffectBenchPeer>(const std::vector<const SBenchRgbaPicture*>&)>;

// A libavfilter graph over the row's pictures in one FFmpeg pixel format; the picture it makes must
// keep that format, so that no conversion the graph inserts is timed.
class CFilterGraphPeer : public IEffectBenchPeer {
public:
    // outputFormat is the one the graph's last filter makes, when it is not the inputs'.
    CFilterGraphPeer(const std::string& description, AVPixelFormat format,
        const std::vector<const SBenchRgbaPicture*>& pictures, AVPixelFormat outputFormat = AV_PIX_FMT_NONE)
        : CFilterGraphPeer(
            description, outputFormat == AV_PIX_FMT_NONE ? format : outputFormat, framesOf(pictures, format))
    {
    }
    // Over frames made beforehand, which it frees; the graph keeps the format.
    CFilterGraphPeer(const std::string& description, AVPixelFormat format, std::vector<AVFrame*> frames)
        : m_format(format)
        , m_frames(std::move(frames))
    {
        for (AVFrame* frame : m_frames) {
            if (!frame) {
                m_error = "no frame of the peer's format";
                return;
            }
        }
        m_graph = std::make_unique<CBenchFilterGraph>(description, m_frames, kPeerThreads);
        m_error = m_graph->error();
        // A graph that joins inputs may hold its first picture back.
        for (int attempt = 0; m_error.empty() && attempt < 4; ++attempt) {
            if (const AVFrame* made = m_graph->run()) {
                if (made->format != m_format)
                    m_error = "the graph converts its pictures";
                return;
            }
            m_error = m_graph->error();
        }
        if (m_error.empty())
            m_error = "the graph makes no picture";
    }
    ~CFilterGraphPeer() override
    {
        m_graph.reset();
        for (AVFrame*& frame : m_frames)
            av_frame_free(&frame);
    }

    std::string error() const override { return m_error; }
    bool run() override
    {
        const AVFrame* made = m_graph->run();
        benchmark::DoNotOptimize(made);
        return made != nullptr;
    }

private:
    static std::vector<AVFrame*> framesOf(const std::vector<const SBenchRgbaPicture*>& pictures, AVPixelFormat format)
    {
        std::vector<AVFrame*> frames;
        for (const SBenchRgbaPicture* picture : pictures)
            frames.push_back(picture->toAVFrame(format));
        return frames;
    }

    AVPixelFormat m_format;
    std::vector<AVFrame*> m_frames;
    std::unique_ptr<CBenchFilterGraph> m_graph;
    std::string m_error;
};

PeerMaker filterGraph(
    const std::string& description, AVPixelFormat format, AVPixelFormat outputFormat = AV_PIX_FMT_NONE)
{
    return [description, format, outputFormat](const std::vector<const SBenchRgbaPicture*>& pictures) {
        return std::make_unique<CFilterGraphPeer>(description, format, pictures, outputFormat);
    };
}

// Graphs of filters that share no pixel format, each on the pictures in its own format and run one
// after the other, so that no conversion between them is timed.
class CChainedPeers : public IEffectBenchPeer {
public:
    explicit CChainedPeers(std::vector<std::unique_ptr<IEffectBenchPeer>> peers)
        : m_peers(std::move(peers))
    {
    }

    std::string error() const override
    {
        for (const std::unique_ptr<IEffectBenchPeer>& peer : m_peers) {
            if (!peer->error().empty())
                return peer->error();
        }
        return {};
    }
    bool run() override
    {
        for (const std::unique_ptr<IEffectBenchPeer>& peer : m_peers) {
            if (!peer->run())
                return false;
        }
        return true;
    }

private:
    std::vector<std::unique_ptr<IEffectBenchPeer>> m_peers;
};

PeerMaker filterGraphs(const std::vector<std::pair<std::string, AVPixelFormat>>& graphs)
{
    return [graphs](const std::vector<const SBenchRgbaPicture*>& pictures) {
        std::vector<std::unique_ptr<IEffectBenchPeer>> peers;
        for (const auto& graph : graphs)
            peers.push_back(std::make_unique<CFilterGraphPeer>(graph.first, graph.second, pictures));
        return std::make_unique<CChainedPeers>(std::move(peers));
    };
}

// FFmpeg's lut3d over the look's ".cube" file.
PeerMaker lookCube()
{
    return [](const std::vector<const SBenchRgbaPicture*>& pictures) {
        return std::make_unique<CFilterGraphPeer>(
            "[in0]lut3d=file=" + benchLookCube() + ":interp=trilinear", AV_PIX_FMT_RGBA, pictures);
    };
}

// FFmpeg's haldclut with the look's Hald picture as its second input.
PeerMaker lookHald()
{
    return [](const std::vector<const SBenchRgbaPicture*>& pictures) {
        std::vector<const SBenchRgbaPicture*> withClut = pictures;
        withClut.push_back(&benchLookHald());
        return std::make_unique<CFilterGraphPeer>("[in0][in1]haldclut=interp=trilinear", AV_PIX_FMT_RGBA, withClut);
    };
}

// The regions of the "shape mask" row in normalised device coordinates (y up): an oval, a
// ten-pointed star and a four-point curved blob, as the mask panel draws them.
CVxRefPtr<CVxMaskGeneratorRegionInfo> maskRegions()
{
    CVxRefPtr<CVxMaskGeneratorRegionInfo> info(new CVxMaskGeneratorRegionInfo);
    SVxMaskRegion oval;
    oval.regionType = VxMaskRegionEllipse;
    oval.ellipse.centerX = -0.35f;
    oval.ellipse.centerY = 0.1f;
    oval.ellipse.a = 0.45f;
    oval.ellipse.b = 0.6f;
    info->regions().push_back(oval);
    SVxMaskRegion star;
    for (int i = 0; i < 20; ++i) {
        const double angle = M_PI * i / 10;
        const double radius = i % 2 ? 0.18 : 0.42;
        star.points.push_back(float(0.45 + radius * std::cos(angle) * kHeight / kWidth));
        star.points.push_back(float(0.3 + radius * std::sin(angle)));
    }
    info->regions().push_back(star);
    SVxMaskRegion blob;
    blob.regionType = VxMaskRegionCubicCurve;
    // Anchor, control before, control after per vertex.
    blob.points = { 0.3f, -0.75f, 0.05f, -0.7f, 0.55f, -0.8f, 0.8f, -0.45f, 0.75f, -0.7f, 0.85f, -0.2f, 0.4f, -0.25f,
        0.65f, -0.15f, 0.15f, -0.35f, 0.05f, -0.5f, 0.1f, -0.25f, 0.0f, -0.75f };
    info->regions().push_back(blob);
    return info;
}

void withMaskRegions(IVxEffectSettings& settings)
{
    settings.SetObjectParam(200, maskRegions().get());
}

// cairo filling outlines into an A8 surface of the output's size, anti-aliased, each run from a
// cleared surface: the work of a mask without its feather.
class CCairoFillPeer : public IEffectBenchPeer {
public:
    CCairoFillPeer()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight))
        , m_cairo(cairo_create(m_surface))
    {
    }
    ~CCairoFillPeer() override
    {
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
    }

    std::string error() const override
    {
        return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS ? std::string() : "no cairo surface";
    }
    bool run() override
    {
        cairo_set_operator(m_cairo, CAIRO_OPERATOR_CLEAR);
        cairo_paint(m_cairo);
        cairo_set_operator(m_cairo, CAIRO_OPERATOR_OVER);
        fillOutlines(m_cairo);
        cairo_surface_flush(m_surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(m_surface)[0]);
        return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
    }

protected:
    virtual void fillOutlines(cairo_t* cairo) = 0;

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
};

// The outlines of the "shape mask" row.
class CCairoMaskPeer : public CCairoFillPeer {
public:
    CCairoMaskPeer()
        : m_regions(maskRegions())
    {
    }

protected:
    void fillOutlines(cairo_t* cairo) override
    {
        for (const SVxMaskRegion& region : m_regions->regions()) {
            addOutline(cairo, region);
            cairo_fill(cairo);
        }
    }

private:
    static double pixelX(float x) { return (x + 1.0) / 2.0 * kWidth; }
    static double pixelY(float y) { return (1.0 - y) / 2.0 * kHeight; }

    static void addOutline(cairo_t* cairo, const SVxMaskRegion& region)
    {
        const std::vector<float>& p = region.points;
        switch (region.regionType) {
        case VxMaskRegionEllipse:
            cairo_save(cairo);
            cairo_translate(cairo, pixelX(region.ellipse.centerX), pixelY(region.ellipse.centerY));
            cairo_scale(cairo, region.ellipse.a * kWidth / 2.0, region.ellipse.b * kHeight / 2.0);
            cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cairo);
            return;
        case VxMaskRegionCubicCurve: {
            const std::size_t vertices = p.size() / 6;
            cairo_move_to(cairo, pixelX(p[0]), pixelY(p[1]));
            for (std::size_t b = 0; b < vertices; ++b) {
                const std::size_t next = (b + 1) % vertices;
                cairo_curve_to(cairo, pixelX(p[6 * b + 4]), pixelY(p[6 * b + 5]), pixelX(p[6 * next + 2]),
                    pixelY(p[6 * next + 3]), pixelX(p[6 * next]), pixelY(p[6 * next + 1]));
            }
            cairo_close_path(cairo);
            return;
        }
        default:
            for (std::size_t i = 0; i + 1 < p.size(); i += 2)
                cairo_line_to(cairo, pixelX(p[i]), pixelY(p[i + 1]));
            cairo_close_path(cairo);
            return;
        }
    }

    CVxRefPtr<CVxMaskGeneratorRegionInfo> m_regions;
};

PeerMaker cairoMask()
{
    return [](const std::vector<const SBenchRgbaPicture*>&) { return std::make_unique<CCairoMaskPeer>(); };
}

// The "bezier mask" row's path in the output's display space (y up, the centre at 0): a
// four-node curved blob over most of the frame and a corner on a straight segment.
VxBezierPathNodes maskPath()
{
    return {
        { -700, 0, -700, -300, -700, 300 },
        { 0, 450, -400, 450, 400, 450 },
        { 800, 100, 800, 400, 800, 100 },
        { 300, -450, 600, -450, 0, -450 },
    };
}

void withMaskPath(IVxEffectSettings& settings)
{
    CVxRefPtr<CVxBezierPathInfo> path(new CVxBezierPathInfo);
    path->nodes() = maskPath();
    settings.SetObjectParam(100, path.get());
}

// The path of the "bezier mask" row.
class CCairoBezierPeer : public CCairoFillPeer {
protected:
    void fillOutlines(cairo_t* cairo) override
    {
        const VxBezierPathNodes nodes = maskPath();
        const auto x = [](float v) { return double(v) + kWidth / 2.0; };
        const auto y = [](float v) { return kHeight / 2.0 - double(v); };
        cairo_move_to(cairo, x(nodes[0].endPtX), y(nodes[0].endPtY));
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const SVxBezierPoint& from = nodes[k];
            const SVxBezierPoint& to = nodes[(k + 1) % nodes.size()];
            cairo_curve_to(cairo, x(from.fwdCtlPtX), y(from.fwdCtlPtY), x(to.bwdCtlPtX), y(to.bwdCtlPtY), x(to.endPtX),
                y(to.endPtY));
        }
        cairo_close_path(cairo);
        cairo_fill(cairo);
    }
};

PeerMaker cairoBezier()
{
    return [](const std::vector<const SBenchRgbaPicture*>&) { return std::make_unique<CCairoBezierPeer>(); };
}

// The "shape" row: a curved path over most of the frame in the output's display space (y up, the
// centre at 0), filled with a red to blue gradient from left to right.
constexpr const char* kShapePath = "M(-700,-300);C(-700,300,-400,450,0,450);C(400,450,800,400,800,100);"
                                   "L(300,-450);Q(0,-600,-700,-300)";
constexpr const char* kShapeGradient = "(-700,0);(800,0);(1,0,0,1|0|0,0,1,1|1)";

void withShapePath(IVxEffectSettings& settings)
{
    settings.SetMenuParam(100, 2);
    settings.SetStringParam(1400, CVxString(kShapePath));
    settings.SetMenuParam(1500, 1);
    settings.SetStringParam(1700, CVxString(kShapeGradient));
}

// The same path and gradient filled by cairo over a copy of the clip, as "shape" fills its copy.
class CCairoShapePeer : public IEffectBenchPeer {
public:
    explicit CCairoShapePeer(const SBenchRgbaPicture& clip)
        : m_clip(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight))
        , m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight))
        , m_cairo(cairo_create(m_surface))
        , m_gradient(cairo_pattern_create_linear(x(-700), 0, x(800), 0))
    {
        cairo_surface_flush(m_clip);
        std::uint8_t* data = cairo_image_surface_get_data(m_clip);
        const int stride = cairo_image_surface_get_stride(m_clip);
        for (int row = 0; row < std::min(kHeight, clip.height); ++row) {
            for (int column = 0; column < std::min(kWidth, clip.width); ++column) {
                const std::uint8_t* rgba = &clip.bytes[std::size_t(row * clip.width + column) * 4];
                std::uint8_t* bgra = data + row * stride + column * 4;
                bgra[0] = rgba[2];
                bgra[1] = rgba[1];
                bgra[2] = rgba[0];
                bgra[3] = rgba[3];
            }
        }
        cairo_surface_mark_dirty(m_clip);
        cairo_pattern_add_color_stop_rgba(m_gradient, 0, 1, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(m_gradient, 1, 0, 0, 1, 1);
    }
    ~CCairoShapePeer() override
    {
        cairo_pattern_destroy(m_gradient);
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
        cairo_surface_destroy(m_clip);
    }

    std::string error() const override
    {
        return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS ? std::string() : "no cairo surface";
    }
    bool run() override
    {
        cairo_set_operator(m_cairo, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(m_cairo, m_clip, 0, 0);
        cairo_paint(m_cairo);
        cairo_set_operator(m_cairo, CAIRO_OPERATOR_OVER);
        cairo_move_to(m_cairo, x(-700), y(-300));
        cairo_curve_to(m_cairo, x(-700), y(300), x(-400), y(450), x(0), y(450));
        cairo_curve_to(m_cairo, x(400), y(450), x(800), y(400), x(800), y(100));
        cairo_line_to(m_cairo, x(300), y(-450));
        // The quadratic's control point (0, -600) raised to cubic form.
        cairo_curve_to(m_cairo, x(300 - 2.0 * 300 / 3), y(-450 - 2.0 * 150 / 3), x(-700 + 2.0 * 700 / 3),
            y(-300 - 2.0 * 300 / 3), x(-700), y(-300));
        cairo_close_path(m_cairo);
        cairo_set_source(m_cairo, m_gradient);
        cairo_fill(m_cairo);
        cairo_surface_flush(m_surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(m_surface)[0]);
        return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
    }

private:
    static double x(double v) { return v + kWidth / 2.0; }
    static double y(double v) { return kHeight / 2.0 - v; }

    cairo_surface_t* m_clip;
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    cairo_pattern_t* m_gradient;
};

PeerMaker cairoShape()
{
    return [](const std::vector<const SBenchRgbaPicture*>& inputs) {
        return std::make_unique<CCairoShapePeer>(*inputs[0]);
    };
}

// Forty hand-drawn-looking strokes of 24 points zig-zagging across the frame, in pixels (y down),
// each with its colour and a width that swells along it.
struct SBenchStroke {
    std::vector<std::array<float, 2>> points;
    std::array<float, 4> color;
    float width;
};

const std::vector<SBenchStroke>& benchStrokes()
{
    static const std::vector<SBenchStroke> strokes = [] {
        std::vector<SBenchStroke> made;
        for (int s = 0; s < 40; ++s) {
            SBenchStroke stroke;
            for (int i = 0; i < 24; ++i) {
                const float x = 60.0f + float(i) * 75.0f;
                const float y = 40.0f + float(s) * 25.0f + 30.0f * std::sin(float(i) * 0.9f + float(s));
                stroke.points.push_back({ x, y });
            }
            stroke.color = { float(s % 5) / 4, float(s % 3) / 2, 1 - float(s % 7) / 6, 0.9f };
            stroke.width = 4.0f + float(s % 4);
            made.push_back(stroke);
        }
        return made;
    }();
    return strokes;
}

std::string jsonNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", double(value));
    return text;
}

// The strokes as a line painting description: one solid polyline each.
void withLinePainting(IVxEffectSettings& settings)
{
    std::string text = "{\"lines\": [";
    for (std::size_t s = 0; s < benchStrokes().size(); ++s) {
        const SBenchStroke& stroke = benchStrokes()[s];
        char color[16];
        std::snprintf(color, sizeof(color), "#%02X%02X%02X%02X", int(stroke.color[0] * 255), int(stroke.color[1] * 255),
            int(stroke.color[2] * 255), int(stroke.color[3] * 255));
        text += std::string(s ? ", " : "") + "{\"color\": \"" + color + "\", \"thickness\": " + jsonNumber(stroke.width)
            + ", \"antialias\": 1, \"points\": [";
        for (std::size_t i = 0; i < stroke.points.size(); ++i) {
            text += std::string(i ? ", " : "") + "{\"pos\": [" + jsonNumber(stroke.points[i][0]) + ", "
                + jsonNumber(stroke.points[i][1]) + "]}";
        }
        text += "]}";
    }
    settings.SetStringParam(400, CVxString((text + "]}").c_str()));
}

// The strokes as a line stroking info over a scene of the frame's size, half widths swelling.
void withLineStrokes(IVxEffectSettings& settings)
{
    std::string text = "{\"sceneWidth\": 1920, \"sceneHeight\": 1080, \"lines\": [";
    for (std::size_t s = 0; s < benchStrokes().size(); ++s) {
        const SBenchStroke& stroke = benchStrokes()[s];
        text += std::string(s ? ", " : "") + "{\"id\": " + std::to_string(s) + ", \"points\": [";
        for (std::size_t i = 0; i < stroke.points.size(); ++i) {
            text += std::string(i ? ", " : "") + "{\"position\": {\"x\": " + jsonNumber(stroke.points[i][0])
                + ", \"y\": " + jsonNumber(stroke.points[i][1])
                + "}, \"width\": " + jsonNumber(stroke.width / 2 * (1.0f + 0.5f * float(i % 3)))
                + ", \"color\": {\"r\": " + jsonNumber(stroke.color[0]) + ", \"g\": " + jsonNumber(stroke.color[1])
                + ", \"b\": " + jsonNumber(stroke.color[2]) + ", \"a\": " + jsonNumber(stroke.color[3]) + "}}";
        }
        text += "]}";
    }
    settings.SetStringParam(200, CVxString((text + "]}").c_str()));
}

// cairo stroking the same polylines, anti-aliased with round caps and joins, into an ARGB surface of
// the frame's size: over the clip (painting) or over a cleared white one (stroking), each run from
// the start.
class CCairoStrokePeer : public IEffectBenchPeer {
public:
    explicit CCairoStrokePeer(const SBenchRgbaPicture* under)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight))
        , m_cairo(cairo_create(m_surface))
    {
        if (!under)
            return;
        // cairo's ARGB32 is premultiplied BGRA in native order; the clip is opaque.
        m_under = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_surface_flush(m_under);
        unsigned char* data = cairo_image_surface_get_data(m_under);
        const int stride = cairo_image_surface_get_stride(m_under);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* rgba = &under->bytes[std::size_t(y * kWidth + x) * 4];
                std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
                *pixel = 0xFF000000u | std::uint32_t(rgba[0]) << 16 | std::uint32_t(rgba[1]) << 8 | rgba[2];
            }
        }
        cairo_surface_mark_dirty(m_under);
    }
    ~CCairoStrokePeer() override
    {
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
        if (m_under)
            cairo_surface_destroy(m_under);
    }

    std::string error() const override
    {
        return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS ? std::string() : "no cairo surface";
    }
    bool run() override
    {
        cairo_set_operator(m_cairo, CAIRO_OPERATOR_SOURCE);
        if (m_under)
            cairo_set_source_surface(m_cairo, m_under, 0, 0);
        else
            cairo_set_source_rgba(m_cairo, 1, 1, 1, 1);
        cairo_paint(m_cairo);
        cairo_set_operator(m_cairo, CAIRO_OPERATOR_OVER);
        cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
        for (const SBenchStroke& stroke : benchStrokes()) {
            cairo_set_source_rgba(m_cairo, stroke.color[0], stroke.color[1], stroke.color[2], stroke.color[3]);
            cairo_set_line_width(m_cairo, stroke.width);
            for (const auto& point : stroke.points)
                cairo_line_to(m_cairo, point[0], point[1]);
            cairo_stroke(m_cairo);
        }
        cairo_surface_flush(m_surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(m_surface)[0]);
        return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS;
    }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    cairo_surface_t* m_under = nullptr;
};

PeerMaker cairoStrokes(bool overClip)
{
    return [overClip](const std::vector<const SBenchRgbaPicture*>& pictures) {
        return std::make_unique<CCairoStrokePeer>(overClip ? pictures[0] : nullptr);
    };
}

// A clip 40 pixels short of the frame each way, moving just under 0.08 pixels right and up a frame: every
// corner moves just under 20 pixels in the shutter, so that the padded, blurred clip fills the frame.
const SBenchRgbaPicture& movingClipPicture()
{
    static const SBenchRgbaPicture picture = patternPicture(kWidth - 40, kHeight - 40, 5);
    return picture;
}

void movingClip(IVxEffectSettings& settings)
{
    settings.SetFloatParam(1500, -0.0799);
    settings.SetFloatParam(1600, -0.0799);
}

// Four masks combined: added, intersected, lightened (the blend filter's screen, multiply and
// lighten).
void fourMaskModes(IVxEffectSettings& settings)
{
    const std::uint32_t modes[] = { 0, 0, 2, 3 };
    settings.SetIntArrayParam(-100, modes, 4);
}

// The glow at a reach a title takes, on the clip's own frame.
void titleGlow(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 0.5);
    settings.SetFloatParam(200, 0.1);
    settings.SetFloatParam(300, 0.5);
    settings.SetMenuParam(500, 1);
    settings.SetForceIdenticalPosition(true);
}

void cropTo1080p(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, -kWidth / 2.0);
    settings.SetFloatParam(200, kWidth / 2.0);
    settings.SetFloatParam(300, kHeight / 2.0);
    settings.SetFloatParam(400, -kHeight / 2.0);
}

// The clip panel's green key in each of the keyer's modes.
std::function<void(IVxEffectSettings&)> greenKey(std::uint32_t mode, bool spill)
{
    return [mode, spill](IVxEffectSettings& settings) {
        const float green[4] = { 31 / 255.0f, 199 / 255.0f, 51 / 255.0f, 1.0f };
        settings.SetColorParam(100, green);
        settings.SetMenuParam(700, mode);
        settings.SetBooleanParam(300, spill);
        if (mode == 1) {
            settings.SetFloatParam(800, 60.0);
            settings.SetFloatParam(900, 1.0);
            settings.SetFloatParam(1000, 1.0);
        }
    };
}

std::function<void(IVxEffectSettings&)> floatParam(std::int32_t id, double value)
{
    return [id, value](IVxEffectSettings& settings) { settings.SetFloatParam(id, value); };
}

// A blur's settings at its radius, its output kept at the clip's size as a clip filter keeps it.
std::function<void(IVxEffectSettings&)> blurRadius(double radius, std::int32_t radiusId = 100)
{
    return [radius, radiusId](IVxEffectSettings& settings) {
        settings.SetFloatParam(radiusId, radius);
        settings.SetForceIdenticalPosition(true);
    };
}

// "edge" with one operator at its default strength, edges alone on black.
std::function<void(IVxEffectSettings&)> edgeOperator(const char* type)
{
    return [type](IVxEffectSettings& settings) { settings.SetStringParam(100, CVxString(type)); };
}

// A streak 30 pixels long at 45 degrees, the output kept at the clip's size.
void diagonalStreak(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 30.0);
    settings.SetFloatParam(200, 45.0);
    settings.SetForceIdenticalPosition(true);
}

// A soft white star, the sprite "glitter" adds at each spot, written once as a PNG file.
const std::string& starFile()
{
    static const CBenchFolder folder("tarnelo-glitter");
    static const std::string path = [] {
        QImage image(64, 64, QImage::Format_RGBA8888);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int ray = std::max(0, 255 - 12 * std::min(std::abs(x - 32), std::abs(y - 32)));
                image.setPixel(x, y, qRgba(ray, ray, ray, ray));
            }
        }
        const std::string file = folder.path() + "/star.png";
        image.save(QString::fromStdString(file));
        return file;
    }();
    return path;
}

// Sparkles on the clip's brighter spots.
void sparkles(IVxEffectSettings& settings)
{
    settings.SetStringParam(100, CVxString(starFile().c_str()));
    settings.SetFloatParam(200, 0.8);
}

// Colour grain on every pixel, changing with the frame's time as the peer's temporal noise does.
void everyPixelGrain(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 0.3);
    settings.SetFloatParam(200, 1.0);
    settings.SetTimes(40000, 0, 10000000);
}

// A paper-like grain around mid-grey, for "texture style".
const SBenchRgbaPicture& grainPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const int grain = int((x * 7919 + y * 104729 + (x * y) % 251) % 97) - 48;
              rgba[0] = rgba[1] = rgba[2] = std::uint8_t(128 + grain);
              rgba[3] = 255;
          });
    return picture;
}

// The grain written once as a PNG file, which "texture style" loads by path.
const std::string& grainFile()
{
    static const CBenchFolder folder("tarnelo-texture-style");
    static const std::string path = [] {
        const SBenchRgbaPicture& picture = grainPicture();
        const QImage image(
            picture.bytes.data(), picture.width, picture.height, picture.width * 4, QImage::Format_RGBA8888);
        const std::string file = folder.path() + "/grain.png";
        image.save(QString::fromStdString(file));
        return file;
    }();
    return path;
}

// At 0.625 the texture's deviation from mid-grey is added as it is: grain merge.
void withGrain(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 0.625);
    settings.SetStringParam(200, CVxString(grainFile().c_str()));
}

void threeByThree(IVxEffectSettings& settings)
{
    settings.SetIntParam(100, 3);
    settings.SetIntParam(200, 3);
}

// Four half-resolution arcs over the whole frame, the frame kept at its size.
void fourPassSpiral(IVxEffectSettings& settings)
{
    settings.SetFloatParam(400, 720.0);
    settings.SetForceIdenticalPosition(true);
}

// The densest honeycomb that 16-bit indices reached.
void denseHoneycomb(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 39.9);
}

void mostSlices(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 24.0);
    settings.SetFloatParam(300, kWidth / 2.0);
    settings.SetFloatParam(400, kHeight / 2.0);
}

void halfwaySwipe(IVxEffectSettings& settings)
{
    settings.SetFloatParam(200, 0.5);
}

// Frozen on the first frame: every later render draws the still.
void frozen(IVxEffectSettings& settings)
{
    settings.SetIntParam(300, 0);
    settings.SetBooleanParam(400, true);
}

// Nine copies of the frame at a third of its size, nearest-sampled as the effect reads them.
constexpr const char* kNineShots = "[in0]crop=iw:ih:0:0,scale=640:360:flags=neighbor,split=9[s0][s1][s2][s3][s4][s5]"
                                   "[s6][s7][s8];[s0][s1][s2][s3][s4][s5][s6][s7][s8]xstack=inputs=9:layout="
                                   "0_0|w0_0|w0+w1_0|0_h0|w0_h0|w0+w1_h0|0_h0+h1|w0_h0+h1|w0+w1_h0+h1";

// The warps' settings, their output kept at the clip's size.
std::function<void(IVxEffectSettings&)> panoramaTurn(double yaw, double pitch)
{
    return [yaw, pitch](IVxEffectSettings& settings) {
        settings.SetFloatParam(100, yaw);
        settings.SetFloatParam(200, pitch);
    };
}

// A 1080p camera of focal length 1000 pixels centred on the frame, its barrel taken out.
void correctBarrel(IVxEffectSettings& settings)
{
    settings.SetStringParam(100, "1000,0,960,0,1000,540,0,0,1");
    settings.SetStringParam(200, "1000,0,960,0,1000,540,0,0,1");
    settings.SetStringParam(300, "-0.2,0.05,0,0,0");
    settings.SetFloatParam(400, kWidth);
    settings.SetFloatParam(500, kHeight);
}

void bendLens(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 0.2);
    settings.SetStringParam(200, "clamp");
}

void flatToFisheye(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 90);
    settings.SetStringParam(400, "clamp");
}

// A corner pin that narrows the top edge by 200 pixels on each side, the bottom corners kept, so
// that the canvas stays 1920 x 1080.
void pinTrapezoid(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, -kWidth / 2.0);
    settings.SetFloatParam(200, kWidth / 2.0);
    settings.SetFloatParam(300, -kHeight / 2.0);
    settings.SetFloatParam(400, kHeight / 2.0);
    const double corners[4][2] = { { -kWidth / 2.0 + 200, kHeight / 2.0 }, { -kWidth / 2.0, -kHeight / 2.0 },
        { kWidth / 2.0, -kHeight / 2.0 }, { kWidth / 2.0 - 200, kHeight / 2.0 } };
    for (int corner = 0; corner < 4; ++corner) {
        settings.SetFloatParam(500 + 600 * corner, corners[corner][0]);
        settings.SetFloatParam(600 + 600 * corner, corners[corner][1]);
    }
}

// A 4 x 4 mesh over the frame whose inner corners wobble by up to 40 pixels, the canvas kept.
void wobbleMesh(IVxEffectSettings& settings)
{
    CVxRefPtr<CVxMeshWarpInfo> info = CVxMeshWarpInfo::CreateRegular(4, 4, kWidth, kHeight);
    for (SVxMeshWarpUnit& unit : info->units) {
        for (std::size_t point = 0; point < SVxMeshWarpUnit::kPointCount; point += 3) {
            float& x = unit.points[2 * point];
            float& y = unit.points[2 * point + 1];
            if (std::fabs(x) < kWidth / 2.0f - 1 && std::fabs(y) < kHeight / 2.0f - 1) {
                x += 40 * std::sin(y * 0.01f);
                y += 40 * std::cos(x * 0.01f);
            }
        }
    }
    settings.SetObjectParam(100, info.get());
    settings.SetForceIdenticalPosition(true);
}

// The remap filter's frames: the clip and two 16-bit maps of the same wobble, made once.
std::unique_ptr<IEffectBenchPeer> remapPeer(const std::vector<const SBenchRgbaPicture*>& pictures)
{
    std::vector<AVFrame*> frames { pictures[0]->toAVFrame(AV_PIX_FMT_GBRAP) };
    for (int axis = 0; axis < 2; ++axis) {
        AVFrame* map = av_frame_alloc();
        map->format = AV_PIX_FMT_GRAY16;
        map->width = kWidth;
        map->height = kHeight;
        if (av_frame_get_buffer(map, 0) < 0) {
            av_frame_free(&map);
            frames.push_back(nullptr);
            continue;
        }
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<std::uint16_t*>(map->data[0] + y * map->linesize[0]);
            for (int x = 0; x < kWidth; ++x) {
                const double source = axis == 0 ? x + 40 * std::sin(y * 0.01) : y + 40 * std::cos(x * 0.01);
                row[x] = std::uint16_t(std::clamp(source, 0.0, double((axis == 0 ? kWidth : kHeight) - 1)));
            }
        }
        frames.push_back(map);
    }
    return std::make_unique<CFilterGraphPeer>("[in0][in1][in2]remap", AV_PIX_FMT_GBRAP, frames);
}

// The displacement maps as FFmpeg's displace takes them (grey, 128 staying put) and as ours reads
// them from an image (red across, green along).
std::uint8_t displacementX(int x, int y)
{
    return std::uint8_t(128 + 40 * std::sin(y * 0.02 + x * 0.005));
}

std::uint8_t displacementY(int x, int y)
{
    return std::uint8_t(128 + 40 * std::cos(x * 0.02 + y * 0.001));
}

const SBenchRgbaPicture& displacementXPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              rgba[0] = rgba[1] = rgba[2] = displacementX(x, y);
              rgba[3] = 255;
          });
    return picture;
}

const SBenchRgbaPicture& displacementYPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              rgba[0] = rgba[1] = rgba[2] = displacementY(x, y);
              rgba[3] = 255;
          });
    return picture;
}

std::unique_ptr<IEffectBenchPeer> displacePeer(const std::vector<const SBenchRgbaPicture*>& pictures)
{
    return std::make_unique<CFilterGraphPeer>("[in0][in1][in2]displace=edge=mirror", AV_PIX_FMT_GBRAP,
        std::vector<const SBenchRgbaPicture*> { pictures[0], &displacementXPicture(), &displacementYPicture() });
}

// The map image in a folder of its own for the run; scales of 1 / 1.275 move a sample by the map's
// value - 128 pixels, as FFmpeg's displace does.
void displaceByMap(IVxEffectSettings& settings)
{
    static const CBenchFolder folder("tarnelo-displace");
    static const std::string path = [] {
        QImage map(kWidth, kHeight, QImage::Format_RGBA8888);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                map.setPixel(x, y, qRgba(displacementX(x, y), displacementY(x, y), 0, 255));
        }
        const std::string file = folder.path() + "/map.png";
        map.save(QString::fromStdString(file));
        return file;
    }();
    settings.SetStringParam(100, path.c_str());
    settings.SetFloatParam(300, 100 / 127.5);
    settings.SetFloatParam(400, 100 / 127.5);
    settings.SetMenuParam(500, 2);
}

// Red ten pixels right, blue ten left, uniformly, no blur.
void fringeTenPixels(IVxEffectSettings& settings)
{
    const float red[2] = { 10.0f / kWidth, 0 };
    const float blue[2] = { -10.0f / kWidth, 0 };
    settings.SetPosition2DParam(100, red);
    settings.SetPosition2DParam(300, blue);
}

// Half way through a one-second transition, as the transition node sets it: the render times and
// the progress parameter.
std::function<void(IVxEffectSettings&)> halfwayTransition(std::int32_t progressId)
{
    return [progressId](IVxEffectSettings& settings) {
        settings.SetTimes(500000, 0, 1000000);
        settings.SetFloatParam(progressId, 0.5);
    };
}

// One of the application's wipes from the SDK's bundle, half way through.
std::function<void(IVxEffectSettings&)> builtinWipe(const char* folder, bool overlay)
{
    return [folder, overlay](IVxEffectSettings& settings) {
        const std::string root = std::string(":/appfx/storyboard/transition/") + folder;
        settings.SetStringParam(100, CVxString::fromUtf8((root + "/wipemask.xml").c_str()));
        if (overlay)
            settings.SetStringParam(200, CVxString::fromUtf8((root + "/wipeoverlay.xml").c_str()));
        halfwayTransition(400)(settings);
    };
}

// xfade half way through its transition on every run: a sixty-second transition that the runs'
// frames, 25 a second, stay inside.
PeerMaker crossFade(const char* transition)
{
    return filterGraph(
        std::string("[in0][in1]xfade=transition=") + transition + ":duration=60:offset=0", AV_PIX_FMT_GBRAP);
}

// The effect's own passes in plain GL calls over the row's first picture, waited for on every run;
// its frame is the last pass's target.
class CRawPassesPeer : public IEffectBenchPeer {
public:
    CRawPassesPeer(const SBenchRgbaPicture& clip, std::vector<SRawPass> passes)
        : m_passes(benchRawClip(clip), std::move(passes))
    {
    }
    std::string error() const override { return m_passes.ready() ? std::string() : "no plain GL passes"; }
    bool run() override
    {
        if (!QelBenchContext()->BeginExternalGL())
            return false;
        m_passes.draw();
        QelBenchContext()->EndExternalGL();
        return true;
    }
    GLuint frame() const override { return m_passes.target(); }

private:
    CRawPasses m_passes;
};

PeerMaker rawPasses(std::vector<SRawPass> (*passes)())
{
    return [passes](const std::vector<const SBenchRgbaPicture*>& pictures) -> std::unique_ptr<IEffectBenchPeer> {
        return std::make_unique<CRawPassesPeer>(*pictures[0], passes());
    };
}

// The skin key of every pixel, in one pass.
std::vector<SRawPass> rawSkinMask()
{
    SRawPass pass { kQuadVertexStage, "SkinMask.frag.zvc", kWidth, kHeight, { { 0, kClip } }, {} };
    pass.nearest = true;
    return { pass };
}

std::vector<SRawPass> rawBasicNeat()
{
    return BenchRawBasicNeat(kWidth, kHeight);
}

// Neat as beauty runs it at 1080p, with the highpass of radius 12.
std::vector<SRawPass> rawNeat()
{
    return BenchRawNeat(kWidth, kHeight, 12.0f);
}

// Stands in for an effect another library draws ("human mask", "storyboard3d"): its input copied,
// one full-frame draw as a mask of the detection would be.
class CBenchCopyEffect : public CVxBaseGPUVideoEffect {
protected:
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output, IVxEffectSettings*,
        IVxEffectContext*, std::int32_t) override
    {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
};

void withBenchCopyEffect(CBenchEffectRenderer& renderer, const char* name)
{
    IVxEffectDescriptor* made = nullptr;
    if (CreateBuiltinVideoEffectDescriptor(name, &made) != VxResultSuccess)
        return;
    const CVxComPtr<IVxEffectDescriptor> descriptor(made);
    auto* copy = new CBenchCopyEffect();
    copy->InitEffect(descriptor.get(), renderer.manager(), 0);
    const CVxComPtr<IVxVideoEffect> held(copy->videoEffect());
    renderer.setSubEffect(name, held.get());
}

// The rows whose effect needs more than its settings before it renders.
void prepareRenderer(const char* row, CBenchEffectRenderer& renderer)
{
    if (std::string(row) == "LocalHighlight")
        withBenchCopyEffect(renderer, "human mask");
    if (std::string(row) == "Makeup")
        withBenchCopyEffect(renderer, "storyboard3d");
}

// Landmarks for the masks and the default mix.
void highlightedFace(IVxEffectSettings& settings)
{
    static const CVxRefPtr<CVxHumanMaskLandmarks> landmarks(new CVxHumanMaskLandmarks());
    settings.SetObjectParam(300, landmarks.get());
}

// The local highlight's passes: the two box blurs of the analysed picture at half size (17 flat
// taps of the nine-reach tier for radius 8, 3 of the three-reach tier for radius 1, both ways),
// the two masks and their difference as full-frame copies (plain GL here draws the difference
// without the blend), the highlight and the masked blend.
std::vector<SRawPass> rawLocalHighlight()
{
    constexpr int halfWidth = kWidth / 2;
    constexpr int halfHeight = kHeight / 2;
    std::vector<float> wide(10, 1.0f / 17.0f);
    wide[9] = 0.0f;
    const std::vector<float> narrow { 1.0f / 3.0f, 1.0f / 3.0f, 0.0f, 0.0f };
    const auto blur = [&](const char* stage, const std::vector<float>& weights, int source, bool across) {
        SRawPass pass { kQuadVertexStage, stage, halfWidth, halfHeight, { { 1, source } },
            CStd140Block().array(weights).vec2(across ? 1.0f / halfWidth : 0, across ? 0 : 1.0f / halfHeight).bytes() };
        pass.nearest = true;
        return pass;
    };
    SRawPass mask { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", kWidth, kHeight, { { 0, kClip } }, {} };
    SRawPass difference { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", kWidth, kHeight, { { 0, 4 } }, {} };
    difference.nearest = true;
    SRawPass highlight { "LocalHighlight.vert.zvc", "LocalHighlight.frag.zvc", kWidth, kHeight,
        { { 1, 3 }, { 2, kClip }, { 3, 1 } }, CStd140Block().scalar(0.5f).bytes() };
    highlight.coordinates = 3;
    highlight.nearest = true;
    SRawPass blend { "BlendWithMask.vert.zvc", "BlendWithMask.frag.zvc", kWidth, kHeight,
        { { 1, kClip }, { 2, 7 }, { 3, 6 } }, CStd140Block().scalar(0).bytes() };
    blend.coordinates = 3;
    blend.nearest = true;
    return { blur("GaussianBlurSample3.frag.zvc", wide, kClip, true),
        blur("GaussianBlurSample3.frag.zvc", wide, 0, false), blur("GaussianBlurSample1.frag.zvc", narrow, kClip, true),
        blur("GaussianBlurSample1.frag.zvc", narrow, 2, false), mask, mask, difference, highlight, blend };
}

// The makeup's lookup table: 17 levels, red kept, green and blue taken down.
const std::string& makeupLutFile()
{
    static const CBenchFolder folder("makeup-bench");
    static const std::string path = [] {
        std::string file(48, '\0');
        std::memcpy(&file[0], ".ZV-LUT ", 8);
        const auto put = [&file](std::size_t at, std::uint64_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                file[at + std::size_t(i)] = char(value >> (8 * i));
        };
        put(8, 1, 4);
        put(12, 17, 4);
        put(20, 1, 4);
        put(32, 48, 8);
        put(40, 48 + 4 * 17, 8);
        for (int i = 0; i < 17; ++i) {
            const float level = float(i) / 16;
            std::uint32_t bits = 0;
            std::memcpy(&bits, &level, 4);
            file.resize(file.size() + 4);
            put(file.size() - 4, bits, 4);
        }
        for (int r = 0; r < 17; ++r) {
            for (int g = 0; g < 17; ++g) {
                for (int b = 0; b < 17; ++b)
                    file.append({ char(r * 255 / 16), char(g * 102 / 16), char(b * 102 / 16) });
            }
        }
        const std::string made = folder.path() + "/lip.zvlut";
        std::FILE* out = std::fopen(made.c_str(), "wb");
        if (out) {
            std::fwrite(file.data(), 1, file.size(), out);
            std::fclose(out);
        }
        return made;
    }();
    return path;
}

// The AR scene's makeup context as the benchmark needs it: one custom lip set of one lookup layer.
class CBenchMakeupContext : public CVxBaseEffectContext, public IVxMakeupContext {
public:
    explicit CBenchMakeupContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
        const std::string& file = makeupLutFile();
        m_lips.typeName = CVxString("lip");
        m_lips.folder = CVxString::fromUtf8(file.substr(0, file.rfind('/')).c_str());
        m_lips.intensity = 1.0f;
        SVxCustomMakeupLayer layer;
        layer.intensity = 0.8f;
        layer.source = CVxString("lip.zvlut");
        m_lips.layers.push_back(layer);
    }

    void UpdateFromSettings(IVxMakeupEffectHost*, IVxEffectSettings*) override { }
    std::shared_mutex& Lock() override { return m_lock; }
    bool HasPackage(std::int32_t) override { return false; }
    const SVxMakeupPackageLayerSet* PackageLayerSet(std::int32_t, const CVxString&) override { return nullptr; }
    bool HasCustomMakeup() override { return true; }
    const SVxCustomMakeupLayerSet* CustomLayerSet(const CVxString& typeName) override
    {
        return typeName == m_lips.typeName ? &m_lips : nullptr;
    }
    IVxEffectContext* LayerContext(const SVxMakeupPackageLayer&) override { return nullptr; }
    IVxEffectContext* CustomLayerContext(const CVxString&) override { return nullptr; }
    bool IsLipHidden(float) override { return false; }

private:
    std::shared_mutex m_lock;
    SVxCustomMakeupLayerSet m_lips;
};

[[maybe_unused]] const bool kBenchMakeupContextInstalled = [] {
    VxInstallMakeupContextFactory([](IVxEffectDescriptor* descriptor) { return new CBenchMakeupContext(descriptor); });
    return true;
}();

// A face seen by a camera of 90 degrees at depth 1: its mouth 0.6 wide around (0, -0.35), the lip
// polygons of the 106-point layout about 300 by 130 pixels at 1080p.
void madeUpLips(IVxEffectSettings& settings)
{
    static const CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> landmarks = [] {
        CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> made(new CVxStoryboard3DFakeFaceLandmarks());
        std::vector<CVxVector3D>& points = made->pointSets()[0];
        points.assign(106, { 0, 0.3f, -1 });
        const float pi = 3.14159265f;
        for (int i = 0; i <= 6; ++i) {
            const float t = float(i) / 6;
            points[std::size_t(84 + i)] = { -0.3f + 0.6f * t, -0.35f + 0.2f * std::sin(pi * t), -1 };
            if (i > 0 && i < 6)
                points[std::size_t(90 + i)] = { 0.3f - 0.6f * t, -0.35f - 0.22f * std::sin(pi * t), -1 };
        }
        for (int i = 0; i <= 4; ++i) {
            const float t = float(i) / 4;
            points[std::size_t(96 + i)] = { -0.24f + 0.48f * t, -0.33f, -1 };
            if (i > 0 && i < 4)
                points[std::size_t(100 + i)] = { 0.24f - 0.48f * t, -0.37f, -1 };
        }
        return made;
    }();
    static const CVxRefPtr<CVxMakeupEffectInfo> custom(new CVxMakeupEffectInfo());
    settings.SetObjectParam(600, landmarks.get());
    settings.SetObjectParam(100, custom.get());
    settings.SetIntParam(200, 1);
    settings.SetFloatParam(500, 90.0);
}

// The makeup's three draws in plain GL: the lookup over the frame (its cube a 289 by 17 texture of
// the clip's colours, as the table is sampled), the mask (here over the whole frame, not the lips'
// mesh) and the masked blend.
std::vector<SRawPass> rawMakeupLips()
{
    SRawPass cube { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", 17 * 17, 17, { { 0, kClip } }, {} };
    SRawPass look { kQuadVertexStage, "3Dlut.frag.zvc", kWidth, kHeight, { { 1, kClip }, { 2, 0 } },
        CStd140Block().scalar(1.0f / 17).scalar(16.0f / 17).scalar(0.8f).bytes() };
    SRawPass mask { "MaskGenerator.vert.zvc", "MaskGenerator.frag.zvc", kWidth, kHeight, {}, {} };
    SRawPass blend { "BlendWithMask.vert.zvc", "BlendWithMask.frag.zvc", kWidth, kHeight,
        { { 1, kClip }, { 2, 1 }, { 3, 2 } }, CStd140Block().scalar(0).bytes() };
    blend.coordinates = 3;
    blend.nearest = true;
    return { cube, look, mask, blend };
}

// Neat with the settings beauty gives it at 1080p at strength 0.5.
void beautySmoothing(IVxEffectSettings& settings)
{
    settings.SetFloatParam(100, 0.5);
    settings.SetFloatParam(200, 0.15);
    settings.SetFloatParam(300, 0.1);
    settings.SetFloatParam(400, 12.0);
    settings.SetMenuParam(500, 2);
    settings.SetBooleanParam(600, true);
}

// The "specific warp" row: one face of 106 landmarks given in device coordinates (the identity as
// its matrix), eyes 0.3 apart, with four warps on it: the eye-size lenses (one zoom batch) and
// three pushes of 47 points together (one distortion batch of 50), the jaw's from a description
// of 30 points written for the run.
std::vector<float> faceWarpLandmarks()
{
    std::vector<float> landmarks(318, 0.0f);
    for (int i = 0; i < 106; ++i) {
        const double angle = 2 * M_PI * i / 106;
        landmarks[std::size_t(3 * i)] = float(0.3 * std::cos(angle));
        landmarks[std::size_t(3 * i + 1)] = float(0.45 * std::sin(angle));
    }
    const float eyes[2][2] = { { -0.15f, 0.1f }, { 0.15f, 0.1f } };
    for (int eye = 0; eye < 2; ++eye) {
        landmarks[std::size_t(3 * (74 + 3 * eye))] = eyes[eye][0];
        landmarks[std::size_t(3 * (74 + 3 * eye) + 1)] = eyes[eye][1];
    }
    return landmarks;
}

const std::string& faceWarpJawDescription()
{
    static const CBenchFolder folder("face-warp");
    static const std::string path = [] {
        const std::string file = folder.path() + "/jaw.xml";
        std::string xml = "<warp>";
        for (int i = 0; i < 30; ++i)
            xml += "<controlPoint id=\"" + std::to_string(i % 33)
                + "\" op=\"distortion\" trans=\"(0.02,-0.03,0)\" "
                  "ellipse=\"(0.3,1.2,10)\"/>";
        xml += "</warp>";
        if (FILE* out = std::fopen(file.c_str(), "w")) {
            std::fputs(xml.c_str(), out);
            std::fclose(out);
        }
        return file;
    }();
    return path;
}

void fourFaceWarps(IVxEffectSettings& settings)
{
    const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    settings.SetFloatArrayParam(-100, identity, 16);
    const std::vector<float> landmarks = faceWarpLandmarks();
    settings.SetFloatArrayParam(-110, landmarks.data(), std::uint32_t(landmarks.size()));
    settings.SetIntParam(110, 2);
    settings.SetIntParam(120, 4);
    // Eye size; face size (9 points); face length, variant 1 (8 points); the jaw's own 30.
    settings.SetFloatParam(140, 0.8);
    settings.SetFloatParam(300, 0.5);
    settings.SetFloatParam(170, 0.5);
    settings.SetIntParam(340, 1);
    settings.SetFloatParam(210, 0.7);
    settings.SetIntParam(380, 2147483647);
    settings.SetStringParam(550, CVxString::fromUtf8(faceWarpJawDescription().c_str()));
}

// The specific warp's own placing of its points on the faces of its settings, without its passes:
// what the raw peer draws is what the effect draws.
class CBenchSpecificWarpPoints final : public CVxSpecificWarpEffect {
public:
    SVxWarpPointLists place(IVxEffectSettings* settings, IVxEffectContext* context, const SVxImagePosition& input)
    {
        SVxWarpPointLists points;
        if (CVxWarpEffectContext* warp = VxWarpContextOf(context)) {
            PrepareWarp(settings, warp);
            ComputeControlPoints(&points, settings, warp, input);
        }
        return points;
    }
};

// The face warp's two draws in plain GL calls on the programs the effect's pipelines use, with the
// points the effect places on the row's face: the 201 x 201 grid under its pushes (one batch of
// 50) into a frame, then the quad under its lenses (one batch of 2) into another, which is the
// frame held to the effect's.
class CRawFaceWarpPeer : public IEffectBenchPeer {
public:
    explicit CRawFaceWarpPeer(const SBenchRgbaPicture& clip)
        : m_context(QelBenchContext())
    {
        if (!m_context)
            return;
        m_clip.reset(m_context->CreateTexture(QelFormatRGBA8, { clip.width, clip.height }, 1, 0));
        for (auto& target : m_targets)
            target.reset(
                m_context->CreateTexture(QelFormatRGBA8, { clip.width, clip.height }, 1, QelTextureRenderTarget));
        if (!m_clip || !m_targets[0] || !m_targets[1]
            || !m_context->UploadTextureImage(m_clip.get(), clip.bytes.data(), clip.width * 4, 0, 0,
                std::uint32_t(clip.width), std::uint32_t(clip.height), 0, 0))
            return;
        m_pipelines[0] = pipeline("WarpDistortion50.vert.zvc", "CopyTexture2DCommon.frag.zvc");
        m_pipelines[1] = pipeline("DrawIdentityTexture2DCommon.vert.zvc", "WarpZoom2.frag.zvc");
        if (!m_pipelines[0] || !m_pipelines[1] || !placePoints(clip))
            return;
        m_context->FlushPendingUploads();
        if (!m_context->BeginExternalGL())
            return;
        makeBuffers();
        m_context->EndExternalGL();
        m_width = clip.width;
        m_height = clip.height;
        m_ready = true;
    }
    ~CRawFaceWarpPeer() override
    {
        if (!m_ready || !m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glDeleteBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        gl->glDeleteSamplers(1, &m_sampler);
        m_context->EndExternalGL();
    }

    std::string error() const override
    {
        return m_error.empty() && !m_ready ? "the raw GL passes could not be made" : m_error;
    }

    bool run() override
    {
        if (!m_context->BeginExternalGL())
            return false;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        gl->glViewport(0, 0, m_width, m_height);
        // The grid under the pushes, from the clip into the first frame.
        draw(0, m_buffers[kGridVertices], m_clip.get(), 0, m_targets[0].get(), m_buffers[kGridUniforms], 1);
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[kGridIndices]);
        gl->glDrawElements(GL_TRIANGLES, 240000, GL_UNSIGNED_SHORT, nullptr);
        // The quad under the lenses, from there into the second.
        draw(1, m_buffers[kQuadVertices], m_targets[0].get(), 1, m_targets[1].get(), m_buffers[kLensUniforms], 0);
        gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl->glFinish();
        m_context->EndExternalGL();
        return true;
    }
    GLuint frame() const override { return benchTextureName(m_targets[1].get()); }

private:
    enum { kGridVertices, kGridIndices, kQuadVertices, kGridUniforms, kLensUniforms, kBufferCount };

    CVxRefPtr<CQelGraphicsPipelineState> pipeline(const char* vertexStage, const char* fragmentStage)
    {
        SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
        desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + CVxString(vertexStage), QelSlotVertex, 0));
        desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + CVxString(fragmentStage), QelSlotFragment, 0));
        SQelVertexLayout layout;
        const SQelVertexBinding binding { 16, QelStepPerVertex, 1 };
        const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 } };
        layout.SetBindings(&binding, &binding + 1);
        layout.SetAttributes(std::begin(attributes), std::end(attributes));
        desc.SetVertexLayout(layout);
        CVxRefPtr<CQelGraphicsPipelineState> made(m_context->CreateGraphicsPipelineState(&desc));
        return made && made->IsValid() ? made : CVxRefPtr<CQelGraphicsPipelineState>();
    }

    // The effect's points on the row's face in the two passes' uniform blocks, as its passes write
    // them; false, with the error set, when they do not make the peer's two batches.
    bool placePoints(const SBenchRgbaPicture& clip)
    {
        CBenchEffectRenderer effect("specific warp", { &clip }, fourFaceWarps);
        if (!effect.error().empty() || !effect.render()) {
            m_error = "the effect could not place its points: " + effect.error();
            return false;
        }
        const CVxComPtr<CBenchSpecificWarpPoints> placing(new CBenchSpecificWarpPoints);
        const SVxWarpPointLists points
            = placing->place(effect.settings(), effect.effectContext(), VxFramePosition(effect.input(0)));
        const SVxWarpPointLists pushes = VxWarpPointsOfOp(points, VxWarpOpDistortion);
        const SVxWarpPointLists lenses = VxWarpPointsOfOp(points, VxWarpOpZoom);
        const std::vector<SVxWarpBatch> pushBatches = VxPlanWarpBatches(
            pushes.size(), CVxWarpPasses::kLargestDistortionBatch, CVxWarpPasses::kDistortionBatchStep);
        const std::vector<SVxWarpBatch> lensBatches
            = VxPlanWarpBatches(lenses.size(), CVxWarpPasses::kLargestZoomBatch, CVxWarpPasses::kZoomBatchStep);
        if (pushBatches.size() != 1 || pushBatches[0].size != 50 || lensBatches.size() != 1
            || lensBatches[0].size != 2) {
            m_error = "the effect's points do not make one batch of 50 pushes and one of 2 lenses";
            return false;
        }
        const CVxMatrix4x4* correction = m_context->GetCorrectionMatrix();
        CVxTransform texCoords;
        if (!VxIsRendered(m_clip.get()))
            texCoords.translate(0, 1).scale(1, -1);
        CQelStd140Writer pushBlock;
        pushBlock.WriteMat4((correction ? *correction : CVxMatrix4x4()).constData());
        pushBlock.WriteTransform3x3(texCoords);
        VxWriteWarpPointArrays(pushBlock, pushes, 0, 50, false, true);
        CQelStd140Writer lensBlock;
        VxWriteWarpPointArrays(lensBlock, lenses, 0, 2, true, VxIsRendered(m_targets[0].get()));
        const auto bytesOf = [](const CQelStd140Writer& writer) {
            return std::vector<unsigned char>(writer.Data(), writer.Data() + (writer.Offset() - writer.BaseOffset()));
        };
        m_pushes = bytesOf(pushBlock);
        m_lenses = bytesOf(lensBlock);
        return true;
    }

    void makeBuffers()
    {
        std::vector<float> grid;
        for (int i = 0; i <= 200; ++i) {
            for (int j = 0; j <= 200; ++j)
                grid.insert(grid.end(), { j * 0.01f - 1, i * 0.01f - 1, j * 0.005f, i * 0.005f });
        }
        std::vector<std::uint16_t> indices;
        for (int r = 0; r < 200; ++r) {
            for (int c = 0; c < 200; ++c) {
                const auto k = std::uint16_t(r * 201 + c);
                indices.insert(indices.end(),
                    { k, std::uint16_t(k + 201), std::uint16_t(k + 1), std::uint16_t(k + 1), std::uint16_t(k + 201),
                        std::uint16_t(k + 202) });
            }
        }
        const float quad[] = { -1, 1, 0, 1, -1, -1, 0, 0, 1, 1, 1, 1, 1, -1, 1, 0 };
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glGenBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        const auto upload = [&](GLenum kind, GLuint buffer, const void* data, std::size_t bytes) {
            gl->glBindBuffer(kind, buffer);
            gl->glBufferData(kind, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
        };
        upload(GL_ARRAY_BUFFER, m_buffers[kGridVertices], grid.data(), grid.size() * sizeof(float));
        upload(GL_ELEMENT_ARRAY_BUFFER, m_buffers[kGridIndices], indices.data(), indices.size() * 2);
        upload(GL_ARRAY_BUFFER, m_buffers[kQuadVertices], quad, sizeof quad);
        upload(GL_UNIFORM_BUFFER, m_buffers[kGridUniforms], m_pushes.data(), m_pushes.size());
        upload(GL_UNIFORM_BUFFER, m_buffers[kLensUniforms], m_lenses.data(), m_lenses.size());
        gl->glGenSamplers(1, &m_sampler);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Binds one pass's program, vertices, source texture and uniforms, and its target.
    void draw(int pass, GLuint vertices, CQelTexture* source, GLuint textureBinding, CQelTexture* target,
        GLuint uniforms, GLuint uniformBinding)
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glFramebufferTexture2D(
            GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<CQelOglTexture*>(target)->GetName(), 0);
        const SQelOglProgram* program
            = static_cast<CQelOglGraphicsPipelineState*>(m_pipelines[std::size_t(pass)].get())->GetProgram();
        gl->glUseProgram(program->program);
        gl->glBindBuffer(GL_ARRAY_BUFFER, vertices);
        for (GLuint pair = 0; pair < 2; ++pair) {
            gl->glVertexAttribPointer(
                pair, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const GLvoid*>(std::uintptr_t(8 * pair)));
            gl->glEnableVertexAttribArray(pair);
        }
        gl->glActiveTexture(GL_TEXTURE0 + textureBinding);
        gl->glBindTexture(GL_TEXTURE_2D, static_cast<CQelOglTexture*>(source)->GetName());
        gl->glBindSampler(textureBinding, m_sampler);
        for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
            gl->glUniform1i(sampler.location, sampler.binding);
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, uniformBinding, uniforms);
    }

    CQelOglContext* m_context;
    CVxRefPtr<CQelTexture> m_clip;
    std::array<CVxRefPtr<CQelTexture>, 2> m_targets;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 2> m_pipelines;
    std::array<GLuint, kBufferCount> m_buffers {};
    std::vector<unsigned char> m_pushes;
    std::vector<unsigned char> m_lenses;
    GLuint m_sampler = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_ready = false;
    std::string m_error;
};

// A plain GL peer over the row's first picture.
template <typename Peer> PeerMaker rawPeerOf()
{
    return [](const std::vector<const SBenchRgbaPicture*>& pictures) -> std::unique_ptr<IEffectBenchPeer> {
        return std::make_unique<Peer>(*pictures[0]);
    };
}

// A scene that "storyboard3d" renders antialiased and depth-tested, the clip as its background over
// the clear colour: the frame before any layer, a 4-sample colour and depth target resolved into the
// output. The card is there so that the scene renders at all.
void storyboard3DBackground(IVxEffectSettings& settings)
{
    settings.SetStringParam(125,
        CVxString("<storyboard3d sceneHeight=\"1080\" antiAliasing=\"true\" zBuffer=\"true\"><objectTable>"
                  "<camera id=\"cam\"/><layer id=\"card\" geometryType=\"plane\"/></objectTable></storyboard3d>"));
    settings.SetBooleanParam(250, true);
}

// The effect's unshaded program over interleaved (position, texture coordinate) vertices, 20 bytes
// each, into an RGBA8 target of the sample count.
CVxRefPtr<CQelGraphicsPipelineState> storyboard3DUnshadedPipeline(CQelOglContext* context, std::int32_t samples)
{
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
    desc.sampleCount = samples;
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/Storyboard3DNoShading.vert.zvc"), QelSlotVertex, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/Storyboard3DNoShading.frag.zvc"), QelSlotFragment, 0));
    SQelVertexLayout layout;
    const SQelVertexBinding binding { 20, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 2, 0, 0, 0, -1 }, { 1, 12, 0, 1, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    desc.SetVertexLayout(layout);
    return CVxRefPtr<CQelGraphicsPipelineState>(context->CreateGraphicsPipelineState(&desc));
}

// The same frame in plain GL calls, in the effect's two passes: the background drawn with the
// effect's unshaded program into a 4-sample colour buffer cleared to opaque black; then, with the
// 4-sample 32-bit float depth buffer beside it, the depth cleared, the colour resolved into the
// output and both buffers dropped.
class CRawStoryboard3DBackgroundPeer : public IEffectBenchPeer {
public:
    explicit CRawStoryboard3DBackgroundPeer(const SBenchRgbaPicture& clip)
        : m_context(QelBenchContext())
        , m_width(clip.width)
        , m_height(clip.height)
    {
        if (!m_context)
            return;
        m_clip.reset(m_context->CreateTexture(QelFormatRGBA8, { clip.width, clip.height }, 1, 0));
        m_output.reset(
            m_context->CreateTexture(QelFormatRGBA8, { clip.width, clip.height }, 1, QelTextureRenderTarget));
        if (!m_clip || !m_output
            || !m_context->UploadTextureImage(m_clip.get(), clip.bytes.data(), clip.width * 4, 0, 0,
                std::uint32_t(clip.width), std::uint32_t(clip.height), 0, 0))
            return;
        m_pipeline = storyboard3DUnshadedPipeline(m_context, 4);
        if (!m_pipeline || !m_pipeline->IsValid())
            return;
        m_context->FlushPendingUploads();
        if (!m_context->BeginExternalGL())
            return;
        m_ready = makeObjects();
        m_context->EndExternalGL();
    }
    ~CRawStoryboard3DBackgroundPeer() override
    {
        if (!m_context || !m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glDeleteFramebuffers(GLsizei(m_framebuffers.size()), m_framebuffers.data());
        gl->glDeleteRenderbuffers(GLsizei(m_renderbuffers.size()), m_renderbuffers.data());
        gl->glDeleteBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        gl->glDeleteSamplers(1, &m_sampler);
        m_context->EndExternalGL();
    }

    std::string error() const override
    {
        return m_ready ? std::string() : "the multisampled GL passes could not be made";
    }
    // Held to ours, so that a peer that draws nothing cannot pass for a fast one.
    GLuint frame() const override { return benchTextureName(m_output.get()); }

    bool run() override
    {
        if (!m_context->BeginExternalGL())
            return false;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffers[kBackground]);
        gl->glViewport(0, 0, m_width, m_height);
        gl->glDisable(GL_BLEND);
        gl->glDisable(GL_DEPTH_TEST);
        gl->glDisable(GL_CULL_FACE);
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->glDepthMask(GL_TRUE);
        // The background pass.
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        const SQelOglProgram* program = static_cast<CQelOglGraphicsPipelineState*>(m_pipeline.get())->GetProgram();
        gl->glUseProgram(program->program);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_buffers[kQuad]);
        gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
        gl->glEnableVertexAttribArray(0);
        gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const GLvoid*>(std::uintptr_t(12)));
        gl->glEnableVertexAttribArray(1);
        gl->glActiveTexture(GL_TEXTURE0 + kTextureBinding);
        gl->glBindTexture(GL_TEXTURE_2D, static_cast<CQelOglTexture*>(m_clip.get())->GetName());
        gl->glBindSampler(kTextureBinding, m_sampler);
        for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
            gl->glUniform1i(sampler.location, sampler.binding);
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_buffers[kVertexBlock]);
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 1, m_buffers[kFragmentBlock]);
        benchSetMemberUniforms(*gl, *program, 0, m_vertexBlock);
        benchSetMemberUniforms(*gl, *program, 1, m_fragmentBlock);
        gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The main pass: the background kept, the depth cleared, the colour resolved.
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffers[kMain]);
        gl->glClearDepthf(1.0f);
        gl->glClear(GL_DEPTH_BUFFER_BIT);
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffers[kResolved]);
        gl->glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (gl->glInvalidateFramebuffer) {
            const GLenum dropped[2] = { GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT };
            gl->glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, dropped);
        }
        gl->glFinish();
        m_context->EndExternalGL();
        return true;
    }

private:
    enum { kQuad, kVertexBlock, kFragmentBlock, kBufferCount };
    enum { kBackground, kMain, kResolved, kFramebufferCount };
    static constexpr GLuint kTextureBinding = 8;

    bool makeObjects()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glGenRenderbuffers(GLsizei(m_renderbuffers.size()), m_renderbuffers.data());
        const GLenum formats[2] = { GL_RGBA8, GL_DEPTH_COMPONENT32F };
        for (std::size_t i = 0; i < m_renderbuffers.size(); ++i) {
            gl->glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[i]);
            gl->glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, formats[i], m_width, m_height);
        }
        gl->glGenFramebuffers(GLsizei(m_framebuffers.size()), m_framebuffers.data());
        bool multisampled = true;
        for (const int pass : { kBackground, kMain }) {
            gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffers[std::size_t(pass)]);
            gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffers[0]);
            if (pass == kMain)
                gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_renderbuffers[1]);
            multisampled = multisampled && gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffers[kResolved]);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
            static_cast<CQelOglTexture*>(m_output.get())->GetName(), 0);
        const bool resolved = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        // The clip over the whole frame, its first row at the top as the effect draws it (rows
        // stored bottom-up); the identity for both matrices, white at full gain.
        const float quad[20] = { -1, 1, 0, 0, 0, -1, -1, 0, 0, 1, 1, 1, 0, 1, 0, 1, -1, 0, 1, 1 };
        std::array<float, 28> vertexBlock {};
        for (int i = 0; i < 4; ++i)
            vertexBlock[std::size_t(5 * i)] = 1;
        for (int i = 0; i < 3; ++i)
            vertexBlock[std::size_t(16 + 5 * i)] = 1;
        const float fragmentBlock[5] = { 1, 1, 1, 1, 1 };
        const auto bytesOf = [](const float* values, std::size_t count) {
            const auto* first = reinterpret_cast<const std::uint8_t*>(values);
            return std::vector<std::uint8_t>(first, first + count * sizeof(float));
        };
        m_vertexBlock = bytesOf(vertexBlock.data(), vertexBlock.size());
        m_fragmentBlock = bytesOf(fragmentBlock, 5);
        gl->glGenBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        const auto upload = [gl](GLenum kind, GLuint buffer, const void* data, std::size_t bytes) {
            gl->glBindBuffer(kind, buffer);
            gl->glBufferData(kind, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
        };
        upload(GL_ARRAY_BUFFER, m_buffers[kQuad], quad, sizeof quad);
        upload(GL_UNIFORM_BUFFER, m_buffers[kVertexBlock], vertexBlock.data(), sizeof(float) * vertexBlock.size());
        upload(GL_UNIFORM_BUFFER, m_buffers[kFragmentBlock], fragmentBlock, sizeof fragmentBlock);
        // Input and output share their geometry: the effect samples the nearest texel.
        gl->glGenSamplers(1, &m_sampler);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return multisampled && resolved;
    }

    CQelOglContext* m_context;
    int m_width;
    int m_height;
    CVxRefPtr<CQelTexture> m_clip;
    CVxRefPtr<CQelTexture> m_output;
    CVxRefPtr<CQelGraphicsPipelineState> m_pipeline;
    std::array<GLuint, 2> m_renderbuffers {}; // colour, depth
    std::array<GLuint, kFramebufferCount> m_framebuffers {};
    std::array<GLuint, kBufferCount> m_buffers {};
    // The blocks' bytes again, for programs whose dialect has plain uniforms instead of blocks.
    std::vector<std::uint8_t> m_vertexBlock;
    std::vector<std::uint8_t> m_fragmentBlock;
    GLuint m_sampler = 0;
    bool m_ready = false;
};

// A lit "storyboard3d" scene of textured planes, the clip on each, in standard shading; no
// background, a time inside the scene.
constexpr double kStoryboard3DLitTime = 500;

std::string storyboard3DLitScene(const std::string& lights, const std::string& layers)
{
    return "<storyboard3d sceneHeight=\"1080\" zBuffer=\"true\" shadowMappingResolution=\"2048\"><imageSourceTable>"
           "<imageSource id=\"clip\" path=\":1\"/></imageSourceTable><objectTable><camera id=\"cam\"/>"
        + lights + layers + "</objectTable></storyboard3d>";
}

void withStoryboard3DLitScene(IVxEffectSettings& settings, const std::string& scene)
{
    settings.SetStringParam(125, CVxString(scene.c_str()));
    settings.SetBooleanParam(250, false);
    settings.SetTimes(std::int64_t(kStoryboard3DLitTime * 1000), 0, 2000000);
}

std::string storyboard3DParam(const char* name, double value)
{
    return std::string("<param name=\"") + name + "\" value=\"" + std::to_string(value) + "\"/>";
}

std::string storyboard3DLitPlane(int index, const std::string& params, bool receives, bool casts)
{
    // A matt grey material, so that three lights do not wash the clip out.
    std::string material;
    for (const char* channel : { "R", "G", "B" }) {
        material += storyboard3DParam((std::string("diffuse") + channel).c_str(), 0.45)
            + storyboard3DParam((std::string("ambient") + channel).c_str(), 0.1)
            + storyboard3DParam((std::string("specular") + channel).c_str(), 0.15);
    }
    return "<layer id=\"plane" + std::to_string(index) + "\" geometryType=\"plane\" source=\"clip\""
        + " shadingMode=\"standard\" shadowReceiver=\"" + (receives ? "true" : "false") + "\" shadowCaster=\""
        + (casts ? "true" : "false") + "\"><paramSet>" + material + params + "</paramSet></layer>";
}

// Ten textured planes lit by three lights, a sun casting a 2048 shadow, a second directional light
// and a bulb: the full-frame plane at the back receives the shadows of nine smaller ones turned in
// front of it.
const std::string& storyboard3DLitLayers()
{
    static const std::string scene = [] {
        const std::string lights = "<light id=\"sun\" type=\"directional\" enableShadow=\"true\"><paramSet>"
            + storyboard3DParam("rotY", 20) + storyboard3DParam("rotX", -15)
            + "</paramSet></light><light id=\"fill\" type=\"directional\" enableShadow=\"false\"><paramSet>"
            + storyboard3DParam("rotY", -40) + "</paramSet></light><light id=\"bulb\" type=\"point\"><paramSet>"
            + storyboard3DParam("transZ", 600) + "</paramSet></light>";
        std::string layers = storyboard3DLitPlane(0, "", true, false);
        for (int i = 1; i < 10; ++i) {
            const int column = (i - 1) % 3 - 1;
            const int row = (i - 1) / 3 - 1;
            layers += storyboard3DLitPlane(i,
                storyboard3DParam("transX", column * 560) + storyboard3DParam("transY", row * 320)
                    + storyboard3DParam("transZ", 150 + 10 * i) + storyboard3DParam("rotY", 25 * column)
                    + storyboard3DParam("rotX", 15 * row) + storyboard3DParam("scaleX", 0.25)
                    + storyboard3DParam("scaleY", 0.25),
                true, true);
        }
        return storyboard3DLitScene(lights, layers);
    }();
    return scene;
}

// One plane over the whole frame in standard shading under a directional light.
const std::string& storyboard3DLitFullFrame()
{
    static const std::string scene = storyboard3DLitScene(
        "<light id=\"sun\" type=\"directional\" enableShadow=\"false\"/>", storyboard3DLitPlane(0, "", false, false));
    return scene;
}

// The lit scene in plain GL calls, its frame held to ours once before it is timed.
class CRawStoryboard3DLitPeer : public IEffectBenchPeer {
public:
    CRawStoryboard3DLitPeer(const std::vector<const SBenchRgbaPicture*>& pictures, const std::string& scene)
        : m_raw(std::make_unique<CBenchRawStoryboard3DLit>(*pictures[0], scene, kStoryboard3DLitTime))
    {
    }

    std::string error() const override { return m_raw->error(); }
    GLuint frame() const override { return m_raw->target(); }
    bool run() override
    {
        if (!QelBenchContext()->BeginExternalGL())
            return false;
        m_raw->draw();
        QelBenchContext()->EndExternalGL();
        return true;
    }

private:
    std::unique_ptr<CBenchRawStoryboard3DLit> m_raw;
};

PeerMaker rawStoryboard3DLit(const std::string& (*scene)())
{
    return [scene](const std::vector<const SBenchRgbaPicture*>& pictures) -> std::unique_ptr<IEffectBenchPeer> {
        return std::make_unique<CRawStoryboard3DLitPeer>(pictures, scene());
    };
}

// A makeup package's 3D lip layer as the makeup effect hands it to "storyboard3d": a lip model of
// ten triangles fanned about its centre, 600 by 220 pixels at 1080p, unshaded in the package
// material's colour at three quarters opacity, over the face placed 540 units before a camera of
// 90 degrees (a unit a pixel), depth-tested.
constexpr float kLipFaceDistance = 540;
constexpr std::array<float, 4> kLipColour { 0.8f, 0.1f, 0.2f, 0.75f };

const std::vector<aiVector3D>& lipOutline()
{
    static const std::vector<aiVector3D> outline = { { -300, 0, 0 }, { -200, -80, 0 }, { 0, -110, 0 }, { 200, -80, 0 },
        { 300, 0, 0 }, { 200, 60, 0 }, { 80, 90, 0 }, { 0, 70, 0 }, { -80, 90, 0 }, { -200, 60, 0 } };
    return outline;
}

// The fan's vertices, centre first, and its triangles.
std::vector<aiVector3D> lipVertices()
{
    std::vector<aiVector3D> vertices = { { 0, 0, 0 } };
    vertices.insert(vertices.end(), lipOutline().begin(), lipOutline().end());
    return vertices;
}
std::vector<std::uint16_t> lipTriangles()
{
    std::vector<std::uint16_t> triangles;
    const auto corners = std::uint16_t(lipOutline().size());
    for (std::uint16_t i = 0; i < corners; ++i)
        triangles.insert(triangles.end(), { 0, std::uint16_t(1 + i), std::uint16_t(1 + (i + 1) % corners) });
    return triangles;
}

// The package's scene and its model, written once.
const std::string& lipScenePath()
{
    static const CBenchFolder folder("tarnelo-makeup-lip");
    static const std::string path = [] {
        Model3DFiles::SMesh lip;
        lip.name = "Lip";
        lip.positions = lipVertices();
        lip.normals.assign(lip.positions.size(), aiVector3D(0, 0, 1));
        lip.uvs.assign(lip.positions.size(), aiVector3D(0.5f, 0.5f, 0));
        const std::vector<std::uint16_t> triangles = lipTriangles();
        for (std::size_t i = 0; i < triangles.size(); i += 3)
            lip.faces.push_back({ triangles[i], triangles[i + 1], triangles[i + 2] });
        Model3DFiles::WriteGltf({ { { "Root", -1, aiMatrix4x4(), { 0 } } }, { lip }, {} }, folder.path() + "/lip.gltf");
        const std::string scene = folder.path() + "/lip3d.xml";
        std::FILE* file = std::fopen(scene.c_str(), "wb");
        if (file) {
            std::fputs("<storyboard3d sceneHeight=\"720\" zBuffer=\"true\"><objectTable><camera id=\"camera\"/>"
                       "<layer id=\"lip\" geometryType=\"geometryLoader\" drawBack=\"true\" shadingMode=\"none\">"
                       "<geometryParamSet><param name=\"modelFile\" value=\"lip.gltf\"/></geometryParamSet>"
                       "</layer></objectTable></storyboard3d>",
                file);
            std::fclose(file);
        }
        return scene;
    }();
    return path;
}

// The face's pose, rows first.
const float* lipFacePose()
{
    static const float pose[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -kLipFaceDistance, 0, 0, 0, 1 };
    return pose;
}

void makeupLip3D(IVxEffectSettings& settings)
{
    static const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    static const CVxRefPtr<CVxStoryboard3DMaterialInfo> materials = [] {
        CVxRefPtr<CVxStoryboard3DMaterialInfo> made(new CVxStoryboard3DMaterialInfo());
        SVxStoryboard3DMaterial& material = made->materials()[CVxString("lip")][0];
        material.vectors[0] = { kLipColour[0], kLipColour[1], kLipColour[2], 1 };
        material.opacity = kLipColour[3];
        return made;
    }();
    settings.SetStringParam(100, CVxString(lipScenePath().c_str()));
    settings.SetBooleanParam(250, true);
    settings.SetBooleanParam(1000, true);
    settings.SetBooleanParam(1200, true);
    settings.SetFloatParam(1100, 90.0);
    settings.SetFloatArrayParam(-1000, identity, 16);
    settings.SetFloatArrayParam(-1100, lipFacePose(), 16);
    settings.SetObjectParam(1700, materials.get());
    settings.SetTimes(0, 0, 1000000);
}

// The same frame in plain GL calls with the effect's unshaded program: the face drawn over the
// output, the depth cleared, and the lip's triangles blended over it, premultiplied and
// depth-tested, in a white texture times the material colour.
class CRawMakeupLip3DPeer : public IEffectBenchPeer {
public:
    explicit CRawMakeupLip3DPeer(const SBenchRgbaPicture& face)
        : m_context(QelBenchContext())
        , m_width(face.width)
        , m_height(face.height)
    {
        if (!m_context)
            return;
        m_output.reset(
            m_context->CreateTexture(QelFormatRGBA8, { face.width, face.height }, 1, QelTextureRenderTarget));
        if (!m_output)
            return;
        m_pipeline = storyboard3DUnshadedPipeline(m_context, 1);
        if (!m_pipeline || !m_pipeline->IsValid())
            return;
        m_context->FlushPendingUploads();
        if (!m_context->BeginExternalGL())
            return;
        m_ready = makeObjects(face);
        m_context->EndExternalGL();
    }
    ~CRawMakeupLip3DPeer() override
    {
        if (!m_context || !m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glDeleteFramebuffers(1, &m_framebuffer);
        gl->glDeleteRenderbuffers(1, &m_depth);
        gl->glDeleteBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        gl->glDeleteTextures(GLsizei(m_textures.size()), m_textures.data());
        gl->glDeleteSamplers(1, &m_sampler);
        m_context->EndExternalGL();
    }

    std::string error() const override { return m_ready ? std::string() : "the lip's GL objects could not be made"; }
    GLuint frame() const override { return benchTextureName(m_output.get()); }

    bool run() override
    {
        if (!m_context->BeginExternalGL())
            return false;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        gl->glViewport(0, 0, m_width, m_height);
        gl->glDisable(GL_BLEND);
        gl->glDisable(GL_DEPTH_TEST);
        gl->glDisable(GL_CULL_FACE);
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->glDepthMask(GL_TRUE);
        gl->glClearColor(0, 0, 0, 1);
        gl->glClearDepthf(1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const SQelOglProgram* program = static_cast<CQelOglGraphicsPipelineState*>(m_pipeline.get())->GetProgram();
        gl->glUseProgram(program->program);
        for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
            gl->glUniform1i(sampler.location, sampler.binding);
        gl->glActiveTexture(GL_TEXTURE0 + kTextureBinding);
        gl->glBindSampler(kTextureBinding, m_sampler);
        gl->glEnableVertexAttribArray(0);
        gl->glEnableVertexAttribArray(1);
        // The face.
        bindVertices(m_buffers[kQuad]);
        gl->glBindTexture(GL_TEXTURE_2D, m_textures[kFace]);
        bindBlocks(*program, kFaceVertexBlock, kFaceFragmentBlock);
        gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The lip.
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDepthFunc(GL_LEQUAL);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bindVertices(m_buffers[kLip]);
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[kLipTriangles]);
        gl->glBindTexture(GL_TEXTURE_2D, m_textures[kWhite]);
        bindBlocks(*program, kLipVertexBlock, kLipFragmentBlock);
        gl->glDrawElements(GL_TRIANGLES, GLsizei(lipTriangles().size()), GL_UNSIGNED_SHORT, nullptr);
        gl->glDisable(GL_BLEND);
        gl->glDisable(GL_DEPTH_TEST);
        if (gl->glInvalidateFramebuffer) {
            const GLenum dropped = GL_DEPTH_ATTACHMENT;
            gl->glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &dropped);
        }
        gl->glFinish();
        m_context->EndExternalGL();
        return true;
    }

private:
    enum {
        kQuad,
        kLip,
        kLipTriangles,
        kFaceVertexBlock,
        kFaceFragmentBlock,
        kLipVertexBlock,
        kLipFragmentBlock,
        kBufferCount
    };
    enum { kFace, kWhite, kTextureCount };
    static constexpr GLuint kTextureBinding = 8;

    // The draw's two blocks, as buffers or, where the program declares their members as plain
    // uniforms, as values.
    void bindBlocks(const SQelOglProgram& program, int vertexBlock, int fragmentBlock)
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_buffers[std::size_t(vertexBlock)]);
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 1, m_buffers[std::size_t(fragmentBlock)]);
        benchSetMemberUniforms(*gl, program, 0, m_blocks[std::size_t(vertexBlock)]);
        benchSetMemberUniforms(*gl, program, 1, m_blocks[std::size_t(fragmentBlock)]);
    }

    void bindVertices(GLuint buffer)
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindBuffer(GL_ARRAY_BUFFER, buffer);
        gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
        gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const GLvoid*>(std::uintptr_t(12)));
    }

    // The vertex block: the matrix, rows first, written in columns, and an identity for the
    // texture coordinates.
    static std::array<float, 28> vertexBlock(const CVxMatrix4x4& mvp)
    {
        std::array<float, 28> block {};
        std::memcpy(block.data(), mvp.constData(), 16 * sizeof(float));
        for (int i = 0; i < 3; ++i)
            block[std::size_t(16 + 5 * i)] = 1;
        return block;
    }

    bool makeObjects(const SBenchRgbaPicture& face)
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glGenTextures(GLsizei(m_textures.size()), m_textures.data());
        gl->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const std::uint8_t white[4] = { 255, 255, 255, 255 };
        for (const auto& [texture, width, height, texels] :
            { std::tuple { m_textures[kFace], m_width, m_height, face.bytes.data() },
                std::tuple { m_textures[kWhite], 1, 1, white } }) {
            gl->glBindTexture(GL_TEXTURE_2D, texture);
            gl->glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
            gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        }
        gl->glGenRenderbuffers(1, &m_depth);
        gl->glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, m_width, m_height);
        gl->glGenFramebuffers(1, &m_framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
            static_cast<CQelOglTexture*>(m_output.get())->GetName(), 0);
        gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        const bool complete = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());

        // The face's first row at the bottom of the output, as the effect's corrected projection puts it.
        const float quad[20] = { -1, 1, 0, 0, 0, -1, -1, 0, 0, 1, 1, 1, 0, 1, 0, 1, -1, 0, 1, 1 };
        std::vector<float> lip;
        for (const aiVector3D& p : lipVertices())
            lip.insert(lip.end(), { p.x, p.y, p.z, 0.5f, 0.5f });
        const std::vector<std::uint16_t> triangles = lipTriangles();
        CVxMatrix4x4 mvp;
        if (const CVxMatrix4x4* correction = m_context->GetCorrectionMatrix())
            mvp = *correction;
        mvp.perspective(90, float(m_width) / float(m_height), 1, 10000);
        mvp = mvp * CVxMatrix4x4(lipFacePose());
        const std::array<float, 28> faceVertexBlock = vertexBlock(CVxMatrix4x4());
        const std::array<float, 28> lipVertexBlock = vertexBlock(mvp);
        const float faceFragmentBlock[5] = { 1, 1, 1, 1, 1 };
        const float a = kLipColour[3];
        const float lipFragmentBlock[5] = { kLipColour[0] * a, kLipColour[1] * a, kLipColour[2] * a, a, 1 };
        gl->glGenBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        const auto upload = [gl](GLenum kind, GLuint buffer, const void* data, std::size_t bytes) {
            gl->glBindBuffer(kind, buffer);
            gl->glBufferData(kind, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
        };
        upload(GL_ARRAY_BUFFER, m_buffers[kQuad], quad, sizeof quad);
        upload(GL_ARRAY_BUFFER, m_buffers[kLip], lip.data(), lip.size() * sizeof(float));
        upload(GL_ELEMENT_ARRAY_BUFFER, m_buffers[kLipTriangles], triangles.data(), triangles.size() * 2);
        const auto block = [&](int index, const float* values, std::size_t bytes) {
            const auto* begin = reinterpret_cast<const std::uint8_t*>(values);
            m_blocks[std::size_t(index)].assign(begin, begin + bytes);
            upload(GL_UNIFORM_BUFFER, m_buffers[std::size_t(index)], values, bytes);
        };
        block(kFaceVertexBlock, faceVertexBlock.data(), sizeof faceVertexBlock);
        block(kFaceFragmentBlock, faceFragmentBlock, sizeof faceFragmentBlock);
        block(kLipVertexBlock, lipVertexBlock.data(), sizeof lipVertexBlock);
        block(kLipFragmentBlock, lipFragmentBlock, sizeof lipFragmentBlock);
        // Face and output share their geometry: the effect samples the nearest texel.
        gl->glGenSamplers(1, &m_sampler);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return complete;
    }

    CQelOglContext* m_context;
    int m_width;
    int m_height;
    CVxRefPtr<CQelTexture> m_output;
    CVxRefPtr<CQelGraphicsPipelineState> m_pipeline;
    GLuint m_framebuffer = 0;
    GLuint m_depth = 0;
    std::array<GLuint, kTextureCount> m_textures {};
    // The blocks' bytes, for the programs that take their members one by one.
    std::array<std::vector<std::uint8_t>, kBufferCount> m_blocks {};
    std::array<GLuint, kBufferCount> m_buffers {};
    GLuint m_sampler = 0;
    bool m_ready = false;
};

struct SBuiltinEffectBenchRow {
    const char* name;
    // The built-in effect's internal name.
    const char* effect;
    std::vector<BenchPicture> inputs;
    std::function<void(IVxEffectSettings&)> configure;
    // The peer's name in the benchmark's and the ratio's names, and how it is made; null for a row
    // without a peer doing the same work.
    const char* peer;
    PeerMaker makePeer;
};

const std::vector<SBuiltinEffectBenchRow>& rows()
{
    static const std::vector<SBuiltinEffectBenchRow> kRows = {
        { "BlendWithMask", "blend with mask", { clipPicture, otherClipPicture, maskPicture }, nullptr, "FFmpeg",
            filterGraph("[in0][in1][in2]maskedmerge", AV_PIX_FMT_GBRAP) },
        // FFmpeg's crop moves its planes' pointers; ours copies the window.
        { "Crop", "crop", { largeClipPicture }, cropTo1080p, "FFmpeg",
            filterGraph("[in0]crop=1920:1080:320:180", AV_PIX_FMT_RGBA) },
        { "ShapeMask", "shape mask", { clipPicture }, withMaskRegions, "Cairo", cairoMask() },
        { "BezierMask", "bezier mask", { clipPicture }, withMaskPath, "Cairo", cairoBezier() },
        { "Shape", "shape", { clipPicture }, withShapePath, "Cairo", cairoShape() },
        { "MaskCompositor", "mask compositor", { maskPicture, otherMaskPicture, maskPicture, otherMaskPicture },
            fourMaskModes, "FFmpeg",
            filterGraph("[in0][in1]blend=all_mode=screen[a];[a][in2]blend=all_mode=multiply[b];"
                        "[b][in3]blend=all_mode=lighten",
                AV_PIX_FMT_GBRAP) },
        // A reach of 5 pixels: five 3 x 3 maxima (minima to shrink).
        { "Inflation", "inflation", { maskPicture }, floatParam(100, 5.0), "FFmpeg",
            filterGraph("[in0]dilation,dilation,dilation,dilation,dilation", AV_PIX_FMT_GBRAP) },
        { "InflationShrink", "inflation", { maskPicture },
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 5.0);
                s.SetBooleanParam(200, true);
            },
            "FFmpeg", filterGraph("[in0]erosion,erosion,erosion,erosion,erosion", AV_PIX_FMT_GBRAP) },
        // Its steps: the bright parts, spread 5 pixels, blurred 20 pixels (sigma 10), screened on.
        { "OuterGlow", "outer glow", { clipPicture }, titleGlow, "FFmpeg",
            filterGraph("[in0]split[a][b];[b]lutrgb=r='if(gte(val,128),255,0)':g='if(gte(val,128),255,0)':"
                        "b='if(gte(val,128),255,0)',dilation,dilation,dilation,dilation,dilation,gblur=sigma=10[g];"
                        "[a][g]blend=all_mode=screen",
                AV_PIX_FMT_GBRAP) },
        // The grey band 0.3 to 0.6 against the peer's key of the same band on luma.
        { "MidTones", "midtones", { clipPicture },
            [](IVxEffectSettings& s) {
                s.SetFloatParam(200, 0.3);
                s.SetFloatParam(300, 0.6);
            },
            "FFmpeg", filterGraph("[in0]lumakey=threshold=0.45:tolerance=0.15:softness=0", AV_PIX_FMT_YUVA444P) },
        // The default halo: the cut-out's alpha blurred by a radius of 5 (sigma 2.5).
        { "SegmentationEdge", "segmentation edge", { keyedPicture }, nullptr, "FFmpeg",
            filterGraph("[in0]alphaextract,gblur=sigma=2.5", AV_PIX_FMT_RGBA, AV_PIX_FMT_GRAY8) },
        // The cut-out's alpha edges, spread 5 pixels, blurred by a radius of 10 (sigma 5), added on, on
        // the frame as it is rather than grown.
        { "AlphaGlow", "alpha glow", { keyedPicture },
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 10.0);
                s.SetFloatParam(200, 0.5);
                s.SetFloatParam(300, 0.25);
                s.SetForceIdenticalPosition(true);
            },
            "FFmpeg",
            filterGraph("[in0]split[a][b];[b]alphaextract,sobel,dilation,dilation,dilation,dilation,dilation,"
                        "gblur=sigma=5,format=gbrap[g];[a][g]blend=all_mode=addition",
                AV_PIX_FMT_GBRAP) },
        { "MasterKeyer", "master keyer", { greenScreenPicture }, greenKey(0, false), "FFmpeg",
            filterGraph("[in0]chromakey=0x1FC733:0.15:0.05", AV_PIX_FMT_YUVA444P) },
        // chromakey keys in YUV and despill works in RGB, so the graph converts between them once.
        { "MasterKeyerSpill", "master keyer", { greenScreenPicture }, greenKey(0, true), "FFmpeg",
            filterGraph("[in0]chromakey=0x1FC733:0.15:0.05,despill=type=green", AV_PIX_FMT_YUVA444P, AV_PIX_FMT_ARGB) },
        { "HsvKeyer", "master keyer", { greenScreenPicture }, greenKey(1, false), "FFmpeg",
            filterGraph("[in0]hsvkey=hue=127:sat=0.75:val=0.78:similarity=0.2", AV_PIX_FMT_YUVA444P) },
        { "RgbKeyer", "master keyer", { greenScreenPicture }, greenKey(2, false), "FFmpeg",
            filterGraph("[in0]colorkey=0x1FC733:0.3:0.1", AV_PIX_FMT_RGBA) },
        { "SetAlpha", "set alpha", { clipPicture, maskPicture }, nullptr, "FFmpeg",
            filterGraph("[in0][in1]alphamerge", AV_PIX_FMT_GBRAP) },
        { "SetSolidAlpha", "set solid alpha", { clipPicture }, floatParam(100, 0.5), "FFmpeg",
            filterGraph("[in0]colorchannelmixer=rr=0.5:gg=0.5:bb=0.5:aa=0.5", AV_PIX_FMT_RGBA) },
        { "AlphaEdge", "alpha edge", { keyedPicture }, nullptr, "FFmpeg",
            filterGraph("[in0]alphaextract,sobel", AV_PIX_FMT_RGBA, AV_PIX_FMT_GRAY8) },
        // The bilateral filter on the full frame, a smaller job than the matte's grid and fill.
        { "Matte", "matte", { clipPicture }, floatParam(100, 0.5), "FFmpeg",
            filterGraph("[in0]bilateral=sigmaS=4:sigmaR=0.1", AV_PIX_FMT_GBRP) },
        // The blurs against FFmpeg's of the same reach: a Gaussian of sigma radius / 2.
        { "GaussianBlurRadius4", "gaussian blur", { clipPicture }, blurRadius(4), "FFmpeg",
            filterGraph("[in0]gblur=sigma=2", AV_PIX_FMT_GBRAP) },
        { "GaussianBlurRadius40", "gaussian blur", { clipPicture }, blurRadius(40), "FFmpeg",
            filterGraph("[in0]gblur=sigma=20", AV_PIX_FMT_GBRAP) },
        { "BoxBlur", "box blur", { clipPicture }, blurRadius(5), "FFmpeg",
            filterGraph("[in0]avgblur=sizeX=5", AV_PIX_FMT_GBRAP) },
        { "FastBlur", "fast blur", { clipPicture }, blurRadius(64), "FFmpeg",
            filterGraph("[in0]gblur=sigma=32", AV_PIX_FMT_GBRAP) },
        // Five taps two pixels apart (spatial sigma 3 pixels), no weight at a colour distance of
        // 1 / 4.5.
        { "BilateralFilter", "bilateral filter", { clipPicture }, nullptr, "FFmpeg",
            filterGraph("[in0]bilateral=sigmaS=3:sigmaR=0.1", AV_PIX_FMT_GBRAP) },
        { "Denoise", "denoise", { clipPicture }, nullptr, "FFmpeg",
            filterGraph("[in0]bilateral=sigmaS=3:sigmaR=0.1", AV_PIX_FMT_GBRAP) },
        { "Sharpen", "sharpen", { clipPicture }, nullptr, "FFmpeg",
            filterGraph("[in0]unsharp=7:7:1.0:7:7:1.0", AV_PIX_FMT_YUVA444P) },
        // Edge-keeping means over the same reach; ours weigh their taps per channel.
        { "SurfaceBlur", "surface blur", { clipPicture }, blurRadius(4, 200), "FFmpeg",
            filterGraph("[in0]yaepblur=r=4", AV_PIX_FMT_GBRAP) },
        { "Highpass", "highpass", { clipPicture }, nullptr, "FFmpeg",
            filterGraph("[in0]split[a][b];[b]yaepblur=r=10[m];[a][m]blend=all_mode=grainextract", AV_PIX_FMT_GBRAP) },
        // The red channel's edges against the peer's on the red plane alone.
        { "EdgeSobel", "edge", { clipPicture }, edgeOperator("sobel"), "FFmpeg",
            filterGraph("[in0]sobel=planes=4", AV_PIX_FMT_GBRP) },
        { "EdgeRoberts", "edge", { clipPicture }, edgeOperator("roberts"), "FFmpeg",
            filterGraph("[in0]roberts=planes=4", AV_PIX_FMT_GBRP) },
        { "DirBlur", "dir blur", { clipPicture }, diagonalStreak, "FFmpeg",
            filterGraph("[in0]dblur=angle=45:radius=30", AV_PIX_FMT_GBRAP) },
        { "Noise", "noise", { clipPicture }, everyPixelGrain, "FFmpeg",
            filterGraph("[in0]noise=alls=30:allf=t", AV_PIX_FMT_GBRP) },
        { "Lut", "lut", { clipPicture },
            [](IVxEffectSettings& s) { s.SetStringParam(100, CVxString(benchLookZvlut().c_str())); }, "FFmpeg",
            lookCube() },
        { "LutImage", "lut", { clipPicture },
            [](IVxEffectSettings& s) { s.SetStringParam(100, CVxString(benchLookImage().c_str())); }, "FFmpeg",
            lookHald() },
        { "BasicCC", "basic cc", { clipPicture },
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 1.3);
                s.SetFloatParam(200, 1.1);
                s.SetFloatParam(300, 30.0);
                s.SetFloatParam(400, 0.3);
            },
            "FFmpeg",
            filterGraphs({ { "[in0]eq=saturation=1.3:contrast=1.1", AV_PIX_FMT_YUV444P },
                { "[in0]colorbalance=rm=0.1:bm=-0.1", AV_PIX_FMT_GBRP } }) },
        { "Vignette", "vignette", { clipPicture }, [](IVxEffectSettings& s) { s.SetFloatParam(100, 0.6); }, "FFmpeg",
            filterGraph("[in0]vignette", AV_PIX_FMT_YUV444P) },
        { "Tint", "tint", { clipPicture }, [](IVxEffectSettings& s) { s.SetFloatParam(100, 0.5); }, "FFmpeg",
            filterGraph("[in0]colortemperature=temperature=5200", AV_PIX_FMT_RGBA) },
        { "ColorRemap", "color remap", { clipPicture },
            [](IVxEffectSettings& s) {
                s.SetStringParam(100, CVxString("(0,0),(0,0),(0.35,0.1),(1,1),(0.65,0.9),(1,1)"));
                s.SetFloatParam(900, 0.05);
            },
            "FFmpeg", filterGraph("[in0]curves=all='0/0 0.5/0.45 1/1',colorlevels=rimin=0.05", AV_PIX_FMT_RGBA) },
        { "FillColor", "fill color", { clipPicture },
            [](IVxEffectSettings& s) {
                const float orange[4] = { 1.0f, 0.5f, 0.2f, 1.0f };
                s.SetColorParam(100, orange);
            },
            "FFmpeg", filterGraph("[in0]colorize=hue=20:saturation=0.8", AV_PIX_FMT_YUV444P) },
        { "BasicImageAdjust", "basicimageadjust", { clipPicture },
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 0.3);
                s.SetFloatParam(500, 0.2);
            },
            "FFmpeg",
            filterGraphs({ { "[in0]exposure=exposure=0.3", AV_PIX_FMT_GBRPF32 },
                { "[in0]eq=contrast=1.2", AV_PIX_FMT_YUV444P } }) },
        // The multi-pass looks without a filter doing the same work.
        { "TangentField", "tangent field", { clipPicture }, nullptr, nullptr, nullptr },
        { "Cartoon", "cartoon", { clipPicture }, nullptr, nullptr, nullptr },
        { "ZoomBlur", "zoom blur", { clipPicture }, blurRadius(50), nullptr, nullptr },
        { "ZoomBlurMipmap", "zoom blur", { clipPicture },
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 200.0);
                s.SetBooleanParam(400, true);
                s.SetForceIdenticalPosition(true);
            },
            nullptr, nullptr },
        { "CarMotionBlur", "car motion blur", { clipPicture }, nullptr, nullptr, nullptr },
        { "Glitter", "glitter", { clipPicture }, sparkles, nullptr, nullptr },
        { "Definition", "definition", { clipPicture }, nullptr, nullptr, nullptr },
        { "SpiralBlur", "spiral blur", { clipPicture }, fourPassSpiral, nullptr, nullptr },
        { "ParticleBlur", "particle blur", { clipPicture }, nullptr, nullptr, nullptr },
        // geq draws a kaleidoscope pixel by pixel, not the same work as a mesh.
        { "Kaleido", "kaleido", { clipPicture }, denseHoneycomb, nullptr, nullptr },
        { "KaleidoRadial", "kaleido radial", { clipPicture }, mostSlices, nullptr, nullptr },
        // The peer blends the grain already scaled to the frame.
        { "TextureStyle", "texture style", { clipPicture }, withGrain, "FFmpeg",
            [](const std::vector<const SBenchRgbaPicture*>& pictures) {
                std::vector<const SBenchRgbaPicture*> both = pictures;
                both.push_back(&grainPicture());
                return filterGraph("[in0][in1]blend=all_mode=grainmerge", AV_PIX_FMT_GBRAP)(both);
            } },
        { "StaticFrame", "static frame", { clipPicture }, frozen, "FFmpeg", filterGraph("[in0]copy", AV_PIX_FMT_RGBA) },
        { "PixelGapFill", "pixel gap fill", { clipPicture }, nullptr, nullptr, nullptr },
        { "Horror", "horror", { clipPicture }, nullptr, nullptr, nullptr },
        { "LineEffect", "line", { clipPicture }, halfwaySwipe, nullptr, nullptr },
        { "MultiShots", "multi shots", { clipPicture }, threeByThree, "FFmpeg",
            filterGraph(kNineShots, AV_PIX_FMT_RGBA) },
        // Cells of 96 pixels, a twentieth of the width, each of one mean colour.
        { "Mosaic", "mosaic", { clipPicture }, floatParam(100, 0.05), "FFmpeg",
            filterGraph("[in0]pixelize=width=96:height=96", AV_PIX_FMT_GBRAP) },
        { "XYDerivative", "xy derivative", { clipPicture }, nullptr, nullptr, nullptr },
        { "LinePainting", "line painting", { clipPicture }, withLinePainting, "Cairo", cairoStrokes(true) },
        { "LineStroking", "line stroking", { clipPicture }, withLineStrokes, "Cairo", cairoStrokes(false) },
        { "PixelMotionBlur", "pixel motion blur", { movingClipPicture }, movingClip, nullptr, nullptr },
        // The default curve; the peer displaces by a fixed map, the frame itself.
        { "Distortion", "distortion", { clipPicture }, floatParam(300, 0.05), "FFmpeg",
            filterGraph("[in0]split=3[a][b][c];[a][b][c]displace", AV_PIX_FMT_GBRAP) },
        // A flat picture spanning 30 degrees each way projected onto the panorama, then laid over it.
        { "PanoramicMapping", "panoramic mapping", { clipPicture, otherClipPicture }, nullptr, "FFmpeg",
            filterGraph("[in1]v360=input=flat:output=e:ih_fov=30:iv_fov=30:w=1920:h=1080:alpha_mask=1[m];"
                        "[in0][m]overlay,format=rgba",
                AV_PIX_FMT_RGBA) },
        // PQ footage linearised, tone-mapped and encoded again, as the effect does in one pass.
        { "HdrToSdr", "hdr", { clipPicture }, [](IVxEffectSettings& s) { s.SetStringParam(100, CVxString("st2084")); },
            "FFmpeg",
            filterGraph("[in0]zscale=tin=smpte2084:min=gbr:pin=bt2020:rin=full:t=linear:npl=1000:m=gbr:p=bt2020,"
                        "format=gbrpf32le,zscale=p=bt709:m=gbr,tonemap=tonemap=hable,zscale=t=iec61966-2-1:m=gbr,"
                        "format=gbrp",
                AV_PIX_FMT_GBRP) },
        // The default fifteen frames, each render blending the whole history as tmix does.
        { "VideoEcho", "video echo", { clipPicture }, nullptr, "FFmpeg",
            filterGraph("[in0]tmix=frames=15", AV_PIX_FMT_GBRAP) },
        // Nine taps over 40 pixels reach 20 on either side: about a Gaussian of sigma 5.
        { "Emptiness", "emptiness", { clipPicture },
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 40.0);
                s.SetForceIdenticalPosition(true);
            },
            "FFmpeg", filterGraph("[in0]gblur=sigma=5", AV_PIX_FMT_GBRAP) },
        // The lookup warps beside FFmpeg's filters of the same lookup, both interpolating bilinearly.
        { "VRRotation", "vr rotation", { clipPicture }, panoramaTurn(30, 20), "FFmpeg",
            filterGraph("[in0]v360=input=e:output=e:yaw=30:pitch=20:interp=linear", AV_PIX_FMT_GBRAP) },
        { "DistortionCorrection", "distortion correction", { clipPicture }, correctBarrel, "FFmpeg",
            filterGraph("[in0]lenscorrection=k1=-0.2:k2=0.05:i=bilinear", AV_PIX_FMT_GBRAP) },
        { "CameraDistortion", "camera distortion", { clipPicture }, bendLens, "FFmpeg",
            filterGraph("[in0]lenscorrection=k1=0.2:k2=0.2:i=bilinear", AV_PIX_FMT_GBRAP) },
        { "OpticalCompensation", "optical compensation", { clipPicture }, flatToFisheye, "FFmpeg",
            filterGraph("[in0]v360=input=flat:output=fisheye:ih_fov=90:iv_fov=58.7:h_fov=90:v_fov=58.7:interp=linear",
                AV_PIX_FMT_GBRAP) },
        { "CornerPin", "corner pin", { clipPicture }, pinTrapezoid, "FFmpeg",
            filterGraph("[in0]perspective=200:0:1720:0:0:1080:1920:1080:interpolation=linear:sense=destination",
                AV_PIX_FMT_GBRAP) },
        // FFmpeg's remap and displace read the nearest pixel.
        { "MeshWarp", "mesh warp", { clipPicture }, wobbleMesh, "FFmpeg", remapPeer },
        { "Displace", "displace", { clipPicture }, displaceByMap, "FFmpeg", displacePeer },
        { "ChromaticAberration", "chromatic aberration", { clipPicture }, fringeTenPixels, "FFmpeg",
            filterGraph("[in0]rgbashift=rh=10:bh=-10", AV_PIX_FMT_GBRAP) },
        // The transitions between two clips, half way through.
        { "VideoFade", "video fade", { clipPicture, otherClipPicture }, halfwayTransition(100), "FFmpeg",
            crossFade("fade") },
        { "ScaleWipe", "scale wipe", { clipPicture }, floatParam(100, 0.5), nullptr, nullptr },
        { "DipToBlack", "storyboard wipe", { clipPicture, otherClipPicture }, builtinWipe("diptoblack", true), "FFmpeg",
            crossFade("fadeblack") },
        { "PushToRight", "storyboard wipe", { clipPicture, otherClipPicture }, builtinWipe("pushright", false),
            "FFmpeg", crossFade("slideright") },
        // xfade's custom expressions are not the same work as a bent page or a blurred luma mask.
        { "SpecificWarp", "specific warp", { clipPicture }, fourFaceWarps, "GL", rawPeerOf<CRawFaceWarpPeer>() },
        { "PageCurl", "page curl", { clipPicture, otherClipPicture }, halfwayTransition(1300), nullptr, nullptr },
        { "LuminanceTransition", "luminance transition", { clipPicture, otherClipPicture }, halfwayTransition(100),
            nullptr, nullptr },
        // The skin smoothers against their own passes in plain GL calls. The local highlight's and
        // the makeup's passes stand in for parts of their work (see them), so their frames differ.
        { "SkinMask", "skin mask", { clipPicture }, nullptr, "GL", rawPasses(rawSkinMask) },
        { "LocalHighlight", "local highlight", { clipPicture, clipPicture }, highlightedFace, "GL",
            rawPasses(rawLocalHighlight) },
        { "Makeup", "makeup", { clipPicture }, madeUpLips, "GL", rawPasses(rawMakeupLips) },
        { "BasicNeat", "basic neat", { clipPicture }, nullptr, "GL", rawPasses(rawBasicNeat) },
        // Its blend turns the clip's rows itself.
        { "Neat", "neat", { clipPicture }, beautySmoothing, "GL", rawPasses(rawNeat) },
        { "Beauty", "beauty", { clipPicture }, nullptr, nullptr, nullptr },
        // The 3D storyboard's frame before its layers against the same passes in plain GL calls.
        { "Storyboard3DBackground", "storyboard3d", { clipPicture }, storyboard3DBackground, "GL",
            rawPeerOf<CRawStoryboard3DBackgroundPeer>() },
        // Lit scenes: ten textured planes under three lights with a 2048 shadow, and one full-frame plane.
        { "Storyboard3DLit", "storyboard3d", { clipPicture },
            [](IVxEffectSettings& s) { withStoryboard3DLitScene(s, storyboard3DLitLayers()); }, "GL",
            rawStoryboard3DLit(storyboard3DLitLayers) },
        { "Storyboard3DLitPlane", "storyboard3d", { clipPicture },
            [](IVxEffectSettings& s) { withStoryboard3DLitScene(s, storyboard3DLitFullFrame()); }, "GL",
            rawStoryboard3DLit(storyboard3DLitFullFrame) },
        // A makeup package's 3D lip layer, the scene the makeup effect hands "storyboard3d", over a face.
        { "MakeupLip3D", "storyboard3d", { facePicture }, makeupLip3D, "GL", rawPeerOf<CRawMakeupLip3DPeer>() },
        { "Freckle", "freckle", { clipPicture }, nullptr, nullptr, nullptr },
    };
    return kRows;
}

std::vector<const SBenchRgbaPicture*> picturesOf(const SBuiltinEffectBenchRow& row)
{
    std::vector<const SBenchRgbaPicture*> pictures;
    for (const BenchPicture picture : row.inputs)
        pictures.push_back(&picture());
    return pictures;
}

std::string figureName(const SBuiltinEffectBenchRow& row, const std::string& side)
{
    return std::string("BuiltinEffect/") + row.name + "/" + side;
}

// Rate and busy cores of a row; the rate kept for the ratio.
void finishRow(benchmark::State& state, const CBenchClock& clock, const std::string& figure)
{
    const double fps = double(state.iterations()) / clock.wallSeconds();
    state.counters["fps"] = fps;
    state.counters["busy"] = clock.busyCores();
    benchRecordFigure(figure, fps);
}

void runOurs(benchmark::State& state, const SBuiltinEffectBenchRow& row)
{
    CBenchEffectRenderer renderer(row.effect, picturesOf(row), row.configure);
    prepareRenderer(row.name, renderer);
    if (renderer.error().empty() && (renderer.outputWidth() != kWidth || renderer.outputHeight() != kHeight))
        state.SkipWithError("the output is not 1920 x 1080");
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer))
        finishRow(state, *clock, figureName(row, "Vx"));
}

void runPeer(benchmark::State& state, const SBuiltinEffectBenchRow& row)
{
    const std::unique_ptr<IEffectBenchPeer> peer = row.makePeer(picturesOf(row));
    const std::string error = peer->error();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (const GLuint drawn = peer->frame()) {
        CBenchEffectRenderer renderer(row.effect, picturesOf(row), row.configure);
        prepareRenderer(row.name, renderer);
        if (!renderer.error().empty() || !renderer.render() || !peer->run() || !QelBenchBeginExternalGL(state)) {
            state.SkipWithError("the frames could not be drawn to compare");
            return;
        }
        state.counters["differing"]
            = benchDifferingPixels(benchReadTexels(benchTextureName(renderer.output()->GetTexture()), kWidth, kHeight),
                benchReadTexels(drawn, kWidth, kHeight));
        QelBenchContext()->EndExternalGL();
    }
    const CBenchClock clock;
    for (auto _ : state) {
        if (!peer->run()) {
            state.SkipWithError("the peer failed");
            return;
        }
    }
    finishRow(state, clock, figureName(row, row.peer));
    std::string counter = std::string("vx/") + row.peer;
    for (char& c : counter)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    benchReportRatio(state, counter, figureName(row, "Vx"), figureName(row, row.peer));
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const SBuiltinEffectBenchRow& row : rows()) {
        benchmark::RegisterBenchmark(figureName(row, "Vx").c_str(), runOurs, row)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (!row.makePeer)
            continue;
        benchmark::RegisterBenchmark(figureName(row, row.peer).c_str(), runPeer, row)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace
