#pragma once

// Test-only: a project of fifty clips (videos, pictures and tones, trimmed, with transitions
// between them) over generated media, for the drafts' round trip and the kill test of a save.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

class CTNTimeline;

constexpr int kVideoClipsPerTrack = 15;
constexpr int kAudioClipsPerTrack = 10;

struct STNFiftyClipMedia {
    QStringList videos;
    QString still;
    QStringList tones;
};

// Writes the media into the folder; false when one cannot be written.
bool writeFiftyClipMedia(const QString& folder, STNFiftyClipMedia* media);
// Two video tracks of videos and pictures, trimmed a little differently each, with a fade between
// every other pair; two audio tracks of trimmed tones with a cross-fade between every third pair.
bool fillFiftyClips(CTNTimeline& timeline, const STNFiftyClipMedia& media);
// What a user sees of the timeline, one line a clip: its track, file, place, trims and whether a
// transition follows it.
QStringList clipsOf(const CTNTimeline& timeline);
// The media list (videos and the picture) or the audio list of the media, as the media page keeps it.
QStringList fiftyClipFootages(const STNFiftyClipMedia& media, bool audio);
// Every file the drafts root holds, by its path under the root.
QMap<QString, QByteArray> draftFiles();
