/*
 * Drives a CQelCommandBuffer against a recording context, which notes back-end calls as strings
 * instead of rendering. Tests pass a call to Run and compare two things: the text it logged and
 * the back-end calls it made, so a refusal shows as an empty call list, with or without a message.
 * The command buffer moves from no pass into a graphics, compute or blit pass and back, and ends
 * with Commit. Which calls are accepted depends on that state, on the pipeline set in the pass and
 * on the context's feature set, which some tests edit in place. TakeCalls empties the shared list,
 * so where it is called decides what the next comparison sees.
 */
#include "CQelCommandBuffer.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "QelContextTest.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Gives the tests a 64 by 32 RGBA8 target without depth, a pipeline with the matching layout and
// an open command buffer that is in no pass yet.
class CQelCommandBufferTest : public QelContextTest {
protected:
    void SetUp() override
    {
        QelContextTest::SetUp();
        // The texture's own reference is a temporary that ends with this statement, so from here
        // on the fixture reaches the texture only through the target.
        target = MakeTarget(MakeTexture(QelFormatRGBA8, { 64, 32 }).get());
        pipeline = MakePipeline(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
        // Drops whatever making the target and the pipeline recorded, so that the check below sees
        // only what CreateCommandBuffer did.
        context->TakeCalls();
        commands.reset(context->CreateCommandBuffer());
        EXPECT_EQ(context->TakeCalls(), (Calls { "BeginRecording 0" }));
    }
    void TearDown() override
    {
        // The references go before the base TearDown runs. As members they would otherwise last
        // until the fixture object itself is destroyed, which is after TearDown.
        commands.reset();
        pipeline.reset();
        target.reset();
        QelContextTest::TearDown();
    }

    CVxRefPtr<CQelGraphicsRenderTarget> MakeTarget(CQelTexture* texture, CQelRenderBuffer* depth = nullptr) const
    {
        return CVxRefPtr<CQelGraphicsRenderTarget>(
            CQelGraphicsRenderTarget::Create(SQelColorAttachment(texture), depth, 0));
    }
    // The default vertex layout has no bindings, which is enough for tests that draw without
    // setting vertex buffers.
    CVxRefPtr<CQelGraphicsPipelineState> MakePipeline(
        const SQelRenderTargetLayout& layout, const SQelVertexLayout& vertices = {}) const
    {
        SQelGraphicsPipelineDesc desc(layout);
        desc.SetVertexLayout(vertices);
        return CVxRefPtr<CQelGraphicsPipelineState>(context->CreateGraphicsPipelineState(&desc));
    }
    // Opens a graphics pass on the default target with the default pipeline.
    void BeginDrawing()
    {
        commands->BeginGraphicsPass(target.get(), 0);
        commands->SetGraphicsPipelineState(pipeline.get());
        // Opening the pass and setting the pipeline have been recorded by now. Taking them here
        // lets a test compare only the calls it makes itself.
        context->TakeCalls();
    }
    // What a call logs, and the back-end calls it made.
    template <typename Call> std::pair<std::string, Calls> Run(Call call)
    {
        // The call runs inside debugOutputOf, so this has to finish before TakeCalls reads the
        // list. Calls recorded earlier and not yet taken come back as well, which is why tests
        // that compare the second half empty the list first.
        const std::string log = debugOutputOf(call);
        return { log, context->TakeCalls() };
    }

    CVxRefPtr<CQelGraphicsRenderTarget> target;
    CVxRefPtr<CQelGraphicsPipelineState> pipeline;
    CVxRefPtr<CQelCommandBuffer> commands;
};

} // namespace

TEST_F(CQelCommandBufferTest, OperationsOutsideTheirPassAreRefusedWithTheirNames)
{
    // The empty call list matters as much as the message: the draw is refused before it reaches
    // the back end.
    EXPECT_EQ(Run([&] { commands->Draw(3, 0, 1, 0); }),
        std::make_pair(
            std::string("Command buffer: You can't call 'Draw' while the current pass is: NoPass\n"), Calls {}));
    commands->BeginBlitPass(0);
    EXPECT_EQ(Run([&] { commands->EndGraphicsPass(); }).first,
        "Command buffer: You can't call 'EndGraphicsPass' while the current pass is: BlitPass\n");
    // This call is allowed in two kinds of pass, so its message names both instead of following
    // the common pattern. The pass is checked before the argument, since null is still reported
    // here.
    EXPECT_EQ(Run([&] { commands->SetShaderResourceBindings(nullptr); }).first,
        "Command buffer: You can't call SetShaderResourceBindings while the current pass is not graphics or "
        "compute pass!\n");
    commands->EndBlitPass();
    commands->BeginGraphicsPass(target.get(), 0);
    context->TakeCalls();
    EXPECT_EQ(Run([&] { commands->Commit(); }),
        std::make_pair(std::string("Command buffer: You can't call 'Commit' while the current pass is: GraphicsPass\n"),
            Calls {}));
    // The refused Commit neither ended the pass nor marked the buffer as committed, so recording
    // could go on.
    EXPECT_EQ(commands->GetPass(), QelGraphicsPass);
}

TEST_F(CQelCommandBufferTest, CommitFlushesUploadsRunsTheWorkAndDropsEveryReference)
{
    const CVxRefPtr<CQelBuffer> uniforms = MakeBuffer(16);
    // These sixteen bytes are still pending when Commit starts, which gives its flush something to
    // do.
    ASSERT_TRUE(uniforms->UploadData(0, "0123456789abcdef", 16));
    BeginDrawing();
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    EXPECT_TRUE(commands->IsUsing(pipeline.get()));
    // Takes the calls of the pass, so that the list below holds only the steps of Commit. Their
    // order counts: uploads are flushed before Execute, so the recorded work finds the new bytes
    // in place.
    context->TakeCalls();

    EXPECT_EQ(Run([&] { commands->Commit(); }),
        std::make_pair(
            std::string(), Calls { "PrepareCommit", "DoFlushPendingUploads 1", "Execute 1", "ResetAfterCommit" }));
    EXPECT_TRUE(commands->IsCommitted());
    EXPECT_FALSE(commands->IsExecuting());
    // The pipeline was in use just before Commit. A count of zero shows that the buffer lets go of
    // its resources at commit and not only when it is destroyed.
    EXPECT_EQ(commands->GetUsedResourceCount(), 0);
    // The cast relies on the test context handing out CRecordingBuffer objects, whose bytes can be
    // read back directly.
    const auto& bytes = static_cast<CRecordingBuffer*>(uniforms.get())->bytes;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789abcdef");

    EXPECT_EQ(Run([&] { commands->Commit(); }).first,
        "Command buffer: You can't call 'Commit' while the command buffer has been committed!\n");
    // In a blit pass the same null call logs a pass error, but here it stays silent, so a
    // committed buffer returns before the pass is looked at.
    EXPECT_EQ(Run([&] { commands->SetShaderResourceBindings(nullptr); }), std::make_pair(std::string(), Calls {}));
}

TEST_F(CQelCommandBufferTest, AnUncommittedBufferWarnsAndReleasesWhatItHeld)
{
    BeginDrawing();
    commands->EndGraphicsPass();
    const int registered = context->GetResourceCount();
    // Dropping the fixture's reference leaves the count as it was, because the command buffer
    // still holds the pipeline. The count falls only once the command buffer goes too.
    pipeline.reset();
    EXPECT_EQ(context->GetResourceCount(), registered);
    EXPECT_EQ(debugOutputOf([&] { commands.reset(); }), "Destruct a command buffer yet to be committed!\n");
    EXPECT_EQ(context->GetResourceCount(), registered - 2);
}

TEST_F(CQelCommandBufferTest, ARenderTargetMustBeOwnAndAgreeOnSamples)
{
    auto producer = MakeContext({});
    const CVxRefPtr<CQelTexture> foreign(producer->CreateTexture(0, { 8, 8 }, 1, 0));
    // Creating the producer made it the current context, so the fixture's own one has to be made
    // current again before its command buffer is used.
    context->MakeCurrent();
    // The texture belongs to the producer context. Both contexts live on this thread, so it is the
    // owning context that decides, although the message speaks of a thread.
    EXPECT_EQ(Run([&] { commands->BeginGraphicsPass(MakeTarget(foreign.get()).get(), 0); }).first,
        "You can't use a texture comes from other thread as color attachment!\n");

    const CVxRefPtr<CQelTexture> four = MakeTexture(0, { 8, 8 }, 0, 4);
    const CVxRefPtr<CQelTexture> one = MakeTexture(0, { 8, 8 }, 0, 1);
    const CVxRefPtr<CQelGraphicsRenderTarget> mixed(CQelGraphicsRenderTarget::Create(
        std::vector<SQelColorAttachment> { SQelColorAttachment(four.get()), SQelColorAttachment(one.get()) }, nullptr,
        0));
    // Four samples next to one are refused without a message. The empty call list is the only sign
    // here, and the pass stays closed, so the next begin needs no end before it.
    EXPECT_EQ(Run([&] { commands->BeginGraphicsPass(mixed.get(), 0); }), std::make_pair(std::string(), Calls {}));
    // The same two textures are accepted once the target carries the implicit multisample flag, so
    // the flag alone makes the difference.
    const CVxRefPtr<CQelGraphicsRenderTarget> implicit(CQelGraphicsRenderTarget::Create(
        std::vector<SQelColorAttachment> { SQelColorAttachment(four.get()), SQelColorAttachment(one.get()) }, nullptr,
        QelRenderTargetImplicitMultisample));
    EXPECT_EQ(Run([&] { commands->BeginGraphicsPass(implicit.get(), 0); }),
        std::make_pair(std::string(), Calls { "DoBeginGraphicsPass 0" }));
    EXPECT_EQ(commands->GetPass(), QelGraphicsPass);
}

TEST_F(CQelCommandBufferTest, ADepthBufferMustMatchTheColourSamples)
{
    // The depth buffer has 4 samples. It is first paired with a default colour texture and then
    // with one that has 4 samples too.
    const CVxRefPtr<CQelRenderBuffer> depth(
        context->CreateRenderBuffer(QelRenderBufferDepthStencil, QelFormatDepth24Stencil8, { 64, 32 }, 4, 0));
    const CVxRefPtr<CQelGraphicsRenderTarget> mismatched = MakeTarget(MakeTexture().get(), depth.get());
    commands->BeginGraphicsPass(mismatched.get(), 0);
    // A refused begin leaves the buffer outside any pass, which lets the second begin follow
    // directly.
    EXPECT_EQ(commands->GetPass(), QelNoPass);
    const CVxRefPtr<CQelGraphicsRenderTarget> matched = MakeTarget(MakeTexture(0, { 64, 32 }, 0, 4).get(), depth.get());
    commands->BeginGraphicsPass(matched.get(), 0);
    EXPECT_EQ(commands->GetPass(), QelGraphicsPass);
}

TEST_F(CQelCommandBufferTest, APipelineMustFitTheRenderTarget)
{
    struct Case {
        SQelRenderTargetLayout layout;
        std::int32_t samples;
        const char* log;
    };
    // The first row repeats the layout of the fixture's target. Each later row departs from it in
    // one respect: the format, a second colour attachment, the target flag, or 4 samples instead
    // of 1. The sample count is not part of the layout, hence its separate message.
    const Case cases[] = {
        { SQelRenderTargetLayout(QelFormatRGBA8, -1, 0), 1, "" },
        { SQelRenderTargetLayout(QelFormatRGBA16F, -1, 0), 1,
            "Graphics pipeline is not compatible with graphics pass's render target!\n" },
        { SQelRenderTargetLayout(std::vector<std::int32_t> { 0, 0 }, -1, 0), 1,
            "Graphics pipeline is not compatible with graphics pass's render target!\n" },
        { SQelRenderTargetLayout(QelFormatRGBA8, -1, QelRenderTargetImplicitMultisample), 1,
            "Graphics pipeline is not compatible with graphics pass's render target!\n" },
        { SQelRenderTargetLayout(QelFormatRGBA8, -1, 0), 4,
            "Graphics pipeline's sample count differ from that of the render target!\n" },
    };
    // One pass serves all rows, since a refused pipeline does not end it.
    commands->BeginGraphicsPass(target.get(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        SQelGraphicsPipelineDesc desc(c.layout);
        desc.sampleCount = c.samples;
        const CVxRefPtr<CQelGraphicsPipelineState> candidate(context->CreateGraphicsPipelineState(&desc));
        // Creating the candidate may record calls of its own, which must not count as calls of
        // SetGraphicsPipelineState.
        context->TakeCalls();
        const auto [log, calls] = Run([&] { commands->SetGraphicsPipelineState(candidate.get()); });
        EXPECT_EQ(log, c.log);
        // An empty log marks the accepted row: *c.log is then the terminating zero, so one
        // back-end call is expected, while the refused rows expect none.
        EXPECT_EQ(calls, *c.log ? Calls {} : Calls { "DoSetGraphicsPipelineState" });
    }
}

TEST_F(CQelCommandBufferTest, DrawsNeedAPipelineAndDegradeWhatTheDeviceLacks)
{
    commands->BeginGraphicsPass(target.get(), 0);
    EXPECT_EQ(Run([&] { commands->Draw(3, 0, 1, 0); }).first, "Draw: No active graphics pipeline!\n");
    EXPECT_EQ(Run([&] { commands->DrawIndexed(3, 0, 0, 1, 0); }).first, "DrawIndexed: No active graphics pipeline!\n");
    EXPECT_EQ(Run([&] { commands->SetVertexBuffers(nullptr, 0, nullptr, 0, false); }).first,
        "You must call SetGraphicsPipelineState() before calling SetVertexBuffers()!\n");
    // With null bindings the call returns silently even though no pipeline is set. Real bindings
    // in the same state log an error, as a later test shows, so null is checked first.
    EXPECT_EQ(Run([&] { commands->SetShaderResourceBindings(nullptr); }), std::make_pair(std::string(), Calls {}));

    SQelVertexLayout constantLayout;
    const SQelVertexBinding constant { 16, QelStepConstant, 1 };
    // SetBindings takes a pointer range. A single object counts as an array of one here, so the
    // address one past it is a valid end.
    constantLayout.SetBindings(&constant, &constant + 1);
    const CVxRefPtr<CQelGraphicsPipelineState> constantPipeline
        = MakePipeline(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0), constantLayout);
    commands->SetGraphicsPipelineState(constantPipeline.get());
    context->TakeCalls();
    // Five instances are asked for and one is drawn: Draw(4, 0, 5, 0) arrives as 4 0 1 0. The draw
    // is reduced and not dropped, so the geometry still appears once.
    EXPECT_EQ(Run([&] { commands->Draw(4, 0, 5, 0); }),
        std::make_pair(std::string("Instance rendering is not supported with constant vertex step mode! Fallback "
                                   "to non-instanced rendering.\n"),
            Calls { "DoDraw 4 0 1 0" }));

    // The features are emptied after the context and the pipeline were made, so this works only
    // because the draw consults the set when it is called.
    context->features = {};
    commands->SetGraphicsPipelineState(pipeline.get());
    context->TakeCalls();
    // Both fallbacks apply to one draw, each with its message: the 2 instances become 1 and the
    // vertex offset 4 becomes 0, so 6 0 4 2 0 arrives as 6 0 0 1 0.
    EXPECT_EQ(Run([&] { commands->DrawIndexed(6, 0, 4, 2, 0); }),
        std::make_pair(std::string("Instance rendering is not supported in this device! Fallback to "
                                   "non-instanced rendering.\nVertex offset is not supported in this device!\n"),
            Calls { "DoDrawIndexed 6 0 0 1 0" }));
}

TEST_F(CQelCommandBufferTest, VertexBuffersMustSuitTheStepModeOfTheirBinding)
{
    SQelVertexLayout layout;
    // Binding 0 steps per vertex and binding 1 is constant. The entries below are matched to the
    // bindings by their position.
    const SQelVertexBinding bindings[] = { { 8, QelStepPerVertex, 1 }, { 16, QelStepConstant, 1 } };
    layout.SetBindings(std::begin(bindings), std::end(bindings));
    EXPECT_TRUE(layout.hasConstantBinding);
    const CVxRefPtr<CQelGraphicsPipelineState> layoutPipeline
        = MakePipeline(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0), layout);
    const CVxRefPtr<CQelBuffer> vertices = MakeBuffer(64, QelBufferVertex);
    const CVxRefPtr<CQelBuffer> constants = MakeBuffer(64, QelBufferConstantVertex);
    const CVxRefPtr<CQelBuffer> indices = MakeBuffer(64, QelBufferIndex);
    commands->BeginGraphicsPass(target.get(), 0);
    commands->SetGraphicsPipelineState(layoutPipeline.get());
    context->TakeCalls();

    // Both entries are in the wrong place, yet only the message for binding 0 is logged, so
    // checking stops at the first mismatch.
    const SQelVertexBufferEntry swapped[] = { { constants.get(), 0 }, { vertices.get(), 0 } };
    EXPECT_EQ(Run([&] { commands->SetVertexBuffers(swapped, 2, nullptr, 0, false); }).first,
        "You can't bind a constant vertex buffer to a vertex binding with a non-constant step mode!\n");
    // Entry 0 suits its binding now, so the check gets as far as binding 1 and reports the
    // opposite mistake.
    const SQelVertexBufferEntry notConstant[] = { { vertices.get(), 0 }, { vertices.get(), 0 } };
    EXPECT_EQ(Run([&] { commands->SetVertexBuffers(notConstant, 2, nullptr, 0, false); }).first,
        "You can't bind a nont-constant vertex buffer to a vertex binding with a constant step mode!\n");
    // There are three entries for two bindings. The third has no binding to be checked against and
    // is passed on, so the back end sees a count of 3, along with the index offset 4.
    const SQelVertexBufferEntry fitting[] = { { vertices.get(), 0 }, { constants.get(), 0 }, { vertices.get(), 8 } };
    EXPECT_EQ(Run([&] { commands->SetVertexBuffers(fitting, 3, indices.get(), 4, true); }),
        std::make_pair(std::string(), Calls { "DoSetVertexBuffers 3 1 4 1" }));
    // Index and constant buffers are held like the vertex buffers, since the recorded work needs
    // them until it has run.
    EXPECT_TRUE(commands->IsUsing(indices.get()));
    EXPECT_TRUE(commands->IsUsing(constants.get()));
}

TEST_F(CQelCommandBufferTest, NegativeViewportsAndScissorsAreIgnored)
{
    BeginDrawing();
    const float viewport[] = { 0, 0, 64, 32, 0, 1 };
    // Only the width is negative here, and only the height in the scissor below, so one bad side
    // is enough to have the whole rectangle ignored.
    const float negative[] = { 0, 0, -1, 32, 0, 1 };
    const std::int32_t scissor[] = { 1, 2, 3, 4 };
    const std::int32_t negativeScissor[] = { 1, 2, 3, -4 };
    commands->SetViewport(viewport);
    commands->SetViewport(negative);
    commands->SetScissor(scissor);
    commands->SetScissor(negativeScissor);
    // One entry of each kind remains: the negative values are dropped whole, not clamped to zero,
    // and the earlier rectangles stay in force.
    EXPECT_EQ(context->TakeCalls(), (Calls { "DoSetViewport 0 0 64 32 0 1", "DoSetScissor 1 2 3 4" }));
}

TEST_F(CQelCommandBufferTest, BindingsNeedThePassPipelineAndUsableResources)
{
    const CVxRefPtr<CQelBuffer> buffer = MakeBuffer(64);
    CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, buffer.get()) }));
    commands->BeginGraphicsPass(target.get(), 0);
    // The bindings are valid, so the missing pipeline is the only reason for this refusal.
    EXPECT_EQ(Run([&] { commands->SetShaderResourceBindings(bindings.get()); }).first,
        "You must call SetGraphicsPipelineState() before calling SetShaderResourceBindings()!\n");
    commands->SetGraphicsPipelineState(pipeline.get());
    // Switches the buffer's validity after the bindings were made. The same bindings object is
    // refused silently now and accepted once the flag is back, so usability is checked at the time
    // of binding, not at creation.
    static_cast<CRecordingBuffer*>(buffer.get())->valid = false;
    context->TakeCalls();
    EXPECT_EQ(
        Run([&] { commands->SetShaderResourceBindings(bindings.get()); }), std::make_pair(std::string(), Calls {}));
    static_cast<CRecordingBuffer*>(buffer.get())->valid = true;
    EXPECT_EQ(Run([&] { commands->SetShaderResourceBindings(bindings.get()); }),
        std::make_pair(std::string(), Calls { "DoSetShaderResourceBindings" }));
    commands->EndGraphicsPass();

    const CVxRefPtr<CQelComputePipelineState> compute(context->CreateComputePipelineState(nullptr));
    commands->BeginComputePass(0);
    // The graphics pipeline set earlier does not carry over: a compute pass asks for a compute
    // pipeline of its own.
    EXPECT_EQ(Run([&] { commands->SetShaderResourceBindings(bindings.get()); }).first,
        "You must call SetComputePipelineState() before calling SetShaderResourceBindings()!\n");
    EXPECT_EQ(Run([&] { commands->DispatchCompute(1, 1, 1); }).first, "DispatchCompute: No active compute pipeline!\n");
    commands->SetComputePipelineState(compute.get());
    commands->SetShaderResourceBindings(bindings.get());
    commands->DispatchCompute(8, 4, 1);
    commands->EndComputePass();
    // The two Run calls above took whatever BeginComputePass had recorded, so this list starts
    // with the pipeline.
    EXPECT_EQ(context->TakeCalls(),
        (Calls { "DoSetComputePipelineState", "DoSetShaderResourceBindings", "DoDispatchCompute 8 4 1",
            "DoEndComputePass" }));
}

TEST_F(CQelCommandBufferTest, AComputePassNeedsComputeSupport)
{
    // Takes away one feature and leaves the rest, so the refusal can only come from missing
    // compute support.
    context->features.erase(QelFeatureComputeShaders);
    EXPECT_EQ(Run([&] { commands->BeginComputePass(0); }),
        std::make_pair(std::string("Try to begin a compute pass without compute shader support!\n"), Calls {}));
    // The pass was not opened, so no EndComputePass is due.
    EXPECT_EQ(commands->GetPass(), QelNoPass);
}

TEST_F(CQelCommandBufferTest, ClearsReachTheEdgeAndStayInsideTheLevel)
{
    const CVxRefPtr<CQelTexture> texture = MakeTexture(0, { 64, 32 });
    const float red[] = { 1, 0, 0, 1 };
    commands->BeginBlitPass(0);
    context->TakeCalls();
    // The numbers after the colour are x, y, width, height, level and layer. At x = 64 a texture
    // 64 wide has no columns left, so nothing is cleared.
    commands->ClearTexture(texture.get(), red, 64, 0, 0, 0, 0, 0);
    // 60 + 5 = 65 goes one past the width of 64. The clear is refused as a whole and not cut down
    // to 4 columns.
    commands->ClearTexture(texture.get(), red, 60, 0, 5, 0, 0, 0);
    // Zero sizes mean up to the edge: 64 - 10 = 54 columns and 32 - 4 = 28 rows, the one clear
    // that reaches the back end.
    commands->ClearTexture(texture.get(), red, 10, 4, 0, 0, 0, 0);
    // Asks for level 1 of a texture made without the mipmap flag, so the level does not exist and
    // the call is ignored.
    commands->ClearTexture(texture.get(), red, 0, 0, 1, 1, 1, 0);
    EXPECT_EQ(context->TakeCalls(), (Calls { "DoClearTexture 10 4 54 28 0 0" }));
}

TEST_F(CQelCommandBufferTest, CopiesMayReadAnotherContextButOnlyWriteOwnTextures)
{
    auto producer = MakeContext({});
    const CVxRefPtr<CQelTexture> foreign(producer->CreateTexture(0, { 16, 16 }, 1, 0));
    // The producer became current when it was made, so the context that owns the command buffer
    // has to take over again.
    context->MakeCurrent();
    const CVxRefPtr<CQelTexture> own = MakeTexture(0, { 16, 16 });
    const CVxRefPtr<CQelTexture> halfFloat = MakeTexture(QelFormatRGBA16F, { 16, 16 });
    const CVxRefPtr<CQelTexture> multisampled = MakeTexture(0, { 16, 16 }, 0, 4);
    commands->BeginBlitPass(0);
    context->TakeCalls();
    EXPECT_EQ(Run([&] { commands->CopyTexture(foreign.get(), 0, 0, 0, 0, 16, 16, own.get(), 0, 0, 0, 0); }),
        std::make_pair(std::string(), Calls { "DoCopyTexture 0 0 0 0 16 16 0 0 0 0" }));
    // The command buffer holds a reference to the source although another context owns it, so the
    // texture stays alive until the copy has run.
    EXPECT_TRUE(commands->IsUsing(foreign.get()));
    EXPECT_EQ(Run([&] { commands->CopyTexture(own.get(), 0, 0, 0, 0, 16, 16, foreign.get(), 0, 0, 0, 0); }).first,
        "It's not allowed to copy to a texture comes from other thread!\n");
    EXPECT_EQ(Run([&] { commands->CopyTexture(own.get(), 0, 0, 0, 0, 16, 16, halfFloat.get(), 0, 0, 0, 0); }).first,
        "It's not allowed to copy textures with different formats!\n");
    EXPECT_EQ(Run([&] { commands->CopyTexture(own.get(), 0, 0, 0, 0, 16, 16, multisampled.get(), 0, 0, 0, 0); }).first,
        "It's not allowed to copy textures with different sample count!\n");
    // The source starts at x = 1, and 1 + 16 = 17 runs past the 16 columns of the texture. The
    // copy is refused without a message.
    EXPECT_EQ(Run([&] { commands->CopyTexture(own.get(), 0, 0, 1, 0, 16, 16, own.get(), 0, 0, 0, 0); }),
        std::make_pair(std::string(), Calls {}));
    commands->EndBlitPass();
    // Commit drops the reference to the foreign texture. Without it the fixture's command buffer
    // would hold the texture until TearDown, after the local producer context has been destroyed.
    commands->Commit();
}

TEST_F(CQelCommandBufferTest, MipmapsNeedTheFlagAndPowerOfTwoSidesWhereTheDeviceRequiresThem)
{
    const CVxRefPtr<CQelTexture> npot = MakeTexture(0, { 100, 64 }, QelTextureMipmapped);
    const CVxRefPtr<CQelTexture> plain = MakeTexture(0, { 64, 64 });
    commands->BeginBlitPass(0);
    context->TakeCalls();
    // 64 by 64 would suit any device, so it is the missing mipmap flag alone that makes this call
    // do nothing, and it does so silently.
    EXPECT_EQ(Run([&] { commands->GenerateMipmap(plain.get()); }), std::make_pair(std::string(), Calls {}));
    EXPECT_EQ(Run([&] { commands->GenerateMipmap(npot.get()); }),
        std::make_pair(std::string(), Calls { "DoGenerateMipmap" }));
    context->features.erase(QelFeatureFullNonPowerOfTwo);
    // 100 is not a power of two, so the texture that was accepted a moment ago is refused once the
    // device lacks the feature. One such side is enough, as 64 is fine.
    EXPECT_EQ(Run([&] { commands->GenerateMipmap(npot.get()); }),
        std::make_pair(std::string("Generating mipmap for NPOT texture is not supported!\n"), Calls {}));
}

TEST_F(CQelCommandBufferTest, TheRenderTargetSizeIsTheOneAllAttachmentsShare)
{
    const CVxRefPtr<CQelTexture> wide = MakeTexture(0, { 640, 360 });
    const CVxRefPtr<CQelRenderBuffer> tall(
        context->CreateRenderBuffer(QelRenderBufferDepthStencil, QelFormatDepth24Stencil8, { 640, 480 }, 1, 0));
    const CVxRefPtr<CQelRenderBuffer> matching(
        context->CreateRenderBuffer(QelRenderBufferDepthStencil, QelFormatDepth24Stencil8, { 640, 360 }, 1, 0));
    // GetRenderTargetSize works on the target it is given and needs no open pass. It reports
    // failure as -1 by -1.
    SQelSize size;
    // The widths agree at 640, but 360 differs from 480, so a mismatch in one dimension already
    // leaves the target without a common size.
    EXPECT_EQ(debugOutputOf([&] { size = commands->GetRenderTargetSize(MakeTarget(wide.get(), tall.get()).get()); }),
        "Target depth/stencil render buffer size mismatch!\n");
    EXPECT_EQ(size, (SQelSize { -1, -1 }));
    EXPECT_EQ(commands->GetRenderTargetSize(MakeTarget(wide.get(), matching.get()).get()), (SQelSize { 640, 360 }));

    const CVxRefPtr<CQelTexture> other = MakeTexture(0, { 64, 64 });
    const CVxRefPtr<CQelGraphicsRenderTarget> mixed(CQelGraphicsRenderTarget::Create(
        std::vector<SQelColorAttachment> { SQelColorAttachment(wide.get()), SQelColorAttachment(other.get()) }, nullptr,
        0));
    EXPECT_EQ(debugOutputOf([&] { size = commands->GetRenderTargetSize(mixed.get()); }),
        "Target color texture size mismatch!\n");
    EXPECT_EQ(size, (SQelSize { -1, -1 }));
    const CVxRefPtr<CQelGraphicsRenderTarget> empty(
        CQelGraphicsRenderTarget::Create(std::vector<SQelColorAttachment> {}, nullptr, 0));
    // Without attachments there is nothing to take a size from, so the result is the same -1 by -1
    // as for a mismatch.
    EXPECT_EQ(commands->GetRenderTargetSize(empty.get()), (SQelSize { -1, -1 }));
    // With no colour attachment the depth buffer alone supplies the size.
    EXPECT_EQ(commands->GetRenderTargetSize(CVxRefPtr<CQelGraphicsRenderTarget>(
                  CQelGraphicsRenderTarget::Create(std::vector<SQelColorAttachment> {}, matching.get(), 0))
                                                .get()),
        (SQelSize { 640, 360 }));
    context->features.insert(QelFeatureMixedAttachmentSizes);
    // These two attachments agree on 640 by 360, and the answer is still -1 by -1: where sizes may
    // be mixed, no shared size is reported, so callers must not count on one.
    EXPECT_EQ(commands->GetRenderTargetSize(MakeTarget(wide.get(), matching.get()).get()), (SQelSize { -1, -1 }));
}

TEST_F(CQelCommandBufferTest, AResourceUsedManyTimesIsHeldOnce)
{
    const CVxRefPtr<CQelBuffer> vertices = MakeBuffer(64, QelBufferVertex);
    BeginDrawing();
    const SQelVertexBufferEntry entry { vertices.get(), 0 };
    // A long recording tends to bind the same buffer again and again. Holding one reference per
    // call would make the count grow by a thousand here.
    for (int i = 0; i < 1000; ++i)
        commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
    // The render target of the open pass is not part of this count.
    EXPECT_EQ(commands->GetUsedResourceCount(), 2); // the pipeline and the buffer
}
