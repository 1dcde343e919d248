#pragma once
#include <cassert>

namespace vado {

// Elements LO..last of an FArray, indexed like the array, whose bounds were
// tested once when the view was made (FArray::upTo). For the hot loops of the
// soil solver, where a test of every element costs more than the work and
// keeps the loop from vectorising; the loop's own bounds keep it within `last`.
template <class T, int LO>
class FView {
 public:
  explicit FView(T* first) : first_(first) {}
  T& operator[](int i) const { return first_[i - LO]; }
  // The element LO, for routines that take a flat vector.
  T* data() const { return first_; }

 private:
  T* first_;
};

// A fixed-size array indexed LO..HI, as the model's records declare them
// (most from 1). Every access is bounds-tested.
template <class T, int LO, int HI>
class FArray {
 public:
  static constexpr int lo = LO;
  static constexpr int hi = HI;

  // The elements LO..last, bounds tested here once (last = LO - 1: none).
  FView<T, LO> upTo(int last) {
    assert(last >= LO - 1 && last <= HI);
    return FView<T, LO>(v_);
  }
  FView<const T, LO> upTo(int last) const {
    assert(last >= LO - 1 && last <= HI);
    return FView<const T, LO>(v_);
  }

  T& operator[](int i) {
    assert(i >= LO && i <= HI);
    return v_[i - LO];
  }
  const T& operator[](int i) const {
    assert(i >= LO && i <= HI);
    return v_[i - LO];
  }
  // The element LO and those after it, for routines that take a flat table.
  T* data() { return v_; }
  const T* data() const { return v_; }
  void fill(const T& x) {
    for (T& e : v_) e = x;
  }

 private:
  T v_[HI - LO + 1]{};
};

// An array indexed 1..N.
template <class T, int N>
using Arr = FArray<T, 1, N>;

// A two-dimensional array indexed (1..N1, 1..N2).
template <class T, int N1, int N2>
class Arr2 {
 public:
  T& operator()(int i, int j) {
    assert(i >= 1 && i <= N1 && j >= 1 && j <= N2);
    return v_[(j - 1) * N1 + (i - 1)];
  }
  const T& operator()(int i, int j) const {
    assert(i >= 1 && i <= N1 && j >= 1 && j <= N2);
    return v_[(j - 1) * N1 + (i - 1)];
  }
  // The elements (1..N1, j), which lie side by side, bounds tested once.
  const T* column(int j) const {
    assert(j >= 1 && j <= N2);
    return v_ + (j - 1) * N1;
  }
  T* column(int j) {
    assert(j >= 1 && j <= N2);
    return v_ + (j - 1) * N1;
  }
  void fill(const T& x) {
    for (T& e : v_) e = x;
  }

 private:
  T v_[N1 * N2]{};
};

// Limits of the model's arrays.
inline constexpr int MACP = 500;    // compartments
inline constexpr int MAHO = 10;     // soil layers
inline constexpr int MAXRUN = 70;   // runs and sub-run rows
inline constexpr int MAXOUTDAT = 1000;
inline constexpr int MAXLEV = 5;    // drainage levels

}  // namespace vado
