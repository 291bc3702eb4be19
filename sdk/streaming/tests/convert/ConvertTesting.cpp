/*
 * Runs conversions through the engine and gathers what they leave behind: notices, log records,
 * files and frame numbers. Callbacks pass through add() into one list under a mutex, and the wait
 * functions sleep on its condition variable until a matching notice is there. Log records go to a
 * process-wide list that SetUp() empties and TearDown() prints after a failure. The free functions
 * make source media and read a result back as the numbers drawn in its frames.
 */
#include "ConvertTesting.h"

#include "CCountedUnknown.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "VxBoundedWait.h"
#include "VxReaderTesting.h"
#include "WriterTesting.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// The sink is a plain function with no object to hold state. Function-local statics are made on
// first use, so the lock and the list are ready for whichever thread logs first.
std::mutex& recordsLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& records()
{
    static std::vector<std::string> collected;
    return collected;
}

void collectRecord(const char* text)
{
    const std::lock_guard<std::mutex> lock(recordsLock());
    records().emplace_back(text);
}

// Shifts give the same bytes on a host of either byte order: a 32-bit 44100 (0xAC44) becomes 44 AC
// 00 00.
template <typename Integer> void putLittleEndian(std::string* bytes, Integer value)
{
    for (std::size_t i = 0; i < sizeof(Integer); ++i)
        bytes->push_back(char((std::uint64_t(value) >> (8 * i)) & 0xFF));
}

// A notice of the kind for the task, told on this thread.
SConvertNotice noticeOf(SConvertNotice::EKind kind, std::int64_t taskId)
{
    SConvertNotice notice;
    notice.kind = kind;
    notice.taskId = taskId;
    notice.thread = std::this_thread::get_id();
    return notice;
}

} // namespace

void CRecordingGetter::add(const SConvertNotice& notice)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_notices.push_back(notice);
    }
    // Told after the lock is released, so a woken waiter can take it at once. All are woken, since
    // waiters may look for different tasks or kinds.
    m_changed.notify_all();
}

void CRecordingGetter::onConvertProgress(std::int64_t taskId, float progress)
{
    SConvertNotice notice = noticeOf(SConvertNotice::Progress, taskId);
    notice.progress = progress;
    add(notice);
}

void CRecordingGetter::onConvertFinished(std::int64_t taskId, const CVxString&, const CVxString&, std::int32_t code)
{
    SConvertNotice notice = noticeOf(SConvertNotice::Finished, taskId);
    notice.code = code;
    add(notice);
}

void CRecordingGetter::onMuteDetected(std::int64_t taskId, std::int64_t start, std::int64_t end)
{
    SConvertNotice notice = noticeOf(SConvertNotice::Mute, taskId);
    notice.muteStart = start;
    notice.muteEnd = end;
    add(notice);
}

void CGatedGetter::onConvertProgress(std::int64_t taskId, float progress)
{
    // Recorded before the wait, so waitProgress() can return while this thread is held. The gate
    // has its own mutex, which leaves the notices readable meanwhile. Once open it stays open, and
    // later calls pass straight through.
    CRecordingGetter::onConvertProgress(taskId, progress);
    std::unique_lock<std::mutex> lock(m_gateMutex);
    m_opened.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [this] { return m_open; });
}

void CGatedGetter::open()
{
    {
        const std::lock_guard<std::mutex> lock(m_gateMutex);
        m_open = true;
    }
    m_opened.notify_all();
}

// Searches the whole list at each wake-up and once at the start, so a finish that came before the
// call counts too.
std::int32_t CRecordingGetter::waitFinished(std::int64_t taskId)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::int32_t code = -1;
    m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [&] {
        for (const SConvertNotice& notice : m_notices) {
            if (notice.kind == SConvertNotice::Finished && notice.taskId == taskId) {
                code = notice.code;
                return true;
            }
        }
        return false;
    });
    return code;
}

bool CRecordingGetter::waitProgress(std::int64_t taskId)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [&] {
        return std::any_of(m_notices.begin(), m_notices.end(), [&](const SConvertNotice& notice) {
            return notice.kind == SConvertNotice::Progress && notice.taskId == taskId;
        });
    });
}

std::vector<SConvertNotice> CRecordingGetter::notices() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_notices;
}

// Filters the copy that notices() returns and takes no lock itself: m_mutex is not recursive and
// notices() already locks it.
std::vector<SConvertNotice> CRecordingGetter::noticesOf(std::int64_t taskId, SConvertNotice::EKind kind) const
{
    std::vector<SConvertNotice> found;
    for (const SConvertNotice& notice : notices()) {
        if (notice.taskId == taskId && notice.kind == kind)
            found.push_back(notice);
    }
    return found;
}

void ConvertTest::SetUp()
{
    {
        // Records of an earlier test would otherwise satisfy logged() in this one.
        const std::lock_guard<std::mutex> lock(recordsLock());
        records().clear();
    }
    // Before any engine thread logs.
    VxSetLogLevel(3);
    m_previousSink = VxSetLogFileSink(collectRecord);
    VxSetLogToFile(true);
    getter.reset(new CRecordingGetter());
}

void ConvertTest::TearDown()
{
    if (HasFailure()) {
        const std::lock_guard<std::mutex> lock(recordsLock());
        for (const std::string& record : records())
            std::cerr << "log: " << record << "\n";
    }
    // Switched off while collectRecord() is still the sink, the reverse of the order in SetUp().
    VxSetLogToFile(false);
    VxSetLogFileSink(m_previousSink);
}

CVxRefPtr<CVxFileConvertEngine> ConvertTest::makeEngine()
{
    return CVxRefPtr<CVxFileConvertEngine>(new CVxFileConvertEngine(folder.pathOf("cache")));
}

SConversion ConvertTest::convert(const CVxString& source, const std::string& destination, std::int64_t start,
    std::int64_t end, bool reverse, const CVxSettingsMap& settings)
{
    const CVxRefPtr<CVxFileConvertEngine> engine = makeEngine();
    // Every engine counts its tasks from 1: a getter of its own tells the conversions apart.
    getter.reset(new CRecordingGetter());
    SConversion conversion;
    conversion.taskId
        = engine->ConvertFile(getter.get(), source, folder.pathOf(destination), start, end, reverse, settings);
    conversion.code = getter->waitFinished(conversion.taskId);
    return conversion;
}

std::string ConvertTest::cacheFolder() const
{
    // Must match the root that makeEngine() passes in. With process id 42 the path ends in
    // "cache42/".
    return folder.bytesOf("cache") + "/zelvansdkcache" + std::to_string(QCoreApplication::applicationPid()) + "/";
}

std::vector<std::string> ConvertTest::cacheFiles() const
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. The order of the names is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(cacheFolder(), error))
        names.push_back(entry.path().filename().string());
    return names;
}

bool ConvertTest::logged(const std::string& text) const
{
    const std::lock_guard<std::mutex> lock(recordsLock());
    return std::any_of(records().begin(), records().end(),
        [&](const std::string& record) { return record.find(text) != std::string::npos; });
}

CVxSettingsMap ConvertSettings(std::initializer_list<std::pair<const char*, CVxVariant>> values)
{
    CVxSettingsMap settings;
    for (const auto& value : values)
        settings[CVxString::fromUtf8(value.first)] = value.second;
    return settings;
}

CVxString TestVideo(const std::string& name, int frames, bool withAudio, int frameRate)
{
    STestVideoSpec recipe;
    recipe.frameCount = frames;
    recipe.frameRateNum = frameRate;
    recipe.withAudio = withAudio;
    return sharedTestVideo(name, recipe);
}

CVxString ToneWavFile(
    const CTemporaryFolder& folder, const std::string& name, int sampleRate, int channels, int durationMs)
{
    STestAudioSpec recipe;
    recipe.container = "wav";
    recipe.tracks = { STestAudioTrack { ETestAudioCodec::PcmS16, sampleRate, channels, 440.0 } };
    recipe.durationMs = durationMs;
    // EXPECT, not ASSERT: the fatal assertions need a function that returns void. The path is
    // returned even after a failed write.
    EXPECT_TRUE(VxWriteTestAudioFile(folder.bytesOf(name), recipe));
    return folder.pathOf(name);
}

CVxString WriteWavFile(const CTemporaryFolder& folder, const std::string& name, int sampleRate, int channels,
    const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = std::uint32_t(samples.size() * sizeof(std::int16_t));
    std::string bytes = "RIFF";
    // The size counts what follows this field: 8 bytes of "WAVEfmt ", 4 of chunk size, 16 of
    // format, 4 of "data" and 4 of data size make 36. Four samples are 8 data bytes, so 44 is
    // stored and the file has 52 bytes.
    putLittleEndian(&bytes, std::uint32_t(36 + dataBytes));
    bytes += "WAVEfmt ";
    putLittleEndian(&bytes, std::uint32_t(16));
    putLittleEndian(&bytes, std::uint16_t(1));
    putLittleEndian(&bytes, std::uint16_t(channels));
    putLittleEndian(&bytes, std::uint32_t(sampleRate));
    // Bytes per second, then bytes per sample frame: 48000 Hz stereo gives 192000 and 4.
    putLittleEndian(&bytes, std::uint32_t(sampleRate * channels * 2));
    putLittleEndian(&bytes, std::uint16_t(channels * 2));
    putLittleEndian(&bytes, std::uint16_t(16));
    bytes += "data";
    putLittleEndian(&bytes, dataBytes);
    for (const std::int16_t sample : samples)
        putLittleEndian(&bytes, std::uint16_t(sample));
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(folder.bytesOf(name), std::ios::binary) << bytes;
    return folder.pathOf(name);
}

// Interleaves channel by channel within each sample time, the layout WriteWavFile() stores: a
// count of 3 with 2 channels gives 6 values. A tone value of 0.25 becomes 0.25 * 32767 = 8191.75,
// rounded to 8192.
std::vector<std::int16_t> ToneSamples(int sampleRate, int channels, int count, double frequency)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c)
            samples.push_back(std::int16_t(std::lround(TestToneAt(sampleRate, frequency, c, i) * 32767.0)));
    }
    return samples;
}

std::vector<SNumberedFrame> NumberedFramesOf(const CVxString& path)
{
    std::vector<SNumberedFrame> frames;
    const CVxComPtr<CCountedUnknown> resources(new CCountedUnknown());
    IVxVideoFileReaderFactory* madeFactory = nullptr;
    if (CreateFFmpegVideoReaderFactory(resources->unknown(), 0, nullptr, &madeFactory) != VxResultSuccess) {
        ADD_FAILURE() << "no video reader factory";
        return frames;
    }
    const CVxComPtr<IVxVideoFileReaderFactory> factory(madeFactory);
    IVxVideoFileReader* madeReader = nullptr;
    if (factory->createReader(path, {}, 0, nullptr, &madeReader) != VxResultSuccess) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return frames;
    }
    const CVxComPtr<IVxVideoFileReader> reader(madeReader);
    reader->seek(0, 0, 0, 0);
    // The first call that does not succeed or brings no frame ends the reading, and the frames
    // gathered until then are returned.
    for (;;) {
        IVxVideoFrame* frame = nullptr;
        if (reader->getNextVideoFrame({}, 0, nullptr, &frame) != VxResultSuccess || !frame)
            return frames;
        const CVxComPtr<IVxVideoFrame> held(frame);
        frames.push_back({ held->GetStreamTime(), frameNumberOf(held.get()) });
    }
}

std::vector<int> FrameNumbersOf(const CVxString& path)
{
    std::vector<SNumberedFrame> frames = NumberedFramesOf(path);
    // Reordered frames decode out of time order: times 0, 120, 40, 80 with numbers 0, 3, 1, 2 come
    // out as 0, 1, 2, 3. The stable sort keeps frames of equal time in decoding order.
    std::stable_sort(
        frames.begin(), frames.end(), [](const SNumberedFrame& a, const SNumberedFrame& b) { return a.time < b.time; });
    std::vector<int> numbers;
    for (const SNumberedFrame& frame : frames)
        numbers.push_back(frame.number);
    return numbers;
}

std::vector<int> NumbersFrom(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}
