// Heap allocations of the whole benchmark program, counted by replaced global operators new and delete.
// A program that includes this links bench/support/AllocationCounter.cpp (one replacement per program).
#pragma once

namespace bench {

// Allocations made by the process so far.
long AllocationCount();

}  // namespace bench
