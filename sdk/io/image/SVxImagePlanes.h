#pragma once

#include <cstdint>

// One image in memory: where each plane starts and how many bytes lie from one of its rows to the
// next. Entries past the pixel format's plane count are null. The record does not own the pixels.
struct SVxImagePlanes {
    std::uint8_t* data[4] = {};
    int lineSize[4] = {};
};

// Layouts of the pixel formats 0-17. Formats 13 and 14 are GPU textures and, like any number
// outside the table, have no planes. A row of a plane is padded to the line alignment, a power of
// two; the planes of one buffer follow each other in plane order without gaps. A negative width
// or height counts as 0. Pure arithmetic; these never log.

int VxPlaneCountOfPixelFormat(int format);
// Rows of the plane; the height for planes that are not halved vertically, for planes past the
// format's planes and for numbers outside the table.
int VxPlaneHeightOfPixelFormat(int format, int height, int plane);
// Samples (interleaved pairs for NV12, NV21 and P010LE chroma) in one row of the plane.
int VxPlaneWidthOfPixelFormat(int format, int width, int plane);

// Bytes of a buffer that holds the image; 0 when the size does not fit in 32 bits or a padded line
// does not fit the record's int.
std::uint32_t VxImageBufferSize(int format, int width, int height, int alignment);

// Clears the record, then points it at the planes of an image laid out from buffer. A null buffer
// leaves the plane pointers null and fills only the line sizes; a null record is ignored.
void VxFillImagePlanes(SVxImagePlanes* planes, std::uint8_t* buffer, int format, int width, int height, int alignment);

// Target becomes source moved down by row image rows: vertically halved chroma planes move by half
// as many, rounded down. Null plane pointers stay null; nothing happens when a record is null.
void VxOffsetImagePlanes(const SVxImagePlanes* source, int format, int row, SVxImagePlanes* target);
