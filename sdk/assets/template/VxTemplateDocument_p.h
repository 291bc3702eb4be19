#pragma once

class CVxXmlStreamReader;
struct SVxTemplateDesc;
struct SVxTemplateReadContext;

// The readers of a template file's document elements, each given the reader on its element's
// start tag. Elements of other names are skipped whole; reading stops quietly at an XML error.

// The document: the "template" element wherever it stands among the top-level elements.
void VxReadTemplateDocument(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context);
// The "template" element: its "type", "footages" and "timeline". context holds the templates
// being read, for nested ones.
void VxReadTemplateElement(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context);
void VxReadTemplateTimeline(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context);
void VxReadTemplateFootages(CVxXmlStreamReader& reader, SVxTemplateDesc& desc);
// The attributes only; the end tag is left to the caller's walk.
void VxReadTemplateWatermark(CVxXmlStreamReader& reader, SVxTemplateDesc& desc);
