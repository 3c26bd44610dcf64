// Each device's cached feature data, one property per feature, keyed by the
// feature's Get command code shifted left by 16 bits.
#pragma once

#include "protocol/VeskTypes.h"

#include <map>
#include <memory>

namespace Vesk {

class TDevice;

class PropertyBase {
public:
    virtual ~PropertyBase() = default;
    // Copies another property of the same data class into this one; does
    // nothing for this object itself or a property of another class.
    virtual void Assign(const PropertyBase* other) = 0;
};

// T is a plain data class whose first field is the one-byte valid flag and
// which names its Get command code as `static constexpr u16 kGetCode`. Its
// members are value types (strings, vectors), so copying T is a deep copy.
template <class T>
class Property final : public PropertyBase {
public:
    Property() = default;
    void Assign(const PropertyBase* other) override
    {
        auto* same = dynamic_cast<const Property<T>*>(other);
        if (same && same != this)
            m_Data = same->m_Data;
    }
    T& Data() { return m_Data; }
    const T& Data() const { return m_Data; }

private:
    T m_Data{};
};

constexpr int PropertyKey(u16 getCode) { return static_cast<int>(getCode) << 16; }

// Owns the properties of one device.
class PropertyMap {
public:
    PropertyMap() = default;
    PropertyMap(const PropertyMap&) = delete;
    PropertyMap& operator=(const PropertyMap&) = delete;
    virtual ~PropertyMap() = default;

    PropertyBase* Find(int key) const;
    // Stores `property` under `key`, deleting whatever the key held before.
    void Put(int key, std::unique_ptr<PropertyBase> property);
    std::size_t Size() const { return m_Items.size(); }

private:
    std::map<int, std::unique_ptr<PropertyBase>> m_Items;
};

PropertyMap& DevicePropertyMap(TDevice* device);

// The device's data of feature T, created empty (valid flag 0) on first use.
// Two forms of one feature share a key: when the key holds the other form,
// it is replaced by an empty property of the form asked for, so a caller
// never receives an object of the wrong class.
template <class T>
T* GetProperty(TDevice* device)
{
    PropertyMap& map = DevicePropertyMap(device);
    const int key = PropertyKey(T::kGetCode);
    if (auto* held = dynamic_cast<Property<T>*>(map.Find(key)))
        return &held->Data();
    auto fresh = std::make_unique<Property<T>>();
    T* data = &fresh->Data();
    map.Put(key, std::move(fresh));
    return data;
}

// The device's data of feature T when it is stored in that form, else null.
// Never creates a property.
template <class T>
const T* PeekProperty(TDevice* device)
{
    auto* held = dynamic_cast<Property<T>*>(DevicePropertyMap(device).Find(PropertyKey(T::kGetCode)));
    return held ? &held->Data() : nullptr;
}

} // namespace Vesk
