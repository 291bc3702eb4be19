#pragma once

#include "TNClipElements_p.h"

class CTNClip;
class CTNVideoClip;
class CVxProjClip;
class CVxProjVideoClip;
class QXmlStreamReader;
class QXmlStreamWriter;

// The effect lists inside a clip's element: "videoFxs" and "rawVideoFxs" of a video clip (its
// effect list and the raw list applied before its placement), "audioFxs" of any clip; each written
// only when its list is not empty, an effect the SDK list misses left out after the error record.
// Read into a clip, they make its effects anew (a packaged effect, which a clip cannot take yet, is
// passed over), or bind its wrappers to the effects its SDK clip already holds, in order.

// The video clip's wrapper, when there is one, gives the raw effects' mask descriptions.
void writeVideoEffectLists(QXmlStreamWriter& writer, const CVxProjVideoClip& clip, const CTNVideoClip* wrapper);
void writeAudioEffectList(QXmlStreamWriter& writer, const CVxProjClip& clip);
// The reader stands on "videoFxs" (raw false) or "rawVideoFxs" (raw true).
void readVideoFxs(QXmlStreamReader& reader, CTNVideoClip& clip, bool raw, ETNClipEffects effects);
// The reader stands on "audioFxs".
void readAudioFxs(QXmlStreamReader& reader, CTNClip& clip, ETNClipEffects effects);
// Before a clip's effects are made anew: the video clip's lists, or the audio effects of any clip.
void removeVideoEffects(CTNVideoClip& clip);
void removeAudioEffects(CTNClip& clip);
