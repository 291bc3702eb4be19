#pragma once

#include "CVxPlatformEventHandlerImpl_p.h"
#include "CVxQtEventHandler_p.h"

#include <memory>

// Carries a platform event handler's work to the GUI thread through Qt: a wake-up is a posted QEvent
// of type CVxQtEventHandler::WakeUp, a delayed function a single-shot QTimer. Created on the GUI
// thread once the QCoreApplication exists; wakeUp may be called from any thread, delayFunction on the
// GUI thread.
class CVxPlatformEventHandlerImplQt : public CVxPlatformEventHandlerImpl {
public:
    explicit CVxPlatformEventHandlerImplQt(CVxPlatformEventHandler& owner);

    void wakeUp() override;
    void delayFunction(unsigned msecs, std::function<void()> function) override;

private:
    // Its destruction cancels the pending timers.
    std::unique_ptr<CVxQtEventHandler, CVxQtEventHandlerDeleter> m_qtHandler;
};
