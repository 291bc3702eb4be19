#pragma once

#include <cstdint>

struct SVxIcon;

// What receives the thumbnails a clip view asked for: the icon record (valid during the call), its
// time in microseconds and the request's id.
//
// Threads: called on the GUI thread, or inside the request call when the thumbnail is cached.
class IVxIconGeneratorCallBack {
public:
    virtual ~IVxIconGeneratorCallBack() = default;
    virtual void iconReady(SVxIcon* icon, std::int64_t time, std::int64_t requestId) = 0;
};
