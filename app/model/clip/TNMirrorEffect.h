#pragma once

class CTNVideoClip;
class CTNVideoClipFilter;

// The clip's mirror effect: the first "Transform 2D" of its raw effect list marked "forMirror",
// made on first use at index 5 of that list (its end when shorter). Null when the SDK refuses it.
//
// Threads: GUI thread only.
namespace TNMirrorEffect {

CTNVideoClipFilter* getOrCreate(CTNVideoClip& clip);
// Null when the clip has none yet.
CTNVideoClipFilter* find(const CTNVideoClip& clip);

} // namespace TNMirrorEffect
