#pragma once

// The progress a server-side reverse reports, heard on the test's thread. A QSignalSpy would be
// called on the reverse's own thread (it connects directly); this receiver takes the values queued.

#include "CTNHttpGetReverseResource.h"

#include <QList>
#include <QObject>
#include <QTest>

class CTNReverseProgress {
public:
    explicit CTNReverseProgress(CTNHttpGetReverseResource& reverse)
    {
        QObject::connect(&reverse, &CTNHttpGetReverseResource::signalReverseProgress, &m_receiver,
            [this](float value) { m_values << value; });
    }

    // Waits until count values have come, at most 20 s; whether exactly that many came.
    bool heard(int count)
    {
        return QTest::qWaitFor([&] { return m_values.size() >= count; }, 20000) && m_values.size() == count;
    }
    const QList<float>& values() const { return m_values; }

private:
    QObject m_receiver;
    QList<float> m_values;
};
