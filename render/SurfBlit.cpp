// SPDX-License-Identifier: GPL-3.0-or-later
// The blit: a surface's rows through SetDIBits into its picture, converting
// and repainting only what differs from what the picture shows.
#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "render/KVR_Render.h"
#include "render/PaintCheck.h"

namespace kstv {

namespace {

// Rows that changed since the entry index was built are converted whole at
// every change of colours; past this share of the rows it is built again.
constexpr int64_t StaleShare = 4;

using RowMarks = std::vector<uint8_t>;  // per row, 1: marked

std::vector<RowRun> RunsOf(const RowMarks& marks) {
  std::vector<RowRun> runs;
  for (size_t r = 0; r < marks.size(); ++r) {
    if (!marks[r]) continue;
    if (!runs.empty() && runs.back().First + runs.back().Count == static_cast<int>(r))
      ++runs.back().Count;
    else
      runs.push_back({static_cast<int>(r), 1});
  }
  return runs;
}

// The rows SetDIBits copies of rows 0..h-1 in the usual layout: 8-bit rows
// stored top row first, at least as long as the image is wide, all of them in
// the buffer. -1 for anything else.
int64_t PlainRows(const Surface& surface, const ImageBitmap& image, int h) {
  const BitmapInfoHeader& header = surface.Info.bmiHeader;
  if (header.biBitCount != 8 || header.biCompression != 0 || header.biHeight >= 0 ||
      image.Width <= 0 || image.Height <= 0 || header.biWidth < image.Width ||
      static_cast<int64_t>(image.Bits.size()) < int64_t{image.Width} * image.Height)
    return -1;
  const int64_t rows = std::min({int64_t{h}, -int64_t{header.biHeight}, int64_t{image.Height}});
  if (rows > 0 &&
      (rows - 1) * header.biWidth + image.Width > static_cast<int64_t>(surface.Pixels.size()))
    return -1;
  return rows;
}

class ChangedBlit {
 public:
  ChangedBlit(Picture& picture, const Surface& surface, const ImageBitmap& image, int64_t rows)
      : picture_(picture),
        shown_(picture.Shown()),
        surface_(surface),
        image_(image),
        rows_(static_cast<size_t>(rows)),
        width_(static_cast<size_t>(image.Width)) {}

  // Converts and repaints what differs from what the picture shows; the rows'
  // indexes are compared unless the caller knows they are those shown.
  void Run(bool compareRows);

 private:
  // The record made to fit rows_ rows of width_ pixels, nothing known of them.
  void Reset();
  // Rows whose indexes differ from the record (all of them), copied into it:
  // marked.
  int64_t CopyChangedRows(RowMarks& changed, bool all);
  // Entries whose colours differ from the record, copied into it.
  std::vector<uint8_t> CopyChangedColours();
  void MarkStale(const RowMarks& changed);
  // SetDIBits of the marked rows, a call per run.
  void Convert(const RowMarks& marks);
  // The pixels of entries written with their new colours; their rows marked.
  void Recolour(const std::vector<uint8_t>& entries, RowMarks& rows);
  void Repaint(const RowMarks& marks);

  Picture& picture_;
  ShownRows& shown_;
  const Surface& surface_;
  const ImageBitmap& image_;
  size_t rows_, width_;
};

void ChangedBlit::Run(bool compareRows) {
  const bool known = shown_.Width == image_.Width && shown_.Height == static_cast<int>(rows_);
  if (!known) Reset();
  RowMarks changed(rows_, 0);
  const int64_t changedRows = known && !compareRows ? 0 : CopyChangedRows(changed, !known);
  const std::vector<uint8_t> entries = known ? CopyChangedColours() : std::vector<uint8_t>{};
  if (known && !entries.empty() && changedRows * StaleShare <= static_cast<int64_t>(rows_)) {
    // Colours changed, few rows: the pixels of those entries, and the rows
    // whose indexes the entry index no longer holds.
    MarkStale(changed);
    if (!shown_.Entries.Built() || shown_.StaleRows * StaleShare > static_cast<int64_t>(rows_)) {
      shown_.Entries.Build(shown_.Indexes, image_.Width, static_cast<int>(rows_));
      std::fill(shown_.Stale.begin(), shown_.Stale.end(), 0);
      shown_.StaleRows = 0;
    }
    // The rows changed by this blit hold their old pixels until converted,
    // also when the index built just now knows their new indexes.
    RowMarks converted = shown_.Stale;
    for (size_t r = 0; r < rows_; ++r) converted[r] |= changed[r];
    RowMarks repainted = converted;
    Recolour(entries, repainted);
    Convert(converted);
    Repaint(repainted);
    return;
  }
  if (!entries.empty()) std::fill(changed.begin(), changed.end(), 1);
  MarkStale(changed);
  Convert(changed);
  Repaint(changed);
}

void ChangedBlit::Reset() {
  shown_.Indexes.resize(width_ * rows_);
  std::copy_n(surface_.Info.bmiColors, shown_.Colours.size(), shown_.Colours.begin());
  shown_.Width = image_.Width;
  shown_.Height = static_cast<int>(rows_);
  shown_.Entries.Clear();
  shown_.Stale.assign(rows_, 0);
  shown_.StaleRows = 0;
}

int64_t ChangedBlit::CopyChangedRows(RowMarks& changed, bool all) {
  const auto stride = static_cast<size_t>(surface_.W());
  int64_t count = 0;
  for (size_t r = 0; r < rows_; ++r) {
    const uint8_t* row = surface_.Pixels.data() + r * stride;
    uint8_t* kept = shown_.Indexes.data() + r * width_;
    if (all || std::memcmp(row, kept, width_) != 0) {
      std::memcpy(kept, row, width_);
      changed[r] = 1;
      ++count;
    }
  }
  return count;
}

std::vector<uint8_t> ChangedBlit::CopyChangedColours() {
  std::vector<uint8_t> entries;
  for (size_t e = 0; e < shown_.Colours.size(); ++e)
    if (shown_.Colours[e] != surface_.Info.bmiColors[e]) {
      shown_.Colours[e] = surface_.Info.bmiColors[e];
      entries.push_back(static_cast<uint8_t>(e));
    }
  return entries;
}

void ChangedBlit::MarkStale(const RowMarks& changed) {
  if (!shown_.Entries.Built()) return;
  for (size_t r = 0; r < rows_; ++r)
    if (changed[r] && !shown_.Stale[r]) {
      shown_.Stale[r] = 1;
      ++shown_.StaleRows;
    }
}

void ChangedBlit::Convert(const RowMarks& marks) {
  const std::span<const uint8_t> bits = surface_.Pixels;
  const auto stride = static_cast<size_t>(surface_.W());
  for (const RowRun& run : RunsOf(marks))
    SetDIBits(picture_.Dc(), image_, static_cast<uint32_t>(run.First),
              static_cast<uint32_t>(run.Count),
              bits.subspan(static_cast<size_t>(run.First) * stride), surface_.Info, DIB_RGB_COLORS);
}

void ChangedBlit::Recolour(const std::vector<uint8_t>& entries, RowMarks& rows) {
  const EntryPixels& where = shown_.Entries;
  uint32_t* bits = image_.Bits.data();
  for (const uint8_t e : entries) {
    // As SetDIBits converts it.
    const uint32_t pixel = 0xFF000000u | surface_.Info.bmiColors[e];
    for (const uint32_t offset : where.Offsets(e)) bits[offset] = pixel;
    for (int w = 0; w < where.RowWords(); ++w)
      for (uint64_t held = where.RowBits(e, w); held != 0; held &= held - 1)
        rows[64 * static_cast<size_t>(w) + static_cast<size_t>(std::countr_zero(held))] = 1;
  }
}

void ChangedBlit::Repaint(const RowMarks& marks) {
  const std::vector<RowRun> runs = RunsOf(marks);
  if (runs.empty()) return;  // the image shows what it showed
  if (runs.size() == 1 && runs.front().First == 0 && runs.front().Count == static_cast<int>(rows_))
    picture_.RepaintNow();
  else
    picture_.RepaintRows(runs);
}

int Blit(Picture& picture, const Surface& surface, bool compareRows) {
  const ImageBitmap image = picture.PersistentImage();
  const int h = std::max(picture.InsideHeight(), 0);
  const int64_t plain = PlainRows(surface, image, h);
  if (plain >= 0) {
    ChangedBlit(picture, surface, image, plain).Run(compareRows);
    if (PaintChecks()) CheckBlit(picture, surface, static_cast<int>(plain));
    return static_cast<int>(plain);
  }
  picture.Shown().Height = 0;
  const int rows = SetDIBits(picture.Dc(), image, 0, static_cast<uint32_t>(h), surface.Pixels,
                             surface.Info, DIB_RGB_COLORS);
  picture.RepaintNow();
  return rows;
}

}  // namespace

int SurfBlit(Picture& picture, const Surface& surface) { return Blit(picture, surface, true); }

int SurfBlitColours(Picture& picture, const Surface& surface) {
  return Blit(picture, surface, false);
}

}  // namespace kstv
