/*
 * Runs speech recognition over a list of clips in two stages: convertFile has their sound cut into
 * PCM pieces and blocks until those are done, then a timer starts recognise, which sends the
 * pieces through m_iat, gathers the words per clip and emits signalIdentifyFinish. m_segments
 * carries the pieces from one stage to the other, and m_results holds the outcome. m_run numbers
 * the runs: recognition waits with the event loop turning, so after a wait the code compares its
 * own number with m_run before it touches m_segments again.
 */
#include "CTNVoiceIdentifyHelper.h"

#include "CTNFileConvertorVoiceGetter.h"
#include "CTNSDKCommonInterface.h"
#include "CTNVoiceParam.h"
#include "CTNiatAPI.h"
#include "ITNSpeechConvertor.h"
#include "TNSpeechServiceSettings.h"
#include "TNSuffixLists.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kConvertPollMs = 5;

} // namespace

CTNVoiceIdentifyHelper::CTNVoiceIdentifyHelper(QObject* parent)
    : QObject(parent)
    , m_iat(new CTNiatAPI(this))
{
}

CTNVoiceIdentifyHelper::~CTNVoiceIdentifyHelper()
{
    m_iat->stop();
}

QString CTNVoiceIdentifyHelper::pcmPathFor(int clipType, int trackIndex, int clipIndexInTrack, int piece)
{
    // Kind 0, track 1, index 2, piece 3 gives /0_1_2-3video_audio.pcm. The name does not depend on
    // the run, so startConversion removes any older file before it converts.
    return CTNSDKCommonInterface::getRecordFileDir()
        + QStringLiteral("/%1_%2_%3-%4video_audio.pcm").arg(clipType).arg(trackIndex).arg(clipIndexInTrack).arg(piece);
}

void CTNVoiceIdentifyHelper::removePieceFiles()
{
    for (const auto& clip : m_segments)
        for (const STNVoiceSegment& segment : clip.second.pieces)
            QFile::remove(segment.pcmPath);
}

void CTNVoiceIdentifyHelper::clearRun()
{
    // The files go first because their paths are known from m_segments. Pointers taken from
    // results() are dead after this method.
    removePieceFiles();
    m_segments.clear();
    qDeleteAll(m_results);
    m_results.clear();
}

bool CTNVoiceIdentifyHelper::convertFile()
{
    ++m_run;
    clearRun();
    m_message.clear();
    QList<CTNVoiceParam*> usable;
    for (CTNVoiceParam* param : qAsConst(m_params))
        if (param && isSpeechMediaFile(param->filePath))
            usable.append(param);
    if (usable.isEmpty())
        return false;
    // Said at once, before the clips' sound is converted for nothing.
    if (const QString problem = CTNiatAPI::configurationProblem(speechServiceSettings()); !problem.isEmpty()) {
        m_message = problem;
        return false;
    }
    QDir().mkpath(CTNSDKCommonInterface::getRecordFileDir());
    // The getters share it through their watch, so one that reports after the wait gave up still
    // finds a living counter.
    auto ended = std::make_shared<std::atomic<int>>(0);
    std::int64_t length = 0;
    for (CTNVoiceParam* param : qAsConst(usable))
        if (startConversion(*param, ended))
            length += param->trimOut - param->trimIn;
    int started = 0;
    // Counts the pieces kept, not the ones asked for: startConversion leaves out those with task
    // id 0, and the wait must not be held up by them.
    for (const auto& clip : m_segments)
        started += clip.second.pieces.size();
    if (started == 0)
        return false;
    if (!waitForConversions(started, ended, length)) {
        clearRun();
        return false;
    }
    const int run = m_run;
    // Lets convertFile return before recognition begins. The captured number makes the shot do
    // nothing if a cancel or another convertFile comes first.
    QTimer::singleShot(10, this, [this, run] { recognise(run); });
    return true;
}

bool CTNVoiceIdentifyHelper::startConversion(const CTNVoiceParam& param, const std::shared_ptr<std::atomic<int>>& ended)
{
    const ITNSpeechConvertor* convertor = speechConvertor();
    const std::int64_t length = param.trimOut - param.trimIn;
    if (!convertor || length <= 0)
        return false;
    CVxSettingsMap settings;
    settings[CVxString::fromLatin1("convert_no_video")] = CVxVariant(true);
    settings[CVxString::fromLatin1("convert_custom_audio_channel")] = CVxVariant(1);
    settings[CVxString::fromLatin1("convert_pcm_file")] = CVxVariant(true);
    settings[CVxString::fromLatin1("convert_custom_audio_samplerate")] = CVxVariant(16000);
    // Rounds up: 40 s gives (40000000 + 14999999) / 15000000 = 3 pieces of 15, 15 and 10 s, and
    // exactly 30 s gives 2.
    const std::int64_t pieces = (length + kPieceLength - 1) / kPieceLength;
    SClipPieces clip;
    clip.inPoint = param.inPoint;
    for (std::int64_t b = 0; b < pieces; ++b) {
        STNVoiceSegment segment;
        segment.index = int(b + 1);
        segment.inPoint = param.inPoint;
        segment.speed = float(param.speed);
        segment.offset = b * kPieceLength;
        segment.start = param.trimIn + segment.offset;
        segment.length = b + 1 < pieces ? kPieceLength : length - (pieces - 1) * kPieceLength;
        segment.clipIndexInTrack = param.clipIndexInTrack;
        segment.trackIndex = param.trackIndex;
        segment.clipType = param.clipType;
        segment.pcmPath = pcmPathFor(param.clipType, param.trackIndex, param.clipIndexInTrack, segment.index);
        QFile::remove(segment.pcmPath);
        segment.watch = std::make_shared<STNVoicePieceWatch>();
        // Set before convert is called, since the getter runs on another thread and may report
        // before convert returns.
        segment.watch->ended = ended;
        CVxRefPtr<CTNFileConvertorVoiceGetter> getter(new CTNFileConvertorVoiceGetter(segment.watch));
        segment.taskId = convertor->convert(getter.get(), CVxString::fromQString(param.filePath),
            CVxString::fromQString(segment.pcmPath), segment.start, segment.start + segment.length, settings);
        if (segment.taskId == 0)
            continue;
        // Keyed by task id, so later loops visit a clip's pieces in ascending id and gather its
        // words in that order.
        clip.pieces.insert(segment.taskId, segment);
    }
    if (clip.pieces.isEmpty())
        return false;
    m_segments[ClipKey(param.clipType, param.trackIndex, param.clipIndexInTrack)] = clip;
    return true;
}

// Blocks the thread without running its event loop, so no cancel from that thread can come in
// here. Clips of 60 s in total with the default allowance may take 30000 + 60000 = 90000 ms. One
// converted piece is enough for success.
bool CTNVoiceIdentifyHelper::waitForConversions(
    int started, const std::shared_ptr<std::atomic<int>>& ended, std::int64_t length)
{
    // The convertor runs far faster than the sound plays: a wait as long as the sound itself, and
    // the allowance beside it, means a conversion that will not report.
    const std::int64_t limitMs = m_convertAllowanceMs + length / 1000;
    QElapsedTimer clock;
    clock.start();
    while (ended->load() < started) {
        if (clock.elapsed() > limitMs) {
            if (const ITNSpeechConvertor* convertor = speechConvertor())
                convertor->cancel();
            m_message = tr("The sound of the clips could not be converted in time");
            return false;
        }
        QThread::msleep(kConvertPollMs);
    }
    bool converted = false;
    for (auto& clip : m_segments)
        for (STNVoiceSegment& segment : clip.second.pieces) {
            // A failed piece's partial file is never sent.
            if (segment.watch->state.load() != STNVoicePieceWatch::kConverted)
                QFile::remove(segment.pcmPath);
            else
                converted = true;
        }
    return converted;
}

void CTNVoiceIdentifyHelper::recognise(int run)
{
    if (run != m_run || m_cancelled)
        return;
    const bool complete = runiat();
    // Cancelled or replaced while runiat waited: m_segments and m_message may belong to a newer
    // run by now, and no signal is sent for this one.
    if (run != m_run || m_cancelled)
        return;
    removePieceFiles();
    if (complete) {
        // Set after every complete run, with words or without, so the message alone does not tell
        // whether something was recognised; results() does.
        m_message = tr("Caption not recognized!");
    } else if (m_iat->isLimitReached()) {
        m_message = tr("The usage times reached the upper limit");
    } else {
        m_message = m_iat->failure();
    }
    if (!complete) {
        qDeleteAll(m_results);
        m_results.clear();
    }
    emit signalIdentifyFinish();
}

bool CTNVoiceIdentifyHelper::runiat()
{
    if (!recogniseSegments(m_run))
        return false;
    collectResults();
    return true;
}

bool CTNVoiceIdentifyHelper::recogniseSegments(int run)
{
    int clipOrdinal = 0;
    for (auto& clip : m_segments) {
        for (STNVoiceSegment& segment : clip.second.pieces) {
            // A piece that failed to convert has had its file removed by waitForConversions and is
            // passed over here.
            if (!QFile::exists(segment.pcmPath))
                continue;
            const bool ended = m_iat->recognizeFile(segment.pcmPath);
            // The nested wait let a cancel or a new start in: the segments may be gone.
            if (run != m_run || m_cancelled || !ended)
                return false;
            for (const QString& reply : m_iat->replies()) {
                if (reply.isEmpty())
                    continue;
                auto* result = new CTNSpeechResult(this);
                parseSpeechReply(reply, clipOrdinal, result);
                result->clipIndexInTrack = segment.clipIndexInTrack;
                result->trackIndex = segment.trackIndex;
                result->clipType = segment.clipType;
                segment.results.append(result);
            }
        }
        ++clipOrdinal;
    }
    return true;
}

void CTNVoiceIdentifyHelper::collectResults()
{
    struct SClipResult {
        std::int64_t inPoint;
        ClipKey key;
        CTNSpeechResult* result;
    };
    QList<SClipResult> collected;
    int clipOrdinal = 0;
    for (auto& clip : m_segments) {
        CTNSpeechResult* gathered = nullptr;
        for (STNVoiceSegment& segment : clip.second.pieces) {
            if (segment.results.isEmpty())
                continue;
            CTNSpeechResult* first = segment.results.first();
            // The replies are joined before placeWords because a mark without a time takes the
            // begin of the word before it: at the head of a second reply, that word is found only
            // in the joined list.
            if (!segment.merged) {
                for (int i = 1; i < segment.results.size(); ++i)
                    first->words += segment.results[i]->words;
                segment.merged = true;
            }
            first->placeWords(segment.inPoint, segment.offset, segment.speed);
            if (!gathered) {
                // A clip whose first pieces said nothing still names itself through the later ones.
                gathered = new CTNSpeechResult(this);
                gathered->clipIndexInTrack = segment.clipIndexInTrack;
                gathered->trackIndex = segment.trackIndex;
                gathered->clipType = segment.clipType;
            }
            for (STNSpeechWord word : qAsConst(first->words)) {
                // One key for all pieces keeps buildCaptions from starting a new caption at each
                // 15 s edge.
                word.clipKey = clipOrdinal;
                gathered->words.append(word);
            }
        }
        ++clipOrdinal;
        if (gathered)
            collected.append({ clip.second.inPoint, clip.first, gathered });
    }
    // Captions go into their row in the order of the clips on the timeline.
    std::stable_sort(collected.begin(), collected.end(),
        [](const SClipResult& a, const SClipResult& b) { return a.inPoint < b.inPoint; });
    // The sort is stable, so clips with equal inPoint are still in the map's order: kind, then
    // track, then index.
    for (const SClipResult& clip : qAsConst(collected))
        m_results.append(clip.result);
    // The pieces' own results are folded into the clips'.
    for (auto& clip : m_segments)
        for (STNVoiceSegment& segment : clip.second.pieces) {
            // Their words were copied into the clip results above. Clearing the list as well makes
            // a second pass skip the piece instead of using deleted results.
            qDeleteAll(segment.results);
            segment.results.clear();
        }
}

void CTNVoiceIdentifyHelper::cancelIdentify()
{
    // This and m_run change before the segments go: a recogniseSegments waiting further up the
    // stack tests both when it resumes and leaves without using its iterators. The new m_run still
    // stops it if setCancelled(false) comes first. convertFile does not reset m_cancelled, so
    // setCancelled(false) must precede the next run, or recognise does nothing.
    m_cancelled = 1;
    ++m_run;
    removePieceFiles();
    m_segments.clear();
    m_iat->stop();
}
