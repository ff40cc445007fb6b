#include "diferencial/json.h"

namespace pelorin::prueba {

const Json* Json::campo(std::string_view nombre) const {
  if (!es_objeto()) return nullptr;
  for (const auto& [clave, valor] : objeto())
    if (clave == nombre) return &valor;
  return nullptr;
}

namespace {

class Lector {
 public:
  explicit Lector(std::string_view texto) : t_(texto) {}

  std::optional<Json> Documento() {
    auto valor = Valor();
    Blancos();
    if (!valor || i_ != t_.size()) return std::nullopt;
    return valor;
  }
  std::size_t posicion() const { return i_; }

 private:
  void Blancos() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
  }
  bool Tomar(char c) {
    Blancos();
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Palabra(std::string_view palabra) {
    if (t_.substr(i_, palabra.size()) != palabra) return false;
    i_ += palabra.size();
    return true;
  }

  std::optional<Json> Valor() {
    Blancos();
    if (i_ >= t_.size()) return std::nullopt;
    const char c = t_[i_];
    if (c == '{') return ObjetoJson();
    if (c == '[') return ArregloJson();
    if (c == '"') {
      auto texto = Cadena();
      if (!texto) return std::nullopt;
      return Json{std::move(*texto)};
    }
    if (Palabra("null")) return Json{nullptr};
    if (Palabra("true")) return Json{true};
    if (Palabra("false")) return Json{false};
    return Numero();
  }

  std::optional<Json> Numero() {
    const std::size_t desde = i_;
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    long long n = 0;
    while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') n = n * 10 + (t_[i_++] - '0');
    if (i_ == desde || (t_[desde] == '-' && i_ == desde + 1)) return std::nullopt;
    return Json{t_[desde] == '-' ? -n : n};
  }

  std::optional<std::string> Cadena() {
    if (!Tomar('"')) return std::nullopt;
    std::string texto;
    while (i_ < t_.size() && t_[i_] != '"') {
      if (t_[i_] != '\\') {
        texto += t_[i_++];
        continue;
      }
      if (++i_ >= t_.size()) return std::nullopt;
      const char e = t_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          texto += e;
          break;
        case 'n':
          texto += '\n';
          break;
        case 't':
          texto += '\t';
          break;
        case 'r':
          texto += '\r';
          break;
        case 'u': {
          if (i_ + 4 > t_.size()) return std::nullopt;
          const unsigned long u = std::stoul(std::string(t_.substr(i_, 4)), nullptr, 16);
          i_ += 4;
          if (u < 0x80) {
            texto += static_cast<char>(u);
          } else if (u < 0x800) {
            texto += static_cast<char>(0xC0 | (u >> 6));
            texto += static_cast<char>(0x80 | (u & 0x3F));
          } else {
            texto += static_cast<char>(0xE0 | (u >> 12));
            texto += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            texto += static_cast<char>(0x80 | (u & 0x3F));
          }
          break;
        }
        default:
          return std::nullopt;
      }
    }
    if (i_ >= t_.size()) return std::nullopt;
    ++i_;
    return texto;
  }

  std::optional<Json> ArregloJson() {
    Tomar('[');
    Arreglo elementos;
    if (Tomar(']')) return Json{std::move(elementos)};
    do {
      auto valor = Valor();
      if (!valor) return std::nullopt;
      elementos.push_back(std::move(*valor));
    } while (Tomar(','));
    if (!Tomar(']')) return std::nullopt;
    return Json{std::move(elementos)};
  }

  std::optional<Json> ObjetoJson() {
    Tomar('{');
    Objeto miembros;
    if (Tomar('}')) return Json{std::move(miembros)};
    do {
      Blancos();
      auto clave = Cadena();
      if (!clave || !Tomar(':')) return std::nullopt;
      auto valor = Valor();
      if (!valor) return std::nullopt;
      miembros.emplace_back(std::move(*clave), std::move(*valor));
    } while (Tomar(','));
    if (!Tomar('}')) return std::nullopt;
    return Json{std::move(miembros)};
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<Json> LeerJson(std::string_view texto, std::size_t& error) {
  Lector lector(texto);
  auto documento = lector.Documento();
  if (!documento) error = lector.posicion();
  return documento;
}

}  // namespace pelorin::prueba
