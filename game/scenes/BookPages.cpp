/*
 * Holds the wording and picture layout of the tutorial and of the kingdom's book as constant
 * tables, each behind an accessor that builds it on the first call and then hands out the same
 * object. The three functions don't call each other or share data, so they may be called in any
 * order. What links them is convention: the braces in the tutorial bodies and the field column of
 * the controls table spell the same action names, and the book's controls page stays empty because
 * its rows come from the separate controls list. Nothing is drawn or looked up here; sprite names
 * and action names leave as plain text.
 */
#include "game/scenes/BookPages.hpp"

namespace game {

// Position in the list is a page's only identity, since no page carries an id. Indices 0 to 4
// teach the basics, and 5 to 10 each announce something newly gained: longbowmen, men-at-arms,
// arrow rain, the warrior, the eagles, the arena. Inserting or reordering a page therefore shifts
// what a caller gets for a given index, so a new page can only go at the end without disturbing
// the others.
const std::vector<TutorialPageText>& TutorialPageTexts() {
    // Each page is title, body, pictures. Adjacent string pieces are glued together with nothing
    // between them, so a piece that runs on must end in its own space, and a paragraph break is
    // the \n\n written in the text. A picture such as {"emperor/idle/0", 110, 320, 3} is centred
    // at x 110 with its feet 320 down from the top; at scale 3 a sprite 20 pixels wide would cover
    // 60 reference pixels, from 80 to 140. A smaller bottom value stands higher, as the walking
    // arrows do at 100.
    static const std::vector<TutorialPageText> pages = {
        {"The village needs you",
         "Raiders are gathering beyond both ends of the valley. In the middle of the village sits the "
         "emperor: his life is the kingdom's life, and if it runs out, all is lost.\n\n"
         "Walk left with {key:Left} and right with {key:Right} (pad: {pad:Left} and {pad:Right}). "
         "The village is long and you only see a part of it, so walk out often to look.",
         {{"emperor/idle/0", 110, 320, 3}, {"hero/walk/2", 270, 320, 3}, {"book/arrow/left", 60, 100, 3},
          {"book/arrow/right", 330, 100, 3}}},
        {"Build and grow",
         "Stand at a building or an empty plot: its sign shows the name, the level and the price. "
         "Press {Build} to pay and build. Every level costs more and stands stronger: palisades "
         "grow into stone walls with gate towers.\n\n"
         "Fallen raiders drop coins. Walk over them to pick them up; every wave also pays your income.",
         {{"wall/1/intact", 70, 320, 3}, {"wall/3/intact", 190, 320, 3}, {"wall/5/intact", 320, 320, 2},
          {"hud/coin", 190, 60, 4}}},
        {"Train and call your army",
         "Houses give the village its villagers. Raise the barracks and the archery range, and press "
         "{Train} there: a villager walks over and becomes a soldier or an archer. Standing beside a "
         "soldier, {Train} makes him better.\n\n"
         "{CallInfantry} calls a foot soldier to where you stand, {CallArcher} an archer.",
         {{"barracks/1", 190, 180, 3}, {"villager/0/idle/0", 70, 320, 2}, {"infantry/1/idle/0", 190, 320, 2},
          {"archer/1/idle/0", 310, 320, 2}}},
        {"Spear and speed",
         "Press {ThrowSpear} to throw a spear at the raiders ahead of you. A few spears come with "
         "every wave; the counter under your gold tells how many are left.\n\n"
         "Between waves {skipWave} cuts the countdown short. During a wave the same key runs the game "
         "faster, and pressing it again brings it back to normal.",
         {{"hero/throw/2", 110, 320, 3}, {"weapon/spear", 250, 150, 3}, {"enemy/0/walk/0", 300, 320, 3}}},
        {"Guard both gates",
         "Raiders come from the left and from the right. During the countdown the top of the screen "
         "shows how many are coming on each side: build walls and towers on both, and send your "
         "soldiers where the next wave lands.\n\n"
         "{Encyclopedia} opens the kingdom's book, {Exit} pauses the game. Good luck!",
         {{"enemy/1/walk/0", 80, 320, 2}, {"tower/2", 190, 320, 2}, {"enemy/3/walk/0", 310, 320, 2}}},
        {"The range trains longbowmen",
         "Your archery range has reached its top level. Stand beside an archer and press {Train}: "
         "he becomes a longbowman who shoots further and harder.\n\n"
         "The range also has room for more archers now: its counter shows how many it can keep.",
         {{"archery/3", 190, 190, 2}, {"archer/1/idle/0", 110, 330, 2}, {"archer/2/idle/0", 270, 330, 2}}},
        {"Men-at-arms",
         "The barracks stand in stone now. Stand beside a foot soldier and press {Train} to make him a "
         "man-at-arms, with a sword, a shield and more life.\n\n"
         "Raise the barracks once more and knights in mail will follow.",
         {{"barracks/2", 190, 190, 2}, {"infantry/1/idle/0", 110, 330, 2}, {"infantry/2/idle/0", 270, 330, 2}}},
        {"Arrow rain",
         "The kingdom has won the arrow rain. During a wave press {ArrowRain}: a volley falls on the "
         "ground ahead of you and strikes every raider under it.\n\n"
         "The bow then rests: its button lights again two waves later.",
         {{"hud/power/arrowrain", 190, 150, 5}, {"hero/cast/1", 190, 330, 3}}},
        {"The summoned warrior",
         "A warrior of the north answers your call now. During a wave press {CallViking}, and he steps "
         "out of the light beside you with his great axe.\n\n"
         "Two of them may fight at once; the power rests for two waves after each call.",
         {{"hud/power/warrior", 90, 140, 4}, {"infantry/5/idle/0", 230, 330, 3}}},
        {"Wrath of Gods",
         "The gods have heard you. During a wave press {CallEagles} and their eagles dive onto the "
         "raiders of the whole field.\n\n"
         "After the strike the power rests for two waves.",
         {{"hud/power/eagles", 190, 150, 5}, {"power/eagle", 190, 300, 4}}},
        {"The arena opens",
         "The arena is finished. From this wave on it sends out a gladiator a few seconds after each "
         "wave begins; gladiators march to the edges of the village and fight there.\n\n"
         "Raise the arena's level with {Build} to train them stronger.",
         {{"arena/4", 190, 230, 1.5f}, {"gladiator/1/idle/0", 110, 330, 2}, {"gladiator/2/idle/0", 270, 330, 2}}},
    };
    // The static list is built once, even if two threads make the first call together, and is
    // const afterwards. References to its pages and pictures thus stay valid until the program
    // shuts down; a caller that stores the result by value copies every page's picture list.
    return pages;
}

// The book's pages are found by index too, so the order of the tabs matters. These texts hold no
// action names in braces, unlike the tutorial's: they speak of "the skip key" instead of naming a
// binding.
const std::vector<EncyclopediaPageText>& EncyclopediaPageTexts() {
    // An entry is sprite, name, text, all three plain strings, so swapping two of them still
    // compiles. The 112 closing the first page overrides the default picture width; the other
    // pages leave it out and get 84. Figures in the wording, such as wave 45 (under both
    // Gladiators and Arena) or the emperor's 1000 life, are typed by hand and must be edited here
    // when the rules change.
    static const std::vector<EncyclopediaPageText> pages = {
        {"Soldiers",
         "The kingdom's people",
         {{"infantry/3/idle/0", "Foot soldiers", "Guard their side and fight at the walls. Trained at the barracks."},
          {"archer/2/idle/0", "Archers", "Shoot over the walls from behind them. Trained at the archery range."},
          {"ballista/idle/0", "Ballistas", "Heavy bolts through a row of raiders. From the ballista workshop."},
          {"gladiator/1/idle/0", "Gladiators", "From wave 45 the arena sends one every wave to the edges."},
          {"healer/idle/0", "Healers", "Walk to wounded soldiers and heal them. Ordered at the healer tent."},
          {"villager/1/idle/0", "Villagers", "Born in the houses; they train as soldiers and mend walls."},
          {"dog/idle/0", "The hero's dog", "Bites the raiders and comes back to life every wave."},
          {"kid/idle/0", "Kid archers", "Throw stones from the emperor's dais at raiders close by."}},
         112},
        {"Buildings",
         "The village",
         {{"house/2", "Houses", "Each gives the village villagers after every wave."},
          {"barracks/2", "Barracks", "Trains foot soldiers; higher levels let them grow stronger."},
          {"archery/2", "Archery range", "Trains archers; at level 3 they become longbowmen."},
          {"balistafact/1", "Ballista workshop", "Builds ballistas, the heaviest shooters."},
          {"healertent/1", "Healer tent", "Sends healers after the wounded."},
          {"mill/1", "Mill", "Raises the life of every soldier."},
          {"woodcutter/1", "Woodcutter", "More gold and more spears every wave."},
          {"stonemine/1", "Stone mine", "More gold every wave, and a spear more."},
          {"blacksmith/1", "Blacksmith", "Sharper weapons: soldiers strike harder."},
          {"armory/1", "Armory", "Better armour: soldiers take less damage."},
          {"arena/4", "Arena", "Built over the first waves; opens at wave 45."}}},
        {"Defence",
         "Walls, towers and powers",
         {{"wall/3/intact", "Walls", "Hold the raiders at the gates. Villagers mend them after a wave."},
          {"tower/3", "Archer towers", "Shoot at every raider in range; each level shoots further."},
          {"weapon/spear", "The spear", "The hero's own throw. A few spears come with every wave."},
          {"hud/power/arrowrain", "Arrow rain", "A volley on the ground ahead of the hero."},
          {"hud/power/warrior", "Summoned warrior", "A northern warrior with a great axe joins the fight."},
          {"hud/power/eagles", "Wrath of Gods", "Eagles dive onto the raiders of the whole field."}}},
        {"Info",
         "The kingdom's book",
         {{"hud/heart", "The emperor's life", "1000 at the start, healed a little every wave. At 0 the kingdom falls."},
          {"hud/coin", "Gold", "From fallen raiders' coins and each wave's income. Buildings cost gold."},
          {"hud/wave", "Waves", "A hundred waves; every tenth brings a boss. A countdown runs between them."},
          {"menu/icon/scroll", "Saving", "The game saves after every wave. Leaving in a wave loses it."},
          {"enemy/0/walk/0", "Raiders", "Six kinds, each with its own shape: count them by their outline."},
          {"hud/fastforward/1", "Fast forward", "During a wave the skip key runs the game faster."}}},
        {"Controls", "Keys and buttons", {}},
    };
    // The last page, Controls, has an empty entry list on purpose, so code that walks the pages
    // must accept one without entries and not read a first element unchecked.
    return pages;
}

// One row per action, thirteen in all, in reading order: walking, building and training, calling,
// the spear and the powers, then the game's own keys.
const std::vector<ControlRow>& ControlRows() {
    // The second column must match the action's spelling exactly, including the small first letter
    // of skipWave. It can differ from the label: "Summoned warrior" goes with CallViking and
    // "Pause" with Exit, so rewording a label is harmless while changing a field is not.
    static const std::vector<ControlRow> rows = {
        {"Walk left", "Left"},
        {"Walk right", "Right"},
        {"Build or upgrade", "Build"},
        {"Train or upgrade a unit", "Train"},
        {"Call a foot soldier", "CallInfantry"},
        {"Call an archer", "CallArcher"},
        {"Throw the spear", "ThrowSpear"},
        {"Arrow rain", "ArrowRain"},
        {"Summoned warrior", "CallViking"},
        {"Wrath of Gods", "CallEagles"},
        {"Skip countdown / fast forward", "skipWave"},
        {"Open or close this book", "Encyclopedia"},
        {"Pause", "Exit"},
    };
    // Both columns point at string literals, which live as long as the program, so even a copied
    // row stays valid.
    return rows;
}

}  // namespace game
