#pragma once

#include "CVxStoryboardDescription.h"
#include "CVxStoryboardParamSet.h"
#include "CVxXmlStreamReader.h"
#include "SVxStoryboardTrackEntry.h"
#include "VxDescriptionValues.h"

#include <memory>
#include <vector>

// Steps the description's element readers share.

// With the reader on an element's start tag: calls readChild with the reader on each child's start
// tag, until the element's end tag (named endName) or the end of the input. readChild reads or
// skips the child whole.
template <typename Name, typename ReadChild>
void VxReadChildElements(CVxXmlStreamReader& reader, const Name& endName, ReadChild readChild)
{
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (token == CVxXmlStreamReader::EndElement && reader.name() == endName)
            return;
        if (token == CVxXmlStreamReader::StartElement)
            readChild(reader.name());
    }
}

// The "effect" element the reader is on, read against the description's registry; null, with the
// element read, when its name is unknown.
std::unique_ptr<CVxStoryboardParamSet> VxReadStoryboardEffect(CVxStoryboardDescription& description,
    CVxXmlStreamReader& reader, double ownerDuration, const CVxString& nameOverride = CVxString(),
    const CVxString& endElementName = CVxString());

// A "track" or "textTrack" element appended to entries when the keep rule holds (kept text tracks
// also go to the description's text tracks).
void VxReadStoryboardTrackEntry(CVxStoryboardDescription& description, std::vector<SVxStoryboardTrackEntry>& entries,
    CVxXmlStreamReader& reader, int flags);
// A "trackGroup" element appended to entries when it kept any entry; skipped with an error beyond
// the depth limit.
void VxReadStoryboardGroupEntry(CVxStoryboardDescription& description, std::vector<SVxStoryboardTrackEntry>& entries,
    CVxXmlStreamReader& reader, int flags, int depth);

// A float rounded to the nearest int the way "(int)(x + 0.5)" cuts it, kept inside the int range.
int VxRoundHalfUpToInt(float value);
