// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A patch file applied to the image the editor holds, as one step of its
// history: an IPS over the image as it stands; a BPS over the image as it
// stands when it was made for that, else over the image as opened when it was
// made for that (its changes then land on the edits made since).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kstv {

class GameImage;

// The image patch makes of image (the bytes the editor holds) whose file was
// read as asRead. PatchError (game/BpsPatch.h) when it is no patch, is
// damaged, is for another image or would change the image's length.
std::vector<uint8_t> PatchedImage(std::span<const uint8_t> image, std::span<const uint8_t> asRead,
                                  std::span<const uint8_t> patch);

// patch applied to image as one step named "Apply " + name; the number of
// bytes it changed.
size_t ApplyPatch(GameImage& image, std::span<const uint8_t> asRead, std::span<const uint8_t> patch,
                  const std::string& name);

}  // namespace kstv
