#include "VxTextTrackTransform.h"

#include "CVxLatin1String.h"
#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardTrackItem.h"
#include "CVxXmlStreamReader.h"

#include <vector>

namespace {

// The parser only reads its registry while parsing and locks its shared table, so one serves every
// thread; making its registry for each call would cost more than the reading.
CVxStoryboardDescParser& parser()
{
    static CVxStoryboardDescParser instance;
    return instance;
}

bool readToStoryboard(CVxXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement
            && reader.qualifiedName() == CVxLatin1String("storyboard"))
            return true;
    }
    return false;
}

const CVxTransform* firstTextTrackTransform(const std::vector<SVxStoryboardItemEntry>& items)
{
    for (const SVxStoryboardItemEntry& item : items) {
        if (item.group) {
            if (const CVxTransform* found = firstTextTrackTransform(item.group->children))
                return found;
        } else if (item.track && item.track->textDesc) {
            return &item.track->transform;
        }
    }
    return nullptr;
}

} // namespace

CVxTransform getTextTrackTransform(
    const CVxString& description, const SVxStoryboardCaptionTiming& timing, CVxExpressionVarCtx* vars)
{
    CVxXmlStreamReader reader(description);
    if (!readToStoryboard(reader))
        return CVxTransform();
    const std::unique_ptr<CVxStoryboardDescription> parsed = parser().CreateDescription(reader, 0);
    if (!parsed || parsed->IsEmpty())
        return CVxTransform();
    std::vector<SVxStoryboardItemEntry> items;
    parsed->Evaluate(double(parsed->posterTime), &timing, 1, 1, vars, items);
    const CVxTransform* found = firstTextTrackTransform(items);
    return found ? *found : CVxTransform();
}
