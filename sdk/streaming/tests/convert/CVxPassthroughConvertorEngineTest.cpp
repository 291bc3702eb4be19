#include "CTemporaryFolder.h"
#include "CVxPassthroughConvertor_p.h"
#include "EngineTestFixture.h"
#include "PassthroughTesting.h"
#include "VxTestMedia.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A join on the GUI thread for an engine that compiles timeline 1, whose callback then hears of it.
class PassthroughEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        makeEngine(0);
        registerTimeline(1, kSecond, 320, 240);
        STestVideoSpec recipe;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("video.mp4"), recipe));
        video = folder.pathOf("video.mp4");
        convertor = std::make_unique<CVxPassthroughConvertor>(engine.get(), folder.pathOf("cache"));
        convertor->setCallback(&recorder);
    }
    void TearDown() override
    {
        convertor.reset();
        EngineTest::TearDown();
    }
    void startCompile()
    {
        CVxSettingsMap settings;
        ASSERT_TRUE(engine->compileTimeline(1, 0, kSecond, folder.pathOf("compiled.mp4"),
            SVxVideoResolution { 320, 240, { 1, 1 }, { 1, 1 }, 8 }, { 25, 1 }, &settings, 0));
        ASSERT_EQ(engine->getState(), CVxStreamingEngine::VxStateCompiling);
        callback.clear();
    }
    // The compile calls once the completion came; empty when it did not come in time.
    std::vector<std::string> compileCalls()
    {
        const auto completed = [this] {
            const std::vector<std::string> calls = callback.calls();
            return std::any_of(calls.begin(), calls.end(),
                [](const std::string& call) { return call.rfind("onCompileCompleted", 0) == 0; });
        };
        if (!pumpUntil(completed))
            return {};
        std::vector<std::string> calls;
        for (const std::string& call : callback.calls()) {
            if (call.rfind("onCompile", 0) == 0)
                calls.push_back(call);
        }
        return calls;
    }

    CTemporaryFolder folder;
    CVxString video;
    std::unique_ptr<CVxPassthroughConvertor> convertor;
    CRecordingPassthroughCallback recorder;
};

TEST_F(PassthroughEngineTest, ACompilingEngineHearsTheProgressAndHowTheJoinEnded)
{
    struct SCase {
        const char* name;
        CVxString input;
        bool cancelAtOnce;
        std::string completion;
    };
    const CVxString missing = folder.pathOf("missing.mp4");
    const SCase cases[] = {
        { "joined", video, false, "onCompileCompleted 1 0 0 '" + folder.bytesOf("joined.mp4") + "' 0" },
        { "interrupted", video, true, "onCompileCompleted 1 0 1 '' 0" },
        { "failed", missing, false,
            "onCompileCompleted 1 0 3 'VxGetAVFileInfo() failed for " + missing.toStdString() + "' 0" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        startCompile();
        recorder.onProgress = [&] {
            if (c.cancelAtOnce)
                convertor->cancel(true);
        };
        convertor->convert({ { 0, -1, c.input } }, folder.pathOf("joined.mp4"), {}, 0, false);

        const std::vector<std::string> calls = compileCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), c.completion);
        if (std::string(c.name) == "joined") {
            // Each progress report goes as percent and as hundredths of a percent, up to the whole.
            ASSERT_GE(calls.size(), 3u);
            EXPECT_EQ(calls[calls.size() - 3], "onCompileProgress 1 100");
            EXPECT_EQ(calls[calls.size() - 2], "onCompileFloatProgress 1 100");
        }
        EXPECT_TRUE(callback.allOnGuiThread());
    }
}

TEST_F(PassthroughEngineTest, AnEngineThatIsNotCompilingHearsNothing)
{
    ASSERT_EQ(engine->getState(), 0);
    EXPECT_EQ(convertor->convert({ { 0, -1, video } }, folder.pathOf("joined.mp4"), {}, 0, false), VxResultSuccess);
    EXPECT_EQ(recorder.report().finished, 1);
    pump();
    EXPECT_THAT(callback.calls(), IsEmpty());
}

} // namespace
