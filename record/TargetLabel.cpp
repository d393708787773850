#include "TargetLabel.h"

std::string TargetLabel(const ProcessorIdentity& record, std::uint8_t target) {
  if (target >= TargetDothan) return TargetNames[target];
  // The vendor's display name goes in as it is, blanks and parentheses included.
  return std::string(TargetNames[target]) + "_" + VendorNames[record.VendorIndex] + "_F" +
         std::to_string(record.FamilyNumber) + "_M" + std::to_string(record.ModelNumber);
}
