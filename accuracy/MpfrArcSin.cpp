#include "MpfrArcSin.h"

#include <mpfr.h>

#include <stdexcept>
#include <string>

namespace {

// Far beyond the 64 bits of the widest format: the offset from the rounded
// value comes out exact to well below what the report shows, and a value
// rounded to odd at this width rounds correctly again to any format of at
// most WorkingBits - 2 bits.
constexpr mpfr_prec_t WorkingBits = 200;

// One thread's MPFR numbers, set up once for all its inputs.
class Workspace {
 public:
  Workspace() { mpfr_inits2(WorkingBits, Input, Exact, Difference, static_cast<mpfr_ptr>(nullptr)); }
  ~Workspace() {
    mpfr_clears(Input, Exact, Difference, static_cast<mpfr_ptr>(nullptr));
    // MPFR keeps constant caches per thread; a worker ending must free its own.
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  mpfr_t Input, Exact, Difference;
};

Workspace& ThreadWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

void SetFrom(mpfr_ptr to, float value) { mpfr_set_flt(to, value, MPFR_RNDN); }
void SetFrom(mpfr_ptr to, double value) { mpfr_set_d(to, value, MPFR_RNDN); }
void SetFrom(mpfr_ptr to, long double value) { mpfr_set_ld(to, value, MPFR_RNDN); }

// Rounded to nearest in Real's format, subnormals included.
template <PrecisionType Real>
Real NearestIn(mpfr_srcptr value) {
  if constexpr (std::is_same_v<Real, float>)
    return mpfr_get_flt(value, MPFR_RNDN);
  else if constexpr (std::is_same_v<Real, double>)
    return mpfr_get_d(value, MPFR_RNDN);
  else
    return mpfr_get_ld(value, MPFR_RNDN);
}

// Rounding to odd: the value was truncated toward zero; when anything was
// cut off, its last bit is set. It keeps the knowledge that the exact value
// lies strictly between two WorkingBits numbers, which is what makes the
// second rounding, to the format, correct, and the offset's sign right.
void RoundToOdd(mpfr_ptr truncated, int ternary) {
  if (ternary == 0 || mpfr_min_prec(truncated) == mpfr_get_prec(truncated)) return;
  if (mpfr_sgn(truncated) > 0)
    mpfr_nextabove(truncated);
  else
    mpfr_nextbelow(truncated);
}

// From the value in workspace.Exact, rounded to odd.
template <PrecisionType Real>
ExactArcSin<Real> RoundedToFormat(Workspace& workspace) {
  using Spacing = FormatSpacing<Real>;
  const Real nearest = NearestIn<Real>(workspace.Exact);
  if (mpfr_zero_p(workspace.Exact)) return {nearest, 0, Spacing::SmallestUlpExponent};
  // MPFR's exponent e puts the value in [2^(e-1), 2^e).
  const int binade = static_cast<int>(mpfr_get_exp(workspace.Exact)) - 1;
  const int ulpExponent = Spacing::UlpExponent(binade);
  SetFrom(workspace.Input, nearest);
  mpfr_sub(workspace.Difference, workspace.Exact, workspace.Input, MPFR_RNDN);
  mpfr_mul_2si(workspace.Difference, workspace.Difference, -ulpExponent, MPFR_RNDN);
  return {nearest, mpfr_get_d(workspace.Difference, MPFR_RNDN), ulpExponent};
}

}  // namespace

template <PrecisionType Real>
ExactArcSin<Real> MpfrExactArcSin(Real x) {
  // The arcsine of a zero is that zero.
  if (x == 0) return {x, 0, FormatSpacing<Real>::SmallestUlpExponent};
  Workspace& workspace = ThreadWorkspace();
  int ternary;
  if (x == 1 || x == -1) {
    // The ends of the domain, where 1 - x^2 vanishes: +-pi/2 itself.
    ternary = mpfr_const_pi(workspace.Exact, MPFR_RNDZ);
    mpfr_div_2ui(workspace.Exact, workspace.Exact, 1, MPFR_RNDZ);
    if (x < 0) mpfr_neg(workspace.Exact, workspace.Exact, MPFR_RNDZ);
  } else {
    SetFrom(workspace.Input, x);
    ternary = mpfr_asin(workspace.Exact, workspace.Input, MPFR_RNDZ);
  }
  RoundToOdd(workspace.Exact, ternary);
  return RoundedToFormat<Real>(workspace);
}

template <PrecisionType Real>
ExactArcSin<Real> MpfrExactValue(const char* text) {
  Workspace& workspace = ThreadWorkspace();
  char* end = nullptr;
  const int ternary = mpfr_strtofr(workspace.Exact, text, &end, 0, MPFR_RNDZ);
  if (end == text || *end != '\0' || !mpfr_number_p(workspace.Exact))
    throw std::invalid_argument("Not a finite number: \"" + std::string(text) + "\"");
  RoundToOdd(workspace.Exact, ternary);
  return RoundedToFormat<Real>(workspace);
}

template ExactArcSin<float> MpfrExactArcSin<float>(float);
template ExactArcSin<double> MpfrExactArcSin<double>(double);
template ExactArcSin<long double> MpfrExactArcSin<long double>(long double);
template ExactArcSin<float> MpfrExactValue<float>(const char*);
template ExactArcSin<double> MpfrExactValue<double>(const char*);
template ExactArcSin<long double> MpfrExactValue<long double>(const char*);
