#pragma once

#include "IVxVideoFrame.h"

// The frame's "non-premul" property reads as true: its colours are not multiplied by its alpha.
bool VxIsNonPremultipliedFrame(IVxVideoFrame* frame);
