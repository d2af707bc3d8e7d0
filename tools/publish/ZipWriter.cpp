#include "ZipWriter.h"

#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <cerrno>

#include <zlib.h>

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
constexpr uint32_t kVersion = 20;  // 2.0: stored and deflated entries, folders
constexpr uint32_t kUtf8Names = 1 << 11;

// An entry's bytes are fewer than 4 GB (Add refuses more), as zlib's lengths are.
uint32_t Crc32(const std::string& bytes) {
  return static_cast<uint32_t>(
      crc32(crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// `bytes` as raw deflate (no zlib header or check: the zip's own sizes and CRC stand
// for them) at zlib's best compression, into `deflated`. False when the result would
// not be below 97 % of the input (deflating stops as soon as it is not): packed
// pictures and music shrink by a few bytes at most, and are worth more stored.
bool Deflate(const std::string& bytes, std::string& deflated) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  const uint64_t worthwhile = static_cast<uint64_t>(bytes.size()) * 97 / 100;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  deflated.clear();
  char out[1 << 16];
  int status = Z_OK;
  while (status == Z_OK && deflated.size() < worthwhile) {
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = sizeof out;
    status = deflate(&z, Z_FINISH);
    deflated.append(out, sizeof out - z.avail_out);
  }
  deflateEnd(&z);
  return status == Z_STREAM_END && deflated.size() < worthwhile;
}

}  // namespace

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
  std::string deflated;
  const bool deflating = Deflate(bytes, deflated);
  const std::string& kept = deflating ? deflated : bytes;
  const Entry entry{name, deflating ? kZipDeflated : kZipStored, Crc32(bytes), static_cast<uint32_t>(kept.size()),
                    static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(written_)};
  // The sizes go in the local header (no data descriptor after the bytes): a reader
  // that walks the local headers alone finds each entry's end.
  std::string header;
  Put32(header, 0x04034b50);
  Put16(header, kVersion);
  Put16(header, kUtf8Names);
  Put16(header, entry.Method);
  Put16(header, kDosTime);
  Put16(header, kDosDate);
  Put32(header, entry.Crc);
  Put32(header, entry.PackedSize);
  Put32(header, entry.Size);
  Put16(header, static_cast<uint32_t>(name.size()));
  Put16(header, 0);
  Write(header + name);
  Write(kept);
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
    Put16(directory, e.Method);
    Put16(directory, kDosTime);
    Put16(directory, kDosDate);
    Put32(directory, e.Crc);
    Put32(directory, e.PackedSize);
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
