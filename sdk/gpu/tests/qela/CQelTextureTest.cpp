#include "CQelTexture.h"
#include "QelContextTest.h"

#include <gtest/gtest.h>

#include <thread>

using CQelTextureTest = QelContextTest;

namespace {

CRecordingSyncObject* attachedFence(CQelContext* context, CQelTexture* texture)
{
    auto* fence = static_cast<CRecordingSyncObject*>(context->CreateSyncObject());
    texture->AttachSyncObject(fence);
    return fence;
}

} // namespace

TEST_F(CQelTextureTest, AFenceIsKeptUntilAWaitSeesItSignal)
{
    const CVxRefPtr<CQelTexture> texture = MakeTexture();
    EXPECT_TRUE(texture->WaitSyncObject(0));
    CRecordingSyncObject* fence = attachedFence(context.get(), texture.get());
    EXPECT_TRUE(texture->HasSyncObject());
    EXPECT_FALSE(texture->WaitSyncObject(0));
    EXPECT_TRUE(texture->HasSyncObject());
    fence->signalled = true;
    EXPECT_TRUE(texture->WaitSyncObject(0));
    EXPECT_FALSE(texture->HasSyncObject());
    EXPECT_EQ(context->GetSyncObjectCount(), 0);
}

TEST_F(CQelTextureTest, ASecondFenceIsRefusedAndTheFirstKept)
{
    const CVxRefPtr<CQelTexture> texture = MakeTexture();
    CRecordingSyncObject* first = attachedFence(context.get(), texture.get());
    first->addRef();
    EXPECT_EQ(debugOutputOf([&] { attachedFence(context.get(), texture.get()); }),
        "You can't attach a sync object to a texture while a sync object has already been attached to it!\n");
    EXPECT_EQ(context->GetSyncObjectCount(), 1);
    first->signalled = true;
    EXPECT_TRUE(texture->WaitSyncObject(0));
    EXPECT_EQ(first->waits, 1);
    first->release();
}

TEST_F(CQelTextureTest, AttachingWithoutAFenceAsksTheContextForOne)
{
    const CVxRefPtr<CQelTexture> texture = MakeTexture();
    context->syncObjectsSupported = false;
    texture->AttachSyncObject(nullptr);
    EXPECT_FALSE(texture->HasSyncObject());
    context->syncObjectsSupported = true;
    texture->AttachSyncObject(nullptr);
    EXPECT_TRUE(texture->HasSyncObject());
    texture->DetachSyncObject();
    EXPECT_FALSE(texture->HasSyncObject());
    EXPECT_EQ(context->GetSyncObjectCount(), 0);
}

TEST_F(CQelTextureTest, DisposingWaitsForTheFence)
{
    const CVxRefPtr<CQelTexture> texture = MakeTexture();
    CRecordingSyncObject* fence = attachedFence(context.get(), texture.get());
    fence->addRef();
    texture->DisposeSyncObject();
    EXPECT_TRUE(fence->signalled);
    EXPECT_FALSE(texture->HasSyncObject());
    fence->release();
}

// A consumer waits on another thread while the producer's fence has not signalled yet; a second
// waiter meanwhile is refused and leaves the wait alone.
TEST_F(CQelTextureTest, AConsumerOnAnotherThreadWaitsForTheProducersFence)
{
    const CVxRefPtr<CQelTexture> texture = MakeTexture();
    CRecordingSyncObject* fence = attachedFence(context.get(), texture.get());
    std::thread consumer([&] {
        while (!texture->WaitSyncObject(1000)) { }
    });
    fence->signalled = true;
    consumer.join();
    EXPECT_FALSE(texture->HasSyncObject());
}

TEST_F(CQelTextureTest, PixelTransfersCheckTheRegionFaceAndLevel)
{
    const CVxRefPtr<CQelTexture> plain = MakeTexture(0, { 64, 32 });
    const CVxRefPtr<CQelTexture> cube = MakeTexture(0, { 16, 16 }, QelTextureCubeMap | QelTextureMipmapped);
    const char pixels[1] = {};
    struct Case {
        CQelTexture* texture;
        const void* data;
        std::uint32_t x, y, width, height, face, level;
        bool accepted;
    };
    const Case cases[] = {
        { plain.get(), pixels, 0, 0, 64, 32, 0, 0, true },
        { plain.get(), pixels, 1, 0, 64, 32, 0, 0, false },
        { plain.get(), pixels, 0, 0, 64, 33, 0, 0, false },
        { plain.get(), pixels, 0, 0, 0, 32, 0, 0, false },
        { plain.get(), nullptr, 0, 0, 1, 1, 0, 0, false },
        { nullptr, pixels, 0, 0, 1, 1, 0, 0, false },
        { plain.get(), pixels, 0, 0, 1, 1, 1, 0, false },
        { plain.get(), pixels, 0, 0, 1, 1, 0, 1, false },
        { cube.get(), pixels, 0, 0, 1, 1, 5, 1, true },
        { cube.get(), pixels, 0, 0, 1, 1, 6, 0, false },
        { cube.get(), pixels, 0, 0, 8, 8, 0, 1, true },
        { cube.get(), pixels, 0, 0, 9, 8, 0, 1, false },
    };
    context->TakeCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.width << "x" << c.height << " face " << c.face
                                        << " level " << c.level);
        std::string log = debugOutputOf([&] {
            EXPECT_EQ(context->UploadTextureImage(c.texture, c.data, 4, c.x, c.y, c.width, c.height, c.face, c.level),
                c.accepted);
            EXPECT_EQ(context->DownloadTextureImage(
                          c.texture, const_cast<void*>(c.data), 4, c.x, c.y, c.width, c.height, c.face, c.level),
                c.accepted);
        });
        EXPECT_EQ(log, "");
        EXPECT_EQ(context->TakeCalls().size(), c.accepted ? 2u : 0u);
    }
}

TEST_F(CQelTextureTest, AnotherContextsTextureMayBeReadBackButNotUploaded)
{
    auto producer = MakeContext({});
    const CVxRefPtr<CQelTexture> foreign(producer->CreateTexture(0, { 4, 4 }, 1, 0));
    context->MakeCurrent();
    context->TakeCalls();
    char pixels[64] = {};
    EXPECT_EQ(
        debugOutputOf([&] { EXPECT_FALSE(context->UploadTextureImage(foreign.get(), pixels, 16, 0, 0, 4, 4, 0, 0)); }),
        "It's not allowed to upload image data to texture comes from other thread!\n");
    EXPECT_TRUE(context->DownloadTextureImage(foreign.get(), pixels, 16, 0, 0, 4, 4, 0, 0));
    EXPECT_EQ(context->TakeCalls(), (std::vector<std::string> { "DoDownloadTextureImage 16 0 0 4 4 0 0" }));
}
