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
                      const FileDigest& digest) {
  const fs::path path = Resolved(file);
  const uint64_t head = std::min<uint64_t>(first.size(), GameImage::Size);
  ImageFile image{path, digest.Length, digest.Crc, {}, {}};
  image.Head.assign(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(head));
  if (digest.Length > head) image.Tail = {path, head, digest.Length - head, digest.RestCrc};
  return image;
}

ImageFile ImageFileInMemory(std::span<const uint8_t> head) {
  return {{}, head.size(), Crc32(head), {}, std::vector<uint8_t>(head.begin(), head.end())};
}

ImageFile RereadImageFile(const fs::path& file, FileIdentity& identity) {
  FileDigest digest;
  const FileRead read = ReadInputFile(file, ImageReadLimit, digest);
  identity = read.Identity;
  return ImageFileOf(file, read.Bytes, digest);
}

FileToWrite SavedImage(const GameImage& image, const ImageFile& file, const fs::path& target) {
  return {target, image.Bytes(), file.Tail};
}

FileToWrite CopyOfImageFile(const ImageFile& file, const fs::path& target) {
  // From the disk, checked whole: a file someone else changed is not what we back up.
  return {target, {}, {file.Path, 0, file.Length, file.Crc}};
}

fs::path BackupPath(const fs::path& image) {
  fs::path backup = image;
  backup += ".bak";
  return backup;
}

}  // namespace kstv
