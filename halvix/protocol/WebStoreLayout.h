#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane {

// The requests that put a web file image into the logger's web store:
//   CxVfsInit   u8 volume 1, the 8-byte access key: starts a new image
//   CxVfsData   u8 volume, u32 image offset (the bytes sent so far), at most
//               1000 bytes of the image
//   CxVfsVerify u8 volume, u32 image length, u32 CRC-32 of the image: the
//               image, when whole and sound, replaces the web store
//   CxVfsRead   u8 volume, u32 offset, the file's path ("/custom/logo.gif")
//               and a NUL: answered with u32 offset, u32 the file's length
//               and up to 1000 bytes of the file from the offset; an unknown
//               name, or an offset past the file's end, is an error reply.
//               The file ends at that length and nowhere else: a block
//               shorter than 1000 bytes before it (one cut on its way) is
//               followed by a read at the length reached, and no bytes
//               before it, bytes past it or another length leave the file's
//               end in doubt
// Each is answered with at least 2 bytes (u16 0); a wrong key or volume, a
// block out of order, an image over 1 MiB, or a wrong length or CRC, with
// an error reply that names it.
inline constexpr std::uint8_t kWebStoreVolume = 1;
inline constexpr std::string_view kWebStoreKey = "MintRook";
inline constexpr std::size_t kWebStoreBlockBytes = 1000;
// The u32 offset and u32 file length before a CxVfsRead answer's bytes.
inline constexpr std::size_t kWebStoreReadHeaderBytes = 8;
inline constexpr std::size_t kWebStoreLargestImage = std::size_t{1} << 20;
// The error code of a CxVfsRead whose file the web store does not hold.
inline constexpr std::uint16_t kWebStoreNoSuchFile = 0x4154;

}  // namespace corvane
