// Reads arbitrary text as a dictation reply, then places its words and cuts its captions: no crash,
// every word keeps the key it was given, and every caption holds some of the words' text.
#include "CTNSpeechResult.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString reply = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    CTNSpeechResult result;
    if (!parseSpeechReply(reply, 3, &result))
        std::abort();
    for (const STNSpeechWord& word : qAsConst(result.words))
        if (word.clipKey != 3)
            std::abort();
    result.placeWords(size % 7 * 1000000, size % 3 * 15000000, 0.5 + size % 4);
    for (const STNSpeechWord& word : qAsConst(result.words))
        if (word.candidates.isEmpty())
            std::abort();
    for (const STNCaptionRecord& caption : result.buildCaptions())
        if (caption.text.size() > int(size))
            std::abort();
    return 0;
}
