#pragma once
// AssetCheck: `forge --check-assets`, for whoever edits the game's data. Every level, metal,
// tool, passive object, template, scene, picture, mesh, material, font and shader of the assets
// folder is read as the game reads it, with the checks each folder adds for the level fields it
// reads; then what the levels assume of each other: an active level to play, more than the five
// the cycle skips, no two active levels in the same place of the order. The shaders are compiled
// where a GL context can be made. Each problem is one line naming the file, the field and what
// is wrong; the game would stop at the first of them.

#include "platform/app/App.h"

#include <string>
#include <vector>

namespace Game {

namespace AssetCheck {

struct Problem {
    std::string file;
    std::string field; // may be empty: the file as a whole
    std::string message;
};

struct Report {
    std::vector<Problem> problems;
    size_t filesRead = 0;
    // Why the shaders were not compiled (no GL context here), or empty.
    std::string shadersNotCompiled;
};

// Reads and checks the assets folder of _Options; _CompileShaders tries a GL context.
Report Check(const Engine::CommandLine& _Options, bool _CompileShaders);

// "FILE: FIELD: MESSAGE", as the game's own data errors read.
std::string Describe(const Problem& _Problem);

// Adds --check-assets to the runner's flags: it prints the problems and a summary, and ends
// with 1 when there is any.
void AddTo(Engine::AppHooks& _Hooks);

} // namespace AssetCheck

} // namespace Game
