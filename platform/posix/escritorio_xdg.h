#pragma once

// Asociar and Desasociar on the Linux desktop. Asociar writes Pelorin's own desktop entry
// ($XDG_DATA_HOME/applications/pelorin.desktop, Exec = this executable with %F, MimeType = every
// type associated so far) and puts it first in the type's Default Applications entry of
// $XDG_CONFIG_HOME/mimeapps.list, remembering the entry it found in the hive under
// HKEY_CURRENT_USER\Software\Pelorin\Escritorio\<type> (outside Software\Classes, so it is never
// taken for a file type). Desasociar puts that entry back, or removes it when there was none.
// Beside its own entry Asociar writes the chooser's, pelorin.elegir.desktop, with the same types,
// running the second name beside this executable (none when there is no such link), and adds it
// to the type's Added Associations, so that wherever Pelorin is offered the chooser is offered
// too; it is never a default.
// An entry the desktop reads as the same type under another name (an alias: text/xml for
// application/xml) gets Pelorin first too, and is put back the same way, or the desktop would
// still start what that entry names. Files the desktop cannot take (a read-only folder) stay
// untouched, with a warning on stderr; a note the hive does not take is warned of once a run
// (Desasociar cannot give back what it would have held). Only MIME types take part: a type the
// hive names another way ("txtfile") is the registry's.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hive/colmena.h"
#include "seam/escritorio.h"
#include "xdg/carpetas_xdg.h"

namespace pelorin {

class EscritorioXdg final : public Escritorio {
 public:
  EscritorioXdg(Colmena& colmena, xdg::CarpetasXdg carpetas, std::string ruta_propia)
      : colmena_(colmena), carpetas_(std::move(carpetas)), ruta_propia_(std::move(ruta_propia)) {}

  void AsociacionCambiada(std::string_view tipo, bool asociado) override;

  std::filesystem::path EntradaPropia() const;
  std::filesystem::path EntradaParaElegir() const;
  std::filesystem::path Mimeapps() const;

 private:
  void Asociar(const std::string& tipo);
  void Desasociar(const std::string& tipo);
  // Which entries are as asked.
  struct Escritas {
    bool propia = false;
    bool para_elegir = false;
  };
  // Adds or removes tipo in the own entry's MimeType, and so in the chooser's.
  Escritas CambiarEntradas(const std::string& tipo, bool poner);
  // The chooser's entry after the own one was given tipos; false when it could not be written.
  bool CambiarEntradaParaElegir(const std::string& tipo, bool poner, std::vector<std::string> tipos);
  // The second name beside this executable, when it is this same program.
  std::optional<std::filesystem::path> EnlaceParaElegir() const;
  // tipo and the other names of its type that the Default Applications of texto hold.
  std::vector<std::string> NombresDelTipo(std::string_view texto, const std::string& tipo) const;
  // Writes mimeapps.list as nuevo when it differs from antes; false when it could not be written.
  bool GuardarMimeapps(const std::string& antes, const std::string& nuevo);
  // The hive's note of the Default Applications entry Asociar found for a type.
  struct Nota {
    // False when Asociar left none, or the hive cannot read it.
    bool tomada = false;
    // The entry as found; nothing when the type had none.
    std::optional<std::string> entrada;
  };
  Nota Recordada(const std::string& tipo);
  void Recordar(const std::string& tipo, const std::optional<std::string>& anterior);
  void Olvidar(const std::string& tipo);
  // Once a run: the note could not be written, with the hive's reason.
  void AvisarDeLaNota(Estado estado);
  void QuitarVerboPorDefectoAbierto(const std::string& tipo);

  Colmena& colmena_;
  bool nota_avisada_ = false;
  xdg::CarpetasXdg carpetas_;
  std::string ruta_propia_;
};

// Pelorin's desktop entry for these types; nothing when the path cannot be written in an Exec.
std::optional<std::string> TextoDeLaEntradaPropia(std::string_view ruta_propia, const std::vector<std::string>& tipos);
// The chooser's entry, running the link at ruta_del_enlace; nothing as above.
std::optional<std::string> TextoDeLaEntradaParaElegir(std::string_view ruta_del_enlace,
                                                      const std::vector<std::string>& tipos);

}  // namespace pelorin
