#pragma once
// The year cycle of a game at one computer: every living human plays his turn in the main
// window, then the engine plays the computers, fights the battles and settles the economy, until
// one state owns the map, every human state is gone, the year limit is reached or a human leaves.
//
// Cases the rules leave open, as this game settles them:
// - A game loaded at or past year 120 is a draw at the end of the year it is in; years outside
//   1..120 get no chart record.
// - The whole-map check names no victor when the first cell belongs to no state.
// - A failed consistency check throws ConsistencyError out of RunGame; the program shows it and ends.

namespace quorvel {

struct GameContext;
struct GameState;

// Runs from the year in the state (resuming at ResumeHuman) until the game ends or a human leaves.
void RunGame(GameContext& ctx);

// Every living human plays his turn in turn order, from ResumeHuman on; a human who passes leaves
// his state to the computer for the year. Returns whether a human left the game.
bool PlayHumanPhase(GameContext& ctx);

// Closes the human phase: the map's owners are remembered, the next year starts with the first
// human, and the past year's messages and war log are gone.
void EndHumanPhase(GameState& gs);

// The engine's part of a year after the human turns, ending with the year counter advanced.
void ProcessYear(GameContext& ctx);

// The year's chart record of state s.
void RecordYear(GameState& gs, int s);

// Whether the game is over: whole-map victory, no human state left, or the year limit. Shows the
// end messages, the victor's end screen and the charts.
bool CheckGameEnd(GameContext& ctx);

}  // namespace quorvel
