// Speech to caption records over the bridge's convertor and a loopback dictation service: pieces of
// 15 seconds keyed by the clip, words placed on the timeline, results per clip in timeline order;
// the limit, a dropped connection, a cancel and a conversion that never reports leave no result.
#include "CTNVoiceIdentifyHelper.h"
#include "BridgeTesting.h"
#include "CTNLoopbackSpeechServer.h"
#include "CTNSDKCommonInterface.h"
#include "CTNVoiceParam.h"
#include "CTNiatAPI.h"
#include "ITNSpeechConvertor.h"
#include "TNNetworkTestSupport.h"
#include "VxPumpEventsUntil.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr std::int64_t kSecondUs = 1000000;

// A convertor whose conversions start and never end.
class CSilentConvertor : public ITNSpeechConvertor {
public:
    std::int64_t convert(CVxFileConvertGetter*, const CVxString&, const CVxString&, std::int64_t, std::int64_t,
        const CVxSettingsMap&) const override
    {
        return ++m_tasks;
    }
    void cancel() const override { ++cancels; }
    mutable int cancels = 0;

private:
    mutable std::int64_t m_tasks = 0;
};

class CTNVoiceIdentifyHelperTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        trustTestAuthority(m_server.authorityFile());
        configureSpeechService(m_server.service());
        m_audio = m_folder.filePath(QStringLiteral("talk.m4a"));
        ASSERT_TRUE(VxWriteTestAudio(m_audio.toStdString(), 44100, 2, 25000));
        m_helper.iat()->setReplyTimeout(3000);
    }
    void TearDown() override
    {
        configureSpeechService({});
        forgetTestAuthority();
        BridgeTest::TearDown();
    }

    CTNVoiceParam* param(std::int64_t inPoint, std::int64_t trimIn, std::int64_t trimOut, int track, int index,
        const QString& path = QString())
    {
        auto* p = new CTNVoiceParam(&m_helper);
        p->filePath = path.isEmpty() ? m_audio : path;
        p->inPoint = inPoint;
        p->trimIn = trimIn;
        p->trimOut = trimOut;
        p->clipType = 1;
        p->trackIndex = track;
        p->clipIndexInTrack = index;
        return p;
    }

    static QString reply(const QString& word, int begin)
    {
        return CTNLoopbackSpeechServer::wordsReply({ { word, begin } }, 2);
    }

    CTNLoopbackSpeechServer m_server;
    QTemporaryDir m_folder;
    QString m_audio;
    CTNVoiceIdentifyHelper m_helper;
};

TEST_F(CTNVoiceIdentifyHelperTest, TwoClipsAtOneInPointKeepTheirOwnPiecesAndCaptions)
{
    // The later clip on the timeline is the first one asked for.
    m_helper.setParams({ param(4 * kSecondUs, 0, 5 * kSecondUs, 1, 0), param(0, 2 * kSecondUs, 22 * kSecondUs, 0, 0),
        param(4 * kSecondUs, 1 * kSecondUs, 3 * kSecondUs, 0, 1) });
    m_server.setScripts({ STNSpeechScript::answering({ reply(QStringLiteral("乙"), 10) }),
        STNSpeechScript::answering({ reply(QStringLiteral("甲"), 20) }),
        STNSpeechScript::answering({ reply(QStringLiteral("天"), 30) }),
        STNSpeechScript::answering({ reply(QStringLiteral("丙"), 40) }) });
    QSignalSpy finished(&m_helper, &CTNVoiceIdentifyHelper::signalIdentifyFinish);
    ASSERT_TRUE(m_helper.convertFile()) << m_helper.getMessage().toStdString();

    const struct {
        int track, index, piece;
        qint64 bytes;
    } pieces[] = { { 0, 0, 1, 15 * 32000 }, { 0, 0, 2, 5 * 32000 }, { 0, 1, 1, 2 * 32000 }, { 1, 0, 1, 5 * 32000 } };
    for (const auto& piece : pieces) {
        const QFileInfo pcm(CTNVoiceIdentifyHelper::pcmPathFor(1, piece.track, piece.index, piece.piece));
        EXPECT_EQ(pcm.absolutePath(), QDir(CTNSDKCommonInterface::getRecordFileDir()).absolutePath());
        EXPECT_NEAR(pcm.size(), piece.bytes, 3200) << pcm.fileName().toStdString();
    }
    ASSERT_TRUE(VxPumpEventsUntil([&finished] { return finished.count() > 0; }));
    ASSERT_EQ(m_server.connections().size(), 4);
    for (const STNSpeechConnection& seen : m_server.connections()) {
        EXPECT_TRUE(seen.rejection.isEmpty()) << seen.rejection.toStdString();
        EXPECT_TRUE(seen.frameErrors.isEmpty()) << seen.frameErrors.join(QLatin1Char('|')).toStdString();
    }

    // In timeline order; the pieces went by clip (kind, track, index).
    const QList<CTNSpeechResult*>& results = m_helper.results();
    ASSERT_EQ(results.size(), 3);
    QStringList seen;
    for (const CTNSpeechResult* result : results)
        for (const STNCaptionRecord& caption : result->buildCaptions())
            seen << QStringLiteral("%1@%2 %3/%4/%5")
                        .arg(caption.text)
                        .arg(caption.start)
                        .arg(caption.clipType)
                        .arg(caption.trackIndex)
                        .arg(caption.clipIndexInTrack);
    // The second piece of the first clip lies 15 s on, inside that clip's caption.
    EXPECT_EQ(results[0]->words.value(1).begin, 1520);
    EXPECT_EQ(seen,
        QStringList(
            { QStringLiteral("乙甲@100 1/0/0"), QStringLiteral("天@4300 1/0/1"), QStringLiteral("丙@4400 1/1/0") }))
        << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(finished.count(), 1);
    // The speech of the clips does not stay behind.
    for (const auto& piece : pieces)
        EXPECT_FALSE(QFileInfo::exists(CTNVoiceIdentifyHelper::pcmPathFor(1, piece.track, piece.index, piece.piece)));
}

TEST_F(CTNVoiceIdentifyHelperTest, RefusesAtOnceWhatItCannotRecognise)
{
    m_helper.setParams({ param(0, 0, kSecondUs, 0, 0, QStringLiteral("https://cdn.test/list.m3u8")) });
    EXPECT_FALSE(m_helper.convertFile());

    configureSpeechService({});
    QFile::remove(CTNVoiceIdentifyHelper::pcmPathFor(1, 0, 0, 1));
    m_helper.setParams({ param(0, 0, kSecondUs, 0, 0) });
    EXPECT_FALSE(m_helper.convertFile());
    EXPECT_EQ(m_helper.getMessage(), CTNiatAPI::configurationProblem({}));
    EXPECT_FALSE(QFileInfo::exists(CTNVoiceIdentifyHelper::pcmPathFor(1, 0, 0, 1)));
}

TEST_F(CTNVoiceIdentifyHelperTest, EndsWithAMessageAndNoResultOnTheLimitOrADroppedConnection)
{
    struct SCase {
        const char* name;
        STNSpeechScript script;
        QString message;
        int connections;
    };
    const SCase cases[] = {
        { "the limit stops the run at its first piece",
            STNSpeechScript::answering({ CTNLoopbackSpeechServer::codeReply(CTNiatAPI::kLimitReachedCode) }),
            QStringLiteral("The usage times reached the upper limit"), 1 },
        { "a connection dropped mid-piece ends the run", STNSpeechScript::closingAfter(3), QString(), 1 },
    };
    for (const SCase& test : cases) {
        m_server.setScripts({ test.script });
        const int before = m_server.connections().size();
        m_helper.setParams({ param(0, 0, 20 * kSecondUs, 0, 0) });
        QSignalSpy finished(&m_helper, &CTNVoiceIdentifyHelper::signalIdentifyFinish);
        ASSERT_TRUE(m_helper.convertFile()) << test.name;
        ASSERT_TRUE(VxPumpEventsUntil([&finished] { return finished.count() > 0; })) << test.name;
        EXPECT_TRUE(m_helper.results().isEmpty()) << test.name;
        EXPECT_EQ(m_server.connections().size() - before, test.connections) << test.name;
        if (test.message.isEmpty())
            EXPECT_FALSE(m_helper.getMessage().isEmpty()) << test.name;
        else
            EXPECT_EQ(m_helper.getMessage(), test.message) << test.name;
    }
}

TEST_F(CTNVoiceIdentifyHelperTest, ACancelWhileRecognisingEndsQuietlyAndANewStartRunsAtOnce)
{
    m_server.setScripts({ STNSpeechScript::silence(), STNSpeechScript::answering({ reply(QStringLiteral("好"), 5) }) });
    m_helper.setParams({ param(0, 0, 3 * kSecondUs, 0, 0) });
    QSignalSpy finished(&m_helper, &CTNVoiceIdentifyHelper::signalIdentifyFinish);
    // The cancel comes while the piece is recognised, as the waiting dialog's button does.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this, &watch] {
        if (m_server.connections().size() == 1) {
            watch.stop();
            m_helper.cancelIdentify();
        }
    });
    watch.start(10);
    ASSERT_TRUE(m_helper.convertFile());
    ASSERT_TRUE(VxPumpEventsUntil([&watch] { return !watch.isActive(); }));
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(CTNVoiceIdentifyHelper::pcmPathFor(1, 0, 0, 1)));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(m_helper.results().isEmpty());

    m_helper.setCancelled(false);
    ASSERT_TRUE(m_helper.convertFile());
    ASSERT_TRUE(VxPumpEventsUntil([&finished] { return finished.count() > 0; }));
    ASSERT_EQ(m_helper.results().size(), 1);
    EXPECT_EQ(m_helper.results().first()->buildCaptions().value(0).text, QStringLiteral("好"));
}

TEST_F(CTNVoiceIdentifyHelperTest, AConversionThatNeverReportsIsGivenUpAfterTheClipsLength)
{
    const ITNSpeechConvertor* bridgeConvertor = speechConvertor();
    CSilentConvertor silent;
    installSpeechConvertor(&silent);
    m_helper.setConvertAllowance(100);
    m_helper.setParams({ param(0, 0, kSecondUs / 2, 0, 0) });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(m_helper.convertFile());
    installSpeechConvertor(bridgeConvertor);
    // The allowance set, not the default half minute, however loaded the machine.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_GE(clock.elapsed(), 600);
    EXPECT_EQ(silent.cancels, 1);
    EXPECT_FALSE(m_helper.getMessage().isEmpty());
    EXPECT_TRUE(m_server.connections().isEmpty());
}

} // namespace
