#pragma once

#include "CTNVideoClipFilter.h"

#include <QString>

#include <cstdint>

class CTNFilter;
class CVxAppFxInstance;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The "fxParams" element of one effect instance: its plain values that differ from their declared
// defaults, its keyframed parameters with their control points, its mask and its expression
// variables; and the "maskData" element of a raw clip effect. Every effect element, the
// positioner, the captions and stickers, and the bridge's snapshots carry it.
//
// The readers stand on the element's start and read to its end element; they set values through
// the effect's wrapper only, so a wrapper without an instance reads the element and changes
// nothing. A value that does not parse becomes 0 (false, empty); a keyframe entry of the wrong
// shape is passed over. Nothing is reported.

// Writes nothing for a null instance, and nothing when it has neither declared parameters to look
// at nor mask shapes. skipDeclaredParams leaves the declared parameters out (packaged clip and
// track effects); keyframesOnly writes the keyframed parameters alone (captions and stickers).
void writeFxParams(CVxXmlStreamWriter& writer, CVxAppFxInstance* instance, bool skipDeclaredParams, bool keyframesOnly);
// The "paramKeyframe" of one parameter; nothing when it has no keyframes.
void writeParamKeyframes(CVxXmlStreamWriter& writer, CVxAppFxInstance& instance, const char* name);
// Reads to the end element and sets nothing for a null filter.
void readFxParams(CVxXmlStreamReader& reader, CTNFilter* filter);
// Every declared parameter of the filter loses its keyframes and takes its declared default (a
// structured value stays): a snapshot that holds the whole effect then gives back exactly the
// values and keyframes it lists, none when it lists none.
void resetEveryParam(CTNFilter& filter);
// Every declared parameter of the filter loses its keyframes; plain values stay.
void removeEveryKeyframe(CTNFilter& filter);
// The reader stands on "paramKeyframe".
void readParamKeyframes(CVxXmlStreamReader& reader, CTNFilter& filter);
// The reader stands on "exprVarMap"; every variable comes back as a float.
void readExprVarMap(CVxXmlStreamReader& reader, CTNFilter& filter);
// The reader stands on a mask "fxParam": its shapes become the value of key (for a mask effect
// an empty key is its "Region Info", for any other effect its "Region Data"), and with keyTime
// other than -1 the keyframe of key at that time too.
void readMaskShapes(CVxXmlStreamReader& reader, CTNFilter& filter, const QString& key, std::int64_t keyTime);

void writeMaskData(CVxXmlStreamWriter& writer, const CTNVideoClipFilter::MaskInfo& info);
// The reader stands on "maskData"; nothing is set for a null wrapper.
void readMaskData(CVxXmlStreamReader& reader, CTNVideoClipFilter* wrapper);
