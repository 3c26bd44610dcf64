// State of the transfer commands on a simulated switch: the configuration it
// streams for a backup, the image it receives for an upload (checked block by
// block), and the states it reports for a TFTP request.
#pragma once

#include "tests/sim/SimSwitch.h"

namespace VeskSim {

using Vesk::u64;

// FNV-1a, to compare what a switch received with the image sent.
inline constexpr u64 kSimHashSeed = 0xCBF29CE484222325ull;
inline u64 SimHash(const u8* data, std::size_t size, u64 hash = kSimHashSeed)
{
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001B3ull;
    return hash;
}

// "Backup": the configuration sent in 512-byte blocks, the last one numbered
// 0xFFFF and padded with zeros.
struct TSimBackupState {
    std::vector<u8> config = std::vector<u8>(1024, 0x5A);
};

// One upload command ("Upgrade" or "Restore"). The switch accepts blocks
// only in order: a block ahead of the expected one is refused with "send
// this block again" for the expected one, a repeat (its acknowledgement was
// lost) is acknowledged again without being stored twice.
struct TSimUploadState {
    // The image's length when the switch knows it without "FileLenSet";
    // 0: take the announced length (never complete without one).
    u32 length = 0;
    // False: the received bytes are only counted and hashed (many switches
    // receiving a large image at once).
    bool keepData = true;
    std::vector<u8> received;
    u64 receivedSize = 0;
    u64 receivedHash = kSimHashSeed; // SimHash of every byte received in order
    u16 nextBlock = 0;
    bool complete = false;
    u32 repeats = 0;    // blocks received again after a lost acknowledgement
    u32 outOfOrder = 0; // blocks ahead of the expected one
    u32 badPadding = 0; // blocks with non-zero bytes past the image's end
    u16 abortStatus = 0; // the status of a request that abandoned the upload
    // A failure code to answer at one block instead of accepting it.
    int failAtBlock = -1;
    u16 failCode = 9;
};
struct TSimFirmwareState : TSimUploadState {};
struct TSimRestoreState : TSimUploadState {};

// "FileLenSet".
struct TSimFileLengthState {
    u32 length = 0;
    u32 requests = 0;
};

// The three TFTP commands: the request last received, and the states the
// switch reports for it, all at once.
struct TSimTftpState {
    std::vector<u32> states = {0, 1, 2};
    u16 command = 0;
    u32 server = 0;
    u16 port = 0;
    std::string file;
};

} // namespace VeskSim
