// The early answers given in place of Box2D's overlap and time-of-impact
// computations are always on in the game; a benchmark switches them off to
// measure the packaged library beside them in one run.
#pragma once

namespace tt {

void setEarlyAnswers(bool on);
bool earlyAnswers();

}  // namespace tt
