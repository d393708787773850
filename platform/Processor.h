#pragma once

#include <cstdint>

// The processor in user mode: CPUID, the flags register, the x87 unit's
// presence, one guarded SSE instruction and the time-stamp counter.

struct CpuidRegisters {
  std::uint32_t Eax = 0, Ebx = 0, Ecx = 0, Edx = 0;
  friend constexpr bool operator==(const CpuidRegisters&, const CpuidRegisters&) = default;
};

// The CPUID instruction itself, on the logical processor the caller runs on.
CpuidRegisters ExecuteCpuid(std::uint32_t leaf, std::uint32_t subLeaf);

// Whether the ID flag (EFLAGS bit 21) can be flipped, which marks a
// processor that has CPUID.
bool EflagsIdBitToggles();

// Whether an x87 unit answers FNINIT with a clear status word and the
// default control word. Puts the tool's control word back afterwards.
bool X87UnitAnswers();

// Runs an instruction under a guard that turns an invalid-opcode fault
// (SIGILL) into a false result.
bool RunsWithoutIllegalInstruction(void (*instruction)());

// ANDPS XMM0, XMM0: changes nothing, but faults where the operating system
// has not enabled the SSE register state.
void ExecuteAndps();

std::uint64_t ReadTimeStampCounter();
