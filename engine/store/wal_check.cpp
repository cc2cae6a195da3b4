#include "engine/store/wal_check.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace rc {

namespace {

constexpr uint32_t kMagicLittle = 0x377f0682;  // checksums over little-endian words
constexpr uint32_t kMagicBig = 0x377f0683;     // ... over big-endian words
constexpr uint32_t kVersion = 3007000;
constexpr size_t kHeader = 32;
constexpr size_t kFrameHeader = 24;

uint32_t bigEndian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

struct Checksum {
    uint32_t s0 = 0, s1 = 0;
    bool big = false;
    void add(const unsigned char* p, size_t n) {  // n is a multiple of 8
        for (size_t i = 0; i < n; i += 8) {
            const uint32_t a = big ? bigEndian(p + i) : uint32_t{p[i]} | uint32_t{p[i + 1]} << 8 |
                                                            uint32_t{p[i + 2]} << 16 | uint32_t{p[i + 3]} << 24;
            const uint32_t b = big ? bigEndian(p + i + 4) : uint32_t{p[i + 4]} | uint32_t{p[i + 5]} << 8 |
                                                                uint32_t{p[i + 6]} << 16 | uint32_t{p[i + 7]} << 24;
            s0 += a + s1;
            s1 += b + s0;
        }
    }
    bool matches(const unsigned char* p) const { return bigEndian(p) == s0 && bigEndian(p + 4) == s1; }
};

}  // namespace

std::string walProblem(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    if (!in) return {};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.empty()) return {};
    // SQLite writes the header in one piece; a kill cannot leave part of one.
    if (bytes.size() < kHeader) return "its write-ahead log is shorter than its header";
    const unsigned char* h = bytes.data();
    const uint32_t magic = bigEndian(h);
    const uint32_t pageSize = bigEndian(h + 8);
    Checksum sum;
    sum.big = magic == kMagicBig;
    sum.add(h, 24);
    if ((magic != kMagicLittle && magic != kMagicBig) || bigEndian(h + 4) != kVersion || pageSize < 512 ||
        pageSize > 65536 || (pageSize & (pageSize - 1)) != 0 || !sum.matches(h + 24))
        return "its write-ahead log has a damaged header";

    // Frames of this log carry the header's salts; older ones left behind do not.
    const size_t frameSize = kFrameHeader + pageSize;
    const auto ours = [&](const unsigned char* f) { return bigEndian(f + 8) == bigEndian(h + 16) && bigEndian(f + 12) == bigEndian(h + 20); };
    size_t at = kHeader;
    for (; at + frameSize <= bytes.size(); at += frameSize) {
        const unsigned char* f = bytes.data() + at;
        if (!ours(f)) break;  // the end of this log, unless frames of it follow
        Checksum next = sum;
        next.add(f, 8);
        next.add(f + kFrameHeader, pageSize);
        if (!next.matches(f + 16)) break;
        sum = next;
    }
    // A frame that fails is the end of the log when a kill cut its write short,
    // or an older log's frame left behind: then no frame of this log follows it.
    for (at += frameSize; at + frameSize <= bytes.size(); at += frameSize)
        if (ours(bytes.data() + at))
            return "its write-ahead log is damaged at byte " + std::to_string(at - frameSize) +
                   " with later writes behind it";
    return {};
}

}  // namespace rc
