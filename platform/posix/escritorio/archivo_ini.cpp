#include "platform/posix/escritorio/archivo_ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace pelorin::escritorio {

namespace {

std::string_view Recortar(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1);
}

bool GrupoValido(std::string_view nombre) {
  for (const unsigned char c : nombre)
    if (c < 0x20 || c == 0x7F || c == '[' || c == ']') return false;
  return !nombre.empty();
}

}  // namespace

void Avisar(std::string_view origen, std::string_view motivo) {
  std::cerr << "pelorin: " << origen << ": " << motivo << '\n';
}

std::vector<EntradaIni> LeerIni(std::string_view texto, std::string_view origen) {
  std::vector<EntradaIni> entradas;
  std::string grupo;
  bool en_grupo = false;
  std::size_t numero = 0;
  while (!texto.empty()) {
    const auto fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
    ++numero;
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    const std::string_view recortada = Recortar(linea);
    if (recortada.empty() || recortada.front() == '#') continue;
    const auto lugar = std::string(origen) + ":" + std::to_string(numero);
    if (recortada.front() == '[') {
      const std::string_view nombre = recortada.substr(1, recortada.size() - 1 - (recortada.back() == ']'));
      en_grupo = recortada.back() == ']' && GrupoValido(nombre);
      if (!en_grupo) {
        Avisar(lugar, "cabecera de grupo no válida; se ignora el grupo");
        continue;
      }
      grupo = std::string(nombre);
      continue;
    }
    const auto igual = recortada.find('=');
    const std::string_view clave = igual == std::string_view::npos ? std::string_view{} : Recortar(recortada.substr(0, igual));
    if (clave.empty()) {
      Avisar(lugar, "línea sin clave=valor; se ignora");
      continue;
    }
    // Lines of a group whose header was refused go with it.
    if (!en_grupo) {
      if (grupo.empty()) Avisar(lugar, "clave fuera de todo grupo; se ignora");
      continue;
    }
    entradas.push_back({grupo, std::string(clave), std::string(Recortar(recortada.substr(igual + 1)))});
  }
  return entradas;
}

std::optional<std::string> LeerArchivo(const std::filesystem::path& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string contenido;
  struct stat datos {};
  if (::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode)) contenido.reserve(static_cast<std::size_t>(datos.st_size));
  char bloque[16384];
  ssize_t leidos = 0;
  while ((leidos = ::read(fd, bloque, sizeof bloque)) > 0 || (leidos < 0 && errno == EINTR))
    if (leidos > 0) contenido.append(bloque, static_cast<std::size_t>(leidos));
  ::close(fd);
  if (leidos < 0) return std::nullopt;
  return contenido;
}

std::string Desescapar(std::string_view valor) {
  std::string resultado;
  for (std::size_t i = 0; i < valor.size(); ++i) {
    if (valor[i] != '\\' || i + 1 == valor.size()) {
      resultado += valor[i];
      continue;
    }
    switch (valor[++i]) {
      case 's': resultado += ' '; break;
      case 'n': resultado += '\n'; break;
      case 't': resultado += '\t'; break;
      case 'r': resultado += '\r'; break;
      case '\\': resultado += '\\'; break;
      default:
        resultado += '\\';
        resultado += valor[i];
    }
  }
  return resultado;
}

std::vector<std::string> PartirLista(std::string_view valor) {
  std::vector<std::string> items;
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

}  // namespace pelorin::escritorio
