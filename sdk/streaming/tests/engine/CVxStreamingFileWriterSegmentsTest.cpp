#include "../encoding/WriterTesting.h"
#include "CVxLightUnknown.h"
#include "FileWriterStageFixture.h"
#include "SVxCompileBreakpointInfo.h"
#include "VxCreateFFMpegFileWriterFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr std::int64_t kMovieEnd = 3200000;
constexpr int kMovieFrames = 80;
// The tone runs on to the end of the buffer of 1024 samples that reaches the movie's end.
constexpr std::size_t kMovieSamples = 138 * 1024;

// Resumable compiles of a 3.2-second timeline in segments of a second.
class CVxStreamingFileWriterSegmentsTest : public FileWriterStageTest {
protected:
    void SetUp() override
    {
        FileWriterStageTest::SetUp();
        makeStageEngine({}, kMovieEnd);
    }
    static CVxSettingsMap resumable(const CVxString& cacheFolder, const CVxSettingsMap& more = {})
    {
        CVxSettingsMap settings = more;
        settings[CVxString("enable breakpoint continuation")] = CVxVariant(true);
        settings[CVxString("cache file path")] = CVxVariant(cacheFolder);
        // Raised to a second.
        settings[CVxString("cache file duration")] = CVxVariant(500000LL);
        return settings;
    }
    bool compileMovie(const CVxSettingsMap& more = {})
    {
        callback.clear();
        journal->clear();
        return compile("movie.mp4", kMovieEnd, resumable(folder.pathOf("cache"), more));
    }
    // The frames and tone from where the engine started the sources up to the end.
    SStageFeed feedFromSourceStart()
    {
        SStageFeed feed;
        feed.startTime = sourceStart();
        feed.frames = int((kMovieEnd - feed.startTime + 39999) / 40000);
        feed.audioBeyondVideo = kMovieEnd - feed.startTime - std::int64_t(feed.frames) * 40000;
        return feed;
    }
    // Where the engine started the video source, once the source has taken the start.
    std::int64_t sourceStart()
    {
        EXPECT_TRUE(pumpUntil([this] { return !journal->lines({ "video source 1011 " }).empty(); }));
        const std::vector<std::string> starts = journal->lines({ "video source 1011 " });
        EXPECT_EQ(starts.size(), 1u);
        return starts.empty() ? -1 : std::stoll(starts.front().substr(std::string("video source 1011 ").size()));
    }
    SVxCompileBreakpointInfo record() const
    {
        SVxCompileBreakpointInfo read;
        EXPECT_TRUE(VxReadCompileBreakpointInfo(folder.pathOf("cache/movie.json"), &read));
        return read;
    }
    std::vector<std::string> cacheFileNames() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.bytesOf("cache")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> namesOf(const std::vector<CVxString>& paths)
    {
        std::vector<std::string> names;
        for (const CVxString& path : paths)
            names.push_back(fs::path(path.toStdString()).filename().string());
        names.push_back("movie.json");
        std::sort(names.begin(), names.end());
        return names;
    }
    bool holdsOpenSegment() const
    {
        for (const std::string& name : cacheFileNames()) {
            if (fs::path(name).extension() == ".ccf")
                return true;
        }
        return false;
    }
    // Compiles part of the timeline, 55 frames, then stops the compile (with the flags) once two
    // segments are recorded, the third is open and the stage has taken every frame.
    void interruptAfterTwoSegments(std::int32_t stopFlags = 1)
    {
        ASSERT_TRUE(compileMovie());
        SStageFeed feed;
        feed.frames = 55;
        feed.endStreams = false;
        ASSERT_TRUE(push(feed));
        // The record lists the second segment before the writer opens the third; a stop in between
        // finds no open segment to cut, so the wait is for the third one's reserved file too. Once
        // it is there, the stage is opening it, and the events after that find it open.
        ASSERT_TRUE(pumpUntil([this] {
            SVxCompileBreakpointInfo read;
            return VxReadCompileBreakpointInfo(folder.pathOf("cache/movie.json"), &read)
                && read.cacheFileArray.size() == 2 && holdsOpenSegment();
        }));
        ASSERT_TRUE(waitForStageEvents());
        engine->stop(stopFlags);
        EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 1 '' 0");
        EXPECT_TRUE(creditsReturned());
    }
    // The durations ffprobe gives the file and each of its streams.
    std::vector<std::string> durationsOf(const std::string& file) const
    {
        const QJsonObject probe = ProbeMediaFile(pathOf(file));
        std::vector<std::string> durations {
            probe.value("format").toObject().value("duration").toString().toStdString()
        };
        for (const QJsonValue& stream : probe.value("streams").toArray())
            durations.push_back(stream.toObject().value("duration").toString().toStdString());
        return durations;
    }
    // The output as a user sees it: every frame of the timeline once, in order, and the sound
    // beside it.
    void expectWholeMovie()
    {
        const QJsonObject probe = ProbeMediaFile(pathOf("movie.mp4"), { "-count_frames" });
        const QJsonObject video = FirstStreamOf(probe, "video");
        EXPECT_EQ(NumberField(video, "nb_read_frames"), kMovieFrames);
        EXPECT_NEAR(NumberField(video, "duration"), 3.2, 0.001);
        EXPECT_NEAR(NumberField(FirstStreamOf(probe, "audio"), "duration"), 3.2, 0.05);
        // Every sample once, at its time: nothing of an encoder's start-up at the joins, nothing
        // lost, nothing moved against the pictures.
        const std::vector<double> sound = DecodeAudio(pathOf("movie.mp4")).front();
        EXPECT_NEAR(double(sound.size()), double(kMovieSamples), 64.0);
        for (const std::size_t middle : { 22050u, 66150u, 110250u }) {
            double error = 0.0;
            for (std::size_t n = middle; n < middle + 1024 && n < sound.size(); ++n)
                error = std::max(error, std::abs(sound[n] - TestToneAt(44100, 440.0, 0, std::int64_t(n))));
            EXPECT_LT(error, 0.05) << "sound at sample " << middle;
        }
        const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf("movie.mp4"));
        ASSERT_EQ(pictures.size(), std::size_t(kMovieFrames));
        for (int i = 0; i < kMovieFrames; ++i)
            EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 4.0) << "frame " << i;
    }
};

TEST_F(CVxStreamingFileWriterSegmentsTest, WritesSegmentsAndJoinsThemIntoOneFile)
{
    ASSERT_TRUE(compileMovie());
    ASSERT_TRUE(push(feedFromSourceStart()));
    EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
    EXPECT_TRUE(creditsReturned());
    expectWholeMovie();
    // The output stands for its segments and record from now on.
    EXPECT_TRUE(cacheFileNames().empty());

    // Encoding goes up to 95 %, the join the rest.
    std::vector<int> percents;
    for (const std::string& call : callsStartingWith("onCompileProgress 1 "))
        percents.push_back(std::stoi(call.substr(std::string("onCompileProgress 1 ").size())));
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_NE(std::find(percents.begin(), percents.end(), 95), percents.end());
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(CVxStreamingFileWriterSegmentsTest, AnInterruptedCompileGoesOnFromItsBreakpoint)
{
    // What the interrupted compiles must come to: a compile that ran through, its frame times and
    // durations. Its pictures are another encoding of the same frames, which need not be the same
    // bits: libx264's AVX-512 code reads memory it never wrote, so that its output follows what the
    // heap held.
    const CFFmpegErrorRecorder ffmpegErrors;
    ASSERT_TRUE(compileMovie());
    ASSERT_TRUE(push(feedFromSourceStart()));
    ASSERT_EQ(waitForCompletion(), completedInto("movie.mp4"));
    const std::vector<SDecodedPicture> throughPictures = DecodePictures(pathOf("movie.mp4"));
    const std::vector<std::string> throughDurations = durationsOf("movie.mp4");

    const struct {
        const char* name;
        std::int32_t stopFlags;
        std::size_t segments;
        std::int64_t breakpoint;
        // The audio frame at or before the breakpoint.
        std::int64_t sourceStart;
    } cases[] = {
        // The open third segment has no trailer: it is neither recorded nor kept.
        { "cancelled", 1, 2, 2080000, 2066576 },
        // The open third segment gets its trailer and ends before the next frame.
        { "stopped", 0, 3, 2200000, 2182676 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.bytesOf("cache"));
        interruptAfterTwoSegments(c.stopFlags);
        const SVxCompileBreakpointInfo interrupted = record();
        ASSERT_EQ(interrupted.cacheFileArray.size(), c.segments);
        EXPECT_EQ(interrupted.breakpointTime, c.breakpoint);
        EXPECT_THAT(cacheFileNames(), ElementsAreArray(namesOf(interrupted.cacheFileArray)));
        // The output begins with the recorded segments as they are, not encoded again.
        std::vector<SDecodedPicture> recordedPictures;
        for (const CVxString& segment : interrupted.cacheFileArray) {
            const std::vector<SDecodedPicture> pictures = DecodePictures(segment.toStdString());
            recordedPictures.insert(recordedPictures.end(), pictures.begin(), pictures.end());
        }
        EXPECT_EQ(recordedPictures.size(), std::size_t(c.breakpoint / 40000));
        // Left by runs that ended before recording them, beside a file of someone else's.
        folder.makeFile("cache/99.ccf", "unfinished");
        folder.makeFile("cache/98.mp4", "no longer listed");
        folder.makeFile("cache/notes.txt", "kept");

        ASSERT_TRUE(compileMovie());
        EXPECT_EQ(sourceStart(), c.sourceStart);
        ASSERT_TRUE(push(feedFromSourceStart()));
        EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
        EXPECT_TRUE(creditsReturned());
        expectWholeMovie();
        EXPECT_EQ(durationsOf("movie.mp4"), throughDurations);
        const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf("movie.mp4"));
        ASSERT_EQ(pictures.size(), throughPictures.size());
        ASSERT_LE(recordedPictures.size(), pictures.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(pictures[i].time, throughPictures[i].time) << "frame " << i;
            if (i < recordedPictures.size()) {
                EXPECT_TRUE(pictures[i].rgb == recordedPictures[i].rgb) << "frame " << i;
            }
        }
        EXPECT_THAT(cacheFileNames(), ElementsAreArray(std::vector<std::string> { "notes.txt" }));
    }
    // No segment's file went to FFmpeg without its container's name.
    EXPECT_THAT(ffmpegErrors.messages(), Not(Contains(HasSubstr(".ccf"))));
}

TEST_F(CVxStreamingFileWriterSegmentsTest, ADamagedSegmentStartsTheCompileAfresh)
{
    interruptAfterTwoSegments();
    const SVxCompileBreakpointInfo interrupted = record();
    ASSERT_EQ(interrupted.cacheFileArray.size(), 2u);
    const std::string damaged = interrupted.cacheFileArray[1].toStdString();
    fs::resize_file(damaged, fs::file_size(damaged) / 2);

    ASSERT_TRUE(compileMovie());
    EXPECT_EQ(sourceStart(), 0);
    ASSERT_TRUE(push(feedFromSourceStart()));
    EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
    expectWholeMovie();
    // The earlier segments went with the record that listed them.
    EXPECT_TRUE(cacheFileNames().empty());
}

TEST_F(CVxStreamingFileWriterSegmentsTest, AChangedCodecStartsTheCompileAfresh)
{
    interruptAfterTwoSegments();
    ASSERT_TRUE(compileMovie(SettingsOf({ { "video-encoder-name", CVxString::fromUtf8("hevc") } })));
    EXPECT_EQ(sourceStart(), 0);
    engine->stop(1);
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 1 '' 0");
}

TEST_F(CVxStreamingFileWriterSegmentsTest, ACompleteRecordIsJoinedWithoutStartingTheSources)
{
    // Every segment is written, but a folder stands where the output would go.
    folder.makeFolder("movie.mp4");
    ASSERT_TRUE(compileMovie());
    ASSERT_TRUE(push(feedFromSourceStart()));
    ASSERT_THAT(waitForCompletion(), StartsWith("onCompileCompleted 1 1 1 "));

    // Each segment of a second ends at the first frame past it, and the record names them in order.
    const SVxCompileBreakpointInfo written = record();
    ASSERT_EQ(written.cacheFileArray.size(), 4u);
    EXPECT_EQ(written.breakpointTime, kMovieEnd);
    EXPECT_EQ(written.codecName, CVxString("avc"));
    EXPECT_THAT(cacheFileNames(), ElementsAreArray(namesOf(written.cacheFileArray)));
    const std::int64_t frameCounts[] = { 26, 26, 26, 2 };
    for (std::size_t i = 0; i < 4; ++i) {
        const QJsonObject segment
            = FirstStreamOf(ProbeMediaFile(written.cacheFileArray[i].toStdString(), { "-count_frames" }), "video");
        EXPECT_EQ(NumberField(segment, "nb_read_frames"), frameCounts[i]) << "segment " << i;
    }

    fs::remove(pathOf("movie.mp4"));
    ASSERT_TRUE(compileMovie());
    EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
    EXPECT_TRUE(journal->lines({ "video source 1011 " }).empty());
    EXPECT_EQ(callsStartingWith("onCompileProgress").front(), "onCompileProgress 1 95");
    expectWholeMovie();
    EXPECT_TRUE(cacheFileNames().empty());
}

TEST_F(CVxStreamingFileWriterSegmentsTest, TheJoinKeepsEveryStreamPerChannelAndSoundWithoutPictures)
{
    const struct {
        const char* name;
        CVxSettingsMap settings;
        std::int32_t flags;
        int audioStreams;
    } cases[] = {
        { "a stream per channel", SettingsOf({ { "audio-channels-per-stream", CVxString::fromUtf8("mono") } }), 0, 2 },
        { "sound alone", {}, 0x40, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.bytesOf("cache"));
        callback.clear();
        journal->clear();
        fileRecords().clear();
        ASSERT_TRUE(compile("movie.mp4", kMovieEnd, resumable(folder.pathOf("cache"), c.settings), c.flags));
        SStageFeed feed = feedFromSourceStart();
        feed.video = c.flags == 0;
        ASSERT_TRUE(push(feed));
        EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
        EXPECT_TRUE(creditsReturned());
        // A second segment was opened, and none is left once joined.
        EXPECT_TRUE(hasFileRecord("StartAVFileWriter"));
        EXPECT_TRUE(cacheFileNames().empty());

        const QJsonObject probe = ProbeMediaFile(pathOf("movie.mp4"), { "-count_frames" });
        const QJsonObject video = FirstStreamOf(probe, "video");
        EXPECT_EQ(video.isEmpty(), c.flags != 0);
        if (!video.isEmpty()) {
            EXPECT_EQ(NumberField(video, "nb_read_frames"), kMovieFrames);
        }
        int audioStreams = 0;
        for (const QJsonValue stream : probe.value("streams").toArray()) {
            if (stream.toObject().value("codec_type").toString() != QLatin1String("audio"))
                continue;
            // All of each stream's sound, nothing twice, the tone where it belongs.
            const std::vector<double> sound = DecodeAudio(pathOf("movie.mp4"), audioStreams).front();
            EXPECT_NEAR(double(sound.size()), double(kMovieSamples), 64.0) << "stream " << audioStreams;
            double error = 0.0;
            for (std::size_t n = 110250; n < 111274 && n < sound.size(); ++n)
                error = std::max(error, std::abs(sound[n] - TestToneAt(44100, 440.0, audioStreams, std::int64_t(n))));
            EXPECT_LT(error, 0.05) << "stream " << audioStreams;
            ++audioStreams;
        }
        EXPECT_EQ(audioStreams, c.audioStreams);
    }
}

// Where the FFmpeg writers of a compile go wrong: the writer of a number (counted from 1 in the
// order the stage makes them since the faults were set) cannot be made, cannot start, names
// another codec or fails its trailer; and work that runs just before a writer writes its trailer, given the writer's
// number and file. Set between compiles; read on the stage's thread.
struct SWriterFaults {
    int uncreatable = 0;
    int unstartable = 0;
    int otherCodec = 0;
    // Its trailer is written, but the writer says it failed.
    int unfinishable = 0;
    std::function<void(int number, const std::string& path)> beforeFinish;
    int writersMade = 0;
};

class CFaultyWriter : public CVxLightUnknown, public IVxAVFileWriter {
public:
    CFaultyWriter(
        CVxComPtr<IVxAVFileWriter> writer, int number, std::string path, std::shared_ptr<const SWriterFaults> faults)
        : m_writer(std::move(writer))
        , m_number(number)
        , m_path(std::move(path))
        , m_faults(std::move(faults))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxAVFileWriter))
            return VxGetInterface(static_cast<IVxAVFileWriter*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    bool IsAsynchronous() override { return m_writer->IsAsynchronous(); }
    bool UsesGpuInput() override { return m_writer->UsesGpuInput(); }
    void GetSupportedPixelFormats(std::vector<std::int32_t>* out) override { m_writer->GetSupportedPixelFormats(out); }
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override
    {
        m_writer->GetSupportedSampleFormats(out);
    }
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override
    {
        m_writer->GetSupportedChannelCounts(out);
    }
    VxResult AddVideoStream(const SVxVideoResolution& resolution, const SVxRational& frameRate,
        std::int32_t pixelFormat, std::int32_t rotation) override
    {
        return m_writer->AddVideoStream(resolution, frameRate, pixelFormat, rotation);
    }
    bool HasVideoStream() override { return m_writer->HasVideoStream(); }
    VxResult AddAudioStream(const SVxAudioResolution& resolution) override
    {
        return m_writer->AddAudioStream(resolution);
    }
    std::int32_t GetAudioStreamCount() override { return m_writer->GetAudioStreamCount(); }
    std::int32_t GetAudioFrameSize(std::int32_t streamIndex) override
    {
        return m_writer->GetAudioFrameSize(streamIndex);
    }
    VxResult Start() override { return m_number == m_faults->unstartable ? VxResultFailure : m_writer->Start(); }
    VxResult WriteVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) override
    {
        return m_writer->WriteVideoFrame(frame, streamTime);
    }
    VxResult WriteAudioSamples(IVxAudioSamples* const* samples, const std::int64_t* streamTimes) override
    {
        return m_writer->WriteAudioSamples(samples, streamTimes);
    }
    void BeginVideoFlush() override { m_writer->BeginVideoFlush(); }
    void BeginAudioFlush() override { m_writer->BeginAudioFlush(); }
    VxResult Finish() override
    {
        if (m_faults->beforeFinish)
            m_faults->beforeFinish(m_number, m_path);
        const VxResult finished = m_writer->Finish();
        return m_number == m_faults->unfinishable ? VxResultFailure : finished;
    }
    void GetVideoCodecName(CVxString* out) override
    {
        if (m_number == m_faults->otherCodec)
            *out = CVxString::fromLatin1("hevc");
        else
            m_writer->GetVideoCodecName(out);
    }

private:
    ~CFaultyWriter() override = default;

    const CVxComPtr<IVxAVFileWriter> m_writer;
    const int m_number;
    const std::string m_path;
    const std::shared_ptr<const SWriterFaults> m_faults;
};

// Made and used on the stage's thread.
class CFaultyWriterFactory : public CVxLightUnknown, public IVxAVFileWriterFactory {
public:
    CFaultyWriterFactory(CVxComPtr<IVxAVFileWriterFactory> factory, std::shared_ptr<SWriterFaults> faults)
        : m_factory(std::move(factory))
        , m_faults(std::move(faults))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxAVFileWriterFactory))
            return VxGetInterface(static_cast<IVxAVFileWriterFactory*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    VxResult CreateWriter(
        const CVxString& path, const CVxSettingsMap& settings, std::uint32_t flags, IVxAVFileWriter** out) override
    {
        const int number = ++m_faults->writersMade;
        *out = nullptr;
        if (number == m_faults->uncreatable)
            return VxResultFailure;
        IVxAVFileWriter* writer = nullptr;
        const VxResult made = m_factory->CreateWriter(path, settings, flags, &writer);
        if (made < 0)
            return made;
        *out = new CFaultyWriter(CVxComPtr<IVxAVFileWriter>(writer), number, path.toStdString(), m_faults);
        return VxResultSuccess;
    }
    void SetWriterCallback(IVxAVFileWriterCallback* callback) override { m_factory->SetWriterCallback(callback); }

private:
    ~CFaultyWriterFactory() override = default;

    const CVxComPtr<IVxAVFileWriterFactory> m_factory;
    const std::shared_ptr<SWriterFaults> m_faults;
};

// The resumable compiles of the movie over writers with the faults that each test sets before it
// compiles.
class CVxStreamingFileWriterSegmentFailureTest : public CVxStreamingFileWriterSegmentsTest {
protected:
    void SetUp() override
    {
        FileWriterStageTest::SetUp();
        makeStageEngine(
            [faults = faults](IVxVideoEffectResourceManager* manager, IVxAVFileWriterFactory** out) {
                IVxAVFileWriterFactory* ffmpeg = nullptr;
                const VxResult made = VxCreateFFMpegFileWriterFactory(manager, &ffmpeg);
                if (made < 0)
                    return made;
                *out = new CFaultyWriterFactory(CVxComPtr<IVxAVFileWriterFactory>(ffmpeg), faults);
                return VxResultSuccess;
            },
            kMovieEnd);
    }
    // Compiles the movie with the faults, fed whole or up to the first segment's end; the
    // completion.
    std::string compileWithFaults(const SWriterFaults& with, bool wholeMovie = false)
    {
        *faults = with;
        fs::remove(pathOf("movie.mp4"));
        EXPECT_TRUE(compileMovie());
        EXPECT_TRUE(push(wholeMovie ? feedFromSourceStart() : feedToTheFirstCut()));
        const std::string completion = waitForCompletion();
        EXPECT_TRUE(creditsReturned());
        return completion;
    }
    // Ends with the first frame past the first segment, after the first sound past it: the last
    // item fed finishes the segment, so that nothing waits for a credit once the stage gives up.
    static SStageFeed feedToTheFirstCut()
    {
        SStageFeed feed;
        feed.frames = 27;
        // Up to the buffer of 1024 samples that begins at 1.0449 s, the first one from the cut at
        // the frame of 1.04 s on.
        feed.audioBeyondVideo = 1050000 - 27 * 40000;
        feed.endStreams = false;
        return feed;
    }

    const std::shared_ptr<SWriterFaults> faults = std::make_shared<SWriterFaults>();
};

std::string finishedNameOf(const std::string& segment)
{
    return fs::path(segment).replace_extension(".mp4").string();
}

TEST_F(CVxStreamingFileWriterSegmentFailureTest, ASegmentThatCannotBeFollowedEndsTheCompileAndKeepsWhatWasRecorded)
{
    struct SCase {
        const char* name;
        SWriterFaults faults;
        const char* detail;
        const char* logged;
    };
    SWriterFaults uncreatable;
    uncreatable.uncreatable = 2;
    SWriterFaults unstartable;
    unstartable.unstartable = 2;
    SWriterFaults otherCodec;
    otherCodec.otherCodec = 2;
    const SCase cases[] = {
        { "the next writer cannot be made", uncreatable, "Failed to create av file writer.", nullptr },
        { "the next writer cannot start", unstartable, "Failed to start av file writer.", nullptr },
        { "the next writer has another codec", otherCodec, "Failed to start av file writer.",
            "Codec name is mismatched. Writer codec name is hevc and cache codec name is avc" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.bytesOf("cache"));
        EXPECT_EQ(compileWithFaults(c.faults), std::string("onCompileCompleted 1 1 3 '") + c.detail + "' 0");
        if (c.logged) {
            EXPECT_TRUE(hasFileRecord(c.logged));
        }
        EXPECT_FALSE(fs::exists(pathOf("movie.mp4")));
        // The first segment is recorded and nothing else is left in the cache.
        const SVxCompileBreakpointInfo kept = record();
        ASSERT_EQ(kept.cacheFileArray.size(), 1u);
        EXPECT_EQ(kept.breakpointTime, 1040000);
        EXPECT_THAT(cacheFileNames(), ElementsAreArray(namesOf(kept.cacheFileArray)));

        // A later compile goes on from it.
        *faults = SWriterFaults();
        ASSERT_TRUE(compileMovie());
        EXPECT_GT(sourceStart(), 0);
        ASSERT_TRUE(push(feedFromSourceStart()));
        EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
        expectWholeMovie();
    }
}

TEST_F(CVxStreamingFileWriterSegmentFailureTest, ASegmentThatCannotBeRecordedIsReportedAndReplacesNothing)
{
    const std::string sidePath = folder.bytesOf("cache/movie.json");
    const std::string takenBytes = "somebody else's";
    struct SCase {
        const char* name;
        bool nameTaken;
        const char* logged;
    };
    const SCase cases[] = {
        { "its name is taken", true, "Failed to rename " },
        { "the record cannot be saved", false, "Failed to save " },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.bytesOf("cache"));
        // Just before the first segment's trailer. The stage may call it until the test's end.
        const auto firstSegment = std::make_shared<std::string>();
        SWriterFaults obstructed;
        obstructed.beforeFinish
            = [firstSegment, nameTaken = c.nameTaken, sidePath, takenBytes](int number, const std::string& path) {
                  if (number != 1)
                      return;
                  *firstSegment = path;
                  if (nameTaken) {
                      std::ofstream(finishedNameOf(path)) << takenBytes;
                      return;
                  }
                  fs::remove(sidePath);
                  fs::create_directory(sidePath);
              };
        EXPECT_EQ(compileWithFaults(obstructed), "onCompileCompleted 1 1 3 'Failed to stop av file writer.' 0");
        EXPECT_TRUE(hasFileRecord(c.logged));
        EXPECT_FALSE(fs::exists(pathOf("movie.mp4")));
        ASSERT_FALSE(firstSegment->empty());
        if (c.nameTaken) {
            EXPECT_EQ(FileBytes(finishedNameOf(*firstSegment)), takenBytes);
            // Nothing is recorded that the join would read.
            EXPECT_TRUE(record().cacheFileArray.empty());
        }

        // A later compile still makes the whole movie.
        *faults = SWriterFaults();
        fs::remove_all(sidePath);
        ASSERT_TRUE(compileMovie());
        ASSERT_TRUE(push(feedFromSourceStart()));
        EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
        expectWholeMovie();
    }
}

TEST_F(CVxStreamingFileWriterSegmentFailureTest, ASegmentWhoseTrailerFailsIsDeletedAndNotRecorded)
{
    const auto firstSegment = std::make_shared<std::string>();
    SWriterFaults unfinishable;
    unfinishable.unfinishable = 1;
    unfinishable.beforeFinish = [firstSegment](int number, const std::string& path) {
        if (number == 1)
            *firstSegment = path;
    };
    EXPECT_EQ(compileWithFaults(unfinishable), "onCompileCompleted 1 1 3 'Failed to flush writer.' 0");
    EXPECT_TRUE(hasFileRecord("FlushWriter() failed for "));
    ASSERT_FALSE(firstSegment->empty());
    EXPECT_FALSE(fs::exists(*firstSegment));
    EXPECT_FALSE(fs::exists(finishedNameOf(*firstSegment)));
    EXPECT_TRUE(record().cacheFileArray.empty());
    EXPECT_FALSE(fs::exists(pathOf("movie.mp4")));
}

TEST_F(CVxStreamingFileWriterSegmentFailureTest, AFailedJoinLeavesNoOutputAndEndsCancelled)
{
    // The second segment is damaged while the last one is written.
    const auto secondSegment = std::make_shared<std::string>();
    SWriterFaults damaging;
    damaging.beforeFinish = [secondSegment](int number, const std::string& path) {
        if (number == 2)
            *secondSegment = finishedNameOf(path);
        if (number == 4)
            fs::resize_file(*secondSegment, fs::file_size(*secondSegment) / 2);
    };
    EXPECT_EQ(compileWithFaults(damaging, true), "onCompileCompleted 1 1 1 '' 0");
    // The log names the segment that could not be read.
    EXPECT_TRUE(hasFileRecord("failed for " + *secondSegment));
    EXPECT_FALSE(fs::exists(pathOf("movie.mp4")));

    // The damaged record is not gone on from: a later compile starts afresh.
    *faults = SWriterFaults();
    ASSERT_TRUE(compileMovie());
    EXPECT_EQ(sourceStart(), 0);
    ASSERT_TRUE(push(feedFromSourceStart()));
    EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
    expectWholeMovie();
}

TEST_F(CVxStreamingFileWriterSegmentFailureTest, ARecordOfHardwareEncodingIsNotGoneOnFromInSoftware)
{
    interruptAfterTwoSegments();
    SVxCompileBreakpointInfo hardware = record();
    hardware.isHardwareEncoding = true;
    ASSERT_TRUE(VxWriteCompileBreakpointInfo(folder.pathOf("cache/movie.json"), hardware));
    std::vector<std::string> earlierBytes;
    for (const CVxString& path : hardware.cacheFileArray)
        earlierBytes.push_back(FileBytes(path.toStdString()));

    ASSERT_TRUE(compileMovie());
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 3 'Failed to start av file writer.' 0");
    EXPECT_TRUE(hasFileRecord("Failed to setup software video encoder."));
    EXPECT_FALSE(fs::exists(pathOf("movie.mp4")));
    // What was recorded stays as it was.
    const SVxCompileBreakpointInfo kept = record();
    EXPECT_TRUE(kept.isHardwareEncoding);
    ASSERT_EQ(kept.cacheFileArray.size(), hardware.cacheFileArray.size());
    for (std::size_t i = 0; i < kept.cacheFileArray.size(); ++i)
        EXPECT_EQ(FileBytes(kept.cacheFileArray[i].toStdString()), earlierBytes[i]);
    EXPECT_THAT(cacheFileNames(), ElementsAreArray(namesOf(kept.cacheFileArray)));
}

} // namespace
