// The device list file: one Device element (MacAddr, Type, Address) per
// device of the tree. Loading yields the entries in file order, each of
// which the shell feeds back as the Find reply the device would have sent;
// one bad entry anywhere yields none, so a bad file adds no device.
#pragma once

#include "protocol/VeskDevice.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace ConfigFile {

struct TDeviceEntry {
    Vesk::TMacAddr mac;
    // The model's product id with its bytes reversed, as a signed number:
    // the Find reply's big-endian id read as a little-endian one.
    Vesk::i32 type = 0;
    Vesk::u32 address = 0; // host order
};

// The entry that made the load fail: a file loads whole or not at all.
enum class TDeviceListStop { None, BadMac, BadType };

// What the address parser gives for text that is no dotted address.
inline constexpr Vesk::u32 kNoAddress = 0xFFFFFFFFu;

struct TDeviceListRead {
    bool loaded = false; // false: the file is not a document we accept
    std::vector<TDeviceEntry> entries;
    // Entries left out because their address is missing or unreadable: as
    // the broadcast address it would send the device's requests to every host.
    int skipped = 0;
    // A Type that is not a number or a MAC that cannot be read, anywhere in
    // the list: the first such entry's fault, and then no entries at all.
    TDeviceListStop stop = TDeviceListStop::None;
    QString badType; // the Type text that stopped the load
};

TDeviceListRead ReadDeviceList(const QByteArray& bytes);
QByteArray WriteDeviceList(const std::vector<TDeviceEntry>& entries);

// The entry of a device: its MAC, its model's first product id, its address.
TDeviceEntry EntryOf(const Vesk::TDevice& device);
// The 20-byte Find reply that stands for the entry.
std::vector<Vesk::u8> FindReplyOf(const TDeviceEntry& entry);

// Six hexadecimal fields of one or two digits separated by colons; blanks
// before a field are skipped and text after the sixth is ignored.
bool ParseMacText(const QString& text, Vesk::TMacAddr& out);

} // namespace ConfigFile
