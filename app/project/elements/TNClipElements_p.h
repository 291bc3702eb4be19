#pragma once

class CTNClip;
class CTNTrack;
class CTNVideoClip;
class CVxProjClip;
class CVxProjVideoClip;
class QXmlStreamAttributes;
class QXmlStreamReader;
class QXmlStreamWriter;

// The "video" and "audio" elements of one clip: the SDK clip's values, and what only the
// application keeps when the track holds a wrapper of the clip. Their own attributes so far; the
// effect lists, positioner and attachments inside them are passed over.

// The track's wrapper of the SDK clip; null when it holds none.
CTNClip* wrapperOf(const CVxProjClip& clip, const CTNTrack& track);

void writeVideoClip(QXmlStreamWriter& writer, const CVxProjVideoClip& clip, const CTNTrack& track);
// The reader stands on "video": applies its attributes to the clip and reads to its end element.
// keepTiming leaves the clip's speed, speed curve and freeze frame as they are.
void readVideoClipProperties(QXmlStreamReader& reader, CTNVideoClip& clip, bool keepTiming);

void writeAudioClip(QXmlStreamWriter& writer, const CVxProjClip& clip, const CTNTrack& track);
// The reader stands on "audio".
void readAudioClipProperties(QXmlStreamReader& reader, CTNClip& clip, bool keepTiming);

// Volume, speed, speed curve and fades, which both elements hold; keepTiming leaves the speed and
// its curve alone.
void writeSoundAndSpeed(QXmlStreamWriter& writer, const CVxProjClip& clip);
void readSoundAndSpeed(const QXmlStreamAttributes& attributes, CTNClip& clip, bool keepTiming);
