#pragma once

namespace shell {

// The program entry: single instance, the whole-run windows, the message loop.
int RunProgram(int argc, char** argv);

} // namespace shell
