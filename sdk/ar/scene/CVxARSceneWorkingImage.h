#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

#include <functional>

// The picture a frame of "ar scene" has drawn so far: the input at first, then the result of each
// step that drew into a frame of its own, which it keeps alive while it is current.
class CVxARSceneWorkingImage {
public:
    using Step = std::function<void(IVxVideoFrame* source, IVxVideoFrame* target)>;

    explicit CVxARSceneWorkingImage(IVxVideoFrame* input)
        : m_current(input)
    {
    }

    IVxVideoFrame* current() const { return m_current; }

    // frame becomes current; held (empty for a frame someone else keeps) keeps it alive.
    void take(IVxVideoFrame* frame, CVxComPtr<IVxVideoFrame> held)
    {
        m_current = frame;
        m_held = std::move(held);
    }

    // Runs the step from the current picture into frame, which becomes current; false, with
    // nothing run, when there is no frame.
    bool advance(CVxComPtr<IVxVideoFrame> frame, const Step& step)
    {
        if (!frame)
            return false;
        step(m_current, frame.get());
        IVxVideoFrame* made = frame.get();
        take(made, std::move(frame));
        return true;
    }

private:
    IVxVideoFrame* m_current;
    CVxComPtr<IVxVideoFrame> m_held;
};
