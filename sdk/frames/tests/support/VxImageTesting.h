#pragma once

#include "CVxByteArray.h"

// A GIF of 26 bytes: a canvas of 10498 x 24576 and one empty frame that covers it, which a decoder
// would fill whole, twice over for a region.
inline CVxByteArray VxHugeCanvasGif()
{
    const unsigned char bytes[] = { 'G', 'I', 'F', '8', '9', 'a', 0x02, 0x29, 0x00, 0x60, 0x00, 0x00, 0x00, 0x2C, 0x00,
        0x00, 0x00, 0x00, 0x02, 0x29, 0x00, 0x60, 0x00, 0x02, 0x00, 0x3B };
    return CVxByteArray(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
}

// A GIF of 23 bytes with the same screen and a first frame of 422 x 12288, which Qt gives as an
// image of 10498 x 1; its decoder still allocates the whole screen.
inline CVxByteArray VxHugeScreenGifWithASmallFrame()
{
    const unsigned char bytes[] = { 'G', 'I', 'F', '8', '9', 'a', 0x02, 0x29, 0x00, 0x60, 0x00, 0x00, 0x00, 0x2C, 0x00,
        0x00, 0x00, 0x00, 0x00, 0xA6, 0x01, 0x00, 0x30 };
    return CVxByteArray(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
}
