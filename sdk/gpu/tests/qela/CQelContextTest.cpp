/*
 * Checks the rules CQelContext keeps about threads, ownership and cached objects, using a
 * recording context that lists its back-end calls. A context is attached to at most one thread at
 * a time, and several tests move it to a short-lived thread and back. The fixture starts with its
 * context current, and making another one displaces it, so tests that do this make it current
 * again at the end. The rest covers what the context shares or keeps: samplers, supported sample
 * counts, pooled upload blocks and scratch memory.
 */
#include "CQelContext.h"
#include "CQelSampler.h"
#include "CQelStagingUploader_p.h"
#include "QelContextTest.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A device whose type has no back end. CQelDevice::Create returns null for type 1, so deriving
// from CQelDevice is the way to hand such a device to CQelContext::Create.
class COtherDevice : public CQelDevice {
public:
    COtherDevice()
        : CQelDevice(1)
    {
    }
};

template <typename Work> void onOtherThread(Work work)
{
    std::thread thread(work);
    // Joining before returning keeps the locals that the work captures by reference alive, and
    // makes its results visible to the calling thread.
    thread.join();
}

} // namespace

using CQelContextTest = QelContextTest;

TEST_F(CQelContextTest, OnlyTheOpenGLDeviceTypeHasABackEnd)
{
    EXPECT_EQ(CVxRefPtr<CQelDevice>(CQelDevice::Create(1)).get(), nullptr);
    const CVxRefPtr<CQelDevice> device(CQelDevice::Create(QelDeviceOpenGL));
    ASSERT_NE(device.get(), nullptr);
    EXPECT_EQ(device->GetDeviceType(), QelDeviceOpenGL);

    CQelContext::InitParams withoutDevice;
    CQelContext::InitParams otherDevice;
    otherDevice.device.reset(new COtherDevice());
    EXPECT_EQ(CQelContext::Create(nullptr, 0), nullptr);
    EXPECT_EQ(CQelContext::Create(&withoutDevice, 0), nullptr);
    EXPECT_EQ(CQelContext::Create(&otherDevice, 0), nullptr);
}

TEST_F(CQelContextTest, AContextIsCurrentOnOneThreadAtATime)
{
    EXPECT_EQ(CQelContext::GetCurrent(), context.get());
    EXPECT_TRUE(context->IsAttached());

    // Starts as true, so that the false expected below must come from MakeCurrent.
    bool attached = true;
    std::string log;
    onOtherThread([&] { log = debugOutputOf([&] { attached = context->MakeCurrent(); }); });
    EXPECT_FALSE(attached);
    EXPECT_EQ(log, "QELA context has been attached in another thread!\n");
    // The failed attempt from the other thread has not taken ownership away from this one.
    EXPECT_TRUE(context->CheckThread());

    context->DoneCurrent();
    EXPECT_EQ(CQelContext::GetCurrent(), nullptr);
    EXPECT_FALSE(context->IsAttached());
    onOtherThread([&] {
        attached = context->MakeCurrent();
        EXPECT_EQ(CQelContext::GetCurrent(), context.get());
        // The thread has to detach the context before it ends, or the MakeCurrent on this thread
        // further down would be refused.
        context->DoneCurrent();
    });
    EXPECT_TRUE(attached);
    // The owner stays the thread that last made it current.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(context->CheckThread()); }),
        "You are accessing QELA context in a wrong thread!\n");
    EXPECT_TRUE(context->MakeCurrent());
    EXPECT_TRUE(context->CheckThread());
}

TEST_F(CQelContextTest, MakingAnotherContextCurrentDetachesThePreviousOneWithoutItsBackEnd)
{
    auto other = MakeContext({});
    EXPECT_EQ(CQelContext::GetCurrent(), other.get());
    EXPECT_FALSE(context->IsAttached());
    EXPECT_TRUE(other->IsAttached());
    // The displaced context is marked as detached, but its back end gets no DoDoneCurrent.
    EXPECT_TRUE(context->TakeCalls().empty());

    // A detached context is free for any thread.
    bool attached = false;
    onOtherThread([&] {
        attached = context->MakeCurrent();
        context->DoneCurrent();
    });
    EXPECT_TRUE(attached);
    other->DoneCurrent();
    // An explicit DoneCurrent does reach the back end, unlike the displacement above.
    EXPECT_EQ(other->TakeCalls(), (std::vector<std::string> { "DoDoneCurrent" }));
    context->MakeCurrent();
}

TEST_F(CQelContextTest, AFailedBackEndBindingChangesNothing)
{
    context->DoneCurrent();
    // The context is detached first, so that this MakeCurrent has to go through the back end,
    // which now reports failure.
    context->makeCurrentSucceeds = false;
    EXPECT_FALSE(context->MakeCurrent());
    EXPECT_FALSE(context->IsAttached());
    EXPECT_EQ(CQelContext::GetCurrent(), nullptr);
}

TEST_F(CQelContextTest, DestroyingTheCurrentContextWarnsAndLeavesNoneCurrent)
{
    auto other = MakeContext({});
    EXPECT_EQ(debugOutputOf([&] { other.reset(); }), "You should call DoneCurrent() before destructing CQelContext!\n");
    EXPECT_EQ(CQelContext::GetCurrent(), nullptr);
    context->MakeCurrent();
}

// Releasing on the wrong thread deletes the object but cannot touch the unlocked registry, which
// then reports it at destruction; so does a buffer that a mapping still holds.
TEST_F(CQelContextTest, ResourcesReleasedOnTheWrongThreadStayRegisteredAndAreReported)
{
    auto other = MakeContext({});
    CQelTexture* texture = other->CreateTexture(0, { 4, 4 }, 1, 0);
    // The only CVxRefPtr to the buffer is a temporary that ends with this statement, so afterwards
    // the mapping alone keeps the buffer alive. With the texture that makes the 2 resources
    // counted below.
    ASSERT_NE(
        other->MapBuffer(CVxRefPtr<CQelBuffer>(other->CreateBuffer(QelBufferUniform, 2, 64)).get(), 0, 16), nullptr);
    EXPECT_EQ(other->GetResourceCount(), 2);

    std::string log;
    onOtherThread([&] { log = debugOutputOf([&] { texture->release(); }); });
    EXPECT_EQ(log, "You are trying to release a QELA resource in a wrong thread!\n");
    EXPECT_EQ(other->GetResourceCount(), 2);

    // Detaching first keeps the warning about destroying a current context out of the log compared
    // below.
    other->DoneCurrent();
    EXPECT_EQ(debugOutputOf([&] { other.reset(); }),
        "Destructing a CQelContext object with 2 unreleased resources!\n"
        "Some buffer is still mapped!\n");
    context->MakeCurrent();
}

TEST_F(CQelContextTest, SamplersAreSharedPerSlotAndValueSet)
{
    const CVxRefPtr<CQelSampler> first(context->GetSampler(0, 2, 2, 0, 0, 0, 0, 0));
    const CVxRefPtr<CQelSampler> again(context->GetSampler(0, 2, 2, 0, 0, 0, 0, 0));
    const CVxRefPtr<CQelSampler> otherSlot(context->GetSampler(3, 2, 2, 0, 0, 0, 0, 0));
    const CVxRefPtr<CQelSampler> otherValues(context->GetSampler(0, 2, 2, 0, 1, 0, 0, 0));
    EXPECT_EQ(first.get(), again.get());
    EXPECT_NE(first.get(), otherSlot.get());
    EXPECT_NE(first.get(), otherValues.get());
    // The 1 passed as fifth argument is the horizontal wrap mode, the one value that sets this
    // sampler apart from the first.
    EXPECT_EQ(otherValues->GetKey().wrapS, QelWrapRepeat);

    CVxRefPtr<CQelSampler> outOfRange;
    EXPECT_EQ(debugOutputOf([&] { outOfRange.reset(context->GetSampler(16, 2, 2, 0, 0, 0, 0, 0)); }),
        "Sampler slot index out of range!\n");
    // Slot 16 is reported but still yields a sampler: the one that slot 0 has for the same values.
    EXPECT_EQ(outOfRange.get(), first.get());
    // Five requests made three samplers. The repeated one and the one out of range were served
    // from the cache.
    EXPECT_EQ(context->TakeCalls(), std::vector<std::string>(3, "CreateSampler"));

    // The first sampler is still referenced here, yet the same request creates a new one, so
    // clearing forgets cached samplers whether or not they are in use.
    context->ClearSamplerCaches();
    const CVxRefPtr<CQelSampler> recreated(context->GetSampler(0, 2, 2, 0, 0, 0, 0, 0));
    EXPECT_EQ(context->TakeCalls(), (std::vector<std::string> { "CreateSampler" }));
}

TEST_F(CQelContextTest, SampleCountsFallBackToOne)
{
    struct Case {
        std::int32_t requested;
        std::int32_t used;
        const char* log;
    };
    // Zero and negative counts quietly mean one sample. Only a count above one that the device
    // does not offer, such as 3, is logged before it falls back.
    const Case cases[] = {
        { 0, 1, "" },
        { -3, 1, "" },
        { 1, 1, "" },
        { 4, 4, "" },
        { 3, 1, "Attempted to use unsupported sample count 3\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        std::int32_t used = 0;
        EXPECT_EQ(debugOutputOf([&] { used = context->ValidateSampleCount(c.requested); }), c.log);
        EXPECT_EQ(used, c.used);
    }
    // One query served all five rows, so the list of counts is kept after the first read.
    EXPECT_EQ(context->TakeCalls(), (std::vector<std::string> { "GetSupportedSampleCounts" }));
}

TEST_F(CQelContextTest, TheSupportedSampleCountsAreReadOnceWhenThreadsRace)
{
    // A new context has not read its counts yet, so the four threads compete for the first read.
    auto fresh = std::make_unique<CRecordingQelContext>();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] { EXPECT_EQ(fresh->ValidateSampleCount(2), 2); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(fresh->TakeCalls(), (std::vector<std::string> { "GetSupportedSampleCounts" }));
}

TEST_F(CQelContextTest, ForeignGLCodeIsBracketedOnceAndKeepsTheCaches)
{
    const CVxRefPtr<CQelBuffer> buffer = MakeBuffer(256);
    ASSERT_TRUE(buffer->UploadData(0, std::vector<char>(200).data(), 200));
    context->FlushPendingUploads();
    ASSERT_EQ(context->GetStagingUploader().PooledBlockCount(), 1);
    context->TakeCalls();

    EXPECT_TRUE(context->BeginExternalGL());
    // A second begin inside an open bracket returns false and makes no back-end call, so brackets
    // do not nest and only the first caller gets true.
    EXPECT_FALSE(context->BeginExternalGL());
    context->ReleaseCachedObjects();
    // Inside the bracket ReleaseCachedObjects leaves the pooled block alone. The same call after
    // the end empties the pool.
    EXPECT_EQ(context->GetStagingUploader().PooledBlockCount(), 1);
    context->EndExternalGL();
    // The bracket is already closed, so this second end does nothing, as the single
    // DoEndExternalGL below shows.
    context->EndExternalGL();
    context->ReleaseCachedObjects();
    EXPECT_EQ(context->GetStagingUploader().PooledBlockCount(), 0);
    EXPECT_EQ(context->TakeCalls(),
        (std::vector<std::string> { "DoBeginExternalGL", "DoEndExternalGL", "DoReleaseCachedObjects" }));

    context->externalGLSucceeds = false;
    EXPECT_FALSE(context->BeginExternalGL());
    // The begin failed, so no bracket is open and this end must not reach the back end.
    context->EndExternalGL();
    EXPECT_EQ(context->TakeCalls(), (std::vector<std::string> { "DoBeginExternalGL" }));
}

TEST_F(CQelContextTest, ScratchMemoryIsAlignedGrowsAndIsFreedWithTheCaches)
{
    void* small = context->AcquireScratchMemory(10);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(small) % 64, 0u);
    // A request for 10 bytes already reserves at least 4096, so this one gets the same block. One
    // byte more, 4097, needs a larger block.
    EXPECT_EQ(context->AcquireScratchMemory(4096), small);
    void* large = context->AcquireScratchMemory(4097);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % 64, 0u);
    static_cast<char*>(large)[8191] = 1; // two pages of room
    // Scratch pointers must not be used after this call. The next request has to allocate afresh.
    context->ReleaseCachedObjects();
    EXPECT_NE(context->AcquireScratchMemory(1), nullptr);
}
