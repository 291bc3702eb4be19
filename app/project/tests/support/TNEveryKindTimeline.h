#pragma once

// Test-only: a project holding an element of every kind the document keeps of tracks and clips,
// over generated media, for the round trips and the export of a reopened draft.

#include <QString>
#include <QStringList>

class CTNTimeline;

struct STNTestMedia {
    // The quarter clip, a still picture, a tone and a picture in the clip backgrounds' folder.
    QString video;
    QString still;
    QString tone;
    QString backgroundName;
};

// Writes the still, the tone and the background picture into the folder; the video is given.
// False when one cannot be written.
bool writeTestMedia(const QString& folder, const QString& video, STNTestMedia* media);

// On the main timeline (its black track at index 0): two video tracks of video and still clips
// with effect, raw effect and audio effect lists, volume effects, fades, a speed curve, image
// motion, each fill and background mode of the positioner with animation packages, attachments
// and transitions; two audio tracks of tone clips with effects, a transition, speeds and fades.
// The rows are numbered as the editor numbers them. False, with the failure recorded, when the
// model refuses a step.
bool fillEveryKind(CTNTimeline& timeline, const STNTestMedia& media);

// The media list with one local footage and the audio list with one, and an entry of one cloud
// footage whose thumbnails and waveforms the resource cache holds.
QStringList localFootages(const STNTestMedia& media, bool audio);
QString cloudFootageEntry();
QString cloudPublicPath();
