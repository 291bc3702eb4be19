#include "CVxVideoEffectContext.h"
#include "CQelContext.h"
#include "CRecordingQelContext.h"
#include "CVxOpenGLContext.h"
#include "CVxTextureManager.h"
#include "GpuThreads.h"
#include "LoggerTest.h"
#include "QelTextureFormat.h"
#include "SQelOglContextInitParams.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr SVxImagePosition kEffectContextFrame = { 64, 64, 0, 0 };
constexpr std::uint64_t kEffectContextBudget = 64ull * 1024 * 1024;

// Init parameters on an OpenGL device; a GL context left in them goes with them, as when the
// component that owns them destroys them after setUp.
struct SEffectContextParams {
    SEffectContextParams() { params.device.reset(CQelDevice::Create(QelDeviceOpenGL)); }
    SQelOglContextInitParams params;
};

// A context whose QELA context will not become current until it is told to.
class CUnattachableEffectContext : public CVxVideoEffectContext {
public:
    bool attachable = false;

protected:
    CQelContext* createQelContext(SQelOglContextInitParams* params) override
    {
        if (attachable)
            return CVxVideoEffectContext::createQelContext(params);
        auto* context = new CRecordingQelContext();
        context->makeCurrentSucceeds = false;
        return context;
    }
};

CVxComPtr<IVxVideoFrame> AllocateEffectContextFrame(IVxVideoFrameAllocator* allocator, int pixelFormat)
{
    IVxVideoFrame* frame = nullptr;
    if (!allocator || allocator->AllocateVideoFrame(pixelFormat, kEffectContextFrame, { 1, 1 }, { 1, 1 }, 0, &frame))
        return nullptr;
    return CVxComPtr<IVxVideoFrame>(frame);
}

class CVxVideoEffectContextTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
    static bool logged(const std::string& message)
    {
        const auto& records = fileRecords();
        return std::any_of(records.begin(), records.end(),
            [&](const std::string& record) { return record.find(message) != std::string::npos; });
    }
};

} // namespace

TEST_F(CVxVideoEffectContextTest, SetUpMakesAGpuWorkerOnItsThreadAndReleaseAllEmptiesIt)
{
    RunOnSdkThread([] {
        SEffectContextParams owned;
        CVxVideoEffectContext context;
        ASSERT_TRUE(context.setUp(&owned.params, kEffectContextBudget, 0, false));
        EXPECT_TRUE(context.isReady());
        ASSERT_NE(context.qelContext(), nullptr);
        EXPECT_EQ(CQelContext::GetCurrent(), context.qelContext());
        EXPECT_TRUE(context.qelContext()->IsOwnerThread());
        // The back end took over the GL context that setUp made.
        EXPECT_EQ(owned.params.glContext, nullptr);

        IVxVideoFrameAllocator* managerGpu = nullptr;
        IVxVideoFrameAllocator* managerHost = nullptr;
        ASSERT_EQ(context.resourceManager()->GetGpuFrameAllocator(&managerGpu), VxResultSuccess);
        ASSERT_EQ(context.resourceManager()->GetHostFrameAllocator(&managerHost), VxResultSuccess);
        EXPECT_EQ(managerGpu, context.gpuAllocator());
        EXPECT_EQ(managerHost, context.hostAllocator());
        managerGpu->Release();
        managerHost->Release();
        EXPECT_TRUE(AllocateEffectContextFrame(context.gpuAllocator(), VxPixelFormatTextureRGBA8));
        EXPECT_TRUE(AllocateEffectContextFrame(context.hostAllocator(), VxPixelFormatRGBA));

        context.releaseAll();
        EXPECT_FALSE(context.isReady());
        EXPECT_EQ(context.qelContext(), nullptr);
        EXPECT_EQ(context.gpuAllocator(), nullptr);
        EXPECT_EQ(context.hostAllocator(), nullptr);
        EXPECT_EQ(CQelContext::GetCurrent(), nullptr);
    });
}

TEST_F(CVxVideoEffectContextTest, ASecondSetUpReplacesEverythingTheFirstMade)
{
    RunOnSdkThread([] {
        SEffectContextParams first;
        SEffectContextParams second;
        CVxVideoEffectContext context;
        ASSERT_TRUE(context.setUp(&first.params, kEffectContextBudget, 0, false));
        EXPECT_TRUE(AllocateEffectContextFrame(context.gpuAllocator(), VxPixelFormatTextureRGBA8));
        ASSERT_TRUE(context.setUp(&second.params, 0, 0, false));
        // The host-only set-up keeps nothing of the GPU one: no context stays current.
        EXPECT_TRUE(context.isReady());
        EXPECT_EQ(context.qelContext(), nullptr);
        EXPECT_EQ(context.gpuAllocator(), nullptr);
        EXPECT_EQ(CQelContext::GetCurrent(), nullptr);
        IVxVideoFrameAllocator* managerHost = nullptr;
        ASSERT_EQ(context.resourceManager()->GetHostFrameAllocator(&managerHost), VxResultSuccess);
        EXPECT_EQ(managerHost, context.hostAllocator());
        managerHost->Release();
    });
}

TEST_F(CVxVideoEffectContextTest, TheQelaContextStaysWithTheWorkerThatSetItUp)
{
    std::promise<CQelContext*> ready;
    std::promise<void> checked;
    std::thread worker([&] {
        RunOnSdkThread([&] {
            CVxVideoEffectContext context;
            SEffectContextParams owned;
            ready.set_value(
                context.setUp(&owned.params, kEffectContextBudget, 0, false) ? context.qelContext() : nullptr);
            checked.get_future().wait();
        });
    });
    CQelContext* qel = ready.get_future().get();
    ASSERT_NE(qel, nullptr);
    EXPECT_FALSE(qel->MakeCurrent());
    EXPECT_EQ(CQelContext::GetCurrent(), nullptr);
    checked.set_value();
    worker.join();
}

TEST_F(CVxVideoEffectContextTest, TheFrameBudgetBoundsTheGpuAllocator)
{
    RunOnSdkThread([] {
        SEffectContextParams owned;
        CVxVideoEffectContext context;
        const auto oneFrame
            = CVxTextureManager::PoolSizeOf(QelFormatRGBA8, kEffectContextFrame.width, kEffectContextFrame.height);
        ASSERT_TRUE(context.setUp(&owned.params, oneFrame, 0, true));
        const CVxComPtr<IVxVideoFrame> held
            = AllocateEffectContextFrame(context.gpuAllocator(), VxPixelFormatTextureRGBA8);
        ASSERT_TRUE(held);
        EXPECT_FALSE(AllocateEffectContextFrame(context.gpuAllocator(), VxPixelFormatTextureRGBA8));
    });
}

TEST_F(CVxVideoEffectContextTest, PurgeFreesThePooledTextures)
{
    RunOnSdkThread([] {
        SEffectContextParams owned;
        CVxVideoEffectContext context;
        ASSERT_TRUE(context.setUp(&owned.params, kEffectContextBudget, 0, false));
        const int before = context.qelContext()->GetResourceCount();
        AllocateEffectContextFrame(context.gpuAllocator(), VxPixelFormatTextureRGBA8);
        // The released frame's texture waits in the pool for reuse.
        EXPECT_GT(context.qelContext()->GetResourceCount(), before);
        context.purge();
        EXPECT_EQ(context.qelContext()->GetResourceCount(), before);
        EXPECT_TRUE(context.isReady());
    });
}

TEST_F(CVxVideoEffectContextTest, AZeroBudgetMakesAHostOnlyWorker)
{
    RunOnSdkThread([] {
        CVxVideoEffectContext context;
        ASSERT_TRUE(context.setUp(nullptr, 0, 0, false));
        EXPECT_TRUE(context.isReady());
        EXPECT_EQ(context.qelContext(), nullptr);
        EXPECT_EQ(context.gpuAllocator(), nullptr);
        EXPECT_EQ(CQelContext::GetCurrent(), nullptr);
        EXPECT_EQ(CVxOpenGLContext::currentContext(), nullptr);
        IVxVideoFrameAllocator* managerGpu = nullptr;
        context.resourceManager()->GetGpuFrameAllocator(&managerGpu);
        EXPECT_EQ(managerGpu, nullptr);
        EXPECT_TRUE(AllocateEffectContextFrame(context.hostAllocator(), VxPixelFormatRGBA));
        // Purging a host-only worker touches no GPU allocator.
        context.purge();
        EXPECT_TRUE(context.isReady());
    });
}

TEST_F(CVxVideoEffectContextTest, UnusableInitParamsLeaveItEmptyWithoutMakingAnything)
{
    RunOnSdkThread([] {
        CVxVideoEffectContext context;
        EXPECT_FALSE(context.setUp(nullptr, kEffectContextBudget, 0, false));

        SQelOglContextInitParams deviceless;
        EXPECT_FALSE(context.setUp(&deviceless, kEffectContextBudget, 0, false));
        EXPECT_EQ(deviceless.glContext, nullptr);

        SEffectContextParams invalid;
        invalid.params.glContext = new CVxOpenGLContext(1);
        EXPECT_FALSE(context.setUp(&invalid.params, kEffectContextBudget, 0, false));

        EXPECT_FALSE(context.isReady());
        EXPECT_EQ(context.hostAllocator(), nullptr);
        EXPECT_EQ(context.qelContext(), nullptr);
        EXPECT_EQ(CVxOpenGLContext::currentContext(), nullptr);
        EXPECT_TRUE(fileRecords().empty());
    });
}

TEST_F(CVxVideoEffectContextTest, AGLContextOfAnotherThreadIsRefused)
{
    SEffectContextParams foreign;
    foreign.params.glContext = new CVxOpenGLContext(1);
    ASSERT_TRUE(foreign.params.glContext->create(false, 0));
    RunOnSdkThread([&] {
        CVxVideoEffectContext context;
        EXPECT_FALSE(context.setUp(&foreign.params, kEffectContextBudget, 0, false));
        EXPECT_FALSE(context.isReady());
        EXPECT_EQ(context.qelContext(), nullptr);
    });
    EXPECT_TRUE(logged("makeCurrent() failed!"));
}

TEST_F(CVxVideoEffectContextTest, AFailingMakeCurrentReleasesTheQelaContextForALaterSetUp)
{
    RunOnSdkThread([] {
        SEffectContextParams first;
        CUnattachableEffectContext context;
        EXPECT_FALSE(context.setUp(&first.params, kEffectContextBudget, 0, false));
        EXPECT_TRUE(logged("Failed to create QELA context!"));
        EXPECT_FALSE(context.isReady());
        EXPECT_EQ(context.qelContext(), nullptr);
        EXPECT_EQ(context.hostAllocator(), nullptr);
        EXPECT_EQ(CQelContext::GetCurrent(), nullptr);

        SEffectContextParams second;
        context.attachable = true;
        EXPECT_TRUE(context.setUp(&second.params, kEffectContextBudget, 0, false));
        EXPECT_EQ(CQelContext::GetCurrent(), context.qelContext());
    });
}
