// The help texts in the panel over the set-up row, and quitting.

#include "shell/MainForm.h"
#include "shell/TextFile.h"

namespace shell {

void MainForm::showText(const char* fileName) {
  if (aids_->on()) {
    aids_->showHelp(fileName);
    return;
  }
  // The panel opens first: a file that cannot be read leaves it open with its old text.
  textPanel_.memo->show();
  textPanel_.hideButton->show();
  textPanel_.memo->setLines(readTextLines(fileName));
}

void MainForm::Button20Click() {
  textPanel_.memo->hide();
  textPanel_.hideButton->hide();
}

void MainForm::Beenden1Click() {
  const controls::Answer a = form_.message({"Achtung", "Wollen Sie das Spiel wirklich beenden?",
                                            controls::Icon::Question, controls::Buttons::YesNo});
  if (a == controls::Answer::Yes) form_.close();
}

}  // namespace shell
