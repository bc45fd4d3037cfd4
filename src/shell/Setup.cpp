// The set-up of a game: number of players, colours, names and the draw of the colour
// that begins. Each step hides its own controls and shows the next ones.

#include <array>
#include <string>

#include "shell/MainForm.h"

namespace shell {

namespace {

using board::PlayerColour;
using controls::Answer;
using controls::Buttons;
using controls::Icon;

const controls::Message askNames{"Spielernamen",
                                 "Bitte tragen Sie ihre Namen unter ihren gewünschten Spielfarbe!",
                                 Icon::Information, Buttons::Ok};

// The colours an item of the colour boxes names, such as "Gelb/Grün".
std::vector<PlayerColour> coloursOf(const std::string& item) {
  // An item's parts are matched whole: a name counts only between the item's ends or slashes, so a
  // colour name that merely occurs inside a longer word is ignored. In "Gelb/Grün" the first name
  // starts at 0 and ends before the slash, the second starts after it and ends with the string.
  // The result follows the order of allColours, not that of the item. The caption names must not
  // be empty, or the search would never move on.
  std::vector<PlayerColour> colours;
  for (PlayerColour c : board::allColours) {
    const std::string name(board::info(c).captionName);
    for (std::size_t at = 0; (at = item.find(name, at)) != std::string::npos; at += name.size()) {
      const bool startsPart = at == 0 || item[at - 1] == '/';
      const bool endsPart = at + name.size() == item.size() || item[at + name.size()] == '/';
      if (startsPart && endsPart) colours.push_back(c);
    }
  }
  return colours;
}

}  // namespace

// Turns the position of the checked radio button into a count, so the third button gives 3; 0
// means that none is checked. Button18Click asks again after the buttons are hidden, so their
// checked state has to last until then.
int MainForm::playerCount() const {
  for (std::size_t i = 0; i < setup_.playerCount.size(); ++i) {
    if (setup_.playerCount[i]->checked()) return static_cast<int>(i) + 1;
  }
  return 0;
}

void MainForm::Start1Click() {
  if (record_.gameStarted != 0) {
    const Answer a = form_.message(
        {"Warnung",
         "Sie haben das Spiel schon begonnen und können es deswegen nicht noch einmal "
         "Starten...Bitte drücken Sie auf Ok um fortzufahren und auf Abbrechen um das Spiel zu "
         "beenden!",
         Icon::Stop, Buttons::OkCancel});
    if (a == Answer::Cancel) form_.close();
    return;
  }
  // The visible hide button is the sign that the text panel is open over the set-up row. Returning
  // here leaves gameStarted at 0, so the start can be tried again once the panel is closed.
  if (textPanel_.hideButton->visible()) {
    form_.message(
        {"Der Autor", "Bitte schließen Sie das Memo Fenster!", Icon::Warning, Buttons::Ok});
    return;
  }
  form_.message({"Spieleranzahl",
                 "Als erstes wird die Anzahl der Spieler festgelegt. Bitte legen Sie die Anzahl "
                 "jetztfest:",
                 Icon::Information, Buttons::Ok});
  for (controls::RadioButton* rb : setup_.playerCount) rb->show();
  setup_.confirmCount->show();
  record_.gameStarted = 1;
}

void MainForm::Button19Click() {
  const int players = playerCount();
  // Wiederholen just returns: the radio buttons and the confirm button are still shown for another
  // try.
  if (players == 0) {
    const Answer a = form_.message(
        {"Auswahl", "Bitte Spieleranzahl festlegen! Bei Abbrechen wird das Programm beendet.",
         Icon::Information, Buttons::RetryCancel});
    if (a == Answer::Cancel) form_.close();
    return;
  }
  for (controls::RadioButton* rb : setup_.playerCount) rb->hide();
  setup_.confirmCount->hide();
  // Four players take every colour, so only 1 to 3 need a colour box; 3 players get the one at
  // index 2.
  if (players < 4) {
    setup_.coloursPrompt->show();
    setup_.colourChoice[static_cast<std::size_t>(players - 1)]->show();
    return;
  }
  form_.message(askNames);
  for (std::size_t i = 0; i < 4; ++i) {
    setup_.nameLabels[i]->show();
    setup_.names[i]->show();
  }
  setup_.confirmNames->show();
}

void MainForm::colourChoiceChanged(std::size_t box) {
  controls::ComboBox& choice = *setup_.colourChoice[box];
  if (choice.itemIndex() >= 0) {
    // Fields are found by colour index, so each name lands at its own colour whatever the item's
    // order.
    for (PlayerColour c : coloursOf(choice.text())) {
      const auto at = static_cast<std::size_t>(board::index(c));
      setup_.names[at]->show();
      setup_.nameLabels[at]->show();
    }
  }
  setup_.confirmNames->show();
  choice.hide();
  setup_.coloursPrompt->hide();
  form_.message(askNames);
}

void MainForm::Button18Click() {
  int given = 0;
  // Only the number of filled fields is checked against the number of players; a name of blanks
  // counts as filled.
  for (const controls::Edit* name : setup_.names) given += name->text().empty() ? 0 : 1;
  if (given < playerCount()) {
    form_.message(
        {"Spielernamen", "Bitte den Spielernamen eintragen!", Icon::Warning, Buttons::Ok});
    return;
  }
  // A colour without a name goes to the computer: with names for two colours, the other two get a
  // "CPU" caption and are true in the array given to playFor.
  std::array<bool, 4> untaken{};
  for (PlayerColour c : board::allColours) {
    const auto at = static_cast<std::size_t>(board::index(c));
    const std::string& name = setup_.names[at]->text();
    untaken[at] = name.empty();
    colourBoxes_[at]->setCaption(name.empty() ? "CPU " + std::string(board::info(c).captionName)
                                              : name);
  }
  computer_->playFor(untaken);
  form_.message({"Spielanfang", "Zu Beginn des Spiels wird ermittelt welche Spielfarbe anfängt!",
                 Icon::Information, Buttons::Ok});
  for (std::size_t i = 0; i < 4; ++i) {
    setup_.names[i]->hide();
    setup_.nameLabels[i]->hide();
  }
  setup_.confirmNames->hide();
  setup_.draw->show();
  setup_.drawPrompt->show();
}

void MainForm::Button17Click() {
  record_.starterDraw = form_.platform().random.draw(controls::Draw::Starter, 4);
  // The drawn number is cast as it is, so the range drawn for 4 must match the values of
  // PlayerColour.
  const auto starter = static_cast<PlayerColour>(record_.starterDraw);
  // Showing this one button hands the first turn to the drawn colour; its click goes on to the
  // turn engine.
  turns_[static_cast<std::size_t>(board::index(starter))].threeTries->show();
  form_.message({"Spielanfang",
                 "Die Spielfarbe " + std::string(board::info(starter).name) + " fängt an!",
                 Icon::Information, Buttons::Ok});
  setup_.draw->hide();
  setup_.drawPrompt->hide();
}

}  // namespace shell
