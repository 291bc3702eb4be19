#pragma once

#include <cstddef>

// One of the three constant tables of a resource bundle (see VxResourceFormat.h). The bytes belong
// to the program image or to the caller, and must outlive the bundle's registration and every file
// opened on it.
struct SVxResourceTable {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

inline bool operator==(const SVxResourceTable& a, const SVxResourceTable& b)
{
    return a.data == b.data && a.size == b.size;
}
