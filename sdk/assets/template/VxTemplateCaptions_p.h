#pragma once

#include "SVxTemplateCaptionDesc.h"

#include <vector>

class CVxXmlStreamReader;

// Appends the captions of a "captions" list (the reader on its start tag) to list; the timeline,
// a track and a clip hold such lists alike.
void VxReadTemplateCaptions(CVxXmlStreamReader& reader, std::vector<SVxTemplateCaptionDesc>& list);
void VxReadTemplateCompoundCaptions(CVxXmlStreamReader& reader, std::vector<SVxTemplateCompoundCaptionDesc>& list);
void VxReadTemplateStickers(CVxXmlStreamReader& reader, std::vector<SVxTemplateStickerDesc>& list);
