#include "../encoding/WriterTesting.h"
#include "FileWriterStageFixture.h"
#include "ScriptedFileWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::StartsWith;

// The stage over a scripted writer that keeps what it is given and reports it done from a thread
// of its own.
class CVxStreamingFileWriterAsynchronousTest : public FileWriterStageTest {
protected:
    void makeAsynchronousEngine(SWriterScript script = {})
    {
        script.asynchronous = true;
        this->script = std::make_shared<SWriterScript>(script);
        makeStageEngine(MakeScriptedWriterFactories(this->script, record));
    }
    std::vector<std::string> recorded(const std::string& prefix) const { return record->startingWith(prefix); }
    // The credits each audio write carried, per stream ("-" for none).
    std::vector<std::string> audioCredits() const
    {
        std::vector<std::string> credits;
        for (const std::string& call : recorded("audio samples"))
            credits.push_back(call.substr(call.rfind(' ') + 1));
        return credits;
    }

    std::shared_ptr<SWriterScript> script;
    std::shared_ptr<CWriterRecord> record = std::make_shared<CWriterRecord>();
};

// The buffers that a feed pushes.
int AudioBuffersOf(const SStageFeed& feed)
{
    const std::int64_t samples
        = (std::int64_t(feed.frames) * 40000 + feed.audioBeyondVideo) * feed.sampleRate / 1000000;
    return int((samples + feed.samplesPerBuffer - 1) / feed.samplesPerBuffer);
}

// The credits of the first stream of each write, summed.
int SumOfFirstStreamCredits(const std::vector<std::string>& credits)
{
    int sum = 0;
    for (const std::string& perStream : credits)
        sum += std::stoi(perStream.substr(0, perStream.find(',')));
    return sum;
}

TEST_F(CVxStreamingFileWriterAsynchronousTest, CreditsComeBackOnlyWhenTheWriterIsDoneWithEachItem)
{
    SWriterScript holding;
    holding.heldItems = 1;
    makeAsynchronousEngine(holding);
    ASSERT_TRUE(compile("held.mp4"));
    SStageFeed feed;
    feed.frames = 10;
    feed.endStreams = false;
    ASSERT_TRUE(push(feed));
    ASSERT_TRUE(waitForStageEvents());
    const int buffers = AudioBuffersOf(feed);
    ASSERT_TRUE(pumpUntil([&] {
        return recorded("released video").size() == 9u && int(recorded("released audio").size()) == buffers - 1;
    }));
    // The frame and the buffer the writer still holds are not given back by the stage.
    EXPECT_EQ(engine->videoCredit(), engine->pipelineDepth() - 1);
    EXPECT_EQ(engine->audioCredit(), CVxStreamingEngine::kAudioCredit - 1);

    SStageFeed end;
    end.frames = 0;
    ASSERT_TRUE(push(end));
    EXPECT_EQ(waitForCompletion(), completedInto("held.mp4"));
    EXPECT_TRUE(creditsReturned());
    EXPECT_EQ(recorded("released video").size(), 10u);
    EXPECT_THAT(audioCredits(), Each(std::string("1")));
}

TEST_F(CVxStreamingFileWriterAsynchronousTest, EachAudioWriteStandsForTheBuffersItTookFromTheEngine)
{
    const struct {
        const char* name;
        int samplesPerBuffer;
        CVxSettingsMap settings;
        std::int32_t flags;
        std::int64_t end;
        std::int64_t audioBeyondVideo;
        // What every write carries; null when they differ.
        const char* eachWrite;
    } cases[] = {
        { "whole buffers", 1024, {}, 0, kSecond, 0, "1" },
        { "repacked", 1000, {}, 0, kSecond, 0, nullptr },
        { "one stream per channel", 1024, SettingsOf({ { "audio-channels-per-stream", CVxString::fromUtf8("mono") } }),
            0, kSecond, 0, "1,-" },
        { "cut at the end", 1000, {}, 0x400, kSecond / 2, 500000, nullptr },
    };
    makeAsynchronousEngine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        callback.clear();
        record->clear();
        SStageFeed feed;
        feed.frames = c.end == kSecond ? 25 : 12;
        feed.samplesPerBuffer = c.samplesPerBuffer;
        feed.audioBeyondVideo = c.audioBeyondVideo;
        ASSERT_TRUE(compile(std::string(c.name) + ".mp4", c.end, c.settings, c.flags));
        ASSERT_TRUE(push(feed));
        EXPECT_EQ(waitForCompletion(), completedInto(std::string(c.name) + ".mp4"));
        // A double or a missing return shows here.
        EXPECT_TRUE(creditsReturned());
        const std::vector<std::string> credits = audioCredits();
        ASSERT_FALSE(credits.empty());
        if (c.flags & 0x400) {
            // The buffers past the end are dropped, with their credits, by the stage.
            EXPECT_LT(SumOfFirstStreamCredits(credits), AudioBuffersOf(feed));
            continue;
        }
        EXPECT_EQ(SumOfFirstStreamCredits(credits), AudioBuffersOf(feed));
        if (c.eachWrite)
            EXPECT_THAT(credits, Each(std::string(c.eachWrite)));
        else
            EXPECT_THAT(credits, Contains(std::string("2")));
    }
}

TEST_F(CVxStreamingFileWriterAsynchronousTest, AWriteTheWriterRefusesGivesItsCreditBackThroughTheStage)
{
    const struct {
        const char* name;
        int failingVideoFrame;
        int failingAudioWrite;
    } cases[] = {
        { "video", 3, -1 },
        { "audio", -1, 4 },
    };
    makeAsynchronousEngine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        callback.clear();
        script->failingVideoFrame = c.failingVideoFrame;
        script->failingAudioWrite = c.failingAudioWrite;
        ASSERT_TRUE(compile(std::string(c.name) + ".mp4"));
        SStageFeed feed;
        feed.frames = 12;
        feed.endStreams = false;
        ASSERT_TRUE(push(feed));
        EXPECT_THAT(waitForCompletion(), StartsWith("onCompileCompleted 1 1 3 'Failed to handle arrived "));
        EXPECT_TRUE(creditsReturned());
    }
}

TEST_F(CVxStreamingFileWriterAsynchronousTest, AnErrorTheWriterReportsFromItsThreadEndsInTheCompletion)
{
    const struct {
        std::int32_t code;
        const char* completion;
    } cases[] = {
        { 3, "onCompileCompleted 1 1 5 'encoder lost' 0" },
        { 7, "onCompileCompleted 1 1 3 'encoder lost' 0" },
    };
    SWriterScript reporting;
    reporting.errorAfterVideoFrame = 2;
    reporting.errorText = "encoder lost";
    makeAsynchronousEngine(reporting);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        callback.clear();
        script->errorCode = c.code;
        ASSERT_TRUE(compile("reported.mp4"));
        SStageFeed feed;
        feed.frames = 5;
        feed.endStreams = false;
        ASSERT_TRUE(push(feed));
        ASSERT_TRUE(pumpUntil([&] { return !callsStartingWith("onStreamingError").empty(); }));
        EXPECT_EQ(callsStartingWith("onStreamingError").front(), "onStreamingError 1 encoder lost");
        SStageFeed end;
        end.frames = 0;
        ASSERT_TRUE(push(end));
        EXPECT_EQ(waitForCompletion(), c.completion);
        EXPECT_TRUE(creditsReturned());
    }
}

} // namespace
