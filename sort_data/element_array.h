// The element array of an array program and the C and M counters of its sort,
// with the sort's reads and writes of its elements as a watcher sees them.
// Each program has its own array, with its own index range; what the
// counters add up is each sort's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <span>

#include "console/watch.h"

namespace sort_data {

// The two figures that an array program reports after each sort. What they
// count is each sort's own, stated once in its header (shell_sort.h,
// quick_sort.h, heap_sort.h), in the comment above its `using` of this
// type, which the web page also shows beside the program.
struct Counters {
  std::int32_t c = 0;  // the C counter
  std::int32_t m = 0;  // the M counter
};

// An index into the elements, and the line of the sort that names it: the
// subscript's own line, wherever the index is written.
struct At {
  // NOLINTNEXTLINE(google-explicit-constructor): every int index is one
  At(int named, std::source_location line = std::source_location::current())
      : index(named), where(line) {}
  int index;
  std::source_location where;
};

// The counters that a watched step shows, as they stand (WatchedSorts).
inline const Counters* watched_counters = nullptr;

// A read or a write of an element at `at`, as the sort watched makes it
// (watched_step.cc, in the watched twin sort_data_watched alone).
#ifdef SORTDEMO_WATCH
void watch_access(console::WatchedStep::Access access, const At& at, std::int16_t value);
#else
inline void watch_access(console::WatchedStep::Access, const At&, std::int16_t) {}
#endif

// One element as the sort names it: reading it and writing it are what a
// watcher sees (console/watch.h); no one watching, each is the plain read
// or write of the cell.
class Element {
 public:
  Element(std::int16_t& cell, const At& at) : cell_(cell), at_(at) {}
  Element(const Element&) = default;

  operator std::int16_t() const {  // NOLINT(google-explicit-constructor): a read
    if (console::watch_on) watch_access(console::WatchedStep::read, at_, cell_);
    return cell_;
  }
  Element& operator=(std::int16_t value) {
    if (console::watch_on) watch_access(console::WatchedStep::write, at_, value);
    cell_ = value;
    return *this;
  }
  Element& operator=(const Element& other) { return *this = static_cast<std::int16_t>(other); }

  // Two reads, then two writes.
  friend void swap(Element a, Element b) {
    const std::int16_t x = a;
    a = static_cast<std::int16_t>(b);
    b = x;
  }

 private:
  std::int16_t& cell_;
  At at_;
};

// elements[Lowest..Highest] of 16-bit values, all 0 when it is made.
template <int Lowest, int Highest>
class ElementArray {
 public:
  Element operator[](const At& at) { return Element(cells_[offset(at.index)], at); }
  std::int16_t operator[](const At& at) const { return cells_[offset(at.index)]; }
  // elements[first..last]; empty when last < first.
  std::span<const std::int16_t> range(int first, int last) const {
    if (last < first) return {};
    return std::span(cells_).subspan(offset(first), static_cast<std::size_t>(last - first + 1));
  }

 private:
  static constexpr std::size_t offset(int index) {
    return static_cast<std::size_t>(index - Lowest);
  }
  std::array<std::int16_t, Highest - Lowest + 1> cells_{};
};

// The sorts of elements[1..n] from here to the end of the scope, watched
// step by step where someone watches them (console/watch.h), with their
// counters as they stand at every step.
class WatchedSorts {
 public:
  template <int Lowest, int Highest>
  WatchedSorts(const ElementArray<Lowest, Highest>& elements, int n, const Counters& counters) {
    watched_counters = &counters;
    console::begin_watch(console::Watched::array, elements.range(1, n), [] {
      return console::WatchedFigures{watched_counters->c, watched_counters->m};
    });
  }
  ~WatchedSorts() {
    console::end_watch();
    watched_counters = nullptr;
  }
  WatchedSorts(const WatchedSorts&) = delete;
  WatchedSorts& operator=(const WatchedSorts&) = delete;
};

}  // namespace sort_data
