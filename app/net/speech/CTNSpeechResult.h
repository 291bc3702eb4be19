#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

// One recognised alternative of a word.
struct STNSpeechCandidate {
    float score = 0.0f;
    QString text;
};

// One word of a dictation reply: its begin in units of 10 ms (from the start of the piece's audio,
// or on the timeline once placed) and the clip it came from.
struct STNSpeechWord {
    int begin = 0;
    QList<STNSpeechCandidate> candidates;
    int clipKey = 0;
};

// One caption cut from recognised words: times in milliseconds on the timeline, the clip it is
// bound to by kind (0 video, 1 audio), track index and index in the track.
struct STNCaptionRecord {
    QString text;
    int start = 0;
    int duration = 0;
    std::int64_t reserved = 0;
    int clipIndexInTrack = -1;
    int trackIndex = -1;
    int clipType = 0;
};

// One parsed dictation reply, or, once merged, all words of one clip; the captions cut from them.
//
// Threads: GUI thread.
class CTNSpeechResult : public QObject {
    Q_OBJECT

public:
    explicit CTNSpeechResult(QObject* parent = nullptr);

    // Moves the piece's words onto the timeline (inPoint and offset in microseconds) and drops the
    // words without a candidate.
    void placeWords(std::int64_t inPoint, std::int64_t offset, double speed);
    // Captions of at most maxCaptionChars UTF-16 units, broken at marks, gaps and 4 seconds.
    QList<STNCaptionRecord> buildCaptions() const;

    int maxCaptionChars = 13;
    int sn = 0;
    bool ls = false;
    int clipIndexInTrack = -1;
    int trackIndex = -1;
    int clipType = 0;
    QList<STNSpeechWord> words;
    int code = -1;
    QString message;
    QString sid;
    int status = -1;
};

// Whether the text is a comma, full stop or question mark, full-width or ASCII.
bool isSpeechBreakMark(const QString& text);

// Whether the text is JSON, read as parseSpeechReply reads it.
bool isSpeechReply(const QString& reply);
// Fills the result from one reply text; every word gets the key. Keys of the wrong type are left at
// their defaults and an unreadable text leaves the result as it was; always true.
bool parseSpeechReply(const QString& reply, int key, CTNSpeechResult* result);
