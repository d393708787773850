#pragma once

#include "KestranoCPUID.h"

#include <string>

// What names the processor in the result files: the class name alone for
// the named generations, otherwise "class_vendor_Ffamily_Mmodel".
std::string TargetLabel(const ProcessorIdentity& record, std::uint8_t target);
