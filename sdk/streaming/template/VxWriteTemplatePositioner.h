#pragma once

class CVxProjVideoClip;
class CVxXmlStreamWriter;

// The "positioner" element of a clip whose property effect is enabled: "advanced" when it uses
// packages or a mask, which then also writes its changed parameters and mask; a "basic" one writes
// only its keyframed parameters besides its placement and background. GUI thread.
void VxWriteTemplatePositioner(CVxXmlStreamWriter& writer, CVxProjVideoClip& clip);
