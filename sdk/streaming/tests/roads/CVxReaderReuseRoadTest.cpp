// Two one-second clips of one file with sound on a 320x240 timeline, the second after a gap: after
// a gap of 1,000,000 us the second clip goes on with the first clip's reader, after one of
// 1,000,001 us it has a reader of its own opened ahead. Counted as the system sees it, as openings
// of the file by the process that plays it (a copy of the file each): the probe when the timeline
// is built, which also tells the readers of the file's key frames; while it plays, the video
// readers the rule gives, one or two, and the reader of the sound, which both clips share. The two
// gaps play at once, each in a process of its own, beside three processes that compile another
// timeline, all on the same two cores; in each of twenty runs the file is opened as often as the
// rule says.
#include "../context/ContextTestFixture.h"
#include "CFileOpenWatch.h"
#include "CTemporaryFolder.h"
#include "CTestChildProcess.h"
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"
#include "VxBoundedWait.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 20;
constexpr int kCompiles = 3;
// The gap after which the next clip of the file still goes on with its reader, and the first after
// which it does not.
constexpr std::int64_t kReusingGap = 1000000;
constexpr std::int64_t kReopeningGap = 1000001;
// The thread that opens the sound's readers, as the system cuts its name.
const std::string kAudioSourceThread = "Audio Source Th";

// What the parent tells its helpers, through their environment.
constexpr const char* kClipVariable = "TARNELO_REUSE_CLIP";
constexpr const char* kGapVariable = "TARNELO_REUSE_GAP";
constexpr const char* kLoadVariable = "TARNELO_REUSE_LOAD";
constexpr const char* kCoresVariable = "TARNELO_REUSE_CORES";

void tellParent(const std::string& line)
{
    std::cout << "@" << line << std::endl;
}

// The first two processors this process may run on, as "a,b".
std::string twoCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof(allowed), &allowed);
    std::string cores;
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        cores += (taken++ ? "," : "") + std::to_string(cpu);
    }
    return cores;
}

// Every thread of the process, and those it starts later, runs on those processors.
void runOn(const std::string& cores)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t start = 0; start < cores.size();) {
        const std::size_t end = std::min(cores.find(',', start), cores.size());
        CPU_SET(std::stoi(cores.substr(start, end - start)), &set);
        start = end + 1;
    }
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* task = tasks ? readdir(tasks) : nullptr) {
        if (task->d_name[0] != '.')
            sched_setaffinity(pid_t(std::stol(task->d_name)), sizeof(set), &set);
    }
    if (tasks)
        closedir(tasks);
}

// The helpers: a case each, run only by the test below in processes of their own.
class CVxReaderReuseRoadChild : public RealContextTest {
protected:
    void SetUp() override
    {
        if (const char* cores = std::getenv(kCoresVariable))
            runOn(cores);
        RealContextTest::SetUp();
    }
    void TearDown() override
    {
        if (context)
            context->stop(0);
        timeline.reset();
        RealContextTest::TearDown();
    }

    CVxRefPtr<CVxProjVideoTrack> makeTimeline(std::uint32_t width, std::uint32_t height)
    {
        SVxProjVideoSettings video;
        video.width = width;
        video.height = height;
        timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        CVxRefPtr<CVxProjVideoTrack> track;
        if (timeline)
            timeline->appendVideoTrack(&track);
        return track;
    }
    bool called(const std::string& prefix) const
    {
        const std::vector<std::string> calls = contextCallback.calls();
        return std::any_of(calls.begin(), calls.end(),
            [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; });
    }
    // True once the parent has written "stop" or closed the input.
    static bool stopAsked()
    {
        pollfd input { STDIN_FILENO, POLLIN, 0 };
        return poll(&input, 1, 0) > 0;
    }

    CVxRefPtr<CVxProjTimeline> timeline;
};

TEST_F(CVxReaderReuseRoadChild, DISABLED_PlaysTwoClipsOfAFileAcrossAGap)
{
    const char* clip = std::getenv(kClipVariable);
    const char* gap = std::getenv(kGapVariable);
    if (!clip || !gap)
        GTEST_SKIP() << "a helper of CVxReaderReuseRoadTest";
    const CVxString path = CVxString::fromUtf8(clip);
    const std::int64_t again = kSecond + std::stoll(gap);
    const CVxRefPtr<CVxProjVideoTrack> track = makeTimeline(320, 240);
    ASSERT_TRUE(track);
    ASSERT_GE(track->addClip(path, 0, 0, kSecond), 0);
    ASSERT_GE(track->addClip(path, again, kSecond, 2 * kSecond), 0);
    ASSERT_EQ(timeline->getDuration(), again + kSecond);
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(timeline.get(), widget(0)));
    tellParent("built");
    std::string go;
    ASSERT_TRUE(bool(std::getline(std::cin, go)));
    ASSERT_EQ(go, "go");

    // The records tell of the jumps of a late playback.
    VxSetLogToFile(true);
    ASSERT_TRUE(context->playbackTimeline(timeline.get(), 0, -1, 0, 0, 0));
    ASSERT_TRUE(pumpUntil([&] { return called("onPlaybackEOF " + idOf(timeline.get())); }));
    const std::vector<std::string> records = fileRecordsSoFar();
    const auto jumps = std::count_if(records.begin(), records.end(),
        [](const std::string& record) { return record.find("Drop Frame, jump from:") != std::string::npos; });
    tellParent("played " + std::to_string(jumps));
}

TEST_F(CVxReaderReuseRoadChild, DISABLED_CompilesATimelineUntilToldToStop)
{
    const char* load = std::getenv(kLoadVariable);
    if (!load)
        GTEST_SKIP() << "a helper of CVxReaderReuseRoadTest";
    const CVxRefPtr<CVxProjVideoTrack> track = makeTimeline(1280, 720);
    ASSERT_TRUE(track);
    ASSERT_GE(track->appendClip(CVxString::fromUtf8(load)), 0);
    const CVxString output = folder.pathOf("compiled.mp4");
    tellParent("compiling");
    int compiled = 0;
    while (!stopAsked()) {
        contextCallback.clear();
        ASSERT_TRUE(context->compileTimeline(timeline.get(), 0, timeline->getDuration(), output, 256, 1, 1.0f, {}, 0));
        const QDeadlineTimer deadline(VxExportWaitMs(timeline->getDuration()));
        while (!called("onCompileCompleted ") && !stopAsked()) {
            ASSERT_FALSE(deadline.hasExpired()) << "the compile did not end";
            pump();
            QThread::msleep(1);
        }
        compiled += called("onCompileCompleted ") ? 1 : 0;
    }
    context->stop(0);
    tellParent("compiled " + std::to_string(compiled));
}

// One of the two processes of a run, and what it reported.
struct SPlay {
    std::int64_t gap = 0;
    // Video readers the rule gives.
    std::size_t videoReaders = 0;
    std::string path;
    std::unique_ptr<CTestChildProcess> process;
    bool built = false;
    // Openings counted when the playback was started; the earlier ones built the timeline.
    std::size_t openedBeforePlaying = 0;
    bool played = false;
    // Jumps ahead of the late playback.
    int jumps = 0;
};

std::string threadNames(const std::vector<SFileOpening>& openings, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < openings.size(); ++i)
        text += (text.empty() ? "" : ", ") + openings[i].threadName;
    return "[" + text + "]";
}

class CVxReaderReuseRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!watch.unavailable().empty())
            GTEST_SKIP() << "Counting openings needs fanotify, which needs root: " << watch.unavailable();
        // Two seconds of the picture with sound, and the compiles' own timeline of four.
        STestVideoSpec clip;
        clip.frameCount = 50;
        clip.withAudio = true;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("clip.mp4"), clip));
        STestVideoSpec load = clip;
        load.width = 1280;
        load.height = 720;
        load.frameCount = 100;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("load.mp4"), load));
        cores = twoCores();
    }

    CTestChildProcess::Environment environment(std::vector<std::pair<std::string, std::string>> variables) const
    {
        variables.emplace_back(kCoresVariable, cores);
        return variables;
    }
    void startCompiles()
    {
        for (int i = 0; i < kCompiles; ++i) {
            compiles.push_back(
                std::make_unique<CTestChildProcess>("CVxReaderReuseRoadChild.DISABLED_CompilesATimelineUntilToldToStop",
                    environment({ { kLoadVariable, folder.bytesOf("load.mp4") } }),
                    folder.bytesOf("compile-" + std::to_string(i) + ".log")));
            ASSERT_TRUE(compiles.back()->started());
        }
        for (const auto& compile : compiles) {
            std::vector<std::string> reports;
            ASSERT_TRUE(waitFor([&] {
                const std::vector<std::string> more = compile->takeReports();
                reports.insert(reports.end(), more.begin(), more.end());
                return !reports.empty();
            }));
            ASSERT_EQ(reports.front(), "compiling") << compile->errorTail();
        }
    }
    void stopCompiles()
    {
        for (const auto& compile : compiles)
            compile->send("stop");
        for (const auto& compile : compiles) {
            ASSERT_TRUE(waitFor([&] { return compile->reap(false); }));
            EXPECT_EQ(compile->exitCode(), 0) << compile->errorTail();
        }
    }
    // Answers openings and reads every helper's output until done() holds, within the bounded wait.
    bool waitFor(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(kBoundedWaitMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            std::vector<pollfd> fds { { watch.fd(), POLLIN, 0 } };
            for (CTestChildProcess* child : children())
                fds.push_back({ child->outputFd(), POLLIN, 0 });
            poll(fds.data(), fds.size(), 50);
            watch.answerOpenings();
            for (CTestChildProcess* child : children())
                child->readOutput();
        }
        return true;
    }
    std::vector<CTestChildProcess*> children() const
    {
        std::vector<CTestChildProcess*> all;
        for (const auto& compile : compiles)
            all.push_back(compile.get());
        for (const SPlay& play : plays) {
            if (play.process)
                all.push_back(play.process.get());
        }
        return all;
    }

    // The two processes of a run, started at once, each on a copy of the clip of its own; their
    // playbacks start together once both timelines are built.
    void playBothGaps(int run)
    {
        plays.clear();
        plays.resize(2);
        plays[0].gap = kReusingGap;
        plays[0].videoReaders = 1;
        plays[1].gap = kReopeningGap;
        plays[1].videoReaders = 2;
        for (SPlay& play : plays) {
            const std::string name = "run-" + std::to_string(run) + "-gap-" + std::to_string(play.gap);
            play.path = folder.bytesOf(name + ".mp4");
            std::filesystem::copy_file(folder.bytesOf("clip.mp4"), play.path);
            ASSERT_TRUE(watch.watch(play.path)) << watch.unavailable();
        }
        for (SPlay& play : plays) {
            play.process
                = std::make_unique<CTestChildProcess>("CVxReaderReuseRoadChild.DISABLED_PlaysTwoClipsOfAFileAcrossAGap",
                    environment({ { kClipVariable, play.path }, { kGapVariable, std::to_string(play.gap) } }),
                    folder.bytesOf(std::filesystem::path(play.path).stem().string() + ".log"));
            ASSERT_TRUE(play.process->started());
        }
        bool started = false;
        const bool ended = waitFor([&] {
            for (SPlay& play : plays) {
                for (const std::string& line : play.process->takeReports()) {
                    play.built = play.built || line == "built";
                    if (line.rfind("played ", 0) == 0) {
                        play.played = true;
                        play.jumps = std::stoi(line.substr(7));
                    }
                }
            }
            const bool built = std::all_of(plays.begin(), plays.end(), [](const SPlay& play) { return play.built; });
            if (built && !started) {
                for (SPlay& play : plays) {
                    play.openedBeforePlaying = watch.openingsOf(play.path).size();
                    play.process->send("go");
                }
                started = true;
            }
            return std::all_of(plays.begin(), plays.end(), [](SPlay& play) { return play.process->reap(false); });
        });
        for (SPlay& play : plays) {
            watch.unwatch(play.path);
            std::filesystem::remove(play.path);
        }
        ASSERT_TRUE(ended) << "the playbacks did not end";
    }
    void expectOpenings(const SPlay& play)
    {
        SCOPED_TRACE("gap " + std::to_string(play.gap));
        ASSERT_EQ(play.process->exitCode(), 0) << play.process->errorTail();
        ASSERT_TRUE(play.played);
        const std::vector<SFileOpening>& openings = watch.openingsOf(play.path);
        for (const SFileOpening& opening : openings)
            EXPECT_EQ(opening.process, play.process->pid()) << opening.threadName;
        // The model's probe, which also gives what the readers are told of the file's key frames.
        EXPECT_EQ(play.openedBeforePlaying, 1u) << threadNames(openings, 0);
        std::size_t video = 0;
        std::size_t sound = 0;
        for (std::size_t i = play.openedBeforePlaying; i < openings.size(); ++i)
            ++(openings[i].threadName == kAudioSourceThread ? sound : video);
        // A playback that ran so late that it jumped ahead may have jumped over the gap, and then
        // over the reopening its length asks for: never more openings than the rule's, though.
        if (play.jumps > 0) {
            EXPECT_GE(video, 1u) << threadNames(openings, play.openedBeforePlaying);
            EXPECT_LE(video, play.videoReaders)
                << threadNames(openings, play.openedBeforePlaying) << " after " << play.jumps << " jumps";
        } else {
            EXPECT_EQ(video, play.videoReaders) << threadNames(openings, play.openedBeforePlaying);
        }
        EXPECT_EQ(sound, 1u) << threadNames(openings, play.openedBeforePlaying);
    }

    CFileOpenWatch watch;
    CTemporaryFolder folder;
    std::string cores;
    std::vector<std::unique_ptr<CTestChildProcess>> compiles;
    std::vector<SPlay> plays;
};

TEST_F(CVxReaderReuseRoadTest, TheFileIsOpenedAsTheReuseRuleSaysInEveryRunOfBothGapsBesideThreeCompiles)
{
    startCompiles();
    int jumpingPlays = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        playBothGaps(run);
        if (HasFatalFailure())
            break;
        for (const SPlay& play : plays) {
            expectOpenings(play);
            jumpingPlays += play.jumps > 0 ? 1 : 0;
        }
        if (HasFatalFailure())
            break;
    }
    stopCompiles();
    std::cout << "Playbacks that ran late and jumped ahead: " << jumpingPlays << " of " << 2 * kRuns << std::endl;
    // Most plays must keep time for the count of their openings to be exact.
    EXPECT_LT(jumpingPlays, kRuns) << "too few playbacks kept time to count their openings exactly";
}

} // namespace
