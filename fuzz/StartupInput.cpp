// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/StartupInput.h"

#include <algorithm>

namespace kstv::fuzz {

namespace {

// Converts between a flat byte string and a start-up case: config, palette, image edits and user
// actions. Decoding walks the fields in one fixed order through a Reader, whose position is the
// only state, so the encoder must write them in that same order. No input is refused: missing
// bytes shorten a field or read as 0, and a trailing piece of an edit or action is dropped.
constexpr size_t PaletteBytes = 768;
constexpr size_t EditBytes = 4;
constexpr size_t ActionBytes = 6;

// Reads the input front to back; past its end every read is short or 0.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> input) : input_(input) {}
  size_t Left() const { return input_.size() - pos_; }
  uint8_t Byte() { return pos_ < input_.size() ? input_[pos_++] : 0; }
  // The result is a view into the input, not a copy. Clamping to Left() keeps pos_ within the
  // input, so Left() can't wrap around.
  std::span<const uint8_t> Bytes(size_t count) {
    const size_t n = std::min(count, Left());
    const auto run = input_.subspan(pos_, n);
    pos_ += n;
    return run;
  }

 private:
  std::span<const uint8_t> input_;
  size_t pos_ = 0;
};

void ApplyEdit(std::vector<uint8_t>& image, ImageEdit edit) {
  // Tested first because FillEdit also lies above CutEdit and would otherwise count as a cut.
  if (edit.Offset == FillEdit) {
    std::fill(image.begin(), image.end(), edit.Value);
  } else if (edit.Offset >= CutEdit) {
    // A cut can't lengthen the image: offset 0x800010 leaves 16 bytes, or fewer if it was already
    // shorter.
    image.resize(std::min<size_t>(image.size(), edit.Offset - CutEdit));
  } else if (!image.empty()) {
    // Wraps offsets past the end; an earlier cut to 0 bytes would make this a division by zero,
    // hence the check above.
    image[edit.Offset % image.size()] = edit.Value;
  }
}

}  // namespace

DecodedInput DecodeStartupInput(std::span<const uint8_t> input, const DemoFiles& demo) {
  Reader in(input);
  DecodedInput decoded;
  StartupFiles& files = decoded.Files;
  const uint32_t length = in.Byte() | static_cast<uint32_t>(in.Byte()) << 8;
  if (length & ConfigAppendFlag) files.Config.assign(demo.Config.begin(), demo.Config.end());
  // The low 15 bits are the length: 0x8005 means the demo config followed by up to 5 input bytes.
  const auto config = in.Bytes(length & MaxConfigBytes);
  files.Config.insert(files.Config.end(), config.begin(), config.end());

  const uint8_t choice = in.Byte();
  if (choice == DemoPalette) {
    files.Palette = demo.Palette;
  } else if (choice == PaletteFromInput) {
    const auto palette = in.Bytes(PaletteBytes);
    files.Palette.assign(palette.begin(), palette.end());
  } else {  // the demo palette's first 3 x choice bytes: short, or 64 colours at 64
    // Choice 2 gives 6 bytes, 64 gives 192; choice 255 needs a demo palette of at least 765 bytes.
    files.Palette.assign(demo.Palette.begin(),
                         demo.Palette.begin() + std::min<size_t>(3u * choice, PaletteBytes));
  }

  files.Image = demo.Image;
  const uint32_t edits = in.Byte() | static_cast<uint32_t>(in.Byte()) << 8;
  for (uint32_t k = 0; k < edits && in.Left() >= EditBytes; ++k) {
    const auto e = in.Bytes(EditBytes);
    // The offset is big-endian: 00 44 31 62 pokes 0x62 at 0x4431. Edits act on the image as the
    // previous ones left it.
    ApplyEdit(files.Image, {static_cast<uint32_t>(e[0] << 16 | e[1] << 8 | e[2]), e[3]});
  }
  // Actions carry no count; they take whatever is left.
  while (in.Left() >= ActionBytes) {
    const auto a = in.Bytes(ActionBytes);
    // Kind byte 14 becomes 2, Down. X bytes E0 FF make 0xFFE0, which the cast turns into -32, two
    // pixels left of the origin.
    decoded.Actions.push_back(
        {static_cast<ActionKind>(a[0] % static_cast<uint8_t>(ActionKind::Count)), a[1],
         static_cast<int16_t>(a[2] | a[3] << 8), static_cast<int16_t>(a[4] | a[5] << 8)});
  }
  return decoded;
}

std::string EncodeStartupInput(const StartupInput& input) {
  std::string bytes;
  // Cut so that the size can't spill into ConfigAppendFlag, the bit above it.
  const std::string config = input.Config.substr(0, MaxConfigBytes);
  const uint32_t length =
      static_cast<uint32_t>(config.size()) | (input.AppendToDemoConfig ? ConfigAppendFlag : 0);
  bytes.push_back(static_cast<char>(length & 0xFF));
  bytes.push_back(static_cast<char>(length >> 8));
  bytes += config;
  bytes.push_back(static_cast<char>(input.PaletteChoice));
  if (input.PaletteChoice == PaletteFromInput)
    bytes.append(input.Palette.begin(), input.Palette.end());
  // The count field has 16 bits; edits beyond 65535 are left out.
  const size_t edits = std::min<size_t>(input.Edits.size(), 0xFFFF);
  bytes.push_back(static_cast<char>(edits & 0xFF));
  bytes.push_back(static_cast<char>(edits >> 8));
  for (size_t k = 0; k < edits; ++k) {
    const ImageEdit& e = input.Edits[k];
    for (uint32_t b : {e.Offset >> 16 & 0xFF, e.Offset >> 8 & 0xFF, e.Offset & 0xFF,
                       static_cast<uint32_t>(e.Value)})
      bytes.push_back(static_cast<char>(b));
  }
  for (const UserAction& a : input.Actions) {
    // Made unsigned so that the shift below yields a plain high byte for negative values too: -32
    // is written as E0 FF.
    const auto x = static_cast<uint16_t>(a.X), y = static_cast<uint16_t>(a.Y);
    for (uint32_t b : {static_cast<uint32_t>(a.Kind), static_cast<uint32_t>(a.Select),
                       static_cast<uint32_t>(x & 0xFF), static_cast<uint32_t>(x >> 8),
                       static_cast<uint32_t>(y & 0xFF), static_cast<uint32_t>(y >> 8)})
      bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

}  // namespace kstv::fuzz
