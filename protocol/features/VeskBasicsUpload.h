// "Upgrade" (firmware) and "Restore" (configuration): a local file carried to
// a switch in 512-byte blocks that the switch acknowledges one by one; and
// "FileLenSet", which announces the file's length to the models that want it.
#pragma once

#include "protocol/features/VeskBlockTransfer.h"
#include "protocol/features/VeskFeature.h"

#include <memory>
#include <string>
#include <vector>

namespace Vesk {

// A file's bytes, read once and shared read-only by every session that sends
// it (a group upgrade sends one image to many switches).
using TFileImage = std::shared_ptr<const std::vector<u8>>;

// The largest file the 16-bit block numbers can address.
inline constexpr u64 kMaxUploadSize = u64{0x10000} * kTransferBlockSize;

// Reads the file whole; null when it cannot be read or is too large.
TFileImage LoadFileImage(const std::string& name);
// The same, but an image of that file still held by a session is shared
// instead of read again while the file keeps its size and modification time:
// a page that opens the file once per selected switch reads it once.
TFileImage OpenFileImage(const std::string& name);

// What an upload report's `extra` points to, in host order.
struct TUploadProgress {
    u16 block = 0;
    u16 code = 0;
};
// Codes of the switch's acknowledgement.
enum : u16 {
    kUploadNextBlock = 0,
    kUploadComplete = 2,
    kUploadSameBlock = 3,
};

template <u16 N>
class TSessionBasicsUpgradeBuildinBase
    : public TBlockTransfer<TSessionGeneral<N, 2 + kTransferBlockSize, 4>> {
public:
    // Takes the named file as this session's image (OpenFileImage); false
    // (and no image) when it cannot. Without an image the session refuses
    // to start.
    bool OpenFile(const std::string& name);
    // Shares an image loaded once for many sessions.
    void SetImage(TFileImage image) { m_Image = std::move(image); }
    const TFileImage& GetImage() const { return m_Image; }
    u16 GetBlock() const { return m_Block; }

    bool BuildPayload(TDevice* device, u8* payload) override;
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;

private:
    static constexpr u32 kPayload = 2 + kTransferBlockSize;

    void Resend(const TDevice& device) override;
    // Writes the block number and the image's bytes of that block, zero past
    // the end; false without an image.
    bool FillBlock(u16 block, u8* payload) const;

    TFileImage m_Image;
    u16 m_Block = 0;
    u8 m_Datagram[kHeaderSize + kPayload] = {};
};

extern template class TSessionBasicsUpgradeBuildinBase<0x0100>;
extern template class TSessionBasicsUpgradeBuildinBase<0x0102>;

class TSessionBasicsUpgradeBuildin final : public TSessionBasicsUpgradeBuildinBase<0x0100> {
public:
    const char* GetName() const override { return "Upgrade"; }
};

class TSessionBasicsRestoreBuildin final : public TSessionBasicsUpgradeBuildinBase<0x0102> {
public:
    const char* GetName() const override { return "Restore"; }
};

// Tells a switch the length of the file it is about to receive; sent only to
// models of page-set type 2 (see NeedsFileLength). Its reply is only reported.
class TSessionFileLenSet final : public TRecordChange<0x0120, 4, "FileLenSet", u32> {
protected:
    void Write(const u32& length, TPayloadWriter& writer) const override { writer.BE32(length); }
};

bool NeedsFileLength(const TDevice& device);

} // namespace Vesk
