#pragma once

#include "SResourceInfo.h"

#include <QEvent>
#include <QString>

// The application's posted event: 1016 the main edit window's own, 1017 the start window's (an
// installed package's id as text). Posted with QCoreApplication::postEvent; Qt deletes it.
// The main edit window's own: a compile ended, whatever its completion code.
inline constexpr int kCompileEndedEvent = 1016;

class CTNCustomEvent : public QEvent {
public:
    CTNCustomEvent(int type, const QString& text, const SResourceInfo& resource = SResourceInfo())
        : QEvent(QEvent::Type(type))
        , m_text(text)
        , m_resource(resource)
    {
    }
    ~CTNCustomEvent() override;

    // Null from every sender.
    void* pointer() const { return m_pointer; }
    const QString& text() const { return m_text; }
    const SResourceInfo& resource() const { return m_resource; }

private:
    void* m_pointer = nullptr;
    QString m_text;
    SResourceInfo m_resource;
};
