/*
 * Builds a simulated model from a model-file row, copying its type without the id list.
 */
#include "tests/sim/SimModelFile.h"

namespace VeskSim {

TSimModel SimModelOf(const Vesk::TModelFileEntry& entry)
{
    TSimModel m;
    m.idText = entry.id;
    m.productId = Vesk::ProductIdOf(entry.id);
    m.type = entry.type;
    m.type.ids.clear();
    return m;
}

} // namespace VeskSim
