/*
 * Keeps one counted reference on a packed JSON block and works on its root. The block comes from
 * the parser or from an object; reading goes back out through object() or toJson(), which accept a
 * null document.
 */
#include "CVxJsonDocument.h"

#include "SVxJsonData.h"
#include "VxJsonEdit_p.h"
#include "VxJsonLayout_p.h"
#include "VxJsonParser_p.h"
#include "VxJsonWriter_p.h"

CVxJsonDocument::CVxJsonDocument(const CVxJsonObject& object)
{
    if (!object.d) {
        d = SVxJsonData::createEmpty(true, 0);
        return;
    }
    // The copy counts as a further holder, so packing or detaching moves `root` to another block
    // and leaves the caller's object as it was.
    CVxJsonObject root(object);
    if (root.d->compactionCount)
        VxJson::compact(root.d, root.m_base);
    else if (root.m_base != root.d->root())
        VxJson::detach(root.d, root.m_base, true, 0);
    d = root.d;
    // `root` gives up its own reference on return, so the document has to count one for itself.
    SVxJsonData::acquire(d);
}

CVxJsonDocument::CVxJsonDocument(const CVxJsonDocument& other)
    : d(other.d)
{
    SVxJsonData::acquire(d);
}

CVxJsonDocument& CVxJsonDocument::operator=(CVxJsonDocument other) noexcept
{
    swap(other);
    return *this;
}

CVxJsonDocument::~CVxJsonDocument()
{
    SVxJsonData::release(d);
}

bool CVxJsonDocument::isObject() const
{
    return d && VxJson::baseIsObject(d->root());
}

CVxJsonObject CVxJsonDocument::object() const
{
    return isObject() ? CVxJsonObject(d, d->root()) : CVxJsonObject();
}

CVxByteArray CVxJsonDocument::toJson() const
{
    return d ? VxJson::writeIndented(d->root()) : CVxByteArray();
}

CVxJsonDocument CVxJsonDocument::fromJson(const CVxByteArray& json, CVxJsonParseError* error)
{
    CVxJsonParseError result;
    SVxJsonData* parsed = VxJson::parse(json.constData(), json.size(), &result);
    if (error)
        *error = result;
    // This constructor adopts the pointer without counting a holder.
    return CVxJsonDocument(parsed);
}
