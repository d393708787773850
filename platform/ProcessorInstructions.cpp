// The instructions themselves, the same on every system.
#include "Processor.h"

#include "X87.h"

#include <cpuid.h>

CpuidRegisters ExecuteCpuid(std::uint32_t leaf, std::uint32_t subLeaf) {
  CpuidRegisters registers;
  __cpuid_count(leaf, subLeaf, registers.Eax, registers.Ebx, registers.Ecx, registers.Edx);
  return registers;
}

bool EflagsIdBitToggles() {
  constexpr unsigned long IdFlag = 0x00200000;
  unsigned long before, after;
  asm volatile(
      "pushf\n\t"
      "pop %0\n\t"
      "mov %0, %1\n\t"
      "xor %2, %1\n\t"
      "push %1\n\t"
      "popf\n\t"
      "pushf\n\t"
      "pop %1\n\t"
      "push %0\n\t"  // the flags as they were
      "popf"
      : "=&r"(before), "=&r"(after)
      : "ri"(IdFlag)
      : "cc");
  return ((before ^ after) & IdFlag) != 0;
}

bool X87UnitAnswers() {
  std::uint16_t status = 0x5A5A, control = 0;
  asm volatile("fninit\n\tfnstsw %0" : "+m"(status) : : "memory");
  bool answers = false;
  if (status == 0) {
    asm volatile("fnstcw %0" : "=m"(control));
    answers = (control & 0x103F) == 0x003F;
  }
  // FNINIT left the processor's default control word; the tool runs on its own.
  ResetX87State();
  return answers;
}

void ExecuteAndps() { asm volatile("andps %%xmm0, %%xmm0" : : : "xmm0"); }

std::uint64_t ReadTimeStampCounter() {
  std::uint32_t low, high;
  asm volatile("rdtsc" : "=a"(low), "=d"(high));
  return (static_cast<std::uint64_t>(high) << 32) | low;
}
