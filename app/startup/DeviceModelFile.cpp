/*
 * Registers the catch-all device type, reads the model file's entries, then adds each entry as a
 * device type under its id and its ASCII-lower-cased id, recording the type row and banner. The
 * path variant opens the file in binary and hands the stream over.
 */
#include "app/startup/DeviceModelFile.h"

#include "protocol/VeskDeviceType.h"
#include "protocol/VeskModelFile.h"

#include <fstream>

bool LoadDeviceModels(std::istream& in, TStartupModels& out)
{
    Vesk::RegisterUnknownType();
    std::vector<Vesk::TModelFileEntry> entries;
    if (!Vesk::ReadModelFile(in, entries))
        return false;
    // Cleared only after a successful read, so a failed read leaves the previous table as it was.
    out.models.clear();
    for (const Vesk::TModelFileEntry& e : entries) {
        std::string idLower = e.id;
        for (char& c : idLower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        const int row = Vesk::AddDeviceType(e.type, {e.id.c_str(), idLower.c_str()});
        out.models.push_back(TStartupModel{row, e.banner});
    }
    return true;
}

bool LoadDeviceModelFile(const std::string& path, TStartupModels& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    return LoadDeviceModels(in, out);
}

TStartupModels& StartupModels()
{
    static TStartupModels models;
    return models;
}
