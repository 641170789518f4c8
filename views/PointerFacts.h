// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What lies under a pixel of a picture and where its bytes are in the game
// image, for the Inspector: the pictures by name, the facts read through the
// level API at one pixel, and the text the Inspector shows. Reading only;
// nothing here changes the program state. Offsets are 0-based file offsets.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Enemies.h"
#include "game/GameImage.h"
#include "game/Program.h"

namespace kstv {

// The pictures the Inspector reads.
enum class PictureId : uint8_t {
  TileTable,      // Tile Table pic1
  TsaBlocks,      // TSA Table tsapic
  TsaPalettes,    // TSA Table PalPic
  SbdScreen,      // SBD Special ScreenPic
  EnemyScreen,    // Enemy Editor ScreenPic
  EnemyTiles,     // Enemy Editor TilePic
  EnemyPalettes,  // Enemy Editor PalPic
  PalChart,       // NES Palette Chart PalChartPic
  SbdBrowser,     // SBD Special ObjBrowsePic
};
constexpr int PictureIdCount = 9;

struct PictureInfo {
  PictureId Id;
  std::string_view Window;   // the window's caption, as the user sees it
  std::string_view Picture;  // the control's name
  int Width, Height;         // pixels from the top-left that show something to name
  // The cells an overlay outlines under the pointer (0: none).
  int CellWidth, CellHeight;
};

// clang-format off
inline constexpr std::array<PictureInfo, PictureIdCount> Pictures{{
    {PictureId::TileTable,     "Tile Table",        "pic1",        256, 256, 16, 16},
    {PictureId::TsaBlocks,     "TSA Table",         "tsapic",      256, 256, 16, 16},
    {PictureId::TsaPalettes,   "TSA Table",         "PalPic",      64,  64,  0,  0},
    {PictureId::SbdScreen,     "SBD Special",       "ScreenPic",   256, 256, 32, 32},
    {PictureId::EnemyScreen,   "Enemy Editor",      "ScreenPic",   256, 256, 32, 32},
    {PictureId::EnemyTiles,    "Enemy Editor",      "TilePic",     256, 256, 16, 16},
    {PictureId::EnemyPalettes, "Enemy Editor",      "PalPic",      256, 30,  0,  0},
    {PictureId::PalChart,      "NES Palette Chart", "PalChartPic", 128, 128, 0,  0},
    {PictureId::SbdBrowser,    "SBD Special",       "ObjBrowsePic", 512, 128, 64, 64},
}};
// clang-format on

constexpr const PictureInfo& InfoOf(PictureId id) { return Pictures[static_cast<size_t>(id)]; }

// The pointer over a picture: its pixel coordinates, and what the picture's
// window shows that the program state does not hold.
struct PointerPlace {
  PictureId Picture = PictureId::TileTable;
  double X = 0, Y = 0;
  int Layout = 0;  // SBD Special: the layout shown, or the browser's page
};

// The facts, each with the offsets of its bytes.
struct TileFacts {
  uint8_t Tile = 0;
  int Quarter = -1;      // of the block above it; -1 when it stands alone
  FileOffset Pattern{};  // its 16 pattern bytes
};

struct BlockFacts {
  uint8_t Block = 0;
  int Quarter = -1;                   // of the structure above it; -1 when it stands alone
  std::optional<FileOffset> NamedAt;  // the structure byte that names it
  std::array<uint8_t, 4> Tiles{};     // quarters 0..3
  std::array<FileOffset, 4> TileBytes{};
  uint8_t Attribute = 0;  // low nibble palette, high nibble type
  FileOffset AttributeByte{};
  std::string TypeName;  // the block type's name, quoted
};

struct StructureFacts {
  uint8_t Structure = 0;
  int Row = 0, Column = 0;  // in the layout
  FileOffset NamedAt{};     // the layout byte that names it
  FileOffset Blocks{};      // its 4 block bytes
};

// A structure of the SBD Special browser: no layout names it.
struct BrowsedStructureFacts {
  uint8_t Structure = 0;
  int Page = 0;
  std::array<uint8_t, 4> Blocks{};  // quarters 0..3
  FileOffset BlockBytes{};          // its 4 block bytes
};

struct LayoutFacts {
  uint8_t Layout = 0;
  FileOffset Bytes{};  // its 64 structure bytes
};

struct ScreenFacts {
  int Screen = 0;
  FileOffset LayoutByte{};  // the screen table's byte
};

struct SectionFacts {
  int Section = 0;  // 24: past the last section
  int Screens = 0;
  FileOffset SectionByte{};
  uint8_t GraphicsSet = 0;
  FileOffset GraphicsByte{};
};

struct EnemyFacts {
  int Index = 0;
  EnemyFields Fields;
  FileOffset ScreenByte{}, XByte{}, YByte{}, TypeByte{};
  SpriteChain Chain;  // its H, F and P are positions
};

// A background palette row of the TSA Table.
struct PaletteFacts {
  int Row = 0;
  int Column = -1;   // the swatch under the pointer; -1 between swatches
  FileOffset Set{};  // the palette set's 20 bytes
  std::array<uint8_t, 4> Colours{};
  std::array<FileOffset, 4> Bytes{};
};

// A sprite palette swatch of the Enemy Editor (colour entries 72..79).
struct SpriteColourFacts {
  int Swatch = 0;
  int Palette = 0, Colour = 0;  // sprite palette 2 or 3, colour 0..3
  SectionFacts Section;         // whose graphics set gives the colours
  std::optional<uint8_t> Nes;   // none for colour 0, which is the purple
  std::optional<FileOffset> Byte;
};

struct NesColourFacts {
  int Number = 0;
  uint32_t Rgb = 0;  // palette layout
  std::string File;  // the palette file's name
};

struct PointerFacts {
  std::string Place;    // window, picture, pixel
  std::string Nothing;  // why the pixel shows nothing to name; empty when it does
  std::optional<ScreenFacts> Screen;
  std::optional<SectionFacts> Section;
  std::optional<LayoutFacts> Layout;
  std::optional<StructureFacts> Structure;
  std::optional<BrowsedStructureFacts> Browsed;
  std::optional<BlockFacts> Block;
  bool BlockGivesPalette = false;  // Tile Table: the block whose palette the tile borrows
  std::optional<TileFacts> Tile;
  std::optional<TileFacts> SpriteTile;
  std::optional<EnemyFacts> Enemy;
  std::optional<PaletteFacts> Palette;
  std::optional<SpriteColourFacts> SpriteColour;
  std::optional<NesColourFacts> NesColour;
  std::string Failure;  // the read that left the image, after the facts read before it
  // Where the level uses the thing the picture shows at the pointer (a tile
  // of the Tile Table, a block of the TSA Table, a structure and its layout
  // on SBD Special): "Tile 05 is used by blocks 21 22; …".
  std::vector<std::string> UsedBy;
};

// What the picture shows at the pointer, read from program; the enemy by the
// Enemy Editor's hover rule. A read outside the image ends the facts and
// names itself in Failure; nothing is raised.
PointerFacts FactsAt(const Program& program, const PointerPlace& place);

// The Inspector's text: one line per fact, numbers in hexadecimal as the
// windows show them (the enemy index in decimal), offsets as 0x....
std::string PointerFactsText(const PointerFacts& facts);

}  // namespace kstv
