/*
 * Tests the audio sample buffer through its interface: the sample count and its limit, the stream
 * time, properties, attached objects, interface queries and use from two threads. The buffers come
 * from allocateSamples, and the LoggerTest fixture lets a test compare the debug output of a
 * refused call.
 */
#include "CVxBaseAudioSamples.h"

#include "CCountedUnknown.h"
#include "LoggerTest.h"
#include "VxAudioTesting.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using CVxBaseAudioSamplesTest = LoggerTest;

// Walks the edges of the count for a capacity of 1024: 1024 and 0 are accepted, 1025 is refused
// and leaves the earlier value.
TEST_F(CVxBaseAudioSamplesTest, ActualCountStaysWithinTheCapacity)
{
    CVxComPtr<IVxAudioSamples> samples = allocateSamples(VxSampleFormatS16, 48000, 1024, 2);
    EXPECT_EQ(samples->SetActualSampleCount(1024), VxResultSuccess);
    EXPECT_EQ(samples->GetActualSampleCount(), 1024);
    std::string output
        = debugOutputOf([&] { EXPECT_EQ(samples->SetActualSampleCount(1025), VxResultInvalidArgument); });
    // The whole text is compared, so rewording the message or dropping its line break fails the
    // test.
    EXPECT_EQ(output, "Actual sample count exceed max sample count!\n");
    EXPECT_EQ(samples->GetActualSampleCount(), 1024) << "the count stays";
    // Compared unsigned: a count that would be negative as an int is past every capacity.
    debugOutputOf([&] { EXPECT_EQ(samples->SetActualSampleCount(0x80000000u), VxResultInvalidArgument); });
    EXPECT_EQ(samples->SetActualSampleCount(0), VxResultSuccess);
    EXPECT_EQ(samples->GetActualSampleCount(), 0);
}

TEST_F(CVxBaseAudioSamplesTest, MetadataFollowsItsContract)
{
    CVxComPtr<IVxAudioSamples> samples = allocateSamples(VxSampleFormatFloatPlanar, 44100, 512, 2);
    EXPECT_EQ(samples->SetStreamTime(23219), VxResultSuccess);
    EXPECT_EQ(samples->GetStreamTime(), 23219);
    samples->SetProperty("pipe-res-cnt", CVxVariant(3));
    samples->SetProperty("pipe-res", CVxVariant(4));
    EXPECT_EQ(samples->GetProperty("pipe-res-cnt").toInt(), 3);
    EXPECT_EQ(samples->GetProperty("pipe-res").toInt(), 4);
    // The name is a prefix of both stored names, so this shows that a lookup needs the full name.
    EXPECT_FALSE(samples->GetProperty("pipe").isValid());
    EXPECT_EQ(samples->SetProperty(nullptr, CVxVariant(5)), VxResultSuccess);

    // Starts as a non-null value, so that the null check below proves that the failed lookup
    // cleared it. The pointer is not used as an object.
    IUnknown* found = reinterpret_cast<IUnknown*>(samples.get());
    EXPECT_EQ(samples->SetAttachedObject(kTestIidA, nullptr), VxResultSuccess);
    EXPECT_EQ(samples->GetAttachedObject(kTestIidA, &found), VxResultNotFound);
    EXPECT_EQ(found, nullptr);
    bool deleted = false;
    CVxComPtr<CCountedUnknown> object(new CCountedUnknown(&deleted));
    samples->SetAttachedObject(kTestIidA, object->unknown());
    // The test gives up its own reference before the buffer goes. Otherwise the object would
    // outlive the buffer and deleted would stay false.
    object.reset();
    samples.reset();
    EXPECT_TRUE(deleted) << "a buffer releases its attachments when it goes";
}

TEST_F(CVxBaseAudioSamplesTest, AnswersItsInterface)
{
    CVxComPtr<IVxAudioSamples> samples = allocateSamples(VxSampleFormatS16, 48000, 16, 2);
    IVxAudioSamples* same = nullptr;
    ASSERT_EQ(samples->QueryInterface(IID_IVxAudioSamples, reinterpret_cast<void**>(&same)), VxResultSuccess);
    EXPECT_EQ(same, samples.get());
    // A successful query hands out a reference of its own, which has to be returned here or the
    // buffer would leak.
    same->Release();
    // Non-null at first, so that the check below shows that a refused query resets the output.
    void* other = samples.get();
    EXPECT_EQ(samples->QueryInterface(kTestIidA, &other), VxResultNoInterface);
    EXPECT_EQ(other, nullptr);
}

// A producer thread fills and counts a buffer while a consumer reads its count and time.
TEST_F(CVxBaseAudioSamplesTest, CountAndTimeAreSafeAcrossThreads)
{
    CVxComPtr<IVxAudioSamples> samples = allocateSamples(VxSampleFormatS16, 48000, 1024, 2);
    std::atomic<bool> stop { false };
    std::thread producer([&] {
        for (std::uint32_t i = 0; i < 5000; ++i) {
            // The remainder runs from 0 to 1024, the full permitted range, so every count the
            // consumer can see passes its check.
            samples->SetActualSampleCount(i % 1025);
            samples->SetStreamTime(i);
            samples->SetProperty("pipe-res-cnt", CVxVariant(int(i)));
        }
        stop = true;
    });
    // May run many times or not at all, depending on how the threads are scheduled. The time and
    // property are read without a check because their values depend on timing; the calls are there
    // to overlap with the writes.
    while (!stop) {
        const int count = samples->GetActualSampleCount();
        // EXPECT rather than ASSERT: an early return would destroy a thread that has not been
        // joined, which ends the process.
        EXPECT_TRUE(count >= 0 && count <= 1024);
        samples->GetStreamTime();
        samples->GetProperty("pipe-res-cnt");
    }
    // The lambda refers to samples and stop on this stack frame, so the thread must end before
    // they do.
    producer.join();
}

} // namespace
