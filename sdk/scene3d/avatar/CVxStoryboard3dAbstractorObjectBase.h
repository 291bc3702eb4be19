#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <unordered_map>

class CVxStoryboard3dAbstractor;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// One camera, layer or light of a custom avatar's scene description, kept as the texts of its
// attributes and parameters and written back unchanged. Shared between the abstractor that read it
// and the merged ones (counted; any thread may drop a count); read once, then read-only.
class CVxStoryboard3dAbstractorObjectBase : public CVxRefCountedObjBase {
public:
    enum EType : std::int32_t { Camera = 0, Layer = 1, Light = 2 };
    using TextMap = std::unordered_map<CVxString, CVxString>;

    // The owner's folder is what a layer's "modelFile" is made relative to.
    explicit CVxStoryboard3dAbstractorObjectBase(const CVxStoryboard3dAbstractor* owner) : m_owner(owner) { }

    virtual std::int32_t type() const = 0;
    bool isIdEmpty() const { return m_id.isEmpty(); }
    // Reads the object's element, the reader standing on its start; consumes it whole.
    virtual void read(CVxXmlStreamReader& reader) = 0;
    virtual void write(CVxXmlStreamWriter& writer) const = 0;

    const CVxString& id() const { return m_id; }
    const TextMap& attributes() const { return m_attributes; }
    const TextMap& parameters() const { return m_parameters; }

protected:
    // Reads the id, the named attributes and the "paramSet" children; a child readChild does not
    // take (answering false) is skipped. Without an id the element is skipped whole.
    void readElement(CVxXmlStreamReader& reader, std::initializer_list<const char*> attributeNames,
        const std::function<bool()>& readChild = nullptr);
    // Reads the "param" children of the set element into parameters; with joinModelFile a
    // "modelFile" value is joined to the owner's folder.
    void readParamSet(CVxXmlStreamReader& reader, TextMap* parameters, bool joinModelFile = false);
    // Starts the element with the id and the attributes.
    void writeIdAndAttributes(CVxXmlStreamWriter& writer, const char* element) const;
    static void writeParamSet(CVxXmlStreamWriter& writer, const char* element, const TextMap& parameters);

    const CVxStoryboard3dAbstractor* m_owner;
    CVxString m_id;
    TextMap m_attributes;
    TextMap m_parameters;
};

class CVxStoryboard3dAbstractorCamera : public CVxStoryboard3dAbstractorObjectBase {
public:
    using CVxStoryboard3dAbstractorObjectBase::CVxStoryboard3dAbstractorObjectBase;
    std::int32_t type() const override { return Camera; }
    void read(CVxXmlStreamReader& reader) override;
    void write(CVxXmlStreamWriter& writer) const override;
};

class CVxStoryboard3dAbstractorLight : public CVxStoryboard3dAbstractorObjectBase {
public:
    using CVxStoryboard3dAbstractorObjectBase::CVxStoryboard3dAbstractorObjectBase;
    std::int32_t type() const override { return Light; }
    void read(CVxXmlStreamReader& reader) override;
    void write(CVxXmlStreamWriter& writer) const override;
};

class CVxStoryboard3dAbstractorLayer : public CVxStoryboard3dAbstractorObjectBase {
public:
    using CVxStoryboard3dAbstractorObjectBase::CVxStoryboard3dAbstractorObjectBase;
    std::int32_t type() const override { return Layer; }
    void read(CVxXmlStreamReader& reader) override;
    void write(CVxXmlStreamWriter& writer) const override;

    const TextMap& geometryParameters() const { return m_geometryParameters; }

private:
    TextMap m_geometryParameters;
};
