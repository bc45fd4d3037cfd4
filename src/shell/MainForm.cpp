/*
 * Builds the game's window: it creates the controls of the colours' boxes, the die, the set-up
 * row, the text panel, the timers and the menus, then ties them to the handlers. The pointers it
 * gets from creating them go into turns_, dieControls_, setup_ and textPanel_, which the rest of
 * the game works through; a few menu entries and a timer are found again by name instead. The
 * constructor's order matters: parents come before what stands in them, and the handlers are tied
 * last. From then on each turn button's click runs its handler between two calls to the aids and
 * ends with the computer player. FormCreate is a step of its own, which shows the window, greets
 * and sets up the record.
 */
#include "shell/MainForm.h"

#include <string>

#include "board/Geometry.h"

namespace shell {

namespace {

using board::PlayerColour;
using controls::Font;
using controls::Rect;

constexpr Font windowFont{};
constexpr Font boldUnderlined{13, true, true};
constexpr Font bold{13, true, false};

// Puts a number behind a control's stem: "Button" and 6 give "Button6". The to_string is what
// makes this a joining of strings; a bare stem + n would move the pointer instead.
std::string numbered(const char* stem, int n) {
  return stem + std::to_string(n);
}

// One colour's turn controls, as they stand in its box.
struct TurnLayout {
  // The numbers in a layout are the ends of control names, not positions or array indices. Gelb's
  // firstRadio 5 stands for RadioButton5 to RadioButton8, and its firstChoiceLabel 38 for Label38
  // to Label41, so that its prompt follows as Label42.
  int threeTriesButton;
  // Counted from the corner of whatever holds the button: Schwarz's 24, 416 is a place in the
  // window, the others' small numbers are places in their boxes. Changing the parent means
  // changing this too.
  Rect threeTries;
  // Schwarz's "Würfeln" belongs to the window and lies over its box's corner; the
  // others' lie in their boxes.
  bool threeTriesOnForm;
  int rollButton;
  Rect roll;
  int rerollButton;
  Rect reroll;
  int confirmButton;
  Rect confirm;
  int firstRadio;
  int firstChoiceLabel;
  int promptLabel;
  int winTimer;
};

// By colour, Schwarz first.
constexpr std::array<TurnLayout, 4> turnLayouts{{
    {.threeTriesButton = 1,
     .threeTries = {24, 416, 65, 25},
     .threeTriesOnForm = true,
     .rollButton = 6,
     .roll = {80, 112, 65, 25},
     .rerollButton = 5,
     .reroll = {152, 112, 89, 25},
     .confirmButton = 7,
     .confirm = {120, 64, 113, 17},
     .firstRadio = 1,
     .firstChoiceLabel = 33,
     .promptLabel = 37,
     .winTimer = 1},
    {.threeTriesButton = 2,
     .threeTries = {8, 112, 57, 25},
     .threeTriesOnForm = false,
     .rollButton = 9,
     .roll = {72, 112, 65, 25},
     .rerollButton = 10,
     .reroll = {144, 112, 97, 25},
     .confirmButton = 8,
     .confirm = {120, 64, 113, 17},
     .firstRadio = 5,
     .firstChoiceLabel = 38,
     .promptLabel = 42,
     .winTimer = 2},
    {.threeTriesButton = 3,
     .threeTries = {8, 112, 57, 25},
     .threeTriesOnForm = false,
     .rollButton = 11,
     .roll = {72, 112, 65, 25},
     .rerollButton = 13,
     .reroll = {144, 112, 97, 25},
     .confirmButton = 12,
     .confirm = {120, 64, 113, 17},
     .firstRadio = 9,
     .firstChoiceLabel = 43,
     .promptLabel = 47,
     .winTimer = 3},
    {.threeTriesButton = 4,
     .threeTries = {16, 112, 57, 25},
     .threeTriesOnForm = false,
     .rollButton = 14,
     .roll = {80, 112, 65, 25},
     .rerollButton = 16,
     .reroll = {152, 112, 97, 25},
     .confirmButton = 15,
     .confirm = {128, 64, 113, 17},
     .firstRadio = 13,
     .firstChoiceLabel = 48,
     .promptLabel = 52,
     .winTimer = 4},
}};

// Two rows of two, the same in every colour's box; entry k belongs to the figure k + 1.
constexpr std::array<Rect, 4> choiceRects{
    {{120, 32, 17, 17}, {184, 32, 17, 17}, {120, 48, 17, 17}, {184, 48, 17, 17}}};
// Goes with choiceRects entry by entry: each label starts 16 pixels to the right of its button
// (120 and 136, 184 and 200) in the same row, so a moved button needs its label moved as well.
constexpr std::array<Rect, 4> choiceLabelRects{
    {{136, 32, 40, 13}, {200, 32, 40, 13}, {136, 48, 40, 13}, {200, 48, 40, 13}}};

}  // namespace

// The die and the engine are constructed before the body runs, while board_, turns_ and
// dieControls_ have yet to receive the controls made below. Neither may use a control while it is
// being constructed.
MainForm::MainForm(controls::Platform platform)
    : form_("Form1", caption, applicationTitle, clientWidth, clientHeight, platform),
      die_(dieControls_, record_, platform.random),
      engine_(form_, board_, record_, turns_, die_) {
  // Has to come first, since the board and the turn controls are both created with these boxes.
  createColourBoxes();
  board_ = board::createBoard(form_, colourBoxes_);
  createTurnControls();
  createDieArea();
  form_.create<controls::Panel>("Panel1", form_, Rect{0, 464, 705, 9}, controls::colors::silver);
  createSetupRow();
  createTextPanel();
  board::createDebugMirror(form_, board_.mirror);
  createTimers();
  createMenu();
  // Needs the menu and the timers to exist: what is found by name is dereferenced at once, without
  // a check for null.
  computer_ = std::make_unique<ComputerPlayer>(
      form_, record_, turns_, *form_.findMenuItem("ComputerSpielt1"),
      *form_.findMenuItem("ComputerSchnell1"), *form_.findTimer("Timer7"));
  // Comes after the computer player, to which it keeps a reference, and after the other controls,
  // so that its rings and windows are created last.
  aids_ = std::make_unique<GameAids>(form_, record_, board_, turns_, *computer_,
                                     *form_.findMenuItem("Spielhilfen1"),
                                     *form_.findMenuItem("Spielverlauf1"));
  // Ties handlers through the pointers filled in above, and those handlers call computer_ and
  // aids_, so every creating step must be done by now.
  wireHandlers();
}

// Stores each box under its colour's index, the same index that picks the colour's row in
// turnLayouts and its entry in turns_.
void MainForm::createColourBoxes() {
  for (PlayerColour c : board::allColours) {
    colourBoxes_[static_cast<std::size_t>(board::index(c))] =
        &form_.create<controls::GroupBox>(board::colourBoxName(c), form_, board::colourBoxRect(c),
                                          "Spieler " + std::string(board::info(c).captionName));
  }
}

// Creates for each colour the same set of controls from its row of turnLayouts and leaves all of
// them hidden, so that none shows until a step of the game calls for it.
void MainForm::createTurnControls() {
  for (PlayerColour c : board::allColours) {
    const auto at = static_cast<std::size_t>(board::index(c));
    const TurnLayout& l = turnLayouts[at];
    controls::GroupBox& box = *colourBoxes_[at];
    engine::TurnControls& t = turns_[at];
    // The form and a box are of different classes, so one side is cast to their common base; the
    // other then converts to it and both stay references to the real object.
    controls::Container& threeTriesParent =
        l.threeTriesOnForm ? static_cast<controls::Container&>(form_) : box;
    t.threeTries = &form_.create<controls::Button>(numbered("Button", l.threeTriesButton),
                                                   threeTriesParent, l.threeTries, "Würfeln");
    t.roll =
        &form_.create<controls::Button>(numbered("Button", l.rollButton), box, l.roll, "WÜRFELN");
    // In the window's font for every colour: the first platform drew the 5-pixel font
    // asked for Gelb's, Gruen's and Rot's caption at its smallest bitmap size, which is
    // the window's own; drawn at 5 pixels it cannot be read.
    t.reroll = &form_.create<controls::Button>(numbered("Button", l.rerollButton), box, l.reroll,
                                               "Nochmal Würfeln");
    t.confirm = &form_.create<controls::Button>(numbered("Button", l.confirmButton), box, l.confirm,
                                                "Bestätigen");
    // k counts from 0 but figures from 1, hence the k + 1 for the letter. For Gelb, k = 2 gives
    // the third figure with RadioButton7 and Label40.
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string figure(1, board::letter(static_cast<int>(k) + 1));
      // The button carries its own name as caption, cut off by its 17-pixel width; the
      // label beside it says which figure it stands for.
      const std::string radio = numbered("RadioButton", l.firstRadio + static_cast<int>(k));
      t.choices[k] = &form_.create<controls::RadioButton>(radio, box, choiceRects[k], radio);
      t.choiceLabels[k] = &form_.create<controls::Label>(
          numbered("Label", l.firstChoiceLabel + static_cast<int>(k)), box, choiceLabelRects[k],
          "Figur " + figure, windowFont);
    }
    t.prompt =
        &form_.create<controls::Label>(numbered("Label", l.promptLabel), box, Rect{80, 16, 161, 13},
                                       "Welche Figur wollen Sie setzen?", windowFont);
    // The casts give the list a single element type; pointers to different control classes could
    // not stand in it together otherwise.
    for (controls::Control* hidden :
         {static_cast<controls::Control*>(t.threeTries), static_cast<controls::Control*>(t.roll),
          static_cast<controls::Control*>(t.reroll), static_cast<controls::Control*>(t.confirm),
          static_cast<controls::Control*>(t.prompt)}) {
      hidden->hide();
    }
    for (std::size_t k = 0; k < 4; ++k) {
      t.choices[k]->hide();
      t.choiceLabels[k]->hide();
    }
  }
}

// All six faces lie on the same spot and start hidden, so the one to be seen is chosen by showing
// it alone. Face n is kept at faces[n - 1]: a rolled 6 is faces[5].
void MainForm::createDieArea() {
  for (int n = 1; n <= 6; ++n) {
    auto& face = form_.create<controls::Image>(numbered("Image", n), form_, Rect{32, 184, 81, 81},
                                               numbered("die-", n));
    face.hide();
    dieControls_.faces[static_cast<std::size_t>(n - 1)] = &face;
  }
  form_.create<controls::Label>("Label392", form_, Rect{576, 192, 109, 16},
                                "Sie haben eine:", boldUnderlined);
  dieControls_.number =
      &form_.create<controls::Edit>("Edit1", form_, Rect{617, 213, 16, 21}, "0", true);
  form_.create<controls::Label>("Label393", form_, Rect{592, 240, 71, 16}, "gewürfelt !",
                                boldUnderlined);
}

// The steps of the set-up share one strip under the board and overlap there: RB1 reaches from 504
// down to 521 while ComboBox1 starts at 512. That is why everything made here is hidden at the
// end; a control added to the row must be hidden there too.
void MainForm::createSetupRow() {
  constexpr std::array<Rect, 4> countRects{
      {{48, 504, 89, 17}, {184, 504, 89, 17}, {320, 504, 97, 17}, {464, 504, 97, 17}}};
  for (std::size_t i = 0; i < 4; ++i) {
    setup_.playerCount[i] =
        &form_.create<controls::RadioButton>(numbered("RB", static_cast<int>(i) + 1), form_,
                                             countRects[i], std::to_string(i + 1) + " Spieler");
  }
  setup_.confirmCount = &form_.create<controls::Button>("Button19", form_, Rect{568, 504, 129, 17},
                                                        "Anzahl bestätigen");
  setup_.coloursPrompt =
      &form_.create<controls::Label>("LabelFarben", form_, Rect{240, 488, 220, 13},
                                     "Mit welchen Farben wollen die Spieler spielen?", windowFont);
  // colourChoice[n - 1] is the box for n players. Four players use all the colours, so there is
  // nothing to choose and no fourth box.
  setup_.colourChoice[0] = &form_.create<controls::ComboBox>(
      "ComboBox1", form_, Rect{80, 512, 169, 21}, "Spielfarben für einen Spieler",
      std::vector<std::string>{"Schwarz", "Gelb", "Grün", "Rot"});
  setup_.colourChoice[1] = &form_.create<controls::ComboBox>(
      "ComboBox2", form_, Rect{272, 512, 169, 21}, "Spielfarben für zwei Spieler",
      std::vector<std::string>{"Schwarz/Gelb", "Schwarz/Grün", "Schwarz/Rot", "Gelb/Grün",
                               "Gelb/Rot", "Grün/Rot"});
  setup_.colourChoice[2] = &form_.create<controls::ComboBox>(
      "ComboBox3", form_, Rect{464, 512, 169, 21}, "Spielfarben für drei Spieler",
      std::vector<std::string>{"Schwarz/Gelb/Grün", "Schwarz/Gelb/Rot", "Gelb/Grün/Rot"});
  constexpr std::array<Rect, 4> nameLabelRects{
      {{16, 504, 113, 16}, {176, 504, 97, 16}, {312, 504, 105, 16}, {464, 504, 89, 16}}};
  constexpr std::array<const char*, 4> nameBoxes{"SpSchwarz", "SpGelb", "SpGruen", "SpRot"};
  constexpr std::array<int, 4> nameBoxLefts{16, 160, 304, 448};
  for (std::size_t i = 0; i < 4; ++i) {
    // The label takes its text from the colour, but the edit box takes its name from nameBoxes, so
    // that list and the two lists of places must keep the order of allColours.
    const PlayerColour c = board::allColours[i];
    setup_.nameLabels[i] = &form_.create<controls::Label>(
        numbered("LabelS", static_cast<int>(i) + 1), form_, nameLabelRects[i],
        "Spieler " + std::string(board::info(c).name), boldUnderlined);
    setup_.names[i] =
        &form_.create<controls::Edit>(nameBoxes[i], form_, Rect{nameBoxLefts[i], 528, 113, 21}, "");
  }
  setup_.confirmNames = &form_.create<controls::Button>("Button18", form_, Rect{568, 528, 129, 25},
                                                        "Spielernamen bestätigen");
  setup_.drawPrompt = &form_.create<controls::Label>(
      "Label390", form_, Rect{24, 480, 655, 16},
      "Bitte starten Sie den Zufallsgenerator! Dieser enttscheidet per Zufall welche "
      "Spielfarbe beginnt.",
      bold);
  setup_.draw = &form_.create<controls::Button>("Button17", form_, Rect{184, 512, 321, 33},
                                                "ZUFALLSGENERATOR: START");

  for (controls::Control* c : {static_cast<controls::Control*>(setup_.confirmCount),
                               static_cast<controls::Control*>(setup_.coloursPrompt),
                               static_cast<controls::Control*>(setup_.confirmNames),
                               static_cast<controls::Control*>(setup_.drawPrompt),
                               static_cast<controls::Control*>(setup_.draw)}) {
    c->hide();
  }
  for (auto* c : setup_.playerCount) c->hide();
  for (auto* c : setup_.colourChoice) c->hide();
  for (auto* c : setup_.nameLabels) c->hide();
  for (auto* c : setup_.names) c->hide();
}

// Covers the height of the set-up row, 480 to 553, and is therefore created after it and hidden
// until a help text is asked for. The memo and its button are shown and hidden as a pair.
void MainForm::createTextPanel() {
  textPanel_.memo = &form_.create<controls::Memo>("Memo1", form_, Rect{0, 480, 625, 73});
  textPanel_.hideButton =
      &form_.create<controls::Button>("Button20", form_, Rect{624, 480, 73, 73}, "Ausblenden");
  textPanel_.memo->hide();
  textPanel_.hideButton->hide();
}

// Only creates the timers; what they do is tied in wireHandlers. Timer1 to Timer4 belong to the
// colours through winTimer, the next two to the die.
void MainForm::createTimers() {
  for (PlayerColour c : board::allColours) {
    const auto at = static_cast<std::size_t>(board::index(c));
    turns_[at].winCheck = &form_.createTimer(numbered("Timer", turnLayouts[at].winTimer), 1000);
  }
  dieControls_.showFace = &form_.createTimer("Timer5", 100);
  dieControls_.hideFaces = &form_.createTimer("Timer6", 800);
  // Not kept in a member here, so the constructor and wireHandlers find it by this name; a new
  // name has to be changed in all three places.
  form_.createTimer("Timer7", ComputerPlayer::normalPace.beforeClick);
}

// The names given to the entries are looked up again in the constructor and in wireHandlers, where
// a name that is not found would be used as a null pointer. Rename an entry in every place at
// once.
void MainForm::createMenu() {
  controls::MenuItem& program = form_.addMenu("Program1", "Programm");
  form_.addMenuEntry(program, "Start1", "Start");
  // Off at every start: the game keeps nothing between runs.
  form_.addMenuEntry(program, "ComputerSpielt1", "Computer spielt CPU-Farben").setCheckable(true);
  form_.addMenuEntry(program, "ComputerSchnell1", "Computer spielt schnell").setCheckable(true);
  form_.addMenuEntry(program, "Spielhilfen1", "Spielhilfen").setCheckable(true);
  form_.addMenuEntry(program, "Beenden1", "Beenden");
  // The help texts' menus are named as their controls, so that a row naming a menu that
  // is not here does not compile.
  controls::MenuItem& Hinweise1 = form_.addMenu("Hinweise1", "Hinweise");
  controls::MenuItem& Info1 = form_.addMenu("Info1", "Info");
// The menu's name is used as the variable declared above and the entry's as text, so the row of
// Spielanleitung1 becomes form_.addMenuEntry(Info1, "Spielanleitung1", "Spielanleitung"). The file
// plays no part here.
#define GELASSENIX_HELP_ENTRY(menu, entry, caption, file) form_.addMenuEntry(menu, #entry, caption);
  // No semicolon follows, since each row brings its own. The rows come before "Spielverlauf",
  // which thereby stands below the help texts in "Info".
  GELASSENIX_HELP_TEXTS(GELASSENIX_HELP_ENTRY)
#undef GELASSENIX_HELP_ENTRY
  form_.addMenuEntry(Info1, "Spielverlauf1", "Spielverlauf");
}

void MainForm::wireHandlers() {
  // The stored function holds its own copies of this and of the handler, so it stays valid after
  // this helper is gone.
  auto menuEntry = [this](const char* name, void (MainForm::*handler)()) {
    form_.findMenuItem(name)->setOnClick([this, handler] { (this->*handler)(); });
  };
  menuEntry("Start1", &MainForm::Start1Click);
  menuEntry("ComputerSpielt1", &MainForm::ComputerSpielt1Click);
  menuEntry("ComputerSchnell1", &MainForm::ComputerSchnell1Click);
  menuEntry("Spielhilfen1", &MainForm::Spielhilfen1Click);
  menuEntry("Spielverlauf1", &MainForm::Spielverlauf1Click);
  menuEntry("Beenden1", &MainForm::Beenden1Click);
// Joins the entry's name and "Click" into the member's name: zumSpiel1 is tied to
// MainForm::zumSpiel1Click. A row without such a member does not compile.
#define GELASSENIX_HELP_HANDLER(menu, entry, caption, file) \
  menuEntry(#entry, &MainForm::entry##Click);
  GELASSENIX_HELP_TEXTS(GELASSENIX_HELP_HANDLER)
#undef GELASSENIX_HELP_HANDLER

  setup_.confirmCount->setOnClick([this] { Button19Click(); });
  setup_.colourChoice[0]->setOnChange([this] { ComboBox1Change(); });
  setup_.colourChoice[1]->setOnChange([this] { ComboBox2Change(); });
  setup_.colourChoice[2]->setOnChange([this] { ComboBox3Change(); });
  setup_.confirmNames->setOnClick([this] { Button18Click(); });
  // The draw shows the first turn button, which the computer may have to click.
  setup_.draw->setOnClick([this] {
    Button17Click();
    // Both reviews must follow the draw, because they go by the state it leaves behind.
    computer_->review();
    aids_->review();
  });
  textPanel_.hideButton->setOnClick([this] { Button20Click(); });
  using Handler = void (MainForm::*)();
  // Whoever clicked, person or computer, the aids mark what the click did and the computer
  // looks at what it showed.
  auto button = [this](controls::Button* b, Handler handler) {
    b->setOnClick([this, handler, b] {
      // Taken before the handler runs, because the handler may change the position; after() needs
      // the old position and the click to tell which move was made. The button is passed along
      // since this one wrapper serves every turn button.
      const GameAids::Before before = aids_->before(*b);
      (this->*handler)();
      aids_->after(before);
      // Last, so that the computer sees the controls as the handler and the aids have left them.
      computer_->turnClicked();
    });
  };
  // Each row has to name the handlers of the buttons that the same row of turnLayouts creates:
  // Gelb's rollButton 9 goes with Button9Click. The compiler does not notice a mix-up, so change
  // both tables together.
  struct TurnHandlers {
    Handler threeTries, roll, reroll, confirm, winCheck;
  };
  // By colour, Schwarz first.
  constexpr std::array<TurnHandlers, 4> turnHandlers{{
      {.threeTries = &MainForm::Button1Click,
       .roll = &MainForm::Button6Click,
       .reroll = &MainForm::Button5Click,
       .confirm = &MainForm::Button7Click,
       .winCheck = &MainForm::Timer1Timer},
      {.threeTries = &MainForm::Button2Click,
       .roll = &MainForm::Button9Click,
       .reroll = &MainForm::Button10Click,
       .confirm = &MainForm::Button8Click,
       .winCheck = &MainForm::Timer2Timer},
      {.threeTries = &MainForm::Button3Click,
       .roll = &MainForm::Button11Click,
       .reroll = &MainForm::Button13Click,
       .confirm = &MainForm::Button12Click,
       .winCheck = &MainForm::Timer3Timer},
      {.threeTries = &MainForm::Button4Click,
       .roll = &MainForm::Button14Click,
       .reroll = &MainForm::Button16Click,
       .confirm = &MainForm::Button15Click,
       .winCheck = &MainForm::Timer4Timer},
  }};
  for (std::size_t i = 0; i < 4; ++i) {
    engine::TurnControls& t = turns_[i];
    const TurnHandlers& h = turnHandlers[i];
    button(t.threeTries, h.threeTries);
    button(t.roll, h.roll);
    button(t.reroll, h.reroll);
    button(t.confirm, h.confirm);
    // A choice changes the preview of the move and whether it can be confirmed.
    for (controls::RadioButton* choice : t.choices) choice->setOnClick([this] { aids_->review(); });
    // Copies the handler's pointer, since h refers to a table that is gone once this function
    // returns. Unlike the buttons, the timers are tied directly, without the calls to the aids and
    // the computer.
    t.winCheck->setOnTimer([this, handler = h.winCheck] { (this->*handler)(); });
  }
  dieControls_.showFace->setOnTimer([this] { Timer5Timer(); });
  dieControls_.hideFaces->setOnTimer([this] { Timer6Timer(); });
  form_.findTimer("Timer7")->setOnTimer([this] { Timer7Timer(); });
  // form_.message() comes back only with an answer, so a message opened within a turn handler
  // delays that click's turnClicked(). These calls tell the computer about messages apart from the
  // clicks.
  form_.setOnMessageOpened([this](const controls::Message& m) { computer_->messageOpened(m); });
  form_.setOnMessageClosed([this] { computer_->messageClosed(); });
  form_.setOnBack([this] { computer_->messageClosed(); });
}

// Not called by the constructor; it needs the finished form, as it shows the window before the
// messages. gameStarted is 0 while they are open, and the record is initialised only once both
// have been answered.
void MainForm::FormCreate() {
  form_.showWindow();
  record_.gameStarted = 0;
  form_.message({"Herzlich Willkommen",
                 "Bei diesem Pgrogramm handelt es sich um die Informatik Facharbeit von Pelnor. "
                 "Es ist wichtig sich zuerst die Hilfe und Info Dateien anzuschauen um die Logik "
                 "des Programms zu verstehen!",
                 controls::Icon::Information, controls::Buttons::Ok});
  form_.message({"Beginn",
                 "Wenn Sie das getan haben drücken Sie im Menü START um das Spiel zu beginnen!",
                 controls::Icon::Information, controls::Buttons::Ok});
  record_.initialise();
}

}  // namespace shell
