// The sound and speed attributes that the "video" and "audio" elements share.
#include "TNClipElements_p.h"

#include "CTNClip.h"
#include "CVxProjClip.h"
#include "CVxXmlStreamAttributes.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNXmlText_p.h"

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
    if (!keepTiming && has("speed"))
        clip.changeSpeed(numberAttribute(attributes, "speed"), keepAudioPitch);
    if (!keepTiming && has("curvesSpeedString"))
        clip.changeCurvesVariableSpeed(attributeText(attributes, "curvesSpeedString").toString(), keepAudioPitch);
    if (has("fadeInDuration"))
        clip.setAudioFadeInDuration(timeAttribute(attributes, "fadeInDuration"));
    if (has("fadeOutDuration"))
        clip.setAudioFadeOutDuration(timeAttribute(attributes, "fadeOutDuration"));
}
