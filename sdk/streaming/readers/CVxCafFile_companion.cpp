#include "CVxCafFile.h"

#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxMessageLogger.h"
#include "CVxStringList.h"

#include <algorithm>

// The companion "<path>.json" holds the repeat pattern "start ms;end ms;count", which is fitted
// into the animation: the section starts inside it, lasts at least a millisecond and ends by its
// end. Any other shape leaves the animation without a pattern.
void CVxCafFile::loadCompanion()
{
    const CVxString companionPath = m_path + CVxLatin1String(".json");
    if (!CVxFile::exists(companionPath))
        return;
    CVxFile companion(companionPath);
    if (!companion.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().warning() << "Failed to open CAF companion file " << companionPath;
        return;
    }
    const CVxJsonDocument document = CVxJsonDocument::fromJson(companion.readAll());
    const CVxString text = document.object().value(CVxLatin1String("repeatPattern")).toString();
    const CVxStringList parts = text.split(CVxChar(';'), CVxString::DropEmpty);
    if (parts.size() != 3)
        return;
    float start = std::max(parts[0].toFloat(), 0.0f);
    float end = std::max(parts[1].toFloat(), start + 1.0f);
    if (!(start < m_durationMs))
        start = 0.0f;
    end = std::min(end, m_durationMs);
    const int count = std::max(parts[2].toInt(nullptr, 10), 0);
    m_repeatPattern = SVxCafLoopRange { start, end, float(count) };
}
