#include "CQelGraphicsRenderTarget.h"
#include "CTestTextureFrame.h"
#include "CVxStoryboardPassRecorder.h"
#include "GlyphMaskTest.h"

#include <gtest/gtest.h>

namespace {

const float kGreen[4] = { 0, 1, 0, 1 };
const float kRed[4] = { 1, 0, 0, 1 };

Pixel Opaque(int red, int green, int blue)
{
    return { red, green, blue, 255 };
}

} // namespace

class PassRecorderTest : public GlyphMaskTest {
protected:
    void SetUp() override
    {
        GlyphMaskTest::SetUp();
        output = Uploaded(4, 4, [](int, int) { return Opaque(0, 0, 255); });
        outputFrame = CTestTextureFrame::create(output.get(), 4, 4);
        recycler = std::make_unique<CVxBufferRecycler>(64, QelBufferUniform, 2);
        recyclers = { recycler.get(), nullptr, nullptr, nullptr, nullptr };
    }
    void TearDown() override
    {
        recycler.reset();
        outputFrame = nullptr;
        output = nullptr;
        GlyphMaskTest::TearDown();
    }

    CVxRefPtr<CQelTexture> output;
    CVxComPtr<IVxVideoFrame> outputFrame;
    std::unique_ptr<CVxBufferRecycler> recycler;
    CVxStoryboardPassRecorder::Recyclers recyclers {};
};

TEST_F(PassRecorderTest, AnOutputToBeClearedIsClearedEvenWhenNothingDrawsIntoIt)
{
    auto recorder = CVxStoryboardPassRecorder::Create(context.get(), outputFrame.get(), 2, kGreen, recyclers);
    ASSERT_TRUE(recorder->commandBuffer());
    recycler->Acquire();
    recorder->Finish();
    EXPECT_FALSE(recorder->commandBuffer());
    EXPECT_TRUE(PictureIs(Picture(output.get()), [](int, int) { return Opaque(0, 255, 0); }, 0));
    EXPECT_EQ(recycler->InUseCount(), 0u) << "the frame's buffers are recycled once committed";
}

TEST_F(PassRecorderTest, PassesOpenOnlyWhenTheTextureChangesAndTheOutputTakesItsOwnLoadFirst)
{
    const auto other = Target(4, 4);
    const auto otherFrame = CTestTextureFrame::create(other.get(), 4, 4);
    auto recorder = CVxStoryboardPassRecorder::Create(context.get(), outputFrame.get(), 2, kGreen, recyclers);
    CQelCommandBuffer* commands = recorder->commandBuffer();
    // The caller asks to keep the output, but its first pass clears it as the recorder was told.
    recorder->BeginDrawing(outputFrame.get(), 1, nullptr);
    const CQelGraphicsRenderTarget* first = commands->GetCurrentRenderTarget();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->colorLoadAction, QelLoadClear);
    recorder->BeginDrawing(outputFrame.get(), 2, kRed);
    EXPECT_EQ(commands->GetCurrentRenderTarget(), first) << "the same texture goes on in the same pass";
    recorder->BeginDrawing(otherFrame.get(), 2, kRed);
    EXPECT_NE(commands->GetCurrentRenderTarget(), first);
    // Later passes on the output take what the caller asks.
    recorder->BeginDrawing(outputFrame.get(), 2, kRed);
    EXPECT_EQ(commands->GetCurrentRenderTarget()->colorLoadAction, QelLoadClear);
    recorder->Finish();
    EXPECT_TRUE(PictureIs(Picture(output.get()), [](int, int) { return Opaque(255, 0, 0); }, 0));
    EXPECT_TRUE(PictureIs(Picture(other.get()), [](int, int) { return Opaque(255, 0, 0); }, 0));
}

TEST_F(PassRecorderTest, FlushExecutesEarlyAndRecordingGoesOn)
{
    auto recorder = CVxStoryboardPassRecorder::Create(context.get(), outputFrame.get(), 2, kRed, recyclers);
    recorder->BeginDrawing(outputFrame.get(), 1, nullptr);
    recorder->Flush();
    EXPECT_FALSE(recorder->commandBuffer());
    EXPECT_TRUE(PictureIs(Picture(output.get()), [](int, int) { return Opaque(255, 0, 0); }, 0));
    recorder->BeginDrawing(outputFrame.get(), 2, kGreen);
    EXPECT_FALSE(recorder->commandBuffer()) << "nothing records before the command buffer is made again";
    recorder->EnsureCommandBuffer();
    recorder->BeginDrawing(outputFrame.get(), 2, kGreen);
    recorder->Finish();
    EXPECT_TRUE(PictureIs(Picture(output.get()), [](int, int) { return Opaque(0, 255, 0); }, 0));
}

TEST_F(PassRecorderTest, ARecorderOverAnotherCommandBufferNeitherCommitsNorRecycles)
{
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    auto recorder = CVxStoryboardPassRecorder::CreateForCommandBuffer(commands.get(), outputFrame.get(), recyclers);
    recycler->Acquire();
    recorder->BeginDrawing(outputFrame.get(), 2, kRed);
    recorder->Finish();
    EXPECT_FALSE(commands->IsCommitted());
    EXPECT_EQ(recycler->InUseCount(), 1u);
    EXPECT_EQ(commands->GetPass(), QelNoPass) << "its own pass is ended";
    commands->Commit();
    EXPECT_TRUE(PictureIs(Picture(output.get()), [](int, int) { return Opaque(255, 0, 0); }, 0));
}
