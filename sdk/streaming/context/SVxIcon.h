#pragma once

#include "CVxRefCountedObjBase.h"

#include <QImage>

#include <cstdint>

// A thumbnail of a media file at a time (microseconds into the file). Counted; the image is shared
// between a record and its copies, so a copy outlives or dies before its original freely.
struct SVxIcon : CVxRefCountedObjBase {
    SVxIcon(QImage image, std::int64_t time)
        : image(std::move(image))
        , time(time)
    {
    }

    // A new record of the same image at another time.
    CVxRefPtr<SVxIcon> copyAtTime(std::int64_t otherTime) const;

    const QImage image;
    const std::int64_t time;

protected:
    ~SVxIcon() override = default;
};
