#pragma once

#include "SVxImagePlanes.h"

// A picture: its planes with their format and size. Views handed out by a helper point into its
// buffers and stay valid until the next call on it.
struct VxcImageView {
    SVxImagePlanes planes;
    int pixelFormat = -1;
    int width = 0;
    int height = 0;
};
