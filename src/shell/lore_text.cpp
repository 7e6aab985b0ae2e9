/*
 * Holds the lore screen's prose as views of string literals, which last for the whole run.
 */
#include "shell/lore_text.h"

// Each element is printed as one paced step, so twelve lines take 3.6 seconds. The size is part of
// the type: with fewer lines the rest would be empty steps, and more would not compile.
const std::array<std::string_view, 12> lore_paragraph = {
    "The realm is slowly crumbling. Since the first age the gods have given Varneth\n",
    "the Ether, the breath of magic that flows through every stone, river and soul.\n",
    "By its light the kingdoms grew, and wizards shaped the world with a word.\n",
    "But the Ether is fading. No one knows why the gods have turned away, only that\n",
    "each year the air grows thinner and the old spells answer more faintly.\n",
    "The great wizards have faded with it, one by one, into silence and dust.\n",
    "Without their wards the kingdoms have fallen to raiders, ruin and beasts,\n",
    "and the few that still stand shelter behind their walls and wait.\n",
    "The warriors who once guarded the roads sit idle in taverns, their blades dull,\n",
    "for there is no king left to pay them and no cause left to fight for.\n",
    "Monsters walk openly in the forests where children once played, and many\n",
    "now believe that the end of Varneth is near.\n",
};

// The lore screen puts a line end before each of these, which leaves a blank line above every
// sentence.
const std::array<std::string_view, 4> lore_closing = {
    "But a handful still believe that hope remains.\n",
    "And one.\n",
    "One who will have the chance to change the fate of Varneth.\n",
    "And of all who live within it.\n",
};
