#pragma once

#include <array>
#include <memory>

#include "board/Board.h"
#include "board/GameRecord.h"
#include "controls/Form.h"
#include "engine/Die.h"
#include "engine/TurnControls.h"
#include "engine/TurnEngine.h"
#include "shell/ComputerPlayer.h"
#include "shell/GameAids.h"
#include "shell/HelpTexts.h"

namespace shell {

// The set-up row below the board.
struct SetupControls {
  std::array<controls::RadioButton*, 4> playerCount{};  // RB1..RB4
  controls::Button* confirmCount = nullptr;             // Button19
  controls::Label* coloursPrompt = nullptr;             // LabelFarben
  std::array<controls::ComboBox*, 3> colourChoice{};    // ComboBox1..3, by number of players
  std::array<controls::Label*, 4> nameLabels{};         // LabelS1..LabelS4, by colour
  std::array<controls::Edit*, 4> names{};               // SpSchwarz..SpRot, by colour
  controls::Button* confirmNames = nullptr;             // Button18
  controls::Label* drawPrompt = nullptr;                // Label390
  controls::Button* draw = nullptr;                     // Button17
};

// The text panel that shows the help texts over the set-up row.
struct TextPanel {
  controls::Memo* memo = nullptr;          // Memo1
  controls::Button* hideButton = nullptr;  // Button20 "Ausblenden"
};

// A help entry's handler, one for each row of the help texts' table.
#define GELASSENIX_HELP_CLICK(menu, entry, caption, file) \
  void entry##Click() {                                   \
    showText(file);                                       \
  }

// Form1: every control of the window, the game record and the handlers that tie them.
class MainForm {
  using PlayerColour = board::PlayerColour;

 public:
  inline static const char* const caption = "Gelassenix!!!";
  inline static const char* const applicationTitle = "Gelassenix !!!";
  static constexpr int clientWidth = 698;
  static constexpr int clientHeight = 560;

  // Creates every control from the layout tables; nothing is shown yet.
  explicit MainForm(controls::Platform platform);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // Runs while the window is being created: shows it, greets the players and gives
  // the record its start values.
  void FormCreate();

  // Set-up of a game.
  void Start1Click();
  void Button19Click();
  void ComboBox1Change() { colourChoiceChanged(0); }
  void ComboBox2Change() { colourChoiceChanged(1); }
  void ComboBox3Change() { colourChoiceChanged(2); }
  void Button18Click();
  void Button17Click();

  // Help texts and quitting. Each help entry's handler (zumSpiel1Click, zuFehlern1Click,
  // ...) shows the file of its row in shell/HelpTexts.h.
  GELASSENIX_HELP_TEXTS(GELASSENIX_HELP_CLICK);
  void Button20Click();
  void Beenden1Click();

  // The computer at the "CPU" colours: its menu entry, ticked and unticked by a click,
  // and its timer.
  void ComputerSpielt1Click() { computer_->review(); }
  // Its pace, ticked and unticked by a click, off at every start.
  void ComputerSchnell1Click() { computer_->paceChanged(); }
  void Timer7Timer() { computer_->act(); }

  // "Spielhilfen", ticked and unticked by a click, off at every start, and the course of
  // the game it offers in "Info".
  void Spielhilfen1Click() { aids_->entryClicked(); }
  void Spielverlauf1Click() { aids_->openCourse(); }

  // The turn buttons of Schwarz, Gelb, Gruen and Rot.
  void Button1Click() { engine_.threeTriesClick(PlayerColour::Schwarz); }
  void Button2Click() { engine_.threeTriesClick(PlayerColour::Gelb); }
  void Button3Click() { engine_.threeTriesClick(PlayerColour::Gruen); }
  void Button4Click() { engine_.threeTriesClick(PlayerColour::Rot); }
  void Button6Click() { engine_.normalClick(PlayerColour::Schwarz); }
  void Button9Click() { engine_.normalClick(PlayerColour::Gelb); }
  void Button11Click() { engine_.normalClick(PlayerColour::Gruen); }
  void Button14Click() { engine_.normalClick(PlayerColour::Rot); }
  void Button5Click() { engine_.rerollClick(PlayerColour::Schwarz); }
  void Button10Click() { engine_.rerollClick(PlayerColour::Gelb); }
  void Button13Click() { engine_.rerollClick(PlayerColour::Gruen); }
  void Button16Click() { engine_.rerollClick(PlayerColour::Rot); }
  void Button7Click() { engine_.confirmClick(PlayerColour::Schwarz); }
  void Button8Click() { engine_.confirmClick(PlayerColour::Gelb); }
  void Button12Click() { engine_.confirmClick(PlayerColour::Gruen); }
  void Button15Click() { engine_.confirmClick(PlayerColour::Rot); }

  // The win checks and the die picture.
  void Timer1Timer() { engine_.winCheckTimer(PlayerColour::Schwarz); }
  void Timer2Timer() { engine_.winCheckTimer(PlayerColour::Gelb); }
  void Timer3Timer() { engine_.winCheckTimer(PlayerColour::Gruen); }
  void Timer4Timer() { engine_.winCheckTimer(PlayerColour::Rot); }
  void Timer5Timer() { die_.showFace(); }
  void Timer6Timer() { die_.hideFaces(); }

  controls::Form& form() { return form_; }
  board::GameRecord& record() { return record_; }
  board::Board& board() { return board_; }
  ComputerPlayer& computer() { return *computer_; }
  GameAids& aids() { return *aids_; }

  // The controls as the form built them, for whoever drives or checks the game without
  // spelling out their names: the random player, the self-play checks, the tests.
  const engine::TurnControls& turn(PlayerColour c) const {
    return turns_[static_cast<std::size_t>(board::index(c))];
  }
  const std::array<engine::TurnControls, 4>& turns() const { return turns_; }
  const SetupControls& setup() const { return setup_; }

 private:
  void createColourBoxes();
  void createTurnControls();
  void createDieArea();
  void createSetupRow();
  void createTextPanel();
  void createTimers();
  void createMenu();
  void wireHandlers();

  int playerCount() const;
  void colourChoiceChanged(std::size_t box);
  void showText(const char* fileName);

  controls::Form form_;
  board::GameRecord record_;
  std::array<controls::GroupBox*, 4> colourBoxes_{};
  board::Board board_;
  std::array<engine::TurnControls, 4> turns_{};
  engine::DieControls dieControls_;
  engine::Die die_;
  engine::TurnEngine engine_;
  SetupControls setup_;
  TextPanel textPanel_;
  std::unique_ptr<ComputerPlayer> computer_;
  std::unique_ptr<GameAids> aids_;
};

#undef GELASSENIX_HELP_CLICK

}  // namespace shell
