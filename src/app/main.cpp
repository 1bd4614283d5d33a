// Entry point: everything lives in the engine's runner.
#include "engine/Runner.hpp"

int main(int argc, char** argv) { return tt::runMain(argc, argv); }
