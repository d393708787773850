#pragma once

#include <limits>
#include <type_traits>

// The three argument precisions. Values of a precision are stored in its own
// format; all arithmetic is done in the x87 80-bit format (long double).
enum class Precision { Single, Double, Extended };

static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit format");

// The order in which the "All" passes walk the precisions.
inline constexpr Precision AllPassPrecisions[] = {Precision::Single, Precision::Double,
                                                  Precision::Extended};

// The word that names the precision in report lines.
constexpr const char* PrecisionWord(Precision precision) {
  switch (precision) {
    case Precision::Single: return "Single";
    case Precision::Double: return "Double";
    case Precision::Extended: return "Extended";
  }
  return "";
}

// The storage type of each precision, and back.
template <typename Real>
inline constexpr Precision PrecisionOf = Precision::Extended;
template <>
inline constexpr Precision PrecisionOf<double> = Precision::Double;
template <>
inline constexpr Precision PrecisionOf<float> = Precision::Single;

template <typename Real>
concept PrecisionType =
    std::is_same_v<Real, float> || std::is_same_v<Real, double> || std::is_same_v<Real, long double>;

// The one of three things that belongs to Real's precision.
template <PrecisionType Real, typename SingleThing, typename DoubleThing, typename ExtendedThing>
constexpr auto& PickForPrecision(SingleThing& single, DoubleThing& double_, ExtendedThing& extended) {
  if constexpr (std::is_same_v<Real, float>)
    return single;
  else if constexpr (std::is_same_v<Real, double>)
    return double_;
  else
    return extended;
}

template <typename Real>
struct PrecisionTag {
  using Type = Real;
};

// Calls visit(PrecisionTag<Real>{}) with the storage type of the precision.
template <typename Visit>
decltype(auto) WithPrecisionType(Precision precision, Visit&& visit) {
  switch (precision) {
    case Precision::Single: return visit(PrecisionTag<float>{});
    case Precision::Double: return visit(PrecisionTag<double>{});
    case Precision::Extended: break;
  }
  return visit(PrecisionTag<long double>{});
}

// Widening to the 80-bit format is exact.
template <PrecisionType Real>
constexpr long double Widen(Real value) {
  return static_cast<long double>(value);
}

// Narrowing rounds to nearest at the store, as every store into a Double or
// Single variable does.
template <PrecisionType Real>
constexpr Real RoundTo(long double value) {
  return static_cast<Real>(value);
}
