// Cutting a 10-minute clip's sound into the 15-second pieces of 16 kHz mono PCM that speech
// recognition sends, while the GUI thread waits: the speech driver through the SDK's convert engine
// beside the ffmpeg command making the same pieces, one run a piece.
#include "CBenchFolder.h"
#include "CTNVoiceIdentifyHelper.h"
#include "CTNVoiceParam.h"
#include "CVxMediaFileConvertor.h"
#include "CVxMessageLogger.h"
#include "ITNSpeechConvertor.h"
#include "VxBenchApplication.h"
#include "VxBenchCommand.h"
#include "VxTestMedia.h"

#include <QSettings>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kSpeechClipMs = 10 * 60 * 1000;
constexpr int kSpeechPieceSeconds = 15;

struct SSpeechBenchMedia {
    CBenchFolder folder { "tarnelo-speech-bench" };
    std::string clip = folder.path() + "/talk.m4a";
    bool written = VxWriteTestAudio(clip, 44100, 2, kSpeechClipMs);
};

const SSpeechBenchMedia& speechBenchMedia()
{
    static const SSpeechBenchMedia media;
    return media;
}

// The engine's convertor as the bridge hands it to the driver.
class CBenchSpeechConvertor final : public ITNSpeechConvertor {
public:
    CBenchSpeechConvertor()
        : m_convertor(new CVxMediaFileConvertor())
    {
    }
    std::int64_t convert(CVxFileConvertGetter* getter, const CVxString& inputPath, const CVxString& outputPath,
        std::int64_t start, std::int64_t end, const CVxSettingsMap& settings) const override
    {
        return m_convertor->convertMediaFile(getter, inputPath, outputPath, start, end, 0, settings);
    }
    void cancel() const override { m_convertor->cancelTask(); }

private:
    CVxRefPtr<CVxMediaFileConvertor> m_convertor;
};

void BM_SpeechPieces_Tarnelo(benchmark::State& state)
{
    benchApplication();
    VxSetLogLevel(1);
    const SSpeechBenchMedia& media = speechBenchMedia();
    if (!media.written) {
        state.SkipWithError("the clip cannot be written");
        return;
    }
    // The driver asks for a configured service before it converts; the settings stay in the
    // benchmark's folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(media.folder.path()));
    QSettings settings;
    settings.setValue(QStringLiteral("SpeechEndpoint"), QStringLiteral("wss://127.0.0.1:9/v2/iat"));
    settings.setValue(QStringLiteral("SpeechAppId"), QStringLiteral("a1b2c3d4"));
    settings.setValue(QStringLiteral("SpeechApiKey"), QStringLiteral("k"));
    settings.setValue(QStringLiteral("SpeechApiSecret"), QStringLiteral("s"));
    settings.sync();
    CBenchSpeechConvertor convertor;
    installSpeechConvertor(&convertor);
    CTNVoiceIdentifyHelper helper;
    CTNVoiceParam param;
    param.filePath = QString::fromStdString(media.clip);
    param.trimOut = std::int64_t(kSpeechClipMs) * 1000;
    param.clipType = 1;
    param.trackIndex = 0;
    param.clipIndexInTrack = 0;
    helper.setParams({ &param });
    for (auto _ : state) {
        helper.setCancelled(false);
        if (!helper.convertFile()) {
            state.SkipWithError("the pieces were not converted");
            break;
        }
        state.PauseTiming();
        // No service answers here: the run ends before its recognition and its files go.
        helper.cancelIdentify();
        state.ResumeTiming();
    }
    installSpeechConvertor(nullptr);
}

void BM_SpeechPieces_FfmpegCommand(benchmark::State& state)
{
    const SSpeechBenchMedia& media = speechBenchMedia();
    if (!media.written) {
        state.SkipWithError("the clip cannot be written");
        return;
    }
    const std::string output = media.folder.path() + "/piece.pcm";
    for (auto _ : state) {
        for (int start = 0; start * 1000 < kSpeechClipMs; start += kSpeechPieceSeconds) {
            const int length = std::min(kSpeechPieceSeconds, kSpeechClipMs / 1000 - start);
            if (!runBenchCommand({ "ffmpeg", "-y", "-loglevel", "error", "-ss", std::to_string(start), "-t",
                    std::to_string(length), "-i", media.clip, "-ac", "1", "-ar", "16000", "-f", "s16le", output })) {
                state.SkipWithError("ffmpeg failed");
                return;
            }
        }
    }
}

} // namespace

BENCHMARK(BM_SpeechPieces_Tarnelo)->Name("SpeechPieces/Vx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpeechPieces_FfmpegCommand)
    ->Name("SpeechPieces/FfmpegCommand")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
