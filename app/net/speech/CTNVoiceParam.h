#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class CTNClip;

// What speech recognition takes of one clip: its media, speed, place on the timeline (inPoint),
// trims in the source (microseconds) and where it sits: kind (0 video, 1 audio), track, index.
//
// Threads: GUI thread.
class CTNVoiceParam : public QObject {
    Q_OBJECT

public:
    explicit CTNVoiceParam(QObject* parent = nullptr);

    // Through the reader the model installs; a null clip, or no reader, leaves the fields alone.
    void fillFromClip(const CTNClip* clip);

    QString filePath;
    double speed = 1.0;
    std::int64_t inPoint = 0;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    int clipType = 0;
    int clipIndexInTrack = -1;
    int trackIndex = -1;
};

// The model's answer to which fields a clip has (app_model installs it before main).
class ITNSpeechClipFields {
public:
    virtual void fill(const CTNClip& clip, CTNVoiceParam& param) const = 0;

protected:
    ~ITNSpeechClipFields() = default;
};

void installSpeechClipFields(const ITNSpeechClipFields* fields);
