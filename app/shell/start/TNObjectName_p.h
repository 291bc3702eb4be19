#pragma once

// Names a widget or layout of a form as it is made: the style sheet and the connections by name
// find it by that name.
template <typename Object> Object* named(Object* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}
