#include "xdg/archivo_ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace pelorin::xdg {

namespace {

bool GrupoValido(std::string_view nombre) {
  for (const unsigned char c : nombre)
    if (c < 0x20 || c == 0x7F || c == '[' || c == ']') return false;
  return !nombre.empty();
}

}  // namespace

std::string_view RecortarEspacios(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1);
}

void RecorrerIni(std::string_view texto, std::string_view origen, const VisitarIni& visitar) {
  std::string_view grupo;
  bool en_grupo = false;
  Lineas lineas(texto);
  // The place is only spelled out for a warning: most lines never need it.
  const auto avisar = [&](std::string_view motivo) {
    Avisar(std::string(origen) + ":" + std::to_string(lineas.numero()), motivo);
  };
  while (const auto linea = lineas.Siguiente()) {
    const std::string_view recortada = RecortarEspacios(*linea);
    if (recortada.empty() || recortada.front() == '#') continue;
    if (recortada.front() == '[') {
      const std::string_view nombre = recortada.substr(1, recortada.size() - 1 - (recortada.back() == ']'));
      en_grupo = recortada.back() == ']' && GrupoValido(nombre);
      if (!en_grupo) {
        avisar("cabecera de grupo no válida; se ignora el grupo");
        continue;
      }
      grupo = nombre;
      continue;
    }
    const auto igual = recortada.find('=');
    const std::string_view clave =
        igual == std::string_view::npos ? std::string_view{} : RecortarEspacios(recortada.substr(0, igual));
    if (clave.empty()) {
      avisar("línea sin clave=valor; se ignora");
      continue;
    }
    // Lines of a group whose header was refused go with it.
    if (!en_grupo) {
      if (grupo.empty()) avisar("clave fuera de todo grupo; se ignora");
      continue;
    }
    visitar(grupo, clave, RecortarEspacios(recortada.substr(igual + 1)));
  }
}

std::vector<EntradaIni> LeerIni(std::string_view texto, std::string_view origen) {
  std::vector<EntradaIni> entradas;
  RecorrerIni(texto, origen, [&](std::string_view grupo, std::string_view clave, std::string_view valor) {
    entradas.push_back({std::string(grupo), std::string(clave), std::string(valor)});
  });
  return entradas;
}

Texto::Texto(std::string_view texto)
    : datos_(std::make_unique_for_overwrite<char[]>(texto.size())), tam_(texto.size()) {
  if (!texto.empty()) std::memcpy(datos_.get(), texto.data(), texto.size());
}

// One byte more than a regular file's size is asked for, so a file read whole is seen to end
// without another read; anything else is read in blocks.
std::optional<Texto> Texto::Leer(int fd, const struct stat& datos) {
  const bool regular = S_ISREG(datos.st_mode);
  std::size_t pedido = regular ? static_cast<std::size_t>(datos.st_size) + 1 : 16384;
  Texto texto;
  std::size_t capacidad = pedido;
  texto.datos_ = std::make_unique_for_overwrite<char[]>(capacidad);
  while (true) {
    if (texto.tam_ + pedido > capacidad) {
      capacidad = std::max(texto.tam_ + pedido, 2 * capacidad);
      auto mayor = std::make_unique_for_overwrite<char[]>(capacidad);
      std::memcpy(mayor.get(), texto.datos_.get(), texto.tam_);
      texto.datos_ = std::move(mayor);
    }
    const ssize_t bloque = ::read(fd, texto.datos_.get() + texto.tam_, pedido);
    if (bloque < 0 && errno == EINTR) continue;
    if (bloque < 0) return std::nullopt;
    texto.tam_ += static_cast<std::size_t>(bloque);
    if (bloque == 0 || (regular && static_cast<std::size_t>(bloque) < pedido)) break;
    pedido = 16384;
  }
  return texto;
}

std::optional<Texto> LeerTexto(const std::string& ruta) { return LeerSiEsArchivo(ruta).texto; }

std::optional<std::string> LeerArchivo(const std::filesystem::path& ruta) {
  const auto texto = LeerTexto(ruta.native());
  if (!texto) return std::nullopt;
  return std::string(*texto);
}

std::string EnCarpeta(const std::filesystem::path& carpeta, std::string_view nombre) {
  if (!nombre.empty() && nombre.front() == '/') return std::string(nombre);
  std::string ruta = carpeta.native();
  if (!ruta.empty() && ruta.back() != '/') ruta += '/';
  ruta += nombre;
  return ruta;
}

ArchivoLeido LeerSiEsArchivo(const std::string& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    struct stat datos {};
    return {::stat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode), std::nullopt};
  }
  struct stat datos {};
  ArchivoLeido leido;
  leido.es_archivo = ::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode);
  if (leido.es_archivo) leido.texto = Texto::Leer(fd, datos);
  ::close(fd);
  return leido;
}

std::string Desescapar(std::string_view valor) {
  if (valor.find('\\') == std::string_view::npos) return std::string(valor);
  std::string resultado;
  for (std::size_t i = 0; i < valor.size(); ++i) {
    if (valor[i] != '\\' || i + 1 == valor.size()) {
      resultado += valor[i];
      continue;
    }
    switch (valor[++i]) {
      case 's':
        resultado += ' ';
        break;
      case 'n':
        resultado += '\n';
        break;
      case 't':
        resultado += '\t';
        break;
      case 'r':
        resultado += '\r';
        break;
      case '\\':
        resultado += '\\';
        break;
      default:
        resultado += '\\';
        resultado += valor[i];
    }
  }
  return resultado;
}

std::vector<std::string> PartirLista(std::string_view valor) {
  std::vector<std::string> items;
  // Nearly every list has no escape: its items are the text between semicolons.
  if (valor.find('\\') == std::string_view::npos) {
    while (!valor.empty()) {
      const auto fin = valor.find(';');
      if (fin != 0) items.emplace_back(valor.substr(0, fin));
      if (fin == std::string_view::npos) break;
      valor.remove_prefix(fin + 1);
    }
    return items;
  }
  std::string actual;
  const auto cerrar = [&] {
    if (!actual.empty()) items.push_back(Desescapar(actual));
    actual.clear();
  };
  for (std::size_t i = 0; i < valor.size(); ++i) {
    if (valor[i] == ';') {
      cerrar();
    } else if (valor[i] == '\\' && i + 1 < valor.size()) {
      // Escapes travel in pairs, so "\\;" is a backslash and then the separator.
      if (valor[i + 1] != ';') actual += '\\';
      actual += valor[++i];
    } else {
      actual += valor[i];
    }
  }
  cerrar();
  return items;
}

}  // namespace pelorin::xdg
