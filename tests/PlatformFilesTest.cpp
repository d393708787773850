/*
 * Checks the reader of the version note in an ELF file, first on images built in memory and then
 * on the running program. Note frames a name and a descriptor, Build puts notes behind a header
 * and one table, and ReadImage hands the bytes to the reader as a stream. ImageCases pairs intact
 * and damaged images with the expected result. The string constants are initialised in the order
 * they stand, so VersionNote has to come before Whole64 and ImageCases. The last tests compare the
 * executable path, kernel release and os-release text with the live system.
 */
#include "ExecutableFile.h"
#include "SystemRelease.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

// Readable failure messages for the numbers.
void PrintTo(const FileVersionNumbers& version, std::ostream* out) {
  *out << version.Major << '.' << version.Minor << '.' << version.Release << '.' << version.Build;
}

namespace {

using namespace std::string_literals;

// ---- Hand-made ELF images, written field by field in file order.

class ImageWriter {
 public:
  // The width matters to Address alone, so notes, which have no such field, can be written with
  // either value.
  explicit ImageWriter(bool wide) : wide_(wide) {}

  ImageWriter& Bytes(std::string_view bytes) {
    image_ += bytes;
    return *this;
  }
  // Lowest byte first, whatever the host's byte order: 300 is 0x012C and with width 2 becomes 2C
  // 01. Higher bytes that don't fit the width are dropped. The width may not exceed 8, or the
  // shift would pass 64 bits.
  ImageWriter& Unsigned(std::uint64_t value, int width) {
    for (int index = 0; index < width; ++index) image_ += static_cast<char>(value >> (8 * index) & 0xFF);
    return *this;
  }
  ImageWriter& Half(std::uint64_t value) { return Unsigned(value, 2); }
  ImageWriter& Word(std::uint64_t value) { return Unsigned(value, 4); }
  // Addresses, offsets and sizes: 4 bytes in a 32-bit file, 8 in a 64-bit one.
  ImageWriter& Address(std::uint64_t value) { return Unsigned(value, wide_ ? 8 : 4); }

  std::string Image() const { return image_; }

 private:
  bool wide_;
  std::string image_;
};

// Rounds the length up to a multiple of the alignment, which must not be zero: 9 bytes at 4 give
// (9 + 3) / 4 * 4 = 12. A length that is already a multiple stays as it is.
std::string Padded(std::string bytes, std::size_t alignment) {
  bytes.resize((bytes.size() + alignment - 1) / alignment * alignment, '\0');
  return bytes;
}

// The two size words hold the lengths before padding, so a reader has to round them up itself to
// find the next part. Name and descriptor are each padded by their own length, without counting
// the 12 bytes of words in front.
std::string Note(const std::string& name, std::uint32_t type, const std::string& descriptor, std::size_t alignment = 4) {
  return ImageWriter(false).Word(name.size()).Word(descriptor.size()).Word(type).Image() + Padded(name, alignment) +
         Padded(descriptor, alignment);
}

std::string VersionDescriptor(std::uint16_t major, std::uint16_t minor, std::uint16_t release, std::uint16_t build) {
  return ImageWriter(false).Half(major).Half(minor).Half(release).Half(build).Image();
}

// Numbers above 255 in both bytes, so that the byte order shows.
const FileVersionNumbers FixtureVersion{7, 300, 0xABCD, 4};
// The s suffix keeps the written zero, so the name counts 9 bytes. The note takes 12 + 12 + 8 = 32
// bytes.
const std::string VersionNote = Note("Tolmerin\0"s, 1, VersionDescriptor(7, 300, 0xABCD, 4));
const std::string BuildIdNote = Note("GNU\0"s, 3, "0123456789abcdefghij");

enum class NoteTable { Segments, Sections };

// A header, one table that describes the note area, and the area. Offsets
// and sizes may be overridden to damage the image.
struct ElfImage {
  // Designated initialisers must name these fields in the order declared here, so moving one
  // breaks rows that set several.
  bool Wide = true;
  NoteTable Table = NoteTable::Segments;
  std::string Notes = VersionNote;
  std::uint64_t Alignment = 4;
  std::optional<std::uint64_t> TableOffset = {}, EntryCount = {}, AreaOffset = {}, AreaSize = {};
};

std::string Build(const ElfImage& elf) {
  const std::uint64_t headerSize = elf.Wide ? 64 : 52;
  const std::uint64_t segmentEntrySize = elf.Wide ? 56 : 32, sectionEntrySize = elf.Wide ? 64 : 40;
  const bool segments = elf.Table == NoteTable::Segments;
  // Sections start with the empty section 0.
  const std::uint64_t entryCount = segments ? 1 : 2;
  // An override changes just what the header says; the table itself still follows the header
  // directly.
  const std::uint64_t tableOffset = elf.TableOffset.value_or(headerSize);
  // Uses the real number of entries, not the overridden one, so the default points at the notes
  // even when the header claims 60000 entries. For one 64-bit segment it is 64 + 56 = 120.
  const std::uint64_t areaOffset =
      elf.AreaOffset.value_or(headerSize + entryCount * (segments ? segmentEntrySize : sectionEntrySize));
  const std::uint64_t areaSize = elf.AreaSize.value_or(elf.Notes.size());

  ImageWriter image(elf.Wide);
  // The magic is split in two literals because E is a hex digit and would otherwise be read as
  // part of the \x7F escape. The class lands at index 4 and the byte order at index 5, which
  // WithByte relies on; with the nine zeros this makes 16 bytes.
  image.Bytes("\x7F" "ELF"s).Bytes(elf.Wide ? "\2"s : "\1"s).Bytes("\1\1"s).Bytes(std::string(9, '\0'));
  image.Half(2).Half(elf.Wide ? 62 : 3).Word(1).Address(0x401000);  // type, machine, version, entry
  // The table that isn't used gets offset 0 and count 0, though its entry size is written all the
  // same.
  image.Address(segments ? tableOffset : 0).Address(segments ? 0 : tableOffset).Word(0).Half(headerSize);
  image.Half(segmentEntrySize).Half(segments ? elf.EntryCount.value_or(entryCount) : 0);
  image.Half(sectionEntrySize).Half(segments ? 0 : elf.EntryCount.value_or(entryCount)).Half(0);
  // The two segment layouts differ in order as well as width: the flags word comes second in a
  // 64-bit entry, but after the sizes in a 32-bit one.
  if (segments && elf.Wide)
    image.Word(4).Word(4).Address(areaOffset).Address(0).Address(0).Address(areaSize).Address(areaSize).Address(elf.Alignment);
  else if (segments)
    image.Word(4).Address(areaOffset).Address(0).Address(0).Address(areaSize).Address(areaSize).Word(4).Address(elf.Alignment);
  else
    for (const std::uint32_t type : {0, 7})  // SHT_NULL, SHT_NOTE
      image.Word(0).Word(type).Address(type == 0 ? 0 : 2).Address(0).Address(type == 0 ? 0 : areaOffset)
          .Address(type == 0 ? 0 : areaSize).Word(0).Word(0).Address(type == 0 ? 0 : elf.Alignment).Address(0);
  return image.Image() + elf.Notes;
}

std::optional<FileVersionNumbers> ReadImage(const std::string& image) {
  std::istringstream stream(image);
  return ReadFileVersionNote(stream);
}

// Works on its own copy, so Whole64 stays intact for the other rows. The index must lie inside the
// image.
std::string WithByte(std::string image, std::size_t at, char value) {
  image[at] = value;
  return image;
}

// Name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct ImageCase {
  const char* Name;
  std::string Image;
  std::optional<FileVersionNumbers> Expected;
};

// 64 bytes of header, 56 of table and 32 of note, 152 in all; the cuts in the rows below are
// measured against this.
const std::string Whole64 = Build({});

// Sizes near the top of the range test the reader's sums. In AreaSizeWraps, 120 +
// 0xFFFFFFFFFFFFFFF0 wraps to 104, which would look like an end inside the 152-byte file.
// AreaCutBeforeDescriptor declares 32 - 8 = 24 bytes, enough for the sizes and the name, while the
// descriptor still follows in the file.
const ImageCase ImageCases[] = {
    {"Segments64", Whole64, FixtureVersion},
    {"Segments32", Build({.Wide = false}), FixtureVersion},
    {"Sections64", Build({.Table = NoteTable::Sections}), FixtureVersion},
    {"Sections32", Build({.Wide = false, .Table = NoteTable::Sections}), FixtureVersion},
    {"AfterAnotherNote", Build({.Notes = BuildIdNote + Note("Linux\0"s, 2, "x") + VersionNote}), FixtureVersion},
    // In an 8-aligned area the 12-byte descriptor takes 16 bytes, the 9-byte name too.
    {"EightAlignedArea",
     Build({.Notes = Note("GNU\0"s, 5, std::string(12, '\1'), 8) +
                     Note("Tolmerin\0"s, 1, VersionDescriptor(7, 300, 0xABCD, 4), 8),
            .Alignment = 8}),
     FixtureVersion},
    {"TableLongerThanFile", Build({.EntryCount = 60000}), FixtureVersion},
    {"Empty", "", std::nullopt},
    {"IdentificationOnly", Whole64.substr(0, 16), std::nullopt},
    {"TruncatedHeader", Whole64.substr(0, 40), std::nullopt},
    {"TruncatedNote", Whole64.substr(0, Whole64.size() - 2), std::nullopt},
    {"WrongMagic", WithByte(Whole64, 1, 'e'), std::nullopt},
    {"BigEndian", WithByte(Whole64, 5, 2), std::nullopt},
    {"UnknownClass", WithByte(Whole64, 4, 3), std::nullopt},
    {"NoTable", Build({.TableOffset = 0}), std::nullopt},
    {"OnlyAnotherNote", Build({.Notes = BuildIdNote}), std::nullopt},
    {"OtherNoteType", Build({.Notes = Note("Tolmerin\0"s, 2, VersionDescriptor(1, 2, 3, 4))}), std::nullopt},
    {"OtherNoteName", Build({.Notes = Note("Tolmerix\0"s, 1, VersionDescriptor(1, 2, 3, 4))}), std::nullopt},
    {"NameWithoutTerminator", Build({.Notes = Note("Tolmerin", 1, VersionDescriptor(1, 2, 3, 4))}), std::nullopt},
    {"ShortDescriptor", Build({.Notes = Note("Tolmerin\0"s, 1, "\1\0\2\0"s)}), std::nullopt},
    {"AreaPastEnd", Build({.AreaOffset = 4096}), std::nullopt},
    {"AreaLongerThanFile", Build({.AreaSize = 4096}), std::nullopt},
    {"AreaSizeWraps", Build({.AreaSize = 0xFFFFFFFFFFFFFFF0}), std::nullopt},
    {"AreaCutBeforeDescriptor", Build({.AreaSize = VersionNote.size() - 8}), std::nullopt},
    {"TablePastEnd", Build({.TableOffset = 1ULL << 40}), std::nullopt},
    {"TableOffsetWraps", Build({.TableOffset = 0xFFFFFFFFFFFFFF00}), std::nullopt},
    {"HugeNameSize", Build({.Notes = ImageWriter(false).Word(0xFFFFFFFF).Word(8).Word(1).Image() + "Tolmerin"}),
     std::nullopt},
};

class FileVersionNoteImage : public testing::TestWithParam<ImageCase> {};

TEST_P(FileVersionNoteImage, FoundOnlyWhereTheImageHoldsIt) {
  EXPECT_EQ(ReadImage(GetParam().Image), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Images, FileVersionNoteImage, testing::ValuesIn(ImageCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// The note is the last thing in both images, so even a cut of one byte takes part of the
// descriptor and no length below the full one may give a version.
TEST(FileVersionNote, EveryCutOfAnImageIsReadSafely) {
  for (const std::string& image : {Whole64, Build({.Wide = false, .Table = NoteTable::Sections})})
    for (std::size_t length = 0; length < image.size(); ++length)
      EXPECT_EQ(ReadImage(image.substr(0, length)), std::nullopt) << length;
}

// ---- The real files.

TEST(FileVersionNote, TheTestProgramCarriesTheProjectVersion) {
  // The macro supplies the values between the braces, so it must list them in the order of the
  // fields.
  const FileVersionNumbers expected{EXPECTED_FILE_VERSION};
  EXPECT_EQ(ReadFileVersionNote("/proc/self/exe"), expected);
  EXPECT_EQ(ReadFileVersionNote(ExecutablePath()), expected);
}

// None of these may throw: a path that can't be opened or read gives the same empty result as a
// file without the note.
TEST(FileVersionNote, UnreadableFilesHaveNone) {
  EXPECT_EQ(ReadFileVersionNote("/nonexistent/tolmerin-cli"), std::nullopt);
  EXPECT_EQ(ReadFileVersionNote(""), std::nullopt);
  EXPECT_EQ(ReadFileVersionNote("/"), std::nullopt);  // a directory
}

TEST(ExecutablePath, NamesTheRunningProgram) {
  const std::filesystem::path path = ExecutablePath();
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.filename(), "platform_test");
  // The proc entry is a link, so the test asks whether both lead to the same file instead of
  // comparing the texts.
  EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
}

TEST(SystemRelease, KernelReportsReleaseAndMachine) {
  const KernelRelease kernel = ReadKernelRelease();
  EXPECT_FALSE(kernel.Release.empty());
  EXPECT_FALSE(kernel.Machine.empty());
  EXPECT_EQ(kernel.Machine.find(' '), std::string::npos);
}

TEST(SystemRelease, OsReleaseTextIsReadWhenTheFileExists) {
  const std::optional<std::string> text = ReadOsReleaseText();
  // Text must be there exactly when the file is, so a system without it passes too, and the check
  // of the content is left out.
  ASSERT_EQ(text.has_value(), std::filesystem::exists("/etc/os-release"));
  if (text) {
    EXPECT_NE(text->find('='), std::string::npos);
  }
}

}  // namespace
