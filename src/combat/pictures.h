#pragma once
// The battle pictures, kept as data. Single-colour pictures are written in whatever colour the
// caller has set; the vampire and the sword carry their own colours.

#include <span>
#include <string_view>

// A run of picture text and the attribute it is written in.
struct PictureSpan {
    int colour;
    std::string_view text;
};

// Twenty lines, one skull; announces the Skeleton and the Red Skeleton.
extern const std::span<const std::string_view> skull_picture;
// Seven lines of smoke and flame; the burn and Enchant Blade.
extern const std::span<const std::string_view> fire_picture;
// Seven lines, a fireball sweeping across; FireStorm's hit.
extern const std::span<const std::string_view> fireball_picture;
// Twenty-one lines, a figure in flames; the monster catching fire.
extern const std::span<const std::string_view> burning_figure_picture;
// The standing vampire: colour 8, eyes in 3, fangs in 4; ends in colour 8.
extern const std::span<const PictureSpan> vampire_picture;
// Three lines, grey hilt and red blade; ends in colour 12.
extern const std::span<const PictureSpan> sword_picture;

// Writes the lines as they stand.
void draw_picture(std::span<const std::string_view> lines);
// Writes each span in its colour.
void draw_picture(std::span<const PictureSpan> spans);
