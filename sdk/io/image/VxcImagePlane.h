#pragma once

#include "SVxImagePlanes.h"

// The plane geometry and the plane copy of the pixel-conversion module. They agree with the
// layouts of SVxImagePlanes.h; unlike those, the geometry queries report a format without host
// planes (13, 14 and numbers outside 0-17) on the debugger output, whatever the log level, since
// the pixel layer keeps out of the SDK log.

// The planes of the format; 0, reported, for a format without host planes.
int VxcPlaneCountOfPixFmt(int format);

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

// VxFillImagePlanes and VxImageBufferSize, reporting a format without host planes. A null record
// is ignored without a report.
void VxcLayoutImagePlanes(
    SVxImagePlanes* planes, std::uint8_t* buffer, int format, int width, int height, int alignment);
std::uint32_t VxcImageBufferSize(int format, int width, int height, int alignment);

// Makes target a bottom-up view of source: each plane of the format points at its last row and
// steps by the negated line size, so that reading the view top-down reads the image upside down.
// Planes past the format's planes are left alone; target may be source. A plane with no rows keeps
// its pointer, and a line size that cannot be negated gives a null plane. Nothing happens when a
// record is null.
void VxcFlipImageVertically(const SVxImagePlanes* source, int format, int height, SVxImagePlanes* target);
