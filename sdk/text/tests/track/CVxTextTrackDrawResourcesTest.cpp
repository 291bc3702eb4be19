#include "CFailingPipelineContext.h"
#include "CVxTextTrackDrawResources.h"
#include "IVxVideoEffectResourceManager.h"
#include "TextRenderPass.h"
#include "VxTextBackground.h"

#include <gtest/gtest.h>

// A shape or panel pipeline that cannot be built is reported as such, and the panel needing it
// draws nothing; once the back end can build it, it is built on the next call.
TEST(TextTrackPipelineTest, APipelineThatCannotBeBuiltIsReportedAndThePanelDrawsNothing)
{
    CFailingPipelineContext context;
    ASSERT_TRUE(context.MakeCurrent());
    {
        IVxVideoEffectResourceManager* made = nullptr;
        ASSERT_EQ(CreateVideoEffectResourceManager(nullptr, nullptr, nullptr, true, &made), VxResultSuccess);
        CVxComPtr<IVxVideoEffectResourceManager> manager(made);
        auto resources = CVxTextTrackDrawResources::Create(manager.get(), 2048);
        ASSERT_TRUE(resources);
        EXPECT_FALSE(resources->PrecompilePipelines());
        EXPECT_FALSE(resources->EnsureShapePipeline(1, 0));
        EXPECT_FALSE(resources->EnsureSmoothColorPipeline(1, 0));
        CVxRefPtr<CQelTexture> target(context.CreateTexture(QelFormatRGBA8, { 8, 8 }, 1, QelTextureRenderTarget));
        const auto drawPanel = [&] {
            DrawIntoPass(context, target.get(), nullptr, 1, resources->uniformBuffers(), resources->vertexBuffers(),
                [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                    DrawTextBackgroundShape(
                        *resources, { 1, 7, 7, 1 }, { 1, 1, 1, 1 }, 2, 8, 8, mvp, 1, 1, 1, 0, t.commandBuffer);
                });
            resources->meshBuffers().Recycle();
            return CountRecordedCalls(context.TakeCalls(), "DoDrawIndexed");
        };
        context.TakeCalls();
        EXPECT_EQ(drawPanel(), 0);

        context.buildPipelines = true;
        EXPECT_TRUE(resources->EnsureShapePipeline(19, 1));
        EXPECT_FALSE(resources->EnsureShapePipeline(20, 0));
        EXPECT_FALSE(resources->EnsureSmoothColorPipeline(0, 2));
        EXPECT_EQ(drawPanel(), 1);
        context.FlushPendingUploads();
        resources.reset();
        manager->Cleanup();
    }
    context.ClearSamplerCaches();
    context.DoneCurrent();
}
