#include "CTNFileConvertorVoiceGetter.h"

#include "CVxMessageLogger.h"

CTNFileConvertorVoiceGetter::CTNFileConvertorVoiceGetter(std::shared_ptr<STNVoicePieceWatch> watch)
    : m_watch(std::move(watch))
{
}

void CTNFileConvertorVoiceGetter::onConvertFinished(std::int64_t, const CVxString&, const CVxString&, std::int32_t code)
{
    if (code != VxConvertCompleted)
        CVxMessageLogger().error() << "failed to convert file for(error id): " << code;
    int expected = STNVoicePieceWatch::kRunning;
    // A task reports its end once; the guard keeps the count right all the same.
    if (m_watch->state.compare_exchange_strong(
            expected, code == VxConvertCompleted ? STNVoicePieceWatch::kConverted : STNVoicePieceWatch::kFailed))
        m_watch->ended->fetch_add(1);
}
