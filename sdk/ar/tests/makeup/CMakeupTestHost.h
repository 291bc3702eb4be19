#pragma once

#include "CVxMakeupContext.h"
#include "CVxMakeupRegistry.h"
#include "IVxVideoEffect.h"

// The makeup effect as the context sees it, for tests that drive the context themselves: the
// sub-effects attached to a parent effect (none without one), one shared state, and a count of the
// scene cache clears asked for.
class CMakeupTestHost final : public IVxMakeupEffectHost {
public:
    explicit CMakeupTestHost(IVxVideoEffect* parent = nullptr)
        : m_parent(parent)
    {
    }

    void ClearSceneCaches() override { ++sceneCacheClears; }
    IVxVideoEffect* SubEffect(const char* name) override
    {
        IVxVideoEffect* found = nullptr;
        if (m_parent)
            m_parent->GetSubEffect(name, &found);
        // The parent keeps what is attached to it.
        const CVxComPtr<IVxVideoEffect> held(found);
        return found;
    }
    std::shared_ptr<IVxMakeupSharedState> SharedState(
        const std::function<std::shared_ptr<IVxMakeupSharedState>()>& make) override
    {
        if (!m_state)
            m_state = make();
        return m_state;
    }

    CVxMakeupRegistry* registry() const { return dynamic_cast<CVxMakeupRegistry*>(m_state.get()); }

    int sceneCacheClears = 0;

private:
    IVxVideoEffect* m_parent;
    std::shared_ptr<IVxMakeupSharedState> m_state;
};
