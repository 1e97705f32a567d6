#pragma once
// Frames of the programming protocol and where each radio address lives in
// the codeplan image.

#include "image/codeplan_image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vandrel {

using Frame = std::vector<Byte>;

inline constexpr Byte kFrameStart = 0x57;
inline constexpr Byte kAck = 0x06;
inline constexpr std::size_t kBlockBytes = 8;
inline constexpr std::size_t kRadioMemoryBytes = 1024;

inline constexpr int kReadBlockCount = 103;
inline constexpr int kWriteBlockCount = 66;
inline constexpr int kReadEmbeddedBlockCount = 32;
inline constexpr int kWriteEmbeddedBlockCount = 30;

Frame readModeCommand();                       // "rEAD"
Frame writeModeCommand();                      // "wRITE"
Frame blockReadRequest(unsigned address);      // 57 hi lo 08
Frame blockWriteFrame(unsigned address, const std::array<Byte, kBlockBytes>& data);
Frame readEndFrame();                          // 57 AA AA AA
Frame writeEndFrame();                         // 57 AA AA AA + 8 x 55; also the abort frame
inline Frame abortFrame() { return writeEndFrame(); }

// Block k of each transfer's block list (k from 0).
unsigned readBlockAddress(int k);
unsigned writeBlockAddress(int k);
std::array<Byte, kBlockBytes> writeBlockData(const CodeplanImage& image, int k);
inline unsigned readEmbeddedBlockAddress(int k) { return 0x200u + 8u * unsigned(k); }
inline unsigned writeEmbeddedBlockAddress(int k) { return 0x210u + 8u * unsigned(k); }
// Bytes 8k..8k+7 of the text, zero beyond its end.
std::array<Byte, kBlockBytes> writeEmbeddedBlockData(const std::vector<Byte>& embeddedInfo, int k);

enum class RouteSet { Full, EmbeddedOnly };
enum class RouteResult { Stored, Ignored, Overflow };

// Stores the n data bytes of a read reply echoing start address a where the
// memory map puts them. Overflow: the bytes would run past the destination
// array (nothing is stored then). Ignored: the address has no destination.
RouteResult routeReadReply(CodeplanImage& image, unsigned address, const Byte* data,
                           std::size_t n, RouteSet set = RouteSet::Full);

// Identity record checks (the reply to "wRITE", at least 9 bytes).
bool identityModelMatches(const std::vector<Byte>& identity);
bool identityBandMatches(const std::vector<Byte>& identity, const std::array<Byte, 8>& bandLimits);

// Final reply of a write: exactly two bytes other than "NG".
bool finalReplyAccepted(const std::vector<Byte>& reply);

} // namespace vandrel
