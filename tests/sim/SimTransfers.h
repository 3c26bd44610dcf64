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

// The simulator's own files. A switch that is not told a file's length
// learns it from the file: its backup files and the test images begin with
// an 8-byte magic and the file's whole length (header included) as u32 BE,
// so that the zero padding of the last block is not taken for the file.
inline constexpr std::size_t kSimFileHeaderSize = 12;
inline constexpr char kSimConfigMagic[] = "VSIMCONF"; // backup files, for "Restore"
inline constexpr char kSimImageMagic[] = "VSIMFIRM";  // test images, for "Upgrade"
// The acknowledgement code with which a switch refuses a file it does not
// recognise; the program shows such a row as failed at once.
inline constexpr u16 kSimRefusedFileCode = 4;

// A file of `size` bytes (at least the header) with that magic and length,
// the rest a byte pattern.
std::vector<u8> MakeSimFile(const char* magic, u32 size);
// The length a file's first block declares for that magic; 0 when the block
// does not begin with it or the length cannot be a file (shorter than the
// header, longer than the 65,535 blocks a transfer can number).
u32 SimFileLength(const u8* block, std::size_t size, const char* magic);

// "Backup": the configuration sent in 512-byte blocks, the last one numbered
// 0xFFFF and padded with zeros. A completed "Restore" replaces it.
struct TSimBackupState {
    std::vector<u8> config = MakeSimFile(kSimConfigMagic, 1024);
};

// One upload command ("Upgrade" or "Restore"). The switch accepts blocks
// only in order: a block ahead of the expected one is refused with "send
// this block again" for the expected one, a repeat (its acknowledgement was
// lost) is acknowledged again without being stored twice.
struct TSimUploadState {
    // The image's length when the switch knows it without "FileLenSet",
    // whatever the file holds; 0: the file must begin with the simulator's
    // header (or is refused), and its length is the announced one or,
    // without one, the length the header declares.
    u32 length = 0;
    // The length the header of the file in transfer declared.
    u32 declared = 0;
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
    u32 refused = 0;     // files refused as not recognised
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
