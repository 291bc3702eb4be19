#include "CVxCurveTableCache_p.h"

const SVxCurveBytes& CVxCurveTableCache::Get(const CVxString& text)
{
    const auto found = m_index.find(text);
    if (found != m_index.end()) {
        m_recency.splice(m_recency.begin(), m_recency, found->second);
        return m_recency.front().second;
    }
    m_recency.emplace_front(text, VxCurveBytes(text));
    m_index[text] = m_recency.begin();
    while (m_recency.size() > kLimit) {
        m_index.erase(m_recency.back().first);
        m_recency.pop_back();
    }
    return m_recency.front().second;
}
