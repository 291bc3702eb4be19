/*
 * Exercises what the base frame does by itself: defaults, metadata accessors, properties, attached
 * objects, interface queries, aliases and locking. Most tests use CBareVideoFrame, which has no
 * pixels and can report its deletion; the sharing of pixels needs a frame from the host allocator.
 * Lifetimes are checked by reading reference counts and deletion flags, so each raw pointer that a
 * call hands out has to be released or put into a CVxComPtr before the count is read. The last
 * test runs one writer against three readers on a single frame.
 */
#include "CBareVideoFrame.h"
#include "CCountedUnknown.h"
#include "CVxHostVideoFrameAllocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(CVxBaseVideoFrameTest, NewFrameHasTheDefaults)
{
    CVxComPtr<CBareVideoFrame> frame(new CBareVideoFrame());
    EXPECT_EQ(frame->GetPixelFormat(), -1);
    EXPECT_EQ(frame->GetMemoryLocation(), VxMemoryLocationHost);
    // Filled with 9 beforehand, so the zeros below show that the call wrote the position.
    SVxImagePosition position = { 9, 9, 9, 9 };
    ASSERT_EQ(frame->GetImagePosition(&position), VxResultSuccess);
    EXPECT_EQ(position.width, 0u);
    EXPECT_EQ(position.centerY, 0);
    SVxRational ratio = {};
    ASSERT_EQ(frame->GetPixelAspectRatio(&ratio), VxResultSuccess);
    EXPECT_EQ(ratio.num, 1);
    EXPECT_EQ(ratio.den, 1);
    SVxRational proxy = {};
    ASSERT_EQ(frame->GetProxyScale(&proxy), VxResultSuccess);
    EXPECT_EQ(proxy.num, 1);
    EXPECT_EQ(proxy.den, 1);
    EXPECT_EQ(frame->GetDisplayRotation(), 0);
    // INT64_MIN marks a frame whose time was not set, which leaves 0 usable as a real stream time.
    EXPECT_EQ(frame->GetStreamTime(), INT64_MIN);
    EXPECT_EQ(frame->GetUserPointer(), nullptr);
}

TEST(CVxBaseVideoFrameTest, EachAccessorKeepsItsOwnValue)
{
    // The shape reaches the frame through the constructor and the rest through setters. The values
    // differ from one another and from the defaults, so an accessor that reads a neighbouring
    // field is noticed.
    const SVxVideoFrameShape shape = { VxPixelFormatNV12, VxMemoryLocationHost, { 640, 360, -5, 7 }, { 16, 15 } };
    CVxComPtr<CBareVideoFrame> frame(new CBareVideoFrame(shape, {}));
    int marker = 0;
    frame->SetProxyScale({ 1, 4 });
    frame->SetDisplayRotation(3);
    frame->SetStreamTime(40000);
    frame->SetUserPointer(&marker);

    EXPECT_EQ(frame->GetPixelFormat(), VxPixelFormatNV12);
    SVxImagePosition position = {};
    frame->GetImagePosition(&position);
    EXPECT_EQ(position.width, 640u);
    EXPECT_EQ(position.height, 360u);
    EXPECT_EQ(position.centerX, -5);
    EXPECT_EQ(position.centerY, 7);
    SVxRational ratio = {};
    frame->GetPixelAspectRatio(&ratio);
    EXPECT_EQ(ratio.num, 16);
    EXPECT_EQ(ratio.den, 15);
    SVxRational proxy = {};
    frame->GetProxyScale(&proxy);
    EXPECT_EQ(proxy.num, 1);
    EXPECT_EQ(proxy.den, 4);
    EXPECT_EQ(frame->GetDisplayRotation(), 3);
    EXPECT_EQ(frame->GetStreamTime(), 40000);
    EXPECT_EQ(frame->GetUserPointer(), &marker);

    EXPECT_EQ(frame->GetImagePosition(nullptr), VxResultNullPointer);
    EXPECT_EQ(frame->GetPixelAspectRatio(nullptr), VxResultNullPointer);
    EXPECT_EQ(frame->GetProxyScale(nullptr), VxResultNullPointer);
    EXPECT_EQ(frame->GetAttachedObject(kTestIidA, nullptr), VxResultNullPointer);
    EXPECT_EQ(frame->CreateAlias(nullptr), VxResultNullPointer);
}

TEST(CVxBaseVideoFrameTest, PropertiesAndAttachmentsFollowTheirContract)
{
    CVxComPtr<CBareVideoFrame> frame(new CBareVideoFrame());
    // A null name is accepted without an error, but nothing can be read back under it.
    EXPECT_EQ(frame->SetProperty(nullptr, CVxVariant(1)), VxResultSuccess);
    EXPECT_FALSE(frame->GetProperty(nullptr).isValid());
    // A property that was not set gives an invalid variant, which differs from one set to false.
    EXPECT_EQ(frame->GetProperty("non-premul").type(), CVxVariant::Invalid);
    frame->SetProperty("non-premul", CVxVariant(true));
    EXPECT_TRUE(frame->GetProperty("non-premul").toBool());

    // Starts as a non-null pointer that is not used as an object, so the null below shows that a
    // failed lookup clears the output.
    IUnknown* found = reinterpret_cast<IUnknown*>(frame.get());
    EXPECT_EQ(frame->GetAttachedObject(kTestIidA, &found), VxResultNotFound);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(frame->SetAttachedObject(kTestIidA, nullptr), VxResultSuccess) << "removing what is not there";
    EXPECT_EQ(frame->GetAttachedObject(kTestIidA, &found), VxResultNotFound);

    bool deleted = false;
    CVxComPtr<CCountedUnknown> object(new CCountedUnknown(&deleted));
    // Attaching takes a reference of the frame's own. The reset below drops the test's reference,
    // and the object lives on until the frame goes.
    frame->SetAttachedObject(kTestIidA, object->unknown());
    object.reset();
    EXPECT_FALSE(deleted) << "the frame holds its attachment";
    frame.reset();
    EXPECT_TRUE(deleted) << "and releases it when it goes";
}

TEST(CVxBaseVideoFrameTest, AnswersItsInterfaceAndItsIdentity)
{
    CVxComPtr<CBareVideoFrame> frame(new CBareVideoFrame());
    IVxVideoFrame* asFrame = nullptr;
    ASSERT_EQ(frame->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&asFrame)), VxResultSuccess);
    EXPECT_EQ(asFrame, static_cast<IVxVideoFrame*>(frame.get()));
    // One reference belongs to the CVxComPtr and one to asFrame, so a successful query counts.
    EXPECT_EQ(frame->count(), 2u);
    IUnknown* identity = nullptr;
    ASSERT_EQ(asFrame->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), VxResultSuccess);
    identity->Release();
    asFrame->Release();

    // A failed query has to clear this pointer and take no reference. The final count of 1
    // confirms that, and that the two successful queries were balanced by their releases.
    void* other = frame.get();
    EXPECT_EQ(frame->QueryInterface(kTestIidA, &other), VxResultNoInterface);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(frame->QueryInterface(IID_IVxVideoFrame, nullptr), VxResultNullPointer);
    EXPECT_EQ(frame->count(), 1u);
}

TEST(CVxBaseVideoFrameTest, AliasSharesThePixelsButNotTheMetadata)
{
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    {
        IVxVideoFrameAllocator* made = nullptr;
        ASSERT_EQ(VxCreateHostVideoFrameAllocator(nullptr, 0, &made), VxResultSuccess);
        // The smart pointer takes over the reference that the creation returned, so made is not
        // released here.
        allocator.reset(made);
    }
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(allocator->AllocateVideoFrame(VxPixelFormatRGBA, { 8, 4, 1, -1 }, { 4, 3 }, { 1, 2 }, 1, &made),
        VxResultSuccess);
    CVxComPtr<IVxVideoFrame> source(made);
    int marker = 0;
    source->SetStreamTime(123);
    source->SetUserPointer(&marker);
    source->SetProperty("full-range-yuv", CVxVariant(true));
    CVxComPtr<CCountedUnknown> object(new CCountedUnknown());
    source->SetAttachedObject(kTestIidA, object->unknown());

    IVxVideoFrame* aliasMade = nullptr;
    ASSERT_EQ(source->CreateAlias(&aliasMade), VxResultSuccess);
    CVxComPtr<IVxVideoFrame> alias(aliasMade);
    // The three holders are the test's own pointer, the source and the alias.
    EXPECT_EQ(object->count(), 3u) << "the alias holds the attachment too";

    SVxImagePlanes sourcePlanes;
    SVxImagePlanes aliasPlanes;
    source->GetHostPlanes(&sourcePlanes);
    alias->GetHostPlanes(&aliasPlanes);
    // Equal addresses show that the alias points at the source's pixels and did not copy them.
    EXPECT_EQ(aliasPlanes.data[0], sourcePlanes.data[0]);
    EXPECT_EQ(aliasPlanes.lineSize[0], sourcePlanes.lineSize[0]);
    EXPECT_EQ(alias->GetTexture(), nullptr);

    EXPECT_EQ(alias->GetPixelFormat(), VxPixelFormatRGBA);
    SVxImagePosition position = {};
    alias->GetImagePosition(&position);
    EXPECT_EQ(position.width, 8u);
    EXPECT_EQ(position.centerY, -1);
    // One variable serves both queries: the aspect ratio 4/3 leaves 3 in den, so the 2 checked
    // after the second call comes from the proxy scale 1/2.
    SVxRational value = {};
    alias->GetPixelAspectRatio(&value);
    EXPECT_EQ(value.num, 4);
    alias->GetProxyScale(&value);
    EXPECT_EQ(value.den, 2);
    EXPECT_EQ(alias->GetDisplayRotation(), 1);
    EXPECT_EQ(alias->GetStreamTime(), 123);
    EXPECT_EQ(alias->GetUserPointer(), &marker);
    EXPECT_TRUE(alias->GetProperty("full-range-yuv").toBool());

    // From here on each side changes alone.
    alias->SetProperty("full-range-yuv", CVxVariant(false));
    alias->SetProperty("fliphorizontally", CVxVariant(true));
    alias->SetStreamTime(456);
    // Removing the attachment from the alias drops one of the three references; the source keeps
    // its own.
    alias->SetAttachedObject(kTestIidA, nullptr);
    source->SetDisplayRotation(2);
    EXPECT_TRUE(source->GetProperty("full-range-yuv").toBool());
    EXPECT_FALSE(source->GetProperty("fliphorizontally").isValid());
    EXPECT_EQ(source->GetStreamTime(), 123);
    EXPECT_EQ(alias->GetDisplayRotation(), 1);
    IUnknown* found = nullptr;
    ASSERT_EQ(source->GetAttachedObject(kTestIidA, &found), VxResultSuccess);
    // The lookup returned a counted reference. Without this release the count below would be 3
    // instead of 2.
    found->Release();
    EXPECT_EQ(object->count(), 2u);
}

TEST(CVxBaseVideoFrameTest, AliasKeepsItsSourceAlive)
{
    bool deleted = false;
    IVxVideoFrame* alias = nullptr;
    {
        CVxComPtr<CBareVideoFrame> source(new CBareVideoFrame(&deleted));
        ASSERT_EQ(source->CreateAlias(&alias), VxResultSuccess);
        // The alias holds a reference to its source, next to the one of the smart pointer.
        EXPECT_EQ(source->count(), 2u);
        IVxVideoFrame* aliasOfAlias = nullptr;
        ASSERT_EQ(alias->CreateAlias(&aliasOfAlias), VxResultSuccess);
        // An alias can be aliased in turn, and letting the second one go must leave the first
        // working.
        aliasOfAlias->Release();
    }
    // The smart pointer is gone at the end of the block, so the alias alone keeps the source alive
    // now.
    EXPECT_FALSE(deleted);
    SVxImagePlanes planes;
    EXPECT_EQ(alias->GetHostPlanes(&planes), VxResultSuccess) << "the source answers through the alias";
    // This drops the last reference to the alias, which in turn lets go of the source; the
    // source's destructor sets the flag.
    alias->Release();
    EXPECT_TRUE(deleted);
}

TEST(CVxBaseVideoFrameTest, GpuFramesHaveNoAlias)
{
    const SVxVideoFrameShape shape = { VxPixelFormatTextureRGBA8, VxMemoryLocationGpu, { 16, 16, 0, 0 }, { 1, 1 } };
    CVxComPtr<CBareVideoFrame> frame(new CBareVideoFrame(shape, {}));
    // Starts non-null so that the refusal can be seen to clear it. The count of 1 below shows that
    // no reference to the source was left behind.
    IVxVideoFrame* alias = frame.get();
    EXPECT_EQ(frame->CreateAlias(&alias), VxResultNotPossible);
    EXPECT_EQ(alias, nullptr);
    EXPECT_EQ(frame->count(), 1u);
}

// Frames cross the source, processor, output and writer threads: metadata accessors and aliasing
// race here, and ThreadSanitizer reports an access that the lock does not cover.
TEST(CVxBaseVideoFrameTest, MetadataIsSafeAcrossThreads)
{
    CVxComPtr<CBareVideoFrame> frame(new CBareVideoFrame());
    std::atomic<bool> stop { false };
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            frame->SetStreamTime(i);
            frame->SetProxyScale({ 1, 1 + i % 4 });
            frame->SetProperty("pipe-res-cnt", CVxVariant(i));
            CVxComPtr<CCountedUnknown> object(new CCountedUnknown());
            // Odd rounds attach a new object and even rounds remove it, so a reader may still hold
            // an object that the frame has just let go.
            frame->SetAttachedObject(kTestIidA, i % 2 ? object->unknown() : nullptr);
        }
        stop = true;
    });
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (!stop) {
                IVxVideoFrame* alias = nullptr;
                // A failed ASSERT inside the lambda returns from the lambda only, so it ends this
                // reader and not the test.
                ASSERT_EQ(frame->CreateAlias(&alias), VxResultSuccess);
                const std::int64_t time = alias->GetStreamTime();
                // A reader may come before the first SetStreamTime and see the default; after that
                // the time lies between 0 and 1999.
                EXPECT_TRUE(time == INT64_MIN || (time >= 0 && time < 2000));
                alias->GetProperty("pipe-res-cnt").toInt();
                IUnknown* attached = nullptr;
                if (alias->GetAttachedObject(kTestIidA, &attached) == VxResultSuccess)
                    attached->Release();
                alias->Release();
            }
        });
    }
    // The writer sets stop after its last round, so the readers are sure to leave their loops and
    // can be joined. The frame is captured by reference and has to outlive these joins.
    writer.join();
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(frame->GetStreamTime(), 1999);
}

} // namespace
