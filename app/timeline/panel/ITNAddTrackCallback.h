#pragma once

#include <QtPlugin>

#include <cstdint>

// Told the timeline's length when tracks are added; the timeline panel implements it.
class ITNAddTrackCallback {
public:
    // Milliseconds.
    virtual void setDuration(const std::int64_t& duration) = 0;

protected:
    ~ITNAddTrackCallback() = default;
};

Q_DECLARE_INTERFACE(ITNAddTrackCallback, "ITNAddTrackCallback")
