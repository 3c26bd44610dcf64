// Reads the device-model file (devices.dev) into the device-type table and
// the start-up model table that the page tree builder uses.
#pragma once

#include <istream>
#include <string>
#include <vector>

struct TStartupModel {
    int typeRow = -1; // row in the device-type table
    int banner = 0;   // front-panel code
};

struct TStartupModels {
    std::vector<TStartupModel> models;
};

// The message shown when the file cannot be read completely.
inline constexpr const char* kLoadDevicesError = "Load devices.dev error!";
inline constexpr const char* kDeviceModelFileName = "devices.dev";

// Registers the catch-all row, then every model of the file. False when the
// file cannot be read, or `devicenum` or a numeric key of a model is missing
// or not an integer.
bool LoadDeviceModels(std::istream& in, TStartupModels& out);
bool LoadDeviceModelFile(const std::string& path, TStartupModels& out);

// The start-up model table of this run (filled by the start-up).
TStartupModels& StartupModels();
