#pragma once
// Figures of the economy page shared with the computer players: what training costs and how
// many people the money can train.

#include <cstdint>

namespace quorvel {

struct TGos;

enum class Trainee { kScientists, kSoldiers };

inline constexpr std::int64_t kMaxTrained = 40000;  // the sliders never offer more of either kind

// 100 $ a head.
std::int64_t TrainingCost(std::int64_t n);

// The training slider's maximum: the most people the money trains while the upkeep of the grown
// army and science stays within the money and this year's sowing value; at most the peasants.
std::int64_t MaxTrainable(const TGos& gos, Trainee kind);

// The ">" button: the most people, up to `maximum`, whose training and upkeep the money pays
// without counting on the harvest.
std::int64_t TrainingFill(const TGos& gos, Trainee kind, std::int64_t maximum);

}  // namespace quorvel
