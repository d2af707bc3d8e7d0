#include "ZipWriter.h"

#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <array>
#include <cerrno>

namespace {

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Every entry is dated 1980-01-01 00:00, so the same story always makes the same file.
constexpr uint32_t kDosTime = 0, kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr uint32_t kVersion = 20;  // 2.0: stored entries and folders
constexpr uint32_t kUtf8Names = 1 << 11;

}  // namespace

uint32_t ZipCrc32(const std::string& bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

ZipWriter::ZipWriter(const std::string& path) : path_(path) {
  file_ = OpenStream(path, "wb");
  if (!file_) FailFile(path, "cannot be written: " + WriteFailureCause(errno));
}

ZipWriter::~ZipWriter() {
  if (file_) std::fclose(file_);
}

void ZipWriter::Write(const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    FailFile(path_, "cannot be written: " + WriteFailureCause(errno));
  written_ += bytes.size();
}

void ZipWriter::Add(const std::string& name, const std::string& bytes) {
  if (bytes.size() >= 0xFFFFFFFFu || written_ + bytes.size() >= 0xFFFFFFFFu || entries_.size() >= 0xFFFF)
    FailFile(path_, "would be larger than a zip without its 64-bit form can be (4 GB, 65535 files)");
  const Entry entry{name, ZipCrc32(bytes), static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(written_)};
  std::string header;
  Put32(header, 0x04034b50);
  Put16(header, kVersion);
  Put16(header, kUtf8Names);
  Put16(header, 0);  // stored
  Put16(header, kDosTime);
  Put16(header, kDosDate);
  Put32(header, entry.Crc);
  Put32(header, entry.Size);
  Put32(header, entry.Size);
  Put16(header, static_cast<uint32_t>(name.size()));
  Put16(header, 0);
  Write(header + name);
  Write(bytes);
  entries_.push_back(entry);
}

void ZipWriter::Finish() {
  const uint64_t start = written_;
  std::string directory;
  for (const Entry& e : entries_) {
    Put32(directory, 0x02014b50);
    Put16(directory, (3 << 8) | kVersion);  // made on Unix: the files' modes below
    Put16(directory, kVersion);
    Put16(directory, kUtf8Names);
    Put16(directory, 0);
    Put16(directory, kDosTime);
    Put16(directory, kDosDate);
    Put32(directory, e.Crc);
    Put32(directory, e.Size);
    Put32(directory, e.Size);
    Put16(directory, static_cast<uint32_t>(e.Name.size()));
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, 0100644u << 16);  // a plain file, read by all
    Put32(directory, e.Offset);
    directory += e.Name;
  }
  Write(directory);
  std::string end;
  Put32(end, 0x06054b50);
  Put16(end, 0);
  Put16(end, 0);
  Put16(end, static_cast<uint32_t>(entries_.size()));
  Put16(end, static_cast<uint32_t>(entries_.size()));
  Put32(end, static_cast<uint32_t>(directory.size()));
  Put32(end, static_cast<uint32_t>(start));
  Put16(end, 0);
  Write(end);
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) FailFile(path_, "cannot be written: " + WriteFailureCause(errno));
}
