/*
 * Loads local files into shared read-only images and caches them by path while any session still
 * holds one. It drives the block upload: each acknowledgement names a block and a code. The
 * session then fills the next block, or the same one, into its own datagram and sends it. Expiries
 * of the TBlockTransfer timer resend the current block. The upload ends on completion, on an error
 * status, or on a block number that would exceed 16 bits.
 */
#include "protocol/features/VeskBasicsUpload.h"

#include "protocol/VeskFile.h"

#include <algorithm>
#include <map>

namespace Vesk {

TFileImage LoadFileImage(const std::string& name)
{
    std::vector<u8> bytes;
    // The limit is kMaxUploadSize, 65536 × 512 bytes = 32 MiB, the most that blocks 0 to 0xFFFF
    // can address.
    if (!ReadWholeFile(name, bytes, kMaxUploadSize))
        return nullptr;
    return std::make_shared<const std::vector<u8>>(std::move(bytes));
}

TFileImage OpenFileImage(const std::string& name)
{
    // The cache holds weak pointers, so an image lives only while some session keeps it. The stamp
    // records the file as it was when loaded.
    struct TCached {
        std::weak_ptr<const std::vector<u8>> image;
        TFileStamp stamp;
    };
    // Sessions live on the user-interface thread only.
    static std::map<std::string, TCached> s_Images;
    // Drops entries whose image no session holds any more, so the map does not keep every path
    // ever opened.
    std::erase_if(s_Images, [](const auto& entry) { return entry.second.image.expired(); });

    const std::optional<TFileStamp> stamp = GetFileStamp(name);
    if (!stamp)
        return nullptr;
    // A cached image is reused only when the file's stamp is unchanged and the image is still
    // alive; otherwise the file is read again and the entry replaced.
    if (auto it = s_Images.find(name); it != s_Images.end() && it->second.stamp == *stamp)
        if (TFileImage image = it->second.image.lock())
            return image;
    TFileImage image = LoadFileImage(name);
    if (image)
        s_Images[name] = TCached{image, *stamp};
    return image;
}

template <u16 N>
bool TSessionBasicsUpgradeBuildinBase<N>::OpenFile(const std::string& name)
{
    const std::optional<std::string> full = FullPath(name);
    if (!full)
        return false;
    m_Image = OpenFileImage(*full);
    return m_Image != nullptr;
}

template <u16 N>
bool TSessionBasicsUpgradeBuildinBase<N>::FillBlock(u16 block, u8* payload) const
{
    if (!m_Image)
        return false;
    PutBE16(payload, block);
    const std::vector<u8>& image = *m_Image;
    // Block 3 starts at byte 1536. For a 1600-byte image it copies 64 bytes and zeroes the other
    // 448. A block wholly past the end is sent as all zeros.
    const std::size_t offset = std::size_t{block} * kTransferBlockSize;
    const std::size_t count = offset < image.size() ? std::min<std::size_t>(kTransferBlockSize, image.size() - offset) : 0;
    if (count)
        std::memcpy(payload + 2, image.data() + offset, count);
    std::memset(payload + 2 + count, 0, kTransferBlockSize - count);
    return true;
}

template <u16 N>
bool TSessionBasicsUpgradeBuildinBase<N>::BuildPayload(TDevice*, u8* payload)
{
    return FillBlock(m_Block, payload);
}

template <u16 N>
void TSessionBasicsUpgradeBuildinBase<N>::Resend(const TDevice& device)
{
    // Refills the current block on every resend; SendTransferDatagram encodes the header again.
    if (FillBlock(m_Block, m_Datagram + kHeaderSize))
        SendTransferDatagram(device, N, kStatusOk, m_Datagram, kPayload);
}

template <u16 N>
int TSessionBasicsUpgradeBuildinBase<N>::OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload)
{
    // The acknowledgement's first two big-endian u16 values are the block number and the code.
    TUploadProgress progress{GetBE16(payload), GetBE16(payload + 2)};
    if (header.status != kStatusOk) {
        this->ReportResult(device, header.status, &progress);
        return 0;
    }
    if (progress.code == kUploadNextBlock || progress.code == kUploadSameBlock) {
        // Code 0 with block 7 asks for block 8; code 3 with block 7 sends block 7 again.
        const u32 next = progress.code == kUploadNextBlock ? u32{progress.block} + 1 : progress.block;
        // Every acknowledgement of either kind restarts the resend count for the block about to be
        // sent.
        this->m_Resends = 0;
        // A block past the 16-bit range would wrap to block 0 and overwrite
        // the start of the image on the switch: it fails like a read error.
        if (next > 0xFFFF || !FillBlock(static_cast<u16>(next), m_Datagram + kHeaderSize)) {
            // The switch is told: the one request sent with a non-zero status.
            std::memset(m_Datagram + kHeaderSize, 0, kPayload);
            // The refused block number is still placed in the first two payload bytes.
            PutBE16(m_Datagram + kHeaderSize, static_cast<u16>(next));
            SendTransferDatagram(*device, N, kStatusBadCount, m_Datagram, kPayload);
            this->ReportResult(device, kStatusBadCount, &progress);
            return 0;
        }
        // m_Block advances only after the block was filled, so Resend always repeats the block
        // last sent.
        m_Block = static_cast<u16>(next);
        SendTransferDatagram(*device, N, kStatusOk, m_Datagram, kPayload);
        // The report carries the block just sent, not the one acknowledged.
        progress.block = m_Block;
        this->ReportResult(device, kStatusOk, &progress);
        this->RestartTimer();
        return 1;
    }
    this->ReportResult(device, kStatusOk, &progress);
    if (progress.code == kUploadComplete)
        return 0;
    // A failure code from the switch: no more resends; wait a full minute
    // for another reply, then time out.
    this->m_Resends = kTransferMaxResends;
    if (TSessionCallback* cb = GetSessionCallback())
        cb->SetTimerInterval(this, 0);
    this->RestartTimer();
    return 1;
}

// These instantiations for codes 0x0100 and 0x0102 match the extern declarations of the header.
template class TSessionBasicsUpgradeBuildinBase<0x0100>;
template class TSessionBasicsUpgradeBuildinBase<0x0102>;

// Only model type 2 answers true.
bool NeedsFileLength(const TDevice& device) { return device.GetModelType() == 2; }

} // namespace Vesk
