#pragma once
// The people of a headless game: nobody sits at the screen. Message boxes are warnings for
// standard error; every other window is skipped.

#include <functional>
#include <string>

#include "engine/people.h"

namespace quorvel::sim {

class SimPeople final : public QuietPeople {
 public:
  using Warn = std::function<void(const std::string&)>;
  SimPeople(EngineSettings settings, Warn warn) : settings_(settings), warn_(std::move(warn)) {}

  EngineSettings Settings() const override { return settings_; }
  void ShowMessage(const std::string& text) override { warn_(text); }
  // A scripted human hands every turn to the computer.
  TurnResult PlayTurn(int) override { return TurnResult::kPass; }

 private:
  EngineSettings settings_;
  Warn warn_;
};

}  // namespace quorvel::sim
