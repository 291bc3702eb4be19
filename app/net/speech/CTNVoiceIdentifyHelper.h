#pragma once

#include "CTNSpeechResult.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

class CTNiatAPI;
class CTNVoiceParam;
struct STNVoicePieceWatch;

// One piece of at most 15 seconds of a clip's sound, as 16 kHz mono PCM.
struct STNVoiceSegment {
    QString pcmPath;
    int index = 0;
    std::int64_t inPoint = 0;
    float speed = 1.0f;
    // Microseconds: in the source file, from the clip's trim in, the piece's length.
    std::int64_t start = 0;
    std::int64_t offset = 0;
    std::int64_t length = 0;
    std::int64_t taskId = 0;
    int clipIndexInTrack = -1;
    int trackIndex = -1;
    int clipType = 0;
    QList<CTNSpeechResult*> results;
    bool merged = false;
    std::shared_ptr<STNVoicePieceWatch> watch;
};

// Turns the speech of the chosen clips into caption records: the SDK's convertor cuts each clip's
// sound into PCM pieces in the record-file folder (the GUI thread waits, bounded by the clips'
// length), every piece goes through the dictation service while the event loop keeps turning, and
// the words land on the timeline, one result per clip; the PCM files go once recognised. A run
// that fails, hits the usage limit or is cancelled leaves no result. Pieces and their files are
// keyed by the clip's kind, track and index.
//
// Threads: GUI thread; only the convertor's getters run elsewhere, on atomics.
class CTNVoiceIdentifyHelper : public QObject {
    Q_OBJECT

public:
    static constexpr std::int64_t kPieceLength = 15000000;

    explicit CTNVoiceIdentifyHelper(QObject* parent = nullptr);
    ~CTNVoiceIdentifyHelper() override;

    void setParams(const QList<CTNVoiceParam*>& params) { m_params = params; }
    void setCancelled(bool cancelled) { m_cancelled = cancelled; }
    // One per clip after a finished run, in the order of the clips on the timeline.
    const QList<CTNSpeechResult*>& results() const { return m_results; }
    CTNiatAPI* iat() const { return m_iat; }
    // The conversion wait's allowance beside the clips' length, milliseconds.
    void setConvertAllowance(int milliseconds) { m_convertAllowanceMs = milliseconds; }
    void cancelIdentify();
    // The PCM file of a clip's piece (1-based).
    static QString pcmPathFor(int clipType, int trackIndex, int clipIndexInTrack, int piece);

signals:
    void signalIdentifyFinish();

public slots:
    // Every piece through the service, then one result per clip; false when the run ended early:
    // cancelled, superseded, the limit or a failure.
    bool runiat();
    // False, with getMessage() saying why when it can, when nothing could be converted.
    bool convertFile();
    QString getMessage() const { return m_message; }

private:
    using ClipKey = std::tuple<int, int, int>;
    struct SClipPieces {
        std::int64_t inPoint = 0;
        QMap<std::int64_t, STNVoiceSegment> pieces;
    };

    bool startConversion(const CTNVoiceParam& param, const std::shared_ptr<std::atomic<int>>& ended);
    bool waitForConversions(int started, const std::shared_ptr<std::atomic<int>>& ended, std::int64_t length);
    void recognise(int run);
    bool recogniseSegments(int run);
    void collectResults();
    void clearRun();
    // The clips' speech is not kept once it was recognised.
    void removePieceFiles();

    QList<CTNVoiceParam*> m_params;
    std::map<ClipKey, SClipPieces> m_segments;
    QList<CTNSpeechResult*> m_results;
    int m_cancelled = 0;
    int m_run = 0;
    int m_convertAllowanceMs = 30000;
    CTNiatAPI* m_iat;
    QString m_message;
};
