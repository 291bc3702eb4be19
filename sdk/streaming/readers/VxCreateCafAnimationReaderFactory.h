#pragma once

#include "IVxVideoFileReaderFactory.h"

class CVxInterruptionRefObject;
class IVxVideoEffectResourceManager;

// The factory of readers that play ".caf" animations as video clips, handed out with one
// reference. The readers take the host frames they join colour and alpha into from the resource
// manager's allocator; without a manager, animations with an alpha stream give no frames. The
// option and the interrupt flag are accepted for the video source's sake and not used: an
// animation is read from a local file and never blocks on the network.
VxResult VxCreateCafAnimationReaderFactory(IVxVideoEffectResourceManager* resourceManager, int option,
    CVxInterruptionRefObject* interrupt, IVxVideoFileReaderFactory** out);
