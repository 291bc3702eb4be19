/*
 * Runs conversions through a CVxFileConvertEngine and checks three things: the notices recorded by
 * the getters, the files left in the folder and the logged messages. ConvertFile hands back an id
 * while the work goes on elsewhere, so a test blocks in waitFinished for that id before it looks
 * at results. Tests that must act in the middle of a conversion use a CGatedGetter: waitProgress
 * shows that the task has started, the test acts, and open() comes before the wait for the finish.
 * A second, ordinary getter keeps the notices of the other tasks apart.
 */
#include "ConvertTesting.h"
#include "VxTestMedia.h"

#include <QCoreApplication>

#include <filesystem>
#include <thread>

namespace {

using FileConvertEngineTest = ConvertTest;

// Long enough that a conversion is still running when a test acts on it.
CVxString longVideo()
{
    // Ten times the 25 frames of the convert_1s clip used for tasks that should end soon.
    return TestVideo("convert_long", 250, true);
}

} // namespace

TEST_F(FileConvertEngineTest, CompletedTaskReportsFullProgressRightBeforeItFinishes)
{
    const SConversion done = convert(TestVideo("convert_1s", 25, true), "out.mp4", 0, 0);
    ASSERT_EQ(done.code, VxConvertCompleted);

    const std::vector<SConvertNotice> notices = getter->notices();
    // Must be an ASSERT: with fewer than two notices, back() or the unsigned size() - 2 below
    // would reach outside the vector.
    ASSERT_GE(notices.size(), 2u);
    const SConvertNotice& last = notices.back();
    EXPECT_EQ(last.kind, SConvertNotice::Finished);
    // A task that has run reports from a thread other than the caller's, unlike one cancelled
    // while it still waits.
    EXPECT_NE(last.thread, std::this_thread::get_id());
    const SConvertNotice& beforeLast = notices[notices.size() - 2];
    EXPECT_EQ(beforeLast.kind, SConvertNotice::Progress);
    EXPECT_EQ(beforeLast.progress, 1.0f);
    float previous = 0;
    // Progress may repeat a value but not drop. Starting from 0 also rejects a negative first
    // value.
    for (const SConvertNotice& notice : getter->noticesOf(done.taskId, SConvertNotice::Progress)) {
        EXPECT_GE(notice.progress, previous);
        EXPECT_LE(notice.progress, 1.0f);
        previous = notice.progress;
    }
    EXPECT_TRUE(folder.exists("out.mp4"));
}

TEST_F(FileConvertEngineTest, TasksRunOneAfterAnotherInTheOrderTheyCame)
{
    const CVxString source = TestVideo("convert_1s", 25, true);
    const CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    std::vector<std::int64_t> ids;
    for (const char* name : { "a.mp4", "b.mp4", "c.mp4" })
        ids.push_back(engine->ConvertFile(getter.get(), source, outputPath(name), 0, 0, false, {}));
    // A new engine numbers its tasks from 1 in steps of one, so these values hold only because
    // nothing was queued on it before.
    EXPECT_EQ(ids, (std::vector<std::int64_t> { 1, 2, 3 }));
    // These waits show that each task completes, but not in which order, since a wait for an id
    // that is already done passes as well. The order is read from the recorded notices below.
    for (const std::int64_t id : ids)
        EXPECT_EQ(getter->waitFinished(id), VxConvertCompleted);

    std::vector<std::int64_t> finishedOrder;
    // Progress notices are skipped. Comparing the whole list with ids also catches a task that
    // finishes twice.
    for (const SConvertNotice& notice : getter->notices()) {
        if (notice.kind == SConvertNotice::Finished)
            finishedOrder.push_back(notice.taskId);
    }
    EXPECT_EQ(finishedOrder, ids);
    for (const char* name : { "a.mp4", "b.mp4", "c.mp4" })
        EXPECT_TRUE(folder.exists(name)) << name;
}

TEST_F(FileConvertEngineTest, CancelledWaitingTaskFinishesAtOnceOnTheCallersThread)
{
    const CVxRefPtr<CGatedGetter> gated(new CGatedGetter());
    const CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    const std::int64_t running
        = engine->ConvertFile(gated.get(), TestVideo("convert_1s", 25, true), outputPath("a.mp4"), 0, 0, false, {});
    // Without this wait the first task might not have started yet, and the second would not be
    // known to be waiting behind it.
    ASSERT_TRUE(gated->waitProgress(running));
    const std::int64_t waiting
        = engine->ConvertFile(getter.get(), TestVideo("convert_1s", 25, true), outputPath("b.mp4"), 0, 0, false, {});

    engine->CancelConvert(waiting);
    // Read without any wait: the notice has to be there by the time CancelConvert returns. The
    // single entry also shows that the waiting task reported no progress.
    const std::vector<SConvertNotice> notices = getter->notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SConvertNotice::Finished);
    EXPECT_EQ(notices[0].code, VxConvertCancelled);
    EXPECT_EQ(notices[0].thread, std::this_thread::get_id());

    // Opened only after the checks, so that the first task cannot end and let the second one start
    // before it is cancelled.
    gated->open();
    EXPECT_EQ(gated->waitFinished(running), VxConvertCompleted);
    EXPECT_FALSE(folder.exists("b.mp4"));
    // The task taken while another ran was refused until the engine was free again.
    EXPECT_TRUE(logged("current task is not complete!"));
}

TEST_F(FileConvertEngineTest, CancelledRunningTaskStopsAndLeavesNoPartialOutput)
{
    const CVxRefPtr<CGatedGetter> gated(new CGatedGetter());
    const CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    const std::int64_t id = engine->ConvertFile(gated.get(), longVideo(), outputPath("out.mp4"), 0, 0, false, {});
    ASSERT_TRUE(gated->waitProgress(id));
    // The output exists while the task runs, so its absence at the end proves that it was removed
    // and not merely never created.
    EXPECT_TRUE(folder.exists("out.mp4"));

    // Cancelled before the gate opens, so the request is already in place when the conversion goes
    // on.
    engine->CancelConvert(id);
    gated->open();
    EXPECT_EQ(gated->waitFinished(id), VxConvertCancelled);
    const std::vector<SConvertNotice> finished = gated->noticesOf(id, SConvertNotice::Finished);
    // Cancelling a running task still gives exactly one finish notice, sent from the other thread
    // once the task has stopped.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NE(finished[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(folder.exists("out.mp4"));

    // The engine goes on with the next task.
    const std::int64_t next
        = engine->ConvertFile(getter.get(), TestVideo("convert_1s", 25, true), outputPath("next.mp4"), 0, 0, false, {});
    EXPECT_EQ(getter->waitFinished(next), VxConvertCompleted);
}

TEST_F(FileConvertEngineTest, CancellingAllDropsWaitingTasksWithoutAWord)
{
    const CVxRefPtr<CGatedGetter> gated(new CGatedGetter());
    const CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    const CVxString source = TestVideo("convert_1s", 25, true);
    const std::int64_t running = engine->ConvertFile(gated.get(), longVideo(), outputPath("a.mp4"), 0, 0, false, {});
    // With the first task known to be running, the next two can only queue up behind it.
    ASSERT_TRUE(gated->waitProgress(running));
    const std::int64_t waiting1 = engine->ConvertFile(getter.get(), source, outputPath("b.mp4"), 0, 0, false, {});
    const std::int64_t waiting2 = engine->ConvertFile(getter.get(), source, outputPath("c.mp4"), 0, 0, false, {});

    // Differs from CancelConvert for waiting tasks: that one sends them a Cancelled notice, this
    // one sends none. The running task is told in both cases.
    engine->CancelAll();
    gated->open();
    EXPECT_EQ(gated->waitFinished(running), VxConvertCancelled);
    // Tasks run in order: once a later one is done, the dropped ones would have been too.
    const std::int64_t later = engine->ConvertFile(getter.get(), source, outputPath("d.mp4"), 0, 0, false, {});
    EXPECT_EQ(getter->waitFinished(later), VxConvertCompleted);
    EXPECT_TRUE(getter->noticesOf(waiting1, SConvertNotice::Finished).empty());
    EXPECT_TRUE(getter->noticesOf(waiting2, SConvertNotice::Finished).empty());
    EXPECT_FALSE(folder.exists("a.mp4"));
    EXPECT_FALSE(folder.exists("b.mp4"));
}

TEST_F(FileConvertEngineTest, ReleasedEngineStopsItsTaskWithoutTellingTheGetter)
{
    const CVxRefPtr<CGatedGetter> gated(new CGatedGetter());
    // Not const as in the other tests, because reset() has to give up this reference.
    CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    const std::int64_t running = engine->ConvertFile(gated.get(), longVideo(), outputPath("a.mp4"), 0, 0, false, {});
    engine->ConvertFile(getter.get(), longVideo(), outputPath("b.mp4"), 0, 0, false, {});
    ASSERT_TRUE(gated->waitProgress(running));
    // Opened before the release so that the getter does not hold the task back while the engine
    // goes away. The long video leaves work to do; a short clip could complete first and send its
    // finish notice.
    gated->open();

    // The checks follow without a wait, so the running task must have stopped and its output must
    // be gone when reset() returns.
    engine.reset();
    EXPECT_TRUE(gated->noticesOf(running, SConvertNotice::Finished).empty());
    EXPECT_TRUE(getter->notices().empty());
    EXPECT_FALSE(folder.exists("a.mp4"));
}

TEST_F(FileConvertEngineTest, TasksThatCannotStartFailOneAfterAnother)
{
    const CVxString video = TestVideo("convert_1s", 25, true);
    const std::string still = folder.bytesOf("still.png");
    ASSERT_TRUE(VxWriteTestStill(still, 64, 48));
    folder.makeFile("notes.txt", "no media in here");
    // A plain file under this name makes blocked/6.mp4 and blocked/7.mp4 impossible to create, as
    // a file cannot serve as their folder.
    folder.makeFile("blocked");
    struct SCase {
        const char* name;
        CVxString source;
        CVxString destination;
        std::int64_t start;
        std::int64_t end;
        const char* logged;
    };
    // Positions of 0 and 0 convert the whole clip in other tests, so the equal pair here is 400000
    // and not 0. Both range cases stay inside the one-second clip, since positions beyond its end
    // would be replaced instead of refused.
    const SCase cases[] = {
        { "missing source", folder.pathOf("missing.mp4"), outputPath("1.mp4"), 0, 0,
            "File convert: source file no valid stream!" },
        { "image", folder.pathOf("still.png"), outputPath("2.mp4"), 0, 0, "File convert can not support image!" },
        { "no streams", folder.pathOf("notes.txt"), outputPath("3.mp4"), 0, 0,
            "File convert: source file no valid stream!" },
        { "equal positions", video, outputPath("4.mp4"), 400000, 400000,
            "File convert: from positon and to position is invalid" },
        // A backward range would be written as an empty file that looks complete.
        { "end before start", video, outputPath("5.mp4"), 600000, 200000,
            "File convert: from positon and to position is invalid" },
        { "no destination", video, CVxString(), 0, 0, "StartConvertFile current task file is invalid" },
        // Failing twice in a row, in the writer stage: each is reported.
        { "destination not writable", video, folder.pathOf("blocked/6.mp4"), 0, 0, "Failed to make path" },
        { "destination not writable again", video, folder.pathOf("blocked/7.mp4"), 0, 0, "Failed to make path" },
    };
    // One engine serves all cases, so each failure must leave it able to take the next task.
    const CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = engine->ConvertFile(getter.get(), c.source, c.destination, c.start, c.end, false, {});
        EXPECT_EQ(getter->waitFinished(id), VxConvertFailed);
        EXPECT_TRUE(logged(c.logged));
        // A task that fails to start goes straight to its finish notice.
        EXPECT_TRUE(getter->noticesOf(id, SConvertNotice::Progress).empty());
    }
    // The remaining cases have either no destination or one below the plain file, so there is no
    // output to look for.
    for (const char* name : { "1.mp4", "2.mp4", "3.mp4", "4.mp4", "5.mp4" })
        EXPECT_FALSE(folder.exists(name)) << name;
}

TEST_F(FileConvertEngineTest, PositionsOutsideTheFileFallBackToItsStartAndEnd)
{
    // A start beyond the file becomes 0 and an end beyond it the duration: the whole file.
    const SConversion done = convert(TestVideo("convert_1s", 25, true), "out.mp4", 5 * kSecond, 9 * kSecond);
    ASSERT_EQ(done.code, VxConvertCompleted);
    const std::vector<SNumberedFrame> frames = NumberedFramesOf(outputPath("out.mp4"));
    // The count together with the first and last numbers shows that nothing was cut at either end.
    ASSERT_EQ(frames.size(), 25u);
    EXPECT_EQ(frames.front().number, 0);
    EXPECT_EQ(frames.back().number, 24);
    EXPECT_TRUE(logged("File convert: position is invalid, chage to 0"));
    EXPECT_TRUE(logged("File convert: position is invalid, chage to duration"));
}

TEST_F(FileConvertEngineTest, EngineWithoutCacheLocationRefusesReversalsAndMakesNoFolder)
{
    // Lies at the root of the file system and carries the process id, so a folder left by another
    // process is not taken for one made here.
    const std::string rootFolder = "/zelvansdkcache" + std::to_string(QCoreApplication::applicationPid());
    // Built directly because makeEngine() takes no cache location. The message is expected before
    // any task is queued.
    const CVxRefPtr<CVxFileConvertEngine> engine(new CVxFileConvertEngine(CVxString()));
    EXPECT_TRUE(logged("File convert: no cache location, reversed conversions cannot run!"));
    const CVxString video = TestVideo("convert_1s", 25, true);

    const std::int64_t reversed = engine->ConvertFile(getter.get(), video, outputPath("r.mp4"), 0, 0, true, {});
    EXPECT_EQ(getter->waitFinished(reversed), VxConvertFailed);
    // Not reversed itself, but this setting needs the cache too, so the task is refused in the
    // same way.
    const std::int64_t cached = engine->ConvertFile(getter.get(), video, outputPath("c.mp4"), 0, 0, false,
        ConvertSettings({ { "convert_reverse_cache_audio_stream", CVxVariant(true) } }));
    EXPECT_EQ(getter->waitFinished(cached), VxConvertFailed);
    EXPECT_TRUE(logged("File convert: a reversed conversion needs a cache location!"));
    // A plain conversion needs no cache.
    const std::int64_t plain = engine->ConvertFile(getter.get(), video, outputPath("p.mp4"), 0, 0, false, {});
    EXPECT_EQ(getter->waitFinished(plain), VxConvertCompleted);
    EXPECT_FALSE(std::filesystem::exists(rootFolder));
}
