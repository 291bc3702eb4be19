#include "ITNEffectWrappers.h"
#include "ITNElementCodec.h"
#include "ITNFootageIdSource.h"
#include "ITNProjectDocument.h"
#include "ITNTimelineItems.h"
#include "ITNTimelineWrappers.h"

namespace {

// Written before main by the start-up registrations, read afterwards on the GUI thread.
const ITNTimelineWrappers* s_timelineWrappers = nullptr;
const ITNEffectWrappers* s_effectWrappers = nullptr;
const ITNProjectDocument* s_projectDocument = nullptr;
const ITNElementCodec* s_elementCodec = nullptr;
const ITNTimelineItems* s_timelineItems = nullptr;
ITNFootageIdSource* s_footageIdSource = nullptr;

} // namespace

void installTimelineWrappers(const ITNTimelineWrappers* wrappers)
{
    s_timelineWrappers = wrappers;
}

const ITNTimelineWrappers* timelineWrappers()
{
    return s_timelineWrappers;
}

void installEffectWrappers(const ITNEffectWrappers* wrappers)
{
    s_effectWrappers = wrappers;
}

const ITNEffectWrappers* effectWrappers()
{
    return s_effectWrappers;
}

void installProjectDocument(const ITNProjectDocument* document)
{
    s_projectDocument = document;
}

const ITNProjectDocument* projectDocument()
{
    return s_projectDocument;
}

void installElementCodec(const ITNElementCodec* codec)
{
    s_elementCodec = codec;
}

const ITNElementCodec* elementCodec()
{
    return s_elementCodec;
}

void installTimelineItems(const ITNTimelineItems* items)
{
    s_timelineItems = items;
}

const ITNTimelineItems* timelineItems()
{
    return s_timelineItems;
}

void installFootageIdSource(ITNFootageIdSource* source)
{
    s_footageIdSource = source;
}

ITNFootageIdSource* footageIdSource()
{
    return s_footageIdSource;
}
