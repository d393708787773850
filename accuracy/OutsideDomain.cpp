#include "OutsideDomain.h"

#include "FloatingPointFault.h"
#include "X87.h"

#include <cmath>
#include <limits>

namespace {

// The control word's six exception mask bits.
constexpr std::uint16_t X87ExceptionMasks = 0x3F;

// The result, rounded to the precision; kept in memory, so that nothing of
// it is left in the register stack for the reset that follows.
template <PrecisionType Real>
long double ResultOf(ArcSinRoutine<Real> routine, Real x) {
  volatile long double kept = Widen(RoundTo<Real>(routine(x)));
  return kept;
}

template <PrecisionType Real>
OutsideDomainOutcome OutcomeAt(ArcSinRoutine<Real> routine, Real x) {
  try {
    return {Widen(x), "", ResultOf(routine, x)};
  } catch (const FloatingPointError& fault) {
    // The fault's handler has restored the tool's state.
    LoadX87ControlWord(ToolX87ControlWord | X87ExceptionMasks);
    const long double masked = ResultOf(routine, x);
    ResetX87State();
    return {Widen(x), fault.what(), masked};
  }
}

}  // namespace

template <PrecisionType Real>
std::vector<Real> OutsideDomainInputs() {
  using Limits = std::numeric_limits<Real>;
  const Real aboveOne = std::nextafter(Real(1), Real(2));
  return {aboveOne, -aboveOne, Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()};
}

template <PrecisionType Real>
OutsideDomainRow ProbeOutsideTheDomain(const std::string& name, ArcSinRoutine<Real> routine) {
  OutsideDomainRow row{name, PrecisionOf<Real>, {}};
  for (Real x : OutsideDomainInputs<Real>()) row.Outcomes.push_back(OutcomeAt(routine, x));
  return row;
}

template std::vector<float> OutsideDomainInputs<float>();
template std::vector<double> OutsideDomainInputs<double>();
template std::vector<long double> OutsideDomainInputs<long double>();
template OutsideDomainRow ProbeOutsideTheDomain<float>(const std::string&, ArcSinRoutine<float>);
template OutsideDomainRow ProbeOutsideTheDomain<double>(const std::string&, ArcSinRoutine<double>);
template OutsideDomainRow ProbeOutsideTheDomain<long double>(const std::string&, ArcSinRoutine<long double>);
