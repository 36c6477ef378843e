#pragma once

namespace core {

// Round ids (id_r) with a meaning of their own; rounds above 7 form the main draw.
constexpr int LastQualifyingRound = 7;
constexpr int QuarterFinalRound = 17;
constexpr int SemiFinalRound = 18;
constexpr int FinalRound = 19;

} // namespace core
