#include "CQelStagingUploader_p.h"
#include "QelContextTest.h"

#include <gtest/gtest.h>

#include <cstring>

using CQelStagingUploaderTest = QelContextTest;

TEST_F(CQelStagingUploaderTest, BlocksComeFromThePoolOrReplaceItsLargest)
{
    CQelStagingUploader uploader;
    const CVxRefPtr<CQelBuffer> buffer = MakeBuffer(1024);
    const char bytes[300] = {};
    // Pool one block of 256 bytes, then one of 64 bytes.
    ASSERT_TRUE(uploader.UploadBufferData(buffer.get(), 0, bytes, 256));
    uploader.RecyclePending();
    CQelStagingBlock reused = uploader.AcquireBlock(100);
    EXPECT_EQ(reused.Size(), 256u);
    EXPECT_EQ(uploader.PooledBlockCount(), 0);

    ASSERT_TRUE(uploader.UploadBufferData(buffer.get(), 0, bytes, 64));
    uploader.RecyclePending();
    CQelStagingBlock grown = uploader.AcquireBlock(100);
    EXPECT_EQ(grown.Size(), 128u);
    EXPECT_EQ(uploader.PooledBlockCount(), 0);
}

TEST_F(CQelStagingUploaderTest, RangesOutsideTheBufferAreRefused)
{
    const CVxRefPtr<CQelBuffer> buffer = MakeBuffer(64);
    const char bytes[65] = {};
    struct Case {
        std::int32_t offset;
        std::int32_t size;
        bool logs;
    };
    const Case cases[] = { { 0, 0, false }, { 0, -1, false }, { -1, 4, true }, { 1, 64, true }, { 0, 65, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.size);
        EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(buffer->UploadData(c.offset, bytes, c.size)); }),
            c.logs ? "Upload buffer data out of range!\n" : "");
        EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(context->MapBuffer(buffer.get(), c.offset, c.size), nullptr); }),
            c.logs ? "Mapping buffer data out of range!\n" : "");
    }
    EXPECT_FALSE(buffer->UploadData(0, nullptr, 4));
    EXPECT_EQ(context->MapBuffer(nullptr, 0, 4), nullptr);
    EXPECT_TRUE(context->GetStagingUploader().PendingUploads().empty());
}

TEST_F(CQelStagingUploaderTest, UnmappedRangesReachTheBufferInTheOrderTheyWereUnmapped)
{
    const CVxRefPtr<CQelBuffer> buffer = MakeBuffer(8);
    void* a = context->MapBuffer(buffer.get(), 0, 8);
    void* b = context->MapBuffer(buffer.get(), 4, 4);
    std::memset(a, 'a', 8);
    std::memset(b, 'b', 4);
    context->UnmapBuffer(b);
    context->UnmapBuffer(a);
    context->UnmapBuffer(nullptr);
    int stranger = 0;
    EXPECT_EQ(debugOutputOf([&] { context->UnmapBuffer(&stranger); }),
        "Unmap buffer failed cause mappedBufferDataPtr can't be found.\n");
    context->FlushPendingUploads();
    const auto& bytes = static_cast<CRecordingBuffer*>(buffer.get())->bytes;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "aaaaaaaa");
    EXPECT_TRUE(context->GetStagingUploader().PendingUploads().empty());
    EXPECT_EQ(context->GetStagingUploader().PooledBlockCount(), 2);
}

TEST_F(CQelStagingUploaderTest, AMappingQueuesItsBytesWhenItEnds)
{
    const CVxRefPtr<CQelBuffer> buffer = MakeBuffer(16);
    {
        SQelBufferMapping mapping(buffer.get(), 8, 8);
        ASSERT_NE(mapping.Data(), nullptr);
        std::memcpy(mapping.Data(), "mapped!!", 8);
        EXPECT_TRUE(context->GetStagingUploader().PendingUploads().empty());
    }
    ASSERT_EQ(context->GetStagingUploader().PendingUploads().size(), 1u);
    context->FlushPendingUploads();
    const auto& bytes = static_cast<CRecordingBuffer*>(buffer.get())->bytes;
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.end()), "mapped!!");

    SQelBufferMapping refused(buffer.get(), 12, 8);
    EXPECT_EQ(refused.Data(), nullptr);
    SQelBufferMapping none(nullptr, 0, 8);
    EXPECT_EQ(none.Data(), nullptr);
}
