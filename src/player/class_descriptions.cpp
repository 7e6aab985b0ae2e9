/*
 * Holds the long texts that the class information screen prints. Neighbouring literals join with
 * no line end between them, so within a paragraph only the row width decides where a line breaks:
 * a word made one letter longer needs one blank fewer after it, or every later row shifts. The
 * header must stay included, since its extern declarations make these constants visible to other
 * files; a const here would otherwise be private to this one.
 */
#include "player/class_descriptions.h"

// Every row of a paragraph but its last is padded with blanks to the full 80 columns, so the
// console's own wrap falls between words.

const std::string_view warrior_description =
    "\n=================\n The Warrior:\n=================\n"
    "Choosing the Warrior class means your character will train in the ways of steel "
    "from the first light of dawn to the last. A warrior of Varneth is strong of arm "
    "and stout of heart, and no blade, axe, mace or spear is a stranger to his       "
    "hands: give him any melee weapon and he will make it sing. He wears his armour  "
    "like a second skin and shrugs off blows that would fell a lesser man. In the    "
    "front rank of any battle, the warrior is the wall on which the enemy breaks."
    "\n\n"
    "Yet the warrior has little patience for the subtler arts. While wizards pore    "
    "over dusty tomes and whisper to the fading Ether, he would rather settle a      "
    "quarrel with a sword. He learns only a trick or two of the Ether, and he trusts "
    "his steel far more than any spell. A monster at the door, he says, will not     "
    "wait for a chant to end. Where others falter, the warrior stands his ground."
    "\n\n\n\n\n\n\n\n\n";

// One paragraph of eleven rows. The last is 40 characters and needs no padding, because the first
// of the eleven closing line ends breaks it; the other ten leave blank rows.
const std::string_view wizard_description =
    "\n=================\n The Wizard:\n=================\n"
    "Choosing the Wizard class means your character has dedicated his life to the    "
    "study of the Arcane Arts. Years spent bent over ancient scrolls have given him  "
    "command of the Ether, the breath of the gods that flows through all of Varneth. "
    "With it he calls down spells of fire and ruin upon his foes, mends his own      "
    "wounds with healing light, and weaves enchantments that raise his own strength  "
    "or sap the will of his enemies. Few in Varneth still understand his craft, and  "
    "fewer still can master it. His body is frail and his robes turn few blows, but  "
    "his Ether runs deep, and a wise wizard ends a battle before the enemy can reach "
    "him. Each victory teaches him deeper secrets of the Ether, and each new level   "
    "brings him closer to the masters of old. Guard him well, for as the Ether       "
    "fades, so too fade the last of his kind."
    "\n\n\n\n\n\n\n\n\n\n\n";

// Ten rows wrap nine times; with four line ends in the heading and eleven at the close, the text
// moves down 24 rows. A row added here needs one closing line end fewer to keep that.
const std::string_view summoner_description =
    "\n=================\n The Summoner:\n=================\n"
    "Choosing the Summoner class grants you access to one of the oldest and rarest   "
    "schools of Varneth. Only the sensitive may enter it: those few who can hear the "
    "Ether humming beneath the world and call its spirits to their side, so that     "
    "they never fight alone. Each year the school's halls grow quieter, for as the   "
    "Ether fades, fewer pupils are born with the gift, and fewer still survive the   "
    "trials of their training. Many are broken by the voices they summon, and the    "
    "masters who once taught hundreds now teach a handful. Yet those who endure      "
    "become more than mortal. The summoners of old bound storms and beasts to their  "
    "will, and their names are the greatest legends of Varneth, sung in every tavern "
    "from Mirth to Valentia. Few walk this path. Fewer still reach its end."
    "\n\n\n\n\n\n\n\n\n\n\n";
