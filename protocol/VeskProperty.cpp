/*
 * Stores a device's properties by integer key, each owned through a unique pointer; Find returns
 * null when the key is absent.
 */
#include "protocol/VeskProperty.h"

#include "protocol/VeskDevice.h"

namespace Vesk {

PropertyBase* PropertyMap::Find(int key) const
{
    auto it = m_Items.find(key);
    return it == m_Items.end() ? nullptr : it->second.get();
}

void PropertyMap::Put(int key, std::unique_ptr<PropertyBase> property)
{
    m_Items[key] = std::move(property);
}

PropertyMap& DevicePropertyMap(TDevice* device) { return device->Properties(); }

} // namespace Vesk
