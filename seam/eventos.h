#pragma once

namespace pelorin {

// The window events the logic handles; a toolkit window calls these. Nothing else is handled:
// typing in Text1, a single click in List1 and ticking a check box run no code.
class Eventos {
 public:
  virtual ~Eventos() = default;
  virtual void Form_Resize() = 0;
  // The close box, or any other way the window is asked to close.
  virtual void Form_Unload() = 0;
  virtual void cmdSalir_Click() = 0;
  virtual void TabStrip1_Click() = 0;
  virtual void cmdExaminar_Click() = 0;
  virtual void cmdExec_Click() = 0;
  virtual void List1_DblClick() = 0;
  virtual void cmdGuardarSelec_Click() = 0;
  // Runs whenever the selected line changes, by mouse or by keyboard.
  virtual void List2_Click() = 0;
  virtual void cmdAsociar_Click() = 0;
  virtual void cmdDesasociar_Click() = 0;
};

}  // namespace pelorin
