/*
 * Gives each notification an empty body, so a receiver overrides just the ones it wants to hear
 * about.
 */
#include "CVxFileConvertGetter.h"

CVxFileConvertGetter::~CVxFileConvertGetter() = default;

void CVxFileConvertGetter::onConvertProgress(std::int64_t, float) { }

void CVxFileConvertGetter::onConvertFinished(std::int64_t, const CVxString&, const CVxString&, std::int32_t) { }

void CVxFileConvertGetter::onMuteDetected(std::int64_t, std::int64_t, std::int64_t) { }
