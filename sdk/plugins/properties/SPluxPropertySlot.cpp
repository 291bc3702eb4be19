#include "SPluxPropertySlot.h"

#include "PluxPlugin.h"

SPluxPropertySlot SPluxPropertySlot::fromVariant(std::int32_t type, const CVxVariant& value)
{
    SPluxPropertySlot slot;
    switch (type) {
    case kPluxValuePointer:
        slot.pointer = value.toPointer();
        break;
    case kPluxValueString:
        slot.text = value.toByteArray();
        break;
    case kPluxValueDouble:
        slot.real = value.toDouble();
        break;
    case kPluxValueInt:
        slot.integer = value.toInt();
        break;
    default:
        break;
    }
    return slot;
}

CVxVariant SPluxPropertySlot::toVariant(std::int32_t type) const
{
    switch (type) {
    case kPluxValuePointer:
        return CVxVariant(pointer);
    case kPluxValueString:
        return CVxVariant(text);
    case kPluxValueDouble:
        return CVxVariant(real);
    case kPluxValueInt:
        return CVxVariant(int(integer));
    default:
        return CVxVariant();
    }
}
