#pragma once

#include "SVxImagePlanes.h"

// The plane geometry and the plane copy of the pixel-conversion module. They agree with the
// layouts of SVxImagePlanes.h; unlike those, the geometry queries log a format without host
// planes (13, 14 and numbers outside 0-17) as an error.

// Writes the row bytes of the plane and, when asked, the row size rounded up to the alignment.
// Either output may be null. A planar format has 0 row bytes past its planes; a packed format
// answers with its one plane for any plane index. Formats without planes give 0.
void VxcGetLineInfoForImagePlane(int format, int width, int plane, int* rowBytes, int* alignedLineSize, int alignment);

// Rows of the plane; the height past the format's planes and for formats without planes.
int VxcGetActualHeightForImagePlane(int format, int height, int plane);

// Copies every plane of the format row by row, each side stepping by its own line size (negative
// line sizes walk upwards), in one block when both line sizes equal the row bytes. Null records
// and null plane pointers are skipped. Source and target must not overlap.
void VxcCopyImage(const SVxImagePlanes* source, SVxImagePlanes* target, int format, int width, int height);
