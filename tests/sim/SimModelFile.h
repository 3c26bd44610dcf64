// Simulated switches of the models of a device-model file.
#pragma once

#include "tests/sim/SimSwitch.h"

#include "protocol/VeskModelFile.h"

namespace VeskSim {

// A model of the file: its whole row, reporting the product id of its ID.
TSimModel SimModelOf(const Vesk::TModelFileEntry& entry);

} // namespace VeskSim
