// Box2D's profiling clock, switched off.
//
// The packaged Box2D times every phase of every step and every island with
// gettimeofday, only to fill b2World's profile, which nothing here reads.
// The library calls its timer through its own symbol table, so these
// definitions take the place of the packaged ones: the profile stays zero
// and a step no longer asks the system clock a dozen times. Nothing in the
// simulation depends on these times.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
