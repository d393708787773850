#include "ExecutableFile.h"

#include "OperatingSystemError.h"

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <span>
#include <vector>

namespace {

// Must match FileVersionNote.S.
constexpr char VersionNoteName[] = "Tolmerin";  // compared with its terminating zero
constexpr std::uint32_t VersionNoteType = 1;
constexpr std::size_t VersionNoteDescriptorSize = 4 * sizeof(std::uint16_t);

// A little-endian field of a header: where it starts and how many bytes it has.
struct Field {
  std::size_t At, Width;
};

#define ELF_FIELD(type, member) Field{offsetof(type, member), sizeof(type::member)}

// The program header table and the section header table have the same shape
// for this purpose: entries with a type, and for notes a file range and an
// alignment.
struct HeaderTable {
  Field TableOffset, EntrySize, EntryCount;  // in the file header
  std::size_t EntryLayoutSize;               // the smallest entry that holds the fields below
  std::uint32_t NoteType;
  Field Type, Offset, Size, Alignment;  // in each entry
};

struct ElfLayout {
  unsigned char Class;
  std::size_t HeaderSize;
  HeaderTable Tables[2];
};

// The same layout in both classes, from each class's own header types.
template <typename FileHeader, typename ProgramHeader, typename SectionHeader>
constexpr ElfLayout LayoutOfClass(unsigned char elfClass) {
  return {elfClass,
          sizeof(FileHeader),
          {{ELF_FIELD(FileHeader, e_phoff), ELF_FIELD(FileHeader, e_phentsize), ELF_FIELD(FileHeader, e_phnum),
            sizeof(ProgramHeader), PT_NOTE, ELF_FIELD(ProgramHeader, p_type), ELF_FIELD(ProgramHeader, p_offset),
            ELF_FIELD(ProgramHeader, p_filesz), ELF_FIELD(ProgramHeader, p_align)},
           {ELF_FIELD(FileHeader, e_shoff), ELF_FIELD(FileHeader, e_shentsize), ELF_FIELD(FileHeader, e_shnum),
            sizeof(SectionHeader), SHT_NOTE, ELF_FIELD(SectionHeader, sh_type), ELF_FIELD(SectionHeader, sh_offset),
            ELF_FIELD(SectionHeader, sh_size), ELF_FIELD(SectionHeader, sh_addralign)}}};
}

constexpr ElfLayout ElfLayouts[] = {
    LayoutOfClass<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(ELFCLASS32),
    LayoutOfClass<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(ELFCLASS64),
};

#undef ELF_FIELD

using Bytes = std::vector<unsigned char>;

std::uint64_t DecodeLittleEndian(std::span<const unsigned char> bytes, Field field) {
  std::uint64_t value = 0;
  for (std::size_t index = field.Width; index-- > 0;) value = value << 8 | bytes[field.At + index];
  return value;
}

// Reads of the image that never reach past its end, whatever offset and
// length a damaged header names.
class BoundedImage {
 public:
  explicit BoundedImage(std::istream& image) : image_(image) {
    image_.seekg(0, std::ios::end);
    const std::streamoff end = image_.tellg();
    size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  }

  std::uint64_t Size() const { return size_; }

  bool Contains(std::uint64_t offset, std::uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }

  // The bytes [offset, offset + length), or nothing when any of them lies
  // outside the image or cannot be read.
  std::optional<Bytes> Read(std::uint64_t offset, std::uint64_t length) {
    if (!Contains(offset, length)) return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(length));
    image_.clear();
    image_.seekg(static_cast<std::streamoff>(offset));
    image_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
    if (!image_ || image_.gcount() != static_cast<std::streamsize>(length)) return std::nullopt;
    return bytes;
  }

 private:
  std::istream& image_;
  std::uint64_t size_;
};

const ElfLayout* FindLayout(std::span<const unsigned char> ident) {
  if (std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB) return nullptr;
  for (const ElfLayout& layout : ElfLayouts)
    if (layout.Class == ident[EI_CLASS]) return &layout;
  return nullptr;
}

// A range of the file holding a sequence of notes.
struct NoteArea {
  std::uint64_t Offset, Size, Alignment;
};

void CollectNoteAreas(BoundedImage& image, std::span<const unsigned char> header, const HeaderTable& table,
                      std::vector<NoteArea>& areas) {
  const std::uint64_t tableOffset = DecodeLittleEndian(header, table.TableOffset);
  const std::uint64_t entrySize = DecodeLittleEndian(header, table.EntrySize);
  const std::uint64_t entryCount = DecodeLittleEndian(header, table.EntryCount);
  // Checked first, so that the entry offsets below cannot wrap around.
  if (tableOffset == 0 || tableOffset > image.Size() || entrySize < table.EntryLayoutSize) return;
  for (std::uint64_t index = 0; index < entryCount; ++index) {
    const std::optional<Bytes> entry = image.Read(tableOffset + index * entrySize, table.EntryLayoutSize);
    if (!entry) return;
    if (DecodeLittleEndian(*entry, table.Type) != table.NoteType) continue;
    areas.push_back({DecodeLittleEndian(*entry, table.Offset), DecodeLittleEndian(*entry, table.Size),
                     DecodeLittleEndian(*entry, table.Alignment)});
  }
}

std::uint64_t RoundUp(std::uint64_t value, std::uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

FileVersionNumbers DecodeVersion(std::span<const unsigned char> descriptor) {
  const auto number = [&](std::size_t index) {
    return static_cast<std::uint16_t>(DecodeLittleEndian(descriptor, {2 * index, 2}));
  };
  return FileVersionNumbers{number(0), number(1), number(2), number(3)};
}

std::optional<FileVersionNumbers> FindVersionNote(BoundedImage& image, const NoteArea& area) {
  if (!image.Contains(area.Offset, area.Size)) return std::nullopt;
  // Name and descriptor are padded to the area's alignment: 4 bytes, or 8
  // in the few 8-aligned note areas of 64-bit files.
  const std::uint64_t padding = area.Alignment == 8 ? 8 : 4;
  constexpr Field NameSize{0, 4}, DescriptorSize{4, 4}, Type{8, 4};
  constexpr std::uint64_t NoteHeaderSize = 12;
  std::uint64_t at = 0;
  while (area.Size - at >= NoteHeaderSize) {
    const std::optional<Bytes> note = image.Read(area.Offset + at, NoteHeaderSize);
    if (!note) return std::nullopt;
    const std::uint64_t nameSize = DecodeLittleEndian(*note, NameSize);
    const std::uint64_t descriptorSize = DecodeLittleEndian(*note, DescriptorSize);
    const std::uint64_t nameSpan = RoundUp(nameSize, padding);
    const std::uint64_t rest = area.Size - at - NoteHeaderSize;
    if (nameSpan > rest || descriptorSize > rest - nameSpan) return std::nullopt;
    const std::uint64_t nameAt = area.Offset + at + NoteHeaderSize;
    if (nameSize == sizeof VersionNoteName && descriptorSize == VersionNoteDescriptorSize &&
        DecodeLittleEndian(*note, Type) == VersionNoteType) {
      const std::optional<Bytes> name = image.Read(nameAt, nameSize);
      const std::optional<Bytes> descriptor = image.Read(nameAt + nameSpan, descriptorSize);
      if (!name || !descriptor) return std::nullopt;
      if (std::memcmp(name->data(), VersionNoteName, sizeof VersionNoteName) == 0) return DecodeVersion(*descriptor);
    }
    // The last note of an area may go without the padding of its descriptor.
    at += NoteHeaderSize + nameSpan + std::min(RoundUp(descriptorSize, padding), rest - nameSpan);
  }
  return std::nullopt;
}

}  // namespace

std::string ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) RaiseLastOSError();
    // readlink cuts a long path short without saying so: a full buffer may
    // not hold all of it.
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(2 * path.size());
  }
}

std::optional<FileVersionNumbers> ReadFileVersionNote(std::istream& stream) {
  BoundedImage image(stream);
  const std::optional<Bytes> ident = image.Read(0, EI_NIDENT);
  if (!ident) return std::nullopt;
  const ElfLayout* layout = FindLayout(*ident);
  if (layout == nullptr) return std::nullopt;
  const std::optional<Bytes> header = image.Read(0, layout->HeaderSize);
  if (!header) return std::nullopt;
  std::vector<NoteArea> areas;
  for (const HeaderTable& table : layout->Tables) CollectNoteAreas(image, *header, table, areas);
  for (const NoteArea& area : areas)
    if (std::optional<FileVersionNumbers> version = FindVersionNote(image, area)) return version;
  return std::nullopt;
}

std::optional<FileVersionNumbers> ReadFileVersionNote(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return std::nullopt;
  return ReadFileVersionNote(file);
}
