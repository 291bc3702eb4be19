/*
 * Runs passthrough conversions for tests, directly on the calling thread or on a thread of the
 * convertor's own, and reads the packets of the results. The recording callback gathers progress
 * and endings under a mutex, and waitEnd() sleeps until one ending is there. CThreadedConvertor
 * puts a convertor and a CThreadHold on the same thread, so a test can block that thread, queue
 * work and let it go. RetagHevcColours() makes sources that differ in their colour description.
 */
#include "PassthroughTesting.h"

#include "CVxEvent.h"
#include "CVxThread.h"
#include "VxBoundedWait.h"
#include "VxFileConvertThreads_p.h"
#include "WriterTesting.h"

#include <QJsonArray>

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

void CRecordingPassthroughCallback::onPassthroughProgress(double* progress)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_report.progress.push_back(*progress);
    }
    // Called without the lock, so the hook may itself call report() or clear(); with the lock held
    // it would deadlock.
    if (onProgress)
        onProgress();
}

// Needed before the callback serves another conversion: waitEnd() would otherwise return at once
// on the earlier ending.
void CRecordingPassthroughCallback::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_report = SPassthroughReport();
}

void CRecordingPassthroughCallback::onPassthroughFinished()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_report.finished;
    }
    m_ended.notify_all();
}

void CRecordingPassthroughCallback::onPassthroughFailed(const CVxString& message)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_report.failures.push_back(message.toStdString());
    }
    m_ended.notify_all();
}

// True means that the conversion ended, by success or by failure; report() tells which. False
// means that the bounded wait ran out.
bool CRecordingPassthroughCallback::waitEnd()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_ended.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs),
        [this] { return m_report.finished > 0 || !m_report.failures.empty(); });
}

SPassthroughReport CRecordingPassthroughCallback::report() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_report;
}

// Blocks its thread in the event it is posted, once it has said so, until it is opened (or the
// bounded wait is over).
class CThreadHold : public CVxObject {
public:
    // Posts the hold and waits (bounded) until the thread is in it.
    bool hold()
    {
        // Call this from another thread than the one to hold. The event is handled over there, and
        // customEvent() then sets m_entered.
        CVxObject::postEvent(this, new CVxEvent(CVxEvent::User));
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [this] { return m_entered; });
    }
    void open()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }

protected:
    void customEvent(CVxEvent*) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        // Waiting releases the mutex, which lets hold() see m_entered and open() set m_open. Both
        // sides share one condition variable, each with its own predicate.
        m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Neither flag is ever reset, so one object holds its thread once: after open(), another event
    // would pass straight through.
    bool m_entered = false;
    bool m_open = false;
};

CThreadedConvertor::CThreadedConvertor(CVxStreamingEngine* engine, const CVxString& cacheLocation)
    : m_thread(std::make_unique<CVxThread>())
    , m_convertor(new CVxPassthroughConvertor(engine, cacheLocation))
    , m_hold(std::make_unique<CThreadHold>())
{
    // The callback is set and the hold moved before the convertor is started on the thread, so no
    // report can come without a receiver.
    m_convertor->setCallback(&m_callback);
    m_hold->moveToThread(m_thread.get());
    VxStartOnThread(m_convertor, m_thread.get(), "passthrough convertor", "Passthrough Test Thread");
}

CThreadedConvertor::~CThreadedConvertor()
{
    // Opened first, as a thread still held could not go on to the deletion and retirement below
    // until its bounded wait ran out.
    m_hold->open();
    CVxObject* hold = m_hold.release();
    // The hold lives on the other thread, so its deletion is left to that thread and asked for
    // before the thread is retired.
    hold->deleteLater();
    VxRetireOnThread(std::unique_ptr<CVxObject>(m_convertor), std::move(m_thread));
}

bool CThreadedConvertor::hold()
{
    return m_hold->hold();
}

void CThreadedConvertor::release()
{
    m_hold->open();
}

void PassthroughTest::SetUp()
{
    ConvertTest::SetUp();
    convertor = std::make_unique<CVxPassthroughConvertor>(nullptr, cacheLocation());
    convertor->setCallback(&callback);
}

void PassthroughTest::TearDown()
{
    // Destroyed before the base TearDown() puts the log sink back, so what the convertor logs on
    // its way out is still collected.
    convertor.reset();
    ConvertTest::TearDown();
}

CVxString PassthroughTest::writeVideo(const std::string& name, const STestVideoSpec& recipe)
{
    EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf(name), recipe)) << name;
    return folder.pathOf(name);
}

VxResult PassthroughTest::join(const std::vector<SVxPassthroughSegment>& segments, const std::string& output,
    const CVxSettingsMap& settings, int audioOff)
{
    return convertor->convert(segments, outputPath(output), settings, audioOff, false);
}

std::unique_ptr<CThreadedConvertor> PassthroughTest::threadedConvertor(CVxStreamingEngine* engine)
{
    return std::make_unique<CThreadedConvertor>(engine, cacheLocation());
}

bool PassthroughTest::convertOnItsThread(
    const std::vector<SVxPassthroughSegment>& segments, const std::string& output, int audioOff, bool convertHeads)
{
    const auto threaded = threadedConvertor();
    threaded->convertor()->postStart(segments, outputPath(output), {}, audioOff, convertHeads);
    // Waits before taking the report, which would otherwise be a snapshot of a running conversion.
    // The test passes only with exactly one finish and no failure.
    const bool ended = threaded->callback().waitEnd();
    const SPassthroughReport report = threaded->callback().report();
    EXPECT_TRUE(ended) << output;
    EXPECT_EQ(report.finished, 1) << output;
    EXPECT_TRUE(report.failures.empty()) << output << ": " << (report.failures.empty() ? "" : report.failures[0]);
    return ended && report.finished == 1 && report.failures.empty();
}

std::vector<std::string> PassthroughTest::temporaryFiles() const
{
    std::vector<std::string> found;
    const std::filesystem::path root(folder.bytesOf(""));
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.path().filename().string().find("_pttmp") != std::string::npos)
            found.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    // Directory iteration has no fixed order; sorting lets a test compare the list directly.
    std::sort(found.begin(), found.end());
    return found;
}

// With 50 frames and a GOP of 12, groups start at frames 0, 12, 24, 36 and 48, which leaves cut
// points both on and between key frames and a short last group.
STestVideoSpec CutTestSpec(ETestVideoCodec codec, bool withAudio, int bFrames)
{
    STestVideoSpec recipe;
    recipe.codec = codec;
    recipe.frameCount = 50;
    recipe.gopSize = 12;
    recipe.bFrames = bFrames;
    recipe.withAudio = withAudio;
    return recipe;
}

namespace {

struct SRetagging {
    // Runs on every return of RetagHevcColours(), however far it got; the FFmpeg free functions
    // accept what is still null. The output file is closed before its context is freed, since
    // freeing the context does not close it.
    ~SRetagging()
    {
        av_bsf_free(&filter);
        av_packet_free(&packet);
        avformat_close_input(&input);
        if (output)
            avio_closep(&output->pb);
        avformat_free_context(output);
    }

    AVFormatContext* input = nullptr;
    AVFormatContext* output = nullptr;
    AVBSFContext* filter = nullptr;
    AVPacket* packet = av_packet_alloc();
};

// Sends one packet and drains the filter, which may give none or several for it. A null packet
// marks the end of the stream and brings out what the filter still holds.
bool WriteFiltered(SRetagging* run, int video, AVPacket* packet)
{
    if (av_bsf_send_packet(run->filter, packet) < 0)
        return false;
    while (av_bsf_receive_packet(run->filter, run->packet) == 0) {
        // The muxer may have changed the stream's time base while writing the header, so it is
        // read here: 40 in 1/1000 becomes 512 in 1/12800.
        av_packet_rescale_ts(run->packet, run->filter->time_base_out, run->output->streams[video]->time_base);
        run->packet->stream_index = video;
        if (av_interleaved_write_frame(run->output, run->packet) < 0)
            return false;
    }
    return true;
}

} // namespace

bool RetagHevcColours(
    const std::string& source, const std::string& destination, int primaries, int transfer, int matrix)
{
    SRetagging run;
    if (!run.packet || avformat_open_input(&run.input, source.c_str(), nullptr, nullptr) < 0
        || avformat_find_stream_info(run.input, nullptr) < 0
        || avformat_alloc_output_context2(&run.output, nullptr, "mp4", destination.c_str()) < 0) {
        ADD_FAILURE() << "cannot copy " << source;
        return false;
    }
    const int video = av_find_best_stream(run.input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVBitStreamFilter* metadata = av_bsf_get_by_name("hevc_metadata");
    if (video < 0 || !metadata || av_bsf_alloc(metadata, &run.filter) < 0
        || avcodec_parameters_copy(run.filter->par_in, run.input->streams[video]->codecpar) < 0) {
        ADD_FAILURE() << "no HEVC metadata filter for " << source;
        return false;
    }
    // Parameters, time base and options must all be in place before av_bsf_init(), which reads
    // them and fills par_out.
    run.filter->time_base_in = run.input->streams[video]->time_base;
    av_opt_set_int(run.filter->priv_data, "colour_primaries", primaries, 0);
    av_opt_set_int(run.filter->priv_data, "transfer_characteristics", transfer, 0);
    av_opt_set_int(run.filter->priv_data, "matrix_coefficients", matrix, 0);
    if (av_bsf_init(run.filter) < 0) {
        ADD_FAILURE() << "the HEVC metadata filter refuses " << source;
        return false;
    }
    // Streams are added in input order, so an input index is also the output index in the copy
    // loop below. Video takes the filter's output parameters, whose headers already carry the new
    // colours.
    for (unsigned i = 0; i < run.input->nb_streams; ++i) {
        AVStream* stream = avformat_new_stream(run.output, nullptr);
        const AVCodecParameters* parameters = int(i) == video ? run.filter->par_out : run.input->streams[i]->codecpar;
        if (!stream || avcodec_parameters_copy(stream->codecpar, parameters) < 0)
            return false;
        // A tag from the source container may not be valid in MP4; zero lets the muxer choose one.
        stream->codecpar->codec_tag = 0;
        stream->time_base = run.input->streams[i]->time_base;
    }
    AVCodecParameters* retagged = run.output->streams[video]->codecpar;
    // The container's colour fields come from here, so they are set before the header is written.
    // FFmpeg's enums use the same code numbers as HEVC, which makes a cast enough: primaries 9 is
    // BT.2020 in both.
    retagged->color_primaries = AVColorPrimaries(primaries);
    retagged->color_trc = AVColorTransferCharacteristic(transfer);
    retagged->color_space = AVColorSpace(matrix);
    if (avio_open(&run.output->pb, destination.c_str(), AVIO_FLAG_WRITE) < 0
        || avformat_write_header(run.output, nullptr) < 0) {
        ADD_FAILURE() << "cannot write " << destination;
        return false;
    }
    // Kept apart from run.packet, which WriteFiltered() fills with the filter's output.
    AVPacket* packet = av_packet_alloc();
    bool written = packet != nullptr;
    while (written && av_read_frame(run.input, packet) == 0) {
        const int index = packet->stream_index;
        if (index == video) {
            written = WriteFiltered(&run, video, packet);
        } else {
            av_packet_rescale_ts(packet, run.input->streams[index]->time_base, run.output->streams[index]->time_base);
            written = av_interleaved_write_frame(run.output, packet) >= 0;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // The filter is flushed before the trailer, as no packet may follow it. An MP4 file without
    // its trailer has no index and cannot be played.
    written = written && WriteFiltered(&run, video, nullptr) && av_write_trailer(run.output) >= 0;
    EXPECT_TRUE(written) << destination;
    return written;
}

namespace {

// selector as ffprobe's -select_streams takes it.
std::vector<SProbedPacket> PacketsOf(const std::string& path, const char* selector)
{
    const QJsonObject probe
        = ProbeMediaFile(path, { "-show_packets", "-show_data_hash", "CRC32", "-select_streams", selector });
    std::vector<SProbedPacket> packets;
    // The probe gives seconds, and rounding absorbs the floating-point error of the product: 0.04
    // becomes 40000.
    const auto microseconds
        = [](const QJsonObject& packet, const char* key) { return std::llround(NumberField(packet, key) * 1e6); };
    for (const QJsonValue& value : probe.value("packets").toArray()) {
        const QJsonObject packet = value.toObject();
        packets.push_back(
            { microseconds(packet, "pts_time"), microseconds(packet, "dts_time"), microseconds(packet, "duration_time"),
                packet.value("flags").toString().startsWith('K'), packet.value("data_hash").toString().toStdString() });
    }
    return packets;
}

} // namespace

std::vector<SProbedPacket> VideoPacketsOf(const std::string& path)
{
    return PacketsOf(path, "v:0");
}

std::vector<SProbedPacket> AudioPacketsOf(const std::string& path)
{
    return PacketsOf(path, "a:0");
}
