#pragma once

#include <array>
#include <string>

#include <FL/Fl_Widget.H>

namespace pelorin {

// A strip of two tabs over a page frame. It draws only the tabs and the frame: the pages are
// panels laid over the frame by the window, so redrawing the strip never paints over them.
// The callback runs when the user picks another tab: a click, Left/Right while the strip has the
// focus, or Ctrl+Tab anywhere in the window (which the window hands over through Avanzar).
class TiraDePestanas final : public Fl_Widget {
 public:
  TiraDePestanas(int x, int y, int w, int h, int alto_de_pestana, std::array<std::string, 2> titulos);

  // Tabs count from 1.
  int value() const { return seleccionada_; }
  void value(int pestana);
  // Moves by paso tabs, wrapping round, as the user would.
  void Avanzar(int paso);

  int handle(int evento) override;
  void draw() override;

 private:
  struct Rectangulo {
    int x, y, w, h;
  };
  Rectangulo Pestana(int pestana) const;
  int PestanaEn(int x, int y) const;
  void Elegir(int pestana);

  int alto_de_pestana_;
  std::array<std::string, 2> titulos_;
  int seleccionada_ = 1;
};

// +1 for Ctrl+Tab or Ctrl+Page Down, -1 with Shift or for Ctrl+Page Up, 0 for any other key.
int PasoDePestana();

}  // namespace pelorin
