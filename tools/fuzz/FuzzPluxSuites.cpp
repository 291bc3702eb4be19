// Runs call sequences over the three plug-in host suites on a freshly described effect and one
// instance of it: every handle is one of the live objects or null, ids, indices and counts come
// from the input. Only result codes come back; the sanitizers watch the rest. The frames the
// sequence fetched and kept are given back at the end, as a plug-in must.
#include "CPluxHost.h"
#include "CPluxVideoEffectInstance.h"
#include "CVxHostVideoFrame.h"
#include "VxPixelFormat.h"
#include "VxPluxHostSuites.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Answers every request with fixed values, as a user of the instance would.
class CFuzzPluxCallback : public CPluxVideoEffectInstanceCallback {
public:
    // The first letter of the name decides the answer, so the parameter names in SFuzzPluxEffect
    // matter: a "c" name gets a string pointer in its first output, the others get doubles.
    bool GetParamValue(const char* name, double, void* const outputs[kMaxOutputs]) override
    {
        if (name[0] == 'c') {
            *static_cast<const char**>(outputs[0]) = "text";
            return true;
        }
        // Fills outputs up to the first null one, or up to kMaxOutputs if none is null.
        for (std::uint32_t index = 0; index < kMaxOutputs && outputs[index]; ++index)
            *static_cast<double*>(outputs[index]) = 0.5;
        // "gain" and "g2" succeed, while "flag" and "menu" get 0.5 written and are still answered
        // with false, so that a refused value is exercised too.
        return name[0] == 'g';
    }
};

// Answers 0 to every call and touches none of its handles; the pins and parameters come from
// SFuzzPluxEffect instead.
std::int32_t fuzzPluxEntry(std::int32_t, PluxObjectHandle, PluxPropertySetHandle, PluxPropertySetHandle)
{
    return 0;
}

const PluxPlugin kFuzzPluxRecord = { 0, "com.fuzz.suites", 1, 0, nullptr, fuzzPluxEntry };

// The input, read a byte or a value at a time; zeros once it is used up.
class CFuzzPluxInput {
public:
    CFuzzPluxInput(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    // The offset stops at the size, so this stays true once the input is used up, even if a call
    // goes on drawing zeros.
    bool done() const { return m_offset >= m_size; }
    std::uint8_t byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }
    // Mostly the ids the objects define, sometimes any 16-bit value.
    std::int32_t id()
    {
        static const std::int32_t ids[] = { 0, 1, 2, 3, 1000, 1001, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 3000,
            5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 6000, 6005, 6006, 6009, 6010, 7, 4242, -1 };
        const std::uint8_t choice = byte();
        // The table has 30 ids and 240 is 8 times 30, so each id is equally likely: byte 34 gives
        // ids[4], which is 1000. Changing the table's length upsets that balance unless 240
        // changes with it.
        if (choice < 240)
            return ids[choice % std::size(ids)];
        // The 16 choices from 240 up take two more bytes as a signed value: 0x80 twice gives
        // 0x8080, which is -32640.
        return std::int16_t(byte() | (byte() << 8));
    }
    // -2 to 17: every count the arrays of 18 slots can take, and the ones below 1.
    std::int32_t small() { return std::int32_t(byte() % 20) - 2; }
    // Some names match the parameters and pins that SFuzzPluxEffect defines; "", "Progress" and
    // "x" match none of them at first. Callers keep the returned string in a variable so that its
    // c_str() lives through the suite call.
    std::string text()
    {
        static const char* const names[] = { "gain", "colour", "caption", "Source", "Output", "", "Progress", "x" };
        return names[byte() % std::size(names)];
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

// A described filter with parameters of every type, one instance, and a frame on its input pin.
struct SFuzzPluxEffect {
    // Pins and parameters are defined on the descriptor before the instance is made from it,
    // because the instance's own two pins and its parameters are looked up further down.
    SFuzzPluxEffect()
    {
        descriptor->definePin("Source", 1);
        descriptor->definePin("Output", 0);
        const char* names[] = { "gain", "g2", "flag", "menu", "colour", "caption" };
        // The type value doubles as the index into names, so the type constants must stay within 0
        // to 5.
        for (std::int32_t type = kPluxParamInteger; type <= kPluxParamString; ++type)
            descriptor->parameterSet()->defineParameter(names[type], type);
        instance.reset(new CPluxVideoEffectInstance(descriptor.get(), kPluxRenderContextOpenGL, callback.get()));
        CVxComPtr<IVxVideoFrame> sdkFrame(new CVxHostVideoFrame(CVxAlignedBuffer(), SVxImagePlanes(),
            VxPixelFormatYUV420P, SVxImagePosition { 16, 8, 0, 0 }, SVxRational { 1, 1 }, SVxRational { 1, 1 }, 0));
        frame.reset(new CPluxVideoFrame(instance->pins()[0].get(), sdkFrame.get(), kPluxRenderContextOpenGL));
        // Only the first pin gets a frame; the second has none, so a frame can be asked for in
        // both states.
        instance->pins()[0]->setFrame(frame.get());

        // Raw pointers to objects that the members or the host keep alive. The host must already
        // exist here, and the null entry stays first because object() relies on it for used-up
        // input.
        objects = { nullptr, CPluxHost::instance(), descriptor.get(), descriptor->parameterSet(),
            descriptor->pins()[0].get(), instance.get(), instance->parameterSet(), instance->pins()[0].get(),
            instance->pins()[1].get(), frame.get() };
        // Each parameter is added twice, as the descriptor's object and as the instance's object
        // of the same name. Parameters that later calls define are not added.
        for (std::uint32_t index = 0; index < descriptor->parameterSet()->parameterCount(); ++index) {
            CPluxParameterDescriptor* parameter = descriptor->parameterSet()->parameterAt(index);
            objects.push_back(parameter);
            objects.push_back(instance->parameterSet()->parameterByName(parameter->name()));
        }
        sets.push_back(nullptr);
        // A loose set that belongs to no object, beside the sets of the real ones.
        sets.push_back(&arguments);
        for (CPluxObject* object : objects) {
            if (object)
                sets.push_back(object->properties());
        }
    }

    // Byte 0 picks the null entry, so calls that run past the end of the input get a null handle.
    // set() works the same way.
    PluxObjectHandle object(CFuzzPluxInput& input) const
    {
        CPluxObject* object = objects[input.byte() % objects.size()];
        return object ? object->handle() : nullptr;
    }
    PluxPropertySetHandle set(CFuzzPluxInput& input) const
    {
        CPluxPropertySet* set = sets[input.byte() % sets.size()];
        return set ? set->handle() : nullptr;
    }

    // Members are destroyed in reverse order: the frame goes before the instance, and the instance
    // before the descriptor and callback it was made with.
    CVxRefPtr<CFuzzPluxCallback> callback { new CFuzzPluxCallback };
    CVxRefPtr<CPluxVideoEffectDescriptor> descriptor { new CPluxVideoEffectDescriptor(&kFuzzPluxRecord, CVxString()) };
    CVxRefPtr<CPluxVideoEffectInstance> instance;
    CVxRefPtr<CPluxVideoFrame> frame;
    CPluxPropertySet arguments;
    std::vector<CPluxObject*> objects;
    std::vector<CPluxPropertySet*> sets;
};

// One call of the input's choosing; the frames fetched and not yet given back are counted in held.
void fuzzPluxCall(SFuzzPluxEffect& effect, CFuzzPluxInput& input, int* held)
{
    const PluxPropertySuite& properties = VxPluxPropertySuite();
    const PluxParameterSuite& parameters = VxPluxParameterSuite();
    const PluxEffectSuite& effects = VxPluxEffectSuite();
    // small() gives at most 17, so 18 slots hold any count passed with these arrays.
    std::array<void*, 18> pointers {};
    std::array<double, 18> doubles {};
    std::array<std::int32_t, 18> ints {};
    std::array<const char*, 18> texts;
    // The string setter may read every slot it is told to, so each one needs a real string and not
    // null.
    texts.fill("item");
    PluxPropertySetHandle outSet = nullptr;
    PluxObjectHandle outObject = nullptr;
    const char* outText = nullptr;
    // One byte value in eight, 0 included, passes null for the output or array in the calls that
    // use this flag.
    const bool withOutput = input.byte() % 8 != 0;
    // Values 0 to 29 have a case and 30 falls to the default. For example, bytes 8 and 49 give
    // withOutput false and 49 % 31 = 18, a parameter definition with a null output.
    switch (input.byte() % 31) {
    case 0:
        properties.setPointerProperty(effect.set(input), input.id(), input.small(), &doubles);
        break;
    case 1: {
        const std::string text = input.text();
        properties.setStringProperty(effect.set(input), input.id(), input.small(), withOutput ? text.c_str() : nullptr);
        break;
    }
    case 2:
        properties.setDoubleProperty(effect.set(input), input.id(), input.small(), input.byte() / 7.0);
        break;
    case 3:
        properties.setIntProperty(effect.set(input), input.id(), input.small(), input.byte() - 128);
        break;
    case 4:
        properties.setPointerPropertyArray(effect.set(input), input.id(), input.small(), withOutput ? pointers.data() : nullptr);
        break;
    case 5:
        properties.setStringPropertyArray(effect.set(input), input.id(), input.small(), withOutput ? texts.data() : nullptr);
        break;
    case 6:
        properties.setDoublePropertyArray(effect.set(input), input.id(), input.small(), withOutput ? doubles.data() : nullptr);
        break;
    case 7:
        properties.setIntPropertyArray(effect.set(input), input.id(), input.small(), withOutput ? ints.data() : nullptr);
        break;
    case 8:
        properties.getPointerProperty(effect.set(input), input.id(), input.small(), withOutput ? pointers.data() : nullptr);
        break;
    case 9:
        properties.getStringProperty(effect.set(input), input.id(), input.small(), withOutput ? &outText : nullptr);
        break;
    case 10:
        properties.getDoubleProperty(effect.set(input), input.id(), input.small(), withOutput ? doubles.data() : nullptr);
        break;
    case 11:
        properties.getIntProperty(effect.set(input), input.id(), input.small(), withOutput ? ints.data() : nullptr);
        break;
    case 12:
        properties.getPointerPropertyArray(effect.set(input), input.id(), input.small(), withOutput ? pointers.data() : nullptr);
        break;
    case 13:
        properties.getStringPropertyArray(effect.set(input), input.id(), input.small(), withOutput ? texts.data() : nullptr);
        break;
    case 14:
        properties.getDoublePropertyArray(effect.set(input), input.id(), input.small(), withOutput ? doubles.data() : nullptr);
        break;
    case 15:
        properties.getIntPropertyArray(effect.set(input), input.id(), input.small(), withOutput ? ints.data() : nullptr);
        break;
    case 16:
        properties.resetProperty(effect.set(input), input.id());
        break;
    case 17:
        properties.getPropertyCount(effect.set(input), input.id(), withOutput ? ints.data() : nullptr);
        break;
    case 18: {
        const std::string name = input.text();
        // small() serves as the type, so numbers outside the range of real parameter types are
        // tried as well.
        parameters.defineParameter(effect.object(input), name.c_str(), input.small(), withOutput ? &outSet : nullptr);
        break;
    }
    case 19: {
        const std::string name = input.text();
        // Only the object output can be null here; the property set output is passed every time.
        parameters.getParameter(effect.object(input), name.c_str(), withOutput ? &outObject : nullptr, &outSet);
        break;
    }
    case 20:
        parameters.getParameterSetPropertySet(effect.object(input), withOutput ? &outSet : nullptr);
        break;
    case 21:
        parameters.getParameterPropertySet(effect.object(input), withOutput ? &outSet : nullptr);
        break;
    case 22:
        parameters.getParameterValue(effect.object(input), &doubles[0], &doubles[1], &doubles[2], &doubles[3]);
        break;
    case 23:
        effects.getEffectPropertySet(effect.object(input), withOutput ? &outSet : nullptr);
        break;
    case 24:
        effects.getEffectParameterSet(effect.object(input), withOutput ? &outObject : nullptr);
        break;
    case 25: {
        const std::string name = input.text();
        effects.defineEffectPin(effect.object(input), name.c_str(), input.small(), withOutput ? &outSet : nullptr);
        break;
    }
    case 26: {
        const std::string name = input.text();
        effects.getEffectPin(effect.object(input), name.c_str(), withOutput ? &outObject : nullptr, nullptr);
        break;
    }
    case 27:
        effects.getPinPropertySet(effect.object(input), withOutput ? &outSet : nullptr);
        break;
    case 28:
        // Counts successful fetches only, since a failed one leaves nothing to give back.
        if (effects.getPinFrame(effect.object(input), withOutput ? &outSet : nullptr) == kPluxResultOk)
            ++*held;
        break;
    case 29:
        // Any set may be drawn here, but only a release that the suite accepts lowers the count.
        if (effects.releasePinFrame(effect.set(input)) == kPluxResultOk)
            --*held;
        break;
    default:
        CPluxHost::fetchSuite(effect.set(input), input.small());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Each call draws at least three bytes, so this cap means at most 1366 calls for one input.
    if (size > 4096)
        return 0;
    // The definition tables are the host's: one for the whole run.
    static CVxRefPtr<CPluxHost> host(new CPluxHost);
    // Built anew for each input, so definitions and property values do not carry over on these
    // objects. It comes after the host because its constructor asks for the host's instance.
    SFuzzPluxEffect effect;
    CFuzzPluxInput input(data, size);
    int held = 0;
    while (!input.done())
        fuzzPluxCall(effect, input, &held);
    // The effect puts just one frame on a pin, so that frame's set serves for every release: after
    // three fetches and one release, held is 2 and this runs twice. It must happen before the
    // effect is destroyed on return.
    for (; held > 0; --held)
        VxPluxEffectSuite().releasePinFrame(effect.frame->properties()->handle());
    return 0;
}
