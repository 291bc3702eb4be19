#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"

#include <cstdint>
#include <vector>

// One setting of a makeup; only kinds 0 and 1 carry the second text.
struct SVxMakeupItem {
    CVxString text;
    std::int32_t value = 0;
    std::int32_t kind = 0;
    CVxString secondText;
};

struct SVxMakeup {
    CVxString name;
    std::vector<SVxMakeupItem> items;
};

// The makeups that the makeup effect applies. Steps between keyframes.
class CVxMakeupEffectInfo final : public CVxFxArbitraryData {
public:
    std::vector<SVxMakeup>& makeups() { return m_makeups; }
    const std::vector<SVxMakeup>& makeups() const { return m_makeups; }

private:
    std::vector<SVxMakeup> m_makeups;
};
