#pragma once

#include "CpuidSource.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Makes the tool's CPUID requests go to a given source for one test.
class ScopedCpuidSource {
 public:
  explicit ScopedCpuidSource(std::shared_ptr<const CpuidSource> source) { UseCpuidSource(std::move(source)); }
  explicit ScopedCpuidSource(const char* table)
      : ScopedCpuidSource(std::make_shared<RecordedCpuidSource>(ParseRecordedCpuid(table, "fixture"))) {}
  ~ScopedCpuidSource() { UseCpuidSource(std::make_shared<ProcessorCpuidSource>()); }
  ScopedCpuidSource(const ScopedCpuidSource&) = delete;
  ScopedCpuidSource& operator=(const ScopedCpuidSource&) = delete;
};

struct CpuidLeaf {
  std::uint32_t Leaf;
  CpuidRegisters Registers;
};

// Leaf 0 of a vendor: EBX, EDX, ECX hold its twelve characters.
inline CpuidLeaf VendorLeaf(std::uint32_t highestLeaf, const char (&vendor)[13]) {
  CpuidRegisters leaf{highestLeaf, 0, 0, 0};
  std::memcpy(&leaf.Ebx, vendor, 4);
  std::memcpy(&leaf.Edx, vendor + 4, 4);
  std::memcpy(&leaf.Ecx, vendor + 8, 4);
  return {0, leaf};
}

// A one-processor table in the recorded text form.
inline std::string TableOf(const std::vector<CpuidLeaf>& leaves) {
  std::string table = "CPU:\n";
  for (const CpuidLeaf& leaf : leaves) {
    char line[128];
    std::snprintf(line, sizeof line, "   0x%08x 0x00: eax=0x%08x ebx=0x%08x ecx=0x%08x edx=0x%08x\n", leaf.Leaf,
                  leaf.Registers.Eax, leaf.Registers.Ebx, leaf.Registers.Ecx, leaf.Registers.Edx);
    table += line;
  }
  return table;
}

// Answers each request of a leaf with the next of its answers in turn (the
// last one once they run out); other leaves answer zeros.
class SequencedCpuidSource final : public CpuidSource {
 public:
  explicit SequencedCpuidSource(std::map<std::uint32_t, std::deque<CpuidRegisters>> answers, bool hasCpuid = true)
      : answers_(std::move(answers)), hasCpuid_(hasCpuid) {}

  bool HasCpuid() const override { return hasCpuid_; }
  CpuidRegisters Query(std::uint32_t leaf, std::uint32_t) const override {
    ++Requests[leaf];
    auto found = answers_.find(leaf);
    if (found == answers_.end() || found->second.empty()) return {};
    const CpuidRegisters answer = found->second.front();
    if (found->second.size() > 1) found->second.pop_front();
    return answer;
  }
  std::uint32_t LogicalProcessorCount() const override { return 1; }
  std::vector<std::uint32_t> RunOnEachLogicalProcessor(std::uint32_t count, std::uint32_t (*work)()) const override {
    return std::vector<std::uint32_t>(count, work());
  }

  mutable std::map<std::uint32_t, int> Requests;

 private:
  mutable std::map<std::uint32_t, std::deque<CpuidRegisters>> answers_;
  bool hasCpuid_;
};
