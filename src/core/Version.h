#pragma once

namespace core {
// The program version sent to the update server and shown in the about box.
inline constexpr const char* kProgramVersion = "2.8";
} // namespace core
