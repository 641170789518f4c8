#include "game/ImageFile.h"

#include <algorithm>

#include "game/Crc32.h"
#include "game/Startup.h"

namespace kstv {

namespace fs = std::filesystem;

namespace {

fs::path Resolved(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  const fs::path resolved = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : resolved;
}

}  // namespace

ImageFile ImageFileOf(const fs::path& file, std::span<const uint8_t> first,
                      const FileStamp& stamp) {
  const size_t head = std::min<size_t>(first.size(), GameImage::Size);
  const std::span<const uint8_t> bytes = first.first(head);
  return {Resolved(file), std::max<uint64_t>(stamp.Size, head), Crc32(bytes), stamp,
          std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

FileTail TailOf(const ImageFile& file) {
  if (file.Path.empty() || file.Length <= file.Head.size()) return {};
  return {file.Path, file.Head.size(), file.Length - file.Head.size(), file.Stamp};
}

ImageFile ImageFileInMemory(std::span<const uint8_t> head) {
  return {{}, head.size(), Crc32(head), {}, std::vector<uint8_t>(head.begin(), head.end())};
}

ImageFile RereadImageFile(const fs::path& file) {
  const FileRead read = ReadInputFile(file, ImageReadLimit);
  return ImageFileOf(file, read.Bytes, read.Stamp());
}

FileToWrite SavedImage(const GameImage& image, const ImageFile& file, const fs::path& target) {
  return {target, image.Bytes(), TailOf(file)};
}

FileToWrite CopyOfImageFile(const ImageFile& file, const fs::path& target) {
  // From the disk: a file someone else changed since it was read is not what we back up.
  return {target, {}, {file.Path, 0, file.Length, file.Stamp}};
}

fs::path BackupPath(const fs::path& image) {
  fs::path backup = image;
  backup += ".bak";
  return backup;
}

}  // namespace kstv
