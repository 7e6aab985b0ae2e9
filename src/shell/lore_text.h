#pragma once
// The history of the realm that closes the lore screen.

#include <array>
#include <string_view>

// Twelve lines, each at most 80 columns before its line end.
extern const std::array<std::string_view, 12> lore_paragraph;

// Four closing sentences, one line each with its line end.
extern const std::array<std::string_view, 4> lore_closing;
