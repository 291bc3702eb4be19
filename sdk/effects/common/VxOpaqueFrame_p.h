#pragma once

class IVxVideoFrame;

// Whether every pixel of the frame is fully opaque: a host format without alpha always is; an alpha
// plane or channel, on the host or in a GPU texture (read back through the current QELA context), is
// looked at. A frame whose pixels cannot be read counts as not opaque.
bool VxIsOpaqueFrame(IVxVideoFrame* frame);
