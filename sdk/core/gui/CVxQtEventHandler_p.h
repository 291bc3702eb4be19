#pragma once

#include <QEvent>
#include <QObject>

// The Qt side of one platform event handler: a QObject on the GUI thread that receives the wake-up
// event and is the context of the handler's delayed-function timers. It knows its handler only by id
// and finds it in the registry, so that a wake-up that arrives after the handler is gone finds
// nothing instead of freed memory. Lives on, and is used by, the GUI thread.
class CVxQtEventHandler : public QObject {
public:
    static constexpr QEvent::Type WakeUp = QEvent::Type(QEvent::User + 1);

    explicit CVxQtEventHandler(int handlerId);

protected:
    void customEvent(QEvent* event) override;

private:
    const int m_handlerId;
};

// Deletes a CVxQtEventHandler at once on its own thread, and through its thread's event loop from any
// other, where Qt may be delivering to it at that moment.
struct CVxQtEventHandlerDeleter {
    void operator()(CVxQtEventHandler* handler) const;
};
