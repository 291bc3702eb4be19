#include "AudioReaderTesting.h"
#include "CVxAudioReaderPool_p.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPoolCapacity = 64;

// Sets the pool's environment variable for one scope and restores what was there.
class CPoolSizeVariable {
public:
    explicit CPoolSizeVariable(const char* value)
    {
        if (const char* old = std::getenv(kName))
            m_previous = std::make_unique<std::string>(old);
        if (value)
            setenv(kName, value, 1);
        else
            unsetenv(kName);
    }
    ~CPoolSizeVariable()
    {
        if (m_previous)
            setenv(kName, m_previous->c_str(), 1);
        else
            unsetenv(kName);
    }

private:
    static constexpr const char* kName = "VX_MAX_STREAMING_AUDIO_READER";
    std::unique_ptr<std::string> m_previous;
};

// The references an object has now, ours included.
std::uint32_t referencesOf(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

class AudioReaderPoolTest : public AudioReaderTest {
protected:
    static CVxString tone(int n)
    {
        return audioFile(
            "pool-" + std::to_string(n) + ".wav", audioSpecOf(ETestAudioCodec::PcmS16, "wav", 8000, 1, 200 + 10 * n));
    }
    static CVxString twoStreams()
    {
        STestAudioSpec media = audioSpecOf(ETestAudioCodec::PcmS16, "matroska", 8000, 1, 200);
        media.tracks.push_back(media.tracks[0]);
        return audioFile("pool-two-streams.mkv", media);
    }
    // Fills the pool with readers of one file, all in use.
    std::vector<CVxComPtr<IVxAudioFileReader>> fillInUse(CVxAudioReaderPool* pool, int count)
    {
        std::vector<CVxComPtr<IVxAudioFileReader>> readers;
        for (int i = 0; i < count; ++i) {
            readers.push_back(pool->acquireReader(tone(0), nullptr, -1));
            EXPECT_TRUE(readers.back()) << i;
        }
        return readers;
    }
};

TEST_F(AudioReaderPoolTest, AReaderGivenBackServesTheNextUserOfTheSameFileAndStream)
{
    CVxAudioReaderPool pool(nullptr);
    CVxComPtr<IVxAudioFileReader> first = pool.acquireReader(tone(1), nullptr, -1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getUserValue(), -1);
    first->setUserValue(44100);
    // Used at the same time, the same file needs a second reader.
    CVxComPtr<IVxAudioFileReader> beside = pool.acquireReader(tone(1), nullptr, -1);
    ASSERT_TRUE(beside);
    EXPECT_NE(beside.get(), first.get());
    EXPECT_EQ(pool.openReaderCount(), 2);

    pool.releaseReader(first.get());
    CVxComPtr<IVxAudioFileReader> again = pool.acquireReader(tone(1), nullptr, -1);
    EXPECT_EQ(again.get(), first.get());
    EXPECT_EQ(again->getUserValue(), 44100);
    EXPECT_EQ(pool.openReaderCount(), 2);

    // Another stream of a file is another key.
    pool.releaseReader(again.get());
    CVxComPtr<IVxAudioFileReader> stream0 = pool.acquireReader(twoStreams(), nullptr, 0);
    pool.releaseReader(stream0.get());
    CVxComPtr<IVxAudioFileReader> stream1 = pool.acquireReader(twoStreams(), nullptr, 1);
    ASSERT_TRUE(stream1);
    EXPECT_NE(stream1.get(), stream0.get());
    EXPECT_NE(stream1.get(), first.get());
    pool.releaseReader(stream1.get());
    pool.releaseReader(beside.get());
}

TEST_F(AudioReaderPoolTest, AFullPoolClosesItsLeastRecentlyUsedIdleReader)
{
    CVxAudioReaderPool pool(nullptr);
    ASSERT_EQ(pool.capacity(), kPoolCapacity);
    CVxComPtr<IVxAudioFileReader> older = pool.acquireReader(tone(1), nullptr, -1);
    CVxComPtr<IVxAudioFileReader> newer = pool.acquireReader(tone(2), nullptr, -1);
    std::vector<CVxComPtr<IVxAudioFileReader>> busy = fillInUse(&pool, kPoolCapacity - 2);
    // The order of giving back does not count; the order of taking does.
    pool.releaseReader(newer.get());
    pool.releaseReader(older.get());
    ASSERT_EQ(pool.openReaderCount(), kPoolCapacity);

    CVxComPtr<IVxAudioFileReader> made = pool.acquireReader(tone(3), nullptr, -1);
    ASSERT_TRUE(made);
    EXPECT_EQ(pool.openReaderCount(), kPoolCapacity);
    EXPECT_EQ(referencesOf(older.get()), 1u) << "the pool still holds the evicted reader";
    EXPECT_EQ(referencesOf(newer.get()), 2u);
    EXPECT_EQ(pool.acquireReader(tone(2), nullptr, -1).get(), newer.get());
    busy.push_back(newer);

    // Full of readers in use: nothing, and nothing logged.
    VxSetLogLevel(3);
    const std::string output = debugOutputOf([&] { EXPECT_FALSE(pool.acquireReader(tone(4), nullptr, -1)); });
    EXPECT_EQ(output, "");
    EXPECT_EQ(pool.openReaderCount(), kPoolCapacity);
    pool.releaseReader(made.get());
    for (const auto& reader : busy)
        pool.releaseReader(reader.get());
}

TEST_F(AudioReaderPoolTest, DroppingIdleReadersKeepsThoseInUse)
{
    CVxAudioReaderPool pool(nullptr);
    CVxComPtr<IVxAudioFileReader> idle = pool.acquireReader(tone(1), nullptr, -1);
    CVxComPtr<IVxAudioFileReader> used = pool.acquireReader(tone(2), nullptr, -1);
    pool.releaseReader(idle.get());
    pool.dropIdleReaders();
    EXPECT_EQ(pool.openReaderCount(), 1);
    EXPECT_EQ(referencesOf(idle.get()), 1u);
    EXPECT_EQ(referencesOf(used.get()), 2u);
    CVxComPtr<IVxAudioFileReader> reopened = pool.acquireReader(tone(1), nullptr, -1);
    EXPECT_NE(reopened.get(), idle.get());
    pool.releaseReader(reopened.get());
    pool.releaseReader(used.get());
}

TEST_F(AudioReaderPoolTest, UnknownAndRepeatedReturnsAreIgnored)
{
    CVxAudioReaderPool pool(nullptr);
    CVxComPtr<IVxAudioFileReader> stranger = open(tone(1));
    CVxComPtr<IVxAudioFileReader> reader = pool.acquireReader(tone(1), nullptr, -1);
    pool.releaseReader(stranger.get());
    pool.releaseReader(nullptr);
    EXPECT_EQ(pool.openReaderCount(), 1);
    pool.releaseReader(reader.get());
    pool.releaseReader(reader.get());
    EXPECT_EQ(pool.openReaderCount(), 1);
    // Given back twice, it must still be handed to one user only.
    CVxComPtr<IVxAudioFileReader> one = pool.acquireReader(tone(1), nullptr, -1);
    CVxComPtr<IVxAudioFileReader> two = pool.acquireReader(tone(1), nullptr, -1);
    EXPECT_EQ(one.get(), reader.get());
    EXPECT_NE(two.get(), reader.get());
    pool.releaseReader(one.get());
    pool.releaseReader(two.get());
}

TEST_F(AudioReaderPoolTest, ReportsFilesThatDoNotOpenAndReadersNeverGivenBack)
{
    VxSetLogLevel(3);
    CTemporaryFolder folder;
    const CVxString missing = folder.pathOf("missing.wav");
    auto pool = std::make_unique<CVxAudioReaderPool>(nullptr);
    const std::string failed = debugOutputOf([&] { EXPECT_FALSE(pool->acquireReader(missing, nullptr, -1)); });
    EXPECT_NE(failed.find("Failed to create audio file reader for " + missing.toStdString()), std::string::npos)
        << failed;
    EXPECT_EQ(pool->openReaderCount(), 0);

    CVxComPtr<IVxAudioFileReader> kept = pool->acquireReader(tone(1), nullptr, -1);
    const std::string destroyed = debugOutputOf([&] { pool.reset(); });
    EXPECT_NE(destroyed.find("There are still 1 audio file readers being used by user!"), std::string::npos)
        << destroyed;
    EXPECT_EQ(referencesOf(kept.get()), 1u);
}

TEST_F(AudioReaderPoolTest, TheEnvironmentCanOnlyRaiseTheBound)
{
    const struct {
        const char* value;
        int capacity;
    } cases[] = { { nullptr, 64 }, { "32", 64 }, { "100", 100 }, { "junk", 64 }, { "-5", 64 } };
    for (const auto& c : cases) {
        CPoolSizeVariable variable(c.value);
        EXPECT_EQ(CVxAudioReaderPool(nullptr).capacity(), c.capacity) << (c.value ? c.value : "unset");
    }
}

} // namespace
