#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>

struct SVxIcon;

// Receives thumbnails; the application derives from it. Counted: the icon engine holds a count for
// each request it has not delivered yet.
//
// Threads: called on the GUI thread, or inside the request call when the thumbnail is cached.
class CVxIconGetter : public CVxRefCountedObjBase {
public:
    // A thumbnail handed over without a request.
    virtual void onIconReady(SVxIcon* icon);
    // The thumbnail of a request.
    virtual void onIconReady(SVxIcon* icon, std::int64_t requestId);
    // No thumbnail could be made for the request (an unreadable or damaged file, say), so that a
    // receiver waiting for it can stop.
    virtual void onIconFailed(std::int64_t requestId);

protected:
    ~CVxIconGetter() override;
};
