#pragma once

#include "Processor.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Where the tool's CPUID answers come from: the instruction itself, or a
// table recorded on some processor with `cpuid -r`.
class CpuidSource {
 public:
  virtual ~CpuidSource() = default;

  virtual bool HasCpuid() const = 0;
  // As the logical processor the caller runs on answers (recorded: CPU 0, or
  // the CPU that RunOnEachLogicalProcessor is visiting).
  virtual CpuidRegisters Query(std::uint32_t leaf, std::uint32_t subLeaf) const = 0;
  virtual std::uint32_t LogicalProcessorCount() const = 0;
  // Runs work once as each of the logical processors 0 to count - 1; slot i
  // holds what it returned on processor i.
  virtual std::vector<std::uint32_t> RunOnEachLogicalProcessor(std::uint32_t count,
                                                               std::uint32_t (*work)()) const = 0;
};

// The CPUID instruction, the online processors and pinned threads.
class ProcessorCpuidSource final : public CpuidSource {
 public:
  bool HasCpuid() const override;
  CpuidRegisters Query(std::uint32_t leaf, std::uint32_t subLeaf) const override;
  std::uint32_t LogicalProcessorCount() const override;
  std::vector<std::uint32_t> RunOnEachLogicalProcessor(std::uint32_t count, std::uint32_t (*work)()) const override;
};

// One table of (leaf, sub-leaf) answers per logical processor. A leaf the
// table lacks answers four zeros.
class RecordedCpuidSource final : public CpuidSource {
 public:
  using Answers = std::map<std::pair<std::uint32_t, std::uint32_t>, CpuidRegisters>;

  explicit RecordedCpuidSource(std::vector<Answers> processors);

  bool HasCpuid() const override { return true; }
  CpuidRegisters Query(std::uint32_t leaf, std::uint32_t subLeaf) const override;
  std::uint32_t LogicalProcessorCount() const override;
  std::vector<std::uint32_t> RunOnEachLogicalProcessor(std::uint32_t count, std::uint32_t (*work)()) const override;

 private:
  std::vector<Answers> processors_;
  mutable std::size_t answering_ = 0;  // the processor being visited
};

// Reads the `cpuid -r` text: "CPU N:" (or "CPU:") opens a processor's table,
// then one line per leaf and sub-leaf:
//   0x00000000 0x00: eax=0x00000010 ebx=0x68747541 ecx=0x444d4163 edx=0x69746e65
// Anything else is an error naming the source and the line.
RecordedCpuidSource ParseRecordedCpuid(const std::string& text, const std::string& sourceName);

// The largest recorded table read: a table of 10,000 logical processors
// takes about 10 MB.
inline constexpr std::size_t RecordedCpuidSizeLimit = std::size_t{64} << 20;

// The table in a regular file, or in a FIFO (standard input in a pipe as
// /dev/stdin) read as a stream. Anything else, or more than limit bytes, is
// refused with a FileError naming the file.
RecordedCpuidSource ReadRecordedCpuidFile(const std::string& fileName, std::size_t limit = RecordedCpuidSizeLimit);

// The source every CPUID request of the tool goes through; the instruction
// unless replaced.
const CpuidSource& ActiveCpuidSource();
void UseCpuidSource(std::shared_ptr<const CpuidSource> source);

// CPUID for a leaf with sub-leaf 0, from the active source.
CpuidRegisters QueryCpuid(std::uint32_t leaf);
