#pragma once

// What the engine asks of the web reader manager while it stops its components: wake the readers
// blocked on web data, and let them wait again afterwards. Called on the stopping thread.
class IVxWebReaderInterrupt {
public:
    virtual ~IVxWebReaderInterrupt() = default;
    virtual void setInterruptMode(bool interrupt) = 0;
};
