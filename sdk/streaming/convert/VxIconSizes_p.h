#pragma once

#include <QSize>

// The sizes of the icon engine.

// The icon size the engine works with: size rounded up to even, within 64 to 512.
int VxIconEngineSize(int size);
// The number of readers the engine keeps open: the value of VX_MAX_ICON_READER (text, may be null)
// when it is a number from 1 to 127, else 64.
int VxIconReaderLimit(const char* environmentValue);
// The thumbnail of a video frame of width x height: its shorter side the icon size, its longer
// side even and at least 1.
QSize VxVideoThumbnailSize(int width, int height, int iconSize);
