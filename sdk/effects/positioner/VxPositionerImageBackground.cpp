#include "VxPositionerImageBackground_p.h"

#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "VxGetAVFileInfo.h"

#include <algorithm>

namespace {

const char kDescriptionTemplate[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<storyboard sceneWidth=\"%1\" sceneHeight=\"%2\">\n"
                                    "    <track source=\"%3\" width=\"%4\" height=\"%5\" clipStart=\"0\" "
                                    "clipDuration=\"1000\" repeat=\"true\">\n"
                                    "        <effect name=\"transform\">\n"
                                    "            <param name=\"scaleX\" value=\"%6\"/>\n"
                                    "            <param name=\"scaleY\" value=\"%7\"/>\n"
                                    "            <param name=\"transX\" value=\"%8\"/>\n"
                                    "            <param name=\"transY\" value=\"%9\"/>\n"
                                    "        </effect>\n"
                                    "    </track>\n"
                                    "</storyboard>\n";

// The name as attribute text. '%' is written as a character reference so that the markers filled
// after it cannot match inside the name.
CVxString attributeText(const CVxString& text)
{
    return text.toHtmlEscaped().replace(CVxString("%"), CVxString("&#37;"));
}

bool probeImage(const CVxString& path, CVxGpuPositionerContext::SImageSize* known)
{
    SVxAVFileInfo info {};
    if (!VxGetAVFileInfo(path, &info, 0) || info.avFileType != VxAVFileTypeImage || info.videoStreamInfo.width <= 0
        || info.videoStreamInfo.height <= 0)
        return false;
    known->path = path;
    known->width = info.videoStreamInfo.width;
    known->height = info.videoStreamInfo.height;
    return true;
}

} // namespace

CVxString VxImageBackgroundDescription(
    const CVxString& fileName, int imageWidth, int imageHeight, int sceneWidth, int sceneHeight, double pan)
{
    const double scale = std::max(double(sceneHeight) / imageHeight, double(sceneWidth) / imageWidth);
    const double shiftX = (imageWidth * scale - sceneWidth) * 0.5 * -pan;
    const double shiftY = (imageHeight * scale - sceneHeight) * 0.5 * -pan;
    return CVxString(kDescriptionTemplate)
        .arg(sceneWidth)
        .arg(sceneHeight)
        .arg(attributeText(fileName))
        .arg(imageWidth)
        .arg(imageHeight)
        .arg(scale, 0, 'g', 6)
        .arg(scale, 0, 'g', 6)
        .arg(shiftX, 0, 'g', 6)
        .arg(shiftY, 0, 'g', 6);
}

SVxImageBackground VxImageBackground(
    CVxGpuPositionerContext::SImageSize& known, const CVxString& path, int sceneWidth, int sceneHeight, double pan)
{
    if (path != known.path && !probeImage(path, &known)) {
        CVxMessageLogger().error("VxGetAVFileInfo failed or the file type is not image!");
        return {};
    }
    const CVxFileInfo file(path);
    return { VxImageBackgroundDescription(file.fileName(), known.width, known.height, sceneWidth, sceneHeight, pan),
        file.path() };
}
