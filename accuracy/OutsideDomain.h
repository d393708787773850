#pragma once

#include "AccuracyReport.h"
#include "ArcSinRoutines.h"

#include <string>
#include <vector>

// What a routine does with an argument outside [-1, 1]. The routines are
// left as they are: under the tool's control word an invalid operation
// faults, and the probe tells which fault and what value the same call gives
// with the fault masked.

// Just above 1 and below -1, the infinities, a quiet NaN.
template <PrecisionType Real>
std::vector<Real> OutsideDomainInputs();

template <PrecisionType Real>
OutsideDomainRow ProbeOutsideTheDomain(const std::string& name, ArcSinRoutine<Real> routine);

extern template std::vector<float> OutsideDomainInputs<float>();
extern template std::vector<double> OutsideDomainInputs<double>();
extern template std::vector<long double> OutsideDomainInputs<long double>();
extern template OutsideDomainRow ProbeOutsideTheDomain<float>(const std::string&, ArcSinRoutine<float>);
extern template OutsideDomainRow ProbeOutsideTheDomain<double>(const std::string&, ArcSinRoutine<double>);
extern template OutsideDomainRow ProbeOutsideTheDomain<long double>(const std::string&, ArcSinRoutine<long double>);
