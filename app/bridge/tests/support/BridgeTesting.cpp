#include "BridgeTesting.h"

#include "AssetPackageTesting.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "SVxAssetPackageManagerCallback.h"
#include "VxAssetPackageType.h"
#include "VxBoundedWait.h"
#include "VxTestMedia.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kColourTolerance = 6;

std::mutex s_recordsMutex;
std::vector<std::string> s_records;
VxLogFileSink s_previousSink = nullptr;

} // namespace

bool writeQuarterClip(const QString& path, int frameCount)
{
    STestVideoSpec recipe;
    recipe.width = kClipWidth;
    recipe.height = kClipHeight;
    recipe.frameCount = frameCount;
    recipe.paint = VxPaintTestQuarters;
    return VxWriteTestVideo(QFile::encodeName(path).toStdString(), recipe);
}

bool showsQuarters(const QImage& picture, std::string* why)
{
    if (picture.size() != QSize(1280, 720)) {
        if (why)
            *why = "a picture of " + describe(picture);
        return false;
    }
    const QPoint centre(640, 360);
    const QPoint offsets[4] = { { -60, -30 }, { 60, -30 }, { -60, 30 }, { 60, 30 } };
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QRgb pixel = picture.pixel(centre + offsets[quarter]);
        const int expected = VxTestFullRangeLevel(kTestQuarterLuma[quarter]);
        for (const int channel : { qRed(pixel), qGreen(pixel), qBlue(pixel) }) {
            if (std::abs(channel - expected) > kColourTolerance) {
                if (why)
                    *why = "quarter " + std::to_string(quarter) + " shows " + QColor(pixel).name().toStdString()
                        + " instead of grey " + std::to_string(expected);
                return false;
            }
        }
    }
    return true;
}

QMap<QString, QString> probeVideoFile(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("v:0"),
            QStringLiteral("-show_entries"), QStringLiteral("stream=width,height,codec_name:format=duration"),
            QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), path });
    QMap<QString, QString> values;
    if (!ffprobe.waitForFinished(kBoundedWaitMs) || ffprobe.exitCode() != 0)
        return values;
    for (const QByteArray& line : ffprobe.readAllStandardOutput().split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return values;
}

double meanVolumeDb(const QString& path, double start, double length)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-ss"), QString::number(start),
            QStringLiteral("-t"), QString::number(length), QStringLiteral("-i"), path, QStringLiteral("-vn"),
            QStringLiteral("-af"), QStringLiteral("volumedetect"), QStringLiteral("-f"), QStringLiteral("null"),
            QStringLiteral("-") });
    if (!ffmpeg.waitForFinished(kBoundedWaitMs) || ffmpeg.exitCode() != 0)
        return std::nan("");
    // "[Parsed_volumedetect_0 @ 0x...] mean_volume: -21.3 dB"
    const QString report = QString::fromUtf8(ffmpeg.readAllStandardError());
    const QRegularExpressionMatch mean
        = QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+|-inf) dB")).match(report);
    if (!mean.hasMatch())
        return std::nan("");
    bool ok = false;
    const double db = mean.captured(1).toDouble(&ok);
    return ok ? db : -std::numeric_limits<double>::infinity();
}

std::string describe(const QImage& image)
{
    if (image.isNull())
        return "no picture";
    return std::to_string(image.width()) + " x " + std::to_string(image.height());
}

void CLogRecords::install()
{
    clear();
    s_previousSink = VxSetLogFileSink(collect);
}

void CLogRecords::clear()
{
    const std::lock_guard<std::mutex> lock(s_recordsMutex);
    s_records.clear();
}

void CLogRecords::uninstall()
{
    VxSetLogFileSink(s_previousSink);
    VxSetLogToFile(false);
    VxSetLogLevel(3);
}

bool CLogRecords::contains(const std::string& text) const
{
    const std::lock_guard<std::mutex> lock(s_recordsMutex);
    return std::any_of(s_records.begin(), s_records.end(),
        [&](const std::string& record) { return record.find(text) != std::string::npos; });
}

void CLogRecords::collect(const char* text)
{
    const std::lock_guard<std::mutex> lock(s_recordsMutex);
    s_records.emplace_back(text);
}

void CRecordingContextCallback::onPlaybackEOF(CVxProjTimeline*)
{
    ++playbackEnds;
}

void CRecordingContextCallback::onCompileCompleted(
    CVxProjTimeline*, bool, std::int32_t completionCode, const CVxString&, std::int32_t)
{
    ++compilesCompleted;
    lastCompletionCode = completionCode;
}

void BridgeTest::SetUp()
{
    log.install();
}

void BridgeTest::TearDown()
{
    CTNEngineManager::destroyInstance();
    EXPECT_FALSE(log.contains("timeline object(s) undestroyed")) << "the bridge left timelines in the context";
    log.uninstall();
}

QString BridgeTest::clipPath() const
{
    // One clip for every test of the binary.
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("quarters.mp4"));
    static const bool written = writeQuarterClip(path, kClipFrames);
    EXPECT_TRUE(written);
    return path;
}

QSharedPointer<CTNTimeline> BridgeTest::mainTimelineWithClip()
{
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    if (!timeline)
        return timeline;
    CTNTrack* track = timeline->appendVideoTrack();
    EXPECT_NE(track, nullptr);
    if (track) {
        EXPECT_NE(track->appendClip(clipPath()), nullptr);
    }
    return timeline;
}

void BridgeTest::savePortraitRatio(const QString& ratioName, const SVxRational& frameRate, std::int64_t rulerDuration)
{
    SVxProjVideoSettings video;
    video.width = 720;
    video.height = 1280;
    const QSharedPointer<CTNTimeline> portrait = bridge()->createTimeline(video, frameRate, SVxProjAudioSettings(), 4);
    ASSERT_TRUE(portrait);
    bridge()->saveRatioTimelineData(ratioName, portrait.data(), rulerDuration, {}, {});
    ASSERT_TRUE(bridge()->destroyVxsTimeline(portrait.data()));
}

const char* const kBackgroundIds[15] = {
    "d3206e9a-be7e-4f0e-be3b-654158fc87b9",
    "217b159e-79d5-4f8e-8535-20861248d4d1",
    "f31e7702-587c-41c3-97c3-90af377f914a",
    "fdae4f85-90f1-46ed-b207-209db3511df1",
    "f513a297-4b3a-4b65-ac19-4aeaae5c8360",
    "323d8f09-fbdb-4f28-a3ca-19615d3e6d5f",
    "dd0f6c58-d0d9-4f61-8dfc-63078acf37c7",
    "71a0677b-5573-4e09-8918-636ad3a0291a",
    "d6bc9a5f-ddcd-4f4e-a754-8d36d1e8d74b",
    "ffba65e2-9ace-4560-9ebe-df02cebd1f82",
    "b4e4ffb2-3dd2-4ca7-9c76-a10b79e8ffe0",
    "9cc48c75-b3ce-4f55-9f7a-4840836a2fb4",
    "4afb969a-8503-4fbd-8ace-da48e3ce0876",
    "31e619eb-7136-402b-8c6c-873f1a436257",
    "74315313-46e9-4dae-be4b-5b6584600792",
};

QString writePackage(const QString& folder, const QString& id, int assetType, const std::string& infoMembers,
    const std::vector<std::pair<std::string, std::string>>& files)
{
    const CTemporaryFolder scratch;
    const std::string name = id.toStdString();
    std::vector<STestArchiveEntry> entries = { { name + "/", "" },
        { name + "/info.json", "{\"uuid\": \"" + name + "\", \"minSdkVersion\": \"1.0.0\"" + infoMembers + "}" } };
    for (const auto& [file, contents] : files)
        entries.push_back({ name + "/" + file, contents });
    const std::string zip = testZip(scratch, entries);
    const QString path = folder + QLatin1Char('/') + id + QStringLiteral(".pkg");
    QFile out(path);
    const std::string container = testContainer(scratch, zip, 2, std::uint32_t(assetType));
    if (!out.open(QIODevice::WriteOnly)
        || out.write(container.data(), qint64(container.size())) != qint64(container.size()))
        return QString();
    return path;
}

QString writeMaterialPackage(const QString& folder, const QString& id, int assetType, int version)
{
    const std::string versionKey = version > 0 ? ", \"version\": " + std::to_string(version) : std::string();
    return writePackage(folder, id, assetType, versionKey, {});
}

namespace {

std::string textStoryboard(int width, int height)
{
    return "<storyboard sceneWidth=\"" + std::to_string(width) + "\" sceneHeight=\"" + std::to_string(height)
        + "\"><textTrack source=\"\" clipStart=\"0\" clipDuration=\"4000\" height=\"72\" weight=\"75\" "
          "color=\"1,1,1,1\"/></storyboard>";
}

} // namespace

QString writeCaptionStyle(const QString& folder, const char* id, bool tallFile)
{
    std::vector<std::pair<std::string, std::string>> files = {
        { "info.xml",
            std::string("<captionStyleInfo uuid='") + id + "' version='1' minSdkVersion='1.0.0' supportedAspectRatio='"
                + (tallFile ? "16v9|9v16" : "16v9") + "'/>" },
        { "style.xml", textStoryboard(1280, 720) },
    };
    if (tallFile)
        files.push_back({ "style9v16.xml", textStoryboard(720, 1280) });
    return writePackage(folder, QLatin1String(id), 2, std::string(), files);
}

namespace {

class CInstallationCallback : public SVxAssetPackageManagerCallback {
public:
    void onAssetPackageInstallationFinished(const CVxString& packageId, const CVxString&, int, int error) override
    {
        finished = true;
        if (error == 0)
            id = packageId.toQString();
    }
    bool finished = false;
    QString id;
};

} // namespace

QString installTemplateAndWait(CTNEngineManager& bridge, const QString& packageFile, bool isProject)
{
    const int assetType = isProject ? 22 : 13;
    bridge.unInstallAsset(QFileInfo(packageFile).fileName().section(QLatin1Char('.'), 0, 0), assetType);
    CInstallationCallback callback;
    if (bridge.setAssetPackageManagerCallback(&callback) != 0)
        return QString();
    const std::optional<QString> started = bridge.installTemplatePackage(packageFile, isProject);
    if (started && started->isEmpty())
        static_cast<void>(QTest::qWaitFor([&] { return callback.finished; }, 30000));
    // The manager keeps no pointer to a callback that goes.
    static CInstallationCallback idle;
    bridge.setAssetPackageManagerCallback(&idle);
    return started && !started->isEmpty() ? *started : callback.id;
}

const char kRedSquareEffectId[] = "3E1B2C3D-0000-4E5F-8A9B-0123456789AB";

QString writeRedSquareEffect(const QString& folder)
{
    return writePackage(folder, QLatin1String(kRedSquareEffectId), 0, ", \"supportedAspectRatio\": \"16v9\"",
        { { "fx.xml",
              "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"red.png\" clipStart=\"0\" "
              "clipDuration=\"3000\" width=\"400\" height=\"400\"/></storyboard>" },
            { "red.png", solidPng(Qt::red) } });
}

const QString kFillableTemplateId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000120");

std::string solidPng(const QColor& colour)
{
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QString writeFillableTemplate(const QString& folder)
{
    const std::string xml
        = "<template><timeline width='640' height='360' fps='25/1'><videoTracks><videoTrack><videos>"
          "<video source='main' inPoint='0' outPoint='2000000' trimIn='0' trimOut='2000000'/>"
          "<video source='logo' inPoint='2000000' outPoint='3000000' trimIn='0' trimOut='1000000'/>"
          "</videos></videoTrack></videoTracks><captions>"
          "<caption defType='style' text='Low' inPoint='0' duration='2000000' zValue='1' ty='-100'/>"
          "<caption defType='style' text='High' inPoint='0' duration='2000000' zValue='2' ty='100'/>"
          "<caption defType='style' text='Later' inPoint='2500000' duration='500000' zValue='3'/>"
          "</captions></timeline><footages><footage id='main' name='main.mp4'/>"
          "<footage id='logo' name='logo.png' type='image' canReplace='false'/></footages></template>";
    return writePackage(folder, kFillableTemplateId, VxAssetTypeTemplate, "",
        { { "template.xml", xml }, { "logo.png", solidPng(Qt::red) } });
}

QImage grabTimelinePatiently(CTNEngineManager& bridge, CTNTimeline* timeline, std::int64_t time)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        QSignalSpy late(&bridge, &CTNEngineManager::signal_grabbImageFinished);
        const QImage picture = bridge.grabImageFromTimeline(timeline, time, 1, 1, 0);
        if (!picture.isNull())
            return picture;
        late.wait(60000);
    }
    return QImage();
}
