#pragma once

#include <cstdint>

// The alignment flags of a layout, with the text engine's values.
enum EVxTextAlignment : std::uint32_t {
    VxAlignLeft = 0x01,
    VxAlignRight = 0x02,
    VxAlignHCenter = 0x04,
    VxAlignJustify = 0x08,
    VxAlignTop = 0x20,
    VxAlignBottom = 0x40,
    VxAlignVCenter = 0x80,
};

// How lines wrap, numbered as the text engine numbers them.
enum EVxTextWrapMode : std::uint32_t {
    VxNoWrap = 0,
    VxWrapAtWordBoundary = 1,
    VxWrapManual = 2, // only at hard breaks
    VxWrapAnywhere = 3,
    VxWrapAtWordBoundaryOrAnywhere = 4,
};

// The options a layout is made with. Plain value, copied into each layout.
struct SVxTextLayoutOptions {
    struct SFlags {
        std::uint32_t alignment : 8; // EVxTextAlignment flags
        // How lines align against each other inside the text block: 0 none, 1 left, 2 right, 4 centre.
        std::uint32_t innerAlignment : 4;
        std::uint32_t wrapMode : 4; // EVxTextWrapMode
        std::uint32_t underline : 1; // the whole text
    };

    SFlags flags { VxAlignLeft, 0, VxWrapAtWordBoundary, 0 };
    float lineSpacing = 0; // extra pixels between lines
    float tabStopDistance = -1; // pixels when above 0, otherwise the text engine's default
};
