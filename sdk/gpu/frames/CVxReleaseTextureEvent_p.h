#pragma once

#include "CQelTexture.h"
#include "CVxEvent.h"

// A texture on its way back to its texture manager from another thread. The reference goes with
// the event when the manager does not take it.
class CVxReleaseTextureEvent : public CVxEvent {
public:
    static constexpr int kType = 1001;

    explicit CVxReleaseTextureEvent(CVxRefPtr<CQelTexture> texture);
    ~CVxReleaseTextureEvent() override;

    CVxRefPtr<CQelTexture> TakeTexture() { return std::move(m_texture); }

private:
    CVxRefPtr<CQelTexture> m_texture;
};
