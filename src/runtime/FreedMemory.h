#pragma once

namespace drevik::runtime {

// Gives the pages the allocator holds free back to the system. glibc keeps what a worker
// thread freed in that thread's arena, scattered between the few blocks still in use, so the
// memory a month of decoded logs took stays resident after the dialog showing them is gone.
// Call it after letting go of something large; it costs a walk of the heap, not a copy.
void returnFreedMemory();

}  // namespace drevik::runtime
