/*
 * Builds the storyboard XML for a single picture by joining fixed text with quoted attribute
 * values.
 */
#include "VxWatermarkDescription.h"

#include "CVxLatin1String.h"

CVxString VxWatermarkDescription(
    int sceneWidth, int sceneHeight, const CVxString& source, int width, int height, float transX, float transY)
{
    // Joined in one pass rather than filled in with arg(), which would fill a "%4" in the name
    // again.
    const auto quoted = [](const CVxString& value) { return CVxLatin1String("\"") + value + CVxLatin1String("\""); };
    const auto number = [&](int value) { return quoted(CVxString::number(value)); };
    // Six significant digits at most: 12.3456789 is written as 12.3457.
    const auto decimal = [&](float value) { return quoted(CVxString::number(double(value), 'g', 6)); };
    // The attribute names end in "=" without a quote because the helpers supply both quotes; width
    // 320 becomes width="320". A literal with quotes of its own would double them.
    return CVxLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>        <storyboard sceneWidth=")
        + number(sceneWidth) + CVxLatin1String(" sceneHeight=") + number(sceneHeight)
        + CVxLatin1String(">            <track source=") + quoted(source.toHtmlEscaped()) + CVxLatin1String(" width=")
        + number(width) + CVxLatin1String(" height=") + number(height)
        + CVxLatin1String(" clipStart=\"0\" clipDuration=\"1000\" repeat=\"true\">                <effect "
                          "name=\"transform\">                    <param name=\"transX\" value=")
        + decimal(transX) + CVxLatin1String("/>                    <param name=\"transY\" value=") + decimal(transY)
        + CVxLatin1String("/>                </effect>            </track>        </storyboard>");
}
