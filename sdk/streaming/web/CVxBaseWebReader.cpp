#include "CVxBaseWebReader.h"

#include "CVxWebReaderManager.h"
#include "VxWebReaderEvents_p.h"

CVxBaseWebReader::~CVxBaseWebReader() = default;

void CVxBaseWebReader::postRequest(int index, bool prefetch, std::int32_t* seenProgress)
{
    if (seenProgress)
        *seenProgress = m_manager->progress();
    addRef();
    m_manager->postEvent(new CVxWebRequestEvent(CVxRefPtr<CVxBaseWebReader>(this), index, prefetch));
}
