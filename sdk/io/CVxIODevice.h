#pragma once

#include <cstdint>

// The SDK's byte-stream device. Its open modes are shared by the devices and the file engines under
// them.
class CVxIODevice {
public:
    enum OpenModeFlag : std::uint32_t {
        NotOpen = 0x00,
        ReadOnly = 0x01,
        WriteOnly = 0x02,
        ReadWrite = ReadOnly | WriteOnly,
        Append = 0x04, // starts at the end; for files it implies WriteOnly
        Truncate = 0x08,
        Text = 0x10, // devices drop "\r" when reading and write "\n" as "\r\n"
    };
    // A set of OpenModeFlag bits. Higher bits are kept with the mode and mean nothing.
    using OpenMode = std::uint32_t;
};
