#pragma once

class CVxEngineClip;

// The speed above which a clip of that frame size plays too fast for its decoder to show every frame:
// 4 up to twice the pixels of 1920 x 1080, then 4 divided by the whole multiple of them, and 1 from
// 3840 x 2160 on.
double VxVideoSpeedThreshold(int width, int height);

// A speed that neither a curve nor a ramp changes.
bool VxHasConstantSpeed(const CVxEngineClip& clip);

// Whether the clip runs faster than the threshold of its frame size at a constant speed, or follows a
// speed curve; the reader of such a clip is told the key-frame spacing of the file's index.
bool VxIsFastPlayback(const CVxEngineClip& clip, int width, int height);
