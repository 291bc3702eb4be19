#pragma once

#include "CGLCallLog.h"
#include "CVxGlyphLayerRenderer.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "GlyphMaskTest.h"
#include "VxGlyphCacheUpdate.h"

#include <memory>
#include <string>
#include <vector>

// What the GPU was asked to do over a stretch of a test: textures made, draws (each glyph pass,
// blur pass and mask drawn on the GPU commits one) and texture uploads.
struct SGpuWork {
    int texturesMade = 0;
    int draws = 0;
    int uploads = 0;

    bool none() const { return texturesMade == 0 && draws == 0 && uploads == 0; }
    std::string text() const
    {
        return std::to_string(texturesMade) + " textures made, " + std::to_string(draws) + " draws, "
            + std::to_string(uploads) + " uploads";
    }
};

// Counts the GL calls that make textures, draw and upload while it lives, on the test's thread.
class CGpuWorkCounter {
public:
    explicit CGpuWorkCounter(CVxOpenGLFunctionTable& gl)
        : m_log(gl)
    {
        VX_WATCH_GL(m_log, glGenTextures);
        VX_WATCH_GL(m_log, glDrawArrays);
        VX_WATCH_GL(m_log, glDrawElements);
        VX_WATCH_GL(m_log, glTexSubImage2D);
    }

    // The work since the last take.
    SGpuWork Take()
    {
        SGpuWork work;
        for (const std::string& call : m_log.Take()) {
            if (call.rfind("glGenTextures(", 0) == 0)
                ++work.texturesMade;
            else if (call.rfind("glDraw", 0) == 0)
                ++work.draws;
            else
                ++work.uploads;
        }
        return work;
    }

private:
    CGLCallLog m_log;
};

// Text caches brought up to date on llvmpipe through a glyph layer renderer over a resource
// manager with a GPU frame allocator, which the built-in blurs draw their passes in.
class GlyphUpdateTest : public GlyphMaskTest {
protected:
    void SetUp() override
    {
        GlyphMaskTest::SetUp();
        IVxVideoFrameAllocator* madeAllocator = nullptr;
        ASSERT_EQ(VxCreateGpuVideoFrameAllocator(nullptr, 1u << 26, VxTextureManagerThreadBound, &madeAllocator),
            VxResultSuccess);
        allocator.reset(madeAllocator);
        manager->Cleanup();
        IVxVideoEffectResourceManager* made = nullptr;
        ASSERT_EQ(CreateVideoEffectResourceManager(nullptr, allocator.get(), nullptr, true, &made), VxResultSuccess);
        manager.reset(made);
        renderer = std::make_unique<CVxGlyphLayerRenderer>(manager.get(), 2048);
    }
    void TearDown() override
    {
        renderer.reset();
        if (manager)
            manager->Cleanup();
        manager.reset();
        if (allocator)
            allocator->Shutdown();
        allocator.reset();
        GlyphMaskTest::TearDown();
    }

    // One update of the cache, the work it did returned.
    SGpuWork Update(CVxTextCache* cache, const std::vector<SVxGlyphKey>& keys = {}, float feather = 0,
        const SVxGlyphColorOverrides* overrides = nullptr, VxGlyphImageResolver resolver = {},
        std::int32_t maxCachedArea = -1, bool withShadow = false)
    {
        CGpuWorkCounter counter(gl());
        RenderTextCacheGlyphs(cache, keys, renderer.get(), pathRenderer.get(), feather, overrides, std::move(resolver),
            maxCachedArea, withShadow);
        return counter.Take();
    }

    CVxComPtr<IVxVideoFrameAllocator> allocator;
    std::unique_ptr<CVxGlyphLayerRenderer> renderer;
};
