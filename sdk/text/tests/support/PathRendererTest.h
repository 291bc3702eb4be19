#pragma once

#include "CVxPathRenderer.h"
#include "OglDrawTest.h"
#include "PathPictures.h"
#include "QelSoftwareRenderer.h"

#include <memory>
#include <string>

// The path renderer on the real OpenGL back end (llvmpipe over surfaceless EGL), with targets
// whose pixel rows run down as the paths' y does. It fills by stencil then cover unless
// UsesCoverageMasks says it takes the renderer for one that draws on the processor.
class PathRendererFixture : public OglDrawTest {
protected:
    virtual bool UsesCoverageMasks() const { return false; }

    void SetUp() override
    {
        OglDrawTest::SetUp();
        QelOverrideRendererIsSoftware(UsesCoverageMasks());
        renderer = std::make_unique<CVxPathRenderer>();
    }
    void TearDown() override
    {
        renderer.reset();
        QelOverrideRendererIsSoftware(std::nullopt);
        OglDrawTest::TearDown();
    }

    CVxRefPtr<CQelTexture> NewTarget(int width, int height, std::int32_t format = QelFormatRGBA8)
    {
        CVxRefPtr<CQelTexture> texture(context->CreateTexture(format, { width, height }, 1, QelTextureRenderTarget));
        EXPECT_TRUE(texture && texture->IsValid());
        return texture;
    }
    // Path units are pixels, y down.
    CVxMatrix4x4 PixelProjection(int width, int height) const
    {
        CVxMatrix4x4 projection;
        projection.ortho(0, float(width), float(height), 0, -1, 1);
        const CVxMatrix4x4* correction = context->GetCorrectionMatrix();
        return correction ? *correction * projection : projection;
    }
    void Fill(CQelTexture* target, CVxGraphicsPath* path, const SVxPathPaint& paint, std::uint32_t flags,
        std::int32_t blendMode = 1, const CVxTransform& transform = {})
    {
        const SQelSize size = target->GetSize();
        renderer->DrawPath(target, { 0, 0, size.width, size.height }, PixelProjection(size.width, size.height),
            blendMode, flags, path, transform, paint);
    }
    void ClearTo(CQelTexture* target, std::array<float, 4> color)
    {
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        commands->BeginBlitPass(0);
        commands->ClearTexture(target, color.data(), 0, 0, 0, 0, 0, 0);
        commands->EndBlitPass();
        commands->Commit();
    }
    SPathPicture Read(CQelTexture* target) { return ReadPathPicture(*context, target); }

    static SVxPathPaint Solid(float r, float g, float b, float a = 1)
    {
        SVxPathPaint paint;
        paint.color = { r, g, b, a };
        return paint;
    }

    std::unique_ptr<CVxPathRenderer> renderer;
};

// The parameter: whether the renderer fills through coverage masks rasterised on the CPU.
class PathRendererTest : public PathRendererFixture, public testing::WithParamInterface<bool> {
public:
    static std::string WayName(const testing::TestParamInfo<bool>& info)
    {
        return info.param ? "CoverageMasks" : "StencilThenCover";
    }

protected:
    bool UsesCoverageMasks() const override { return GetParam(); }
    // The name a picture of ours is kept under, told apart by the way it was drawn.
    static std::string OursName(const std::string& name) { return name + (GetParam() ? "-mask" : ""); }
};
