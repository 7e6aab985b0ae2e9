#pragma once
// The class generator's three class descriptions, each laid out for an 80-column console and
// ending with the line ends that push it up the screen before the pause.

#include <string_view>

extern const std::string_view warrior_description;
extern const std::string_view wizard_description;
extern const std::string_view summoner_description;
