/*
 * Reads one image source from its XML element: first the id, then the path, whose form decides the
 * type, then the loop mode and the child filters. An early return leaves the type Unset, and
 * IsKept then reports the entry as unusable. Filters are built with the parameter registry and
 * effect duration of the description, which is held as a plain pointer and must outlive the
 * reading.
 */
#include "CVxStoryboard3DImageSource.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxXmlStreamReader.h"
#include "VxStoryboard3DAttributes_p.h"
#include "VxXmlChildren.h"
#include "VxStoryboardEffectElementReader.h"

namespace {

constexpr int kStoryboard3DMaxInputs = 32;

struct SStoryboard3DLoopName {
    const char* name;
    std::int32_t mode;
};

const SStoryboard3DLoopName kStoryboard3DLoopNames[] = {
    { "repeat", 1 },
    { "mirror", 2 },
    { "repeatLastFrame", 3 },
    { "none", 0 },
    { "default", -1 },
};

// N of ":N" for an input from 1 to 32, else 0.
int storyboard3DInputNumber(const CVxString& path)
{
    if (path.size() < 2 || path.at(0) != CVxChar(u':'))
        return 0;
    for (int i = 1; i < path.size(); ++i) {
        if (path.at(i) < CVxChar(u'0') || path.at(i) > CVxChar(u'9'))
            return 0;
    }
    // Longer texts are out of range whatever their digits.
    if (path.size() > 4)
        return 0;
    // At most three digits are left here, so the conversion cannot overflow; ":007" gives 7 and
    // ":33" gives 0.
    const int number = path.mid(1).toInt();
    return number >= 1 && number <= kStoryboard3DMaxInputs ? number : 0;
}

} // namespace

CVxStoryboard3DImageSource::CVxStoryboard3DImageSource(CVxStoryboard3DSceneDescription* description)
    : m_description(description)
{
}

bool CVxStoryboard3DImageSource::IsKept() const
{
    return !m_id.isEmpty() && m_type != Unset && !(m_type == ImageFile && m_path.isEmpty());
}

void CVxStoryboard3DImageSource::ReadXml(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    if (!VxStoryboard3DReadId(reader, attributes, &m_id))
        return;
    const CVxString path = VxStoryboard3DAttribute(attributes, "path").toString();
    if (path.isEmpty()) {
        CVxMessageLogger().error("Path is empty!");
        // The element is still consumed, so that the caller's reader goes on after it.
        reader.skipCurrentElement();
        return;
    }
    readPath(path);
    const CVxStringRef loop = VxStoryboard3DAttribute(attributes, "cafLoopMode");
    if (m_type == CafAnimation) {
        // The type must be known by now, as only a CAF animation takes a loop mode. Names match
        // exactly, and an unknown or absent one keeps the initial 1, repeat.
        for (const SStoryboard3DLoopName& entry : kStoryboard3DLoopNames) {
            if (loop == CVxLatin1String(entry.name))
                m_cafLoopMode = entry.mode;
        }
    }
    VxReadXmlChildren(reader, [&] {
        if (reader.name() == CVxLatin1String("effect"))
            readFilter(reader);
        else
            reader.skipCurrentElement();
    });
}

void CVxStoryboard3DImageSource::readPath(const CVxString& path)
{
    m_path = path;
    // ":3" is the third input and gets index 2. A number out of range counts as no input, so the
    // text is then judged as a file name.
    if (const int input = storyboard3DInputNumber(path)) {
        m_type = EffectInput;
        m_inputIndex = input - 1;
    } else if (path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase)) {
        m_type = CafAnimation;
    } else {
        m_type = ImageFile;
    }
}

void CVxStoryboard3DImageSource::readFilter(CVxXmlStreamReader& reader)
{
    auto filter = std::make_unique<CVxStoryboardParamSet>(m_description->store()->paramRegistry());
    ParseStoryboardEffectElement(filter.get(), reader, m_description->effectDuration());
    // An empty set is dropped silently and before effectDef() is used; a set of another category
    // is dropped with an error, and the filters around it stay.
    if (filter->IsEmpty())
        return;
    const std::int32_t category = filter->effectDef()->category();
    if (category != VxStoryboardFilter) {
        CVxMessageLogger().error() << "Invalid effect category " << category;
        return;
    }
    m_filters.push_back(std::move(filter));
}
