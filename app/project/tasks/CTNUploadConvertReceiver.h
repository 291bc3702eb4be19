#pragma once

#include "ITNConvertResultReceiver.h"

#include <QObject>

#include <functional>
#include <utility>

// The GUI-thread end of an upload's transcodings: the convert getter hands every ended conversion
// to it there, and it passes the result on to the upload task's own thread.
class CTNUploadConvertReceiver : public QObject, public ITNConvertResultReceiver {
public:
    using TForward = std::function<void(const STNConvertResult&)>;

    explicit CTNUploadConvertReceiver(TForward forward)
        : m_forward(std::move(forward))
    {
    }

    void onFileConverted(const STNConvertResult& result) override { m_forward(result); }

private:
    const TForward m_forward;
};
