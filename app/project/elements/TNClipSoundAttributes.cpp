// The sound and speed attributes that the "video" and "audio" elements share.
#include "TNClipElements_p.h"

#include "CTNClip.h"
#include "CVxProjClip.h"
#include "CVxXmlStreamAttributes.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNReadChanges_p.h"
#include "TNXmlText_p.h"

namespace {

// The speeds a clip plays at; the SDK clamps any other to them.
constexpr float kLowestSpeed = 0.01f;
constexpr float kHighestSpeed = 100.0f;

} // namespace

void writeSoundAndSpeed(CVxXmlStreamWriter& writer, const CVxProjClip& clip)
{
    float left = 0.0f;
    float right = 0.0f;
    clip.getVolumeGain(&left, &right);
    writeAttribute(writer, "volume", numberText(left));
    writeAttribute(writer, "speed", numberText(clip.getSpeed()));
    writeAttribute(writer, "curvesSpeedString", clip.getCurvesVariableSpeedString().toQString());
    writeAttribute(writer, "keepAudioPitch", flagText(clip.getKeepAudioPitch()));
    writeAttribute(writer, "fadeInDuration", timeText(clip.getAudioFadeInDuration()));
    writeAttribute(writer, "fadeOutDuration", timeText(clip.getAudioFadeOutDuration()));
}

void readSoundAndSpeed(const CVxXmlStreamAttributes& attributes, CTNClip& clip, bool keepTiming)
{
    const auto has = [&attributes](const char* name) { return attributes.hasAttribute(CVxLatin1String(name)); };
    if (has("volume"))
        clip.setVolumeGain(numberAttribute(attributes, "volume"));
    const bool keepAudioPitch = flagAttribute(attributes, "keepAudioPitch");
    if (!keepTiming && has("speed")) {
        // Outside the clip's range the speed would be clamped to it: a damaged 0 plays a clip a
        // hundred times as long.
        const float speed = numberAttribute(attributes, "speed");
        if (speed >= kLowestSpeed && speed <= kHighestSpeed)
            clip.changeSpeed(speed, keepAudioPitch);
        else
            noteReadChange("the speed %g of %s is out of range; it stays 1", double(speed),
                clip.getFilePath().toUtf8().constData());
    }
    if (!keepTiming && has("curvesSpeedString"))
        clip.changeCurvesVariableSpeed(attributeText(attributes, "curvesSpeedString").toString(), keepAudioPitch);
    if (has("fadeInDuration"))
        clip.setAudioFadeInDuration(timeAttribute(attributes, "fadeInDuration"));
    if (has("fadeOutDuration"))
        clip.setAudioFadeOutDuration(timeAttribute(attributes, "fadeOutDuration"));
}
