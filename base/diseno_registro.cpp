// The writer pads or cuts through ArmarRegistro, the one record writer; the reader
// walks the same table. Every error here is Error 5 and names the field.
#include "base/diseno_registro.h"
#include "base/archivos.h"
#include "base/error.h"

namespace base {

namespace {

[[noreturn]] void errorDeCampo(const QString& diseno, const char* campo, const QString& problema) {
    Lanzar(err::LlamadaNoValida, QStringLiteral("registro ") + diseno + QStringLiteral(", campo ") +
                                     QString::fromLatin1(campo) + QStringLiteral(": ") + problema);
}

}  // namespace

bool TablaDeCodigos::Contiene(const QString& codigo) const {
    for (const char* c : codigos)
        if (codigo == QLatin1String(c)) return true;
    return false;
}

DisenoDeRegistro::DisenoDeRegistro(const char* nombre, std::vector<CampoDeDiseno> campos, const char* separador)
    : nombre_(QString::fromUtf8(nombre)), campos_(std::move(campos)), separador_(separador) {
    largo_ = 0;
    for (const CampoDeDiseno& c : campos_) {
        if (c.ancho == 0) {
            largo_ = -1;
            return;
        }
        largo_ += c.ancho;
    }
}

const CampoDeDiseno& DisenoDeRegistro::Campo(const char* nombre) const {
    for (const CampoDeDiseno& c : campos_)
        if (qstrcmp(c.nombre, nombre) == 0) return c;
    errorDeCampo(nombre_, nombre, QStringLiteral("el registro no tiene ese campo"));
}

int DisenoDeRegistro::Posicion(const char* nombre) const {
    int posicion = 1;
    for (const CampoDeDiseno& c : campos_) {
        if (qstrcmp(c.nombre, nombre) == 0) return posicion;
        posicion += c.ancho;
    }
    errorDeCampo(nombre_, nombre, QStringLiteral("el registro no tiene ese campo"));
}

QByteArray DisenoDeRegistro::Armar(const std::vector<std::pair<const char*, QString>>& valores) const {
    std::vector<CampoFijo> fijos;
    fijos.reserve(largo_ < 0 ? 2 * campos_.size() : campos_.size());
    const QString separador = largo_ < 0 ? DesdeCp1252(separador_) : QString();
    auto valor = valores.begin();
    for (const CampoDeDiseno& c : campos_) {
        if (valor == valores.end()) errorDeCampo(nombre_, c.nombre, QStringLiteral("falta su valor"));
        if (qstrcmp(valor->first, c.nombre) != 0)
            errorDeCampo(nombre_, valor->first,
                         QStringLiteral("fuera de lugar: en su posición va ") + QString::fromLatin1(c.nombre));
        if (largo_ < 0) {
            if (!fijos.empty()) fijos.push_back({static_cast<int>(separador_.size()), separador});
            fijos.push_back({static_cast<int>(ACp1252(valor->second).size()), valor->second});
        } else {
            fijos.push_back({c.ancho, valor->second});
        }
        ++valor;
    }
    if (valor != valores.end()) errorDeCampo(nombre_, valor->first, QStringLiteral("el registro no tiene ese campo"));
    return ArmarRegistro(fijos, largo_);
}

RegistroLeido DisenoDeRegistro::Leer(const QByteArray& linea) const {
    RegistroLeido r;
    r.diseno_ = nombre_;
    if (largo_ < 0) {
        const QList<QByteArray> partes =
            separador_.isEmpty() ? QList<QByteArray>{linea} : linea.split(separador_.at(0));
        qsizetype posicion = 1;
        for (size_t i = 0; i < campos_.size(); ++i) {
            if (i >= static_cast<size_t>(partes.size()))
                errorDeCampo(nombre_, campos_[i].nombre, QStringLiteral("la línea termina antes del campo"));
            r.campos_.emplace_back(&campos_[i], partes[static_cast<qsizetype>(i)]);
            r.posiciones_.push_back(static_cast<int>(posicion));
            posicion += partes[static_cast<qsizetype>(i)].size() + separador_.size();
        }
        if (partes.size() > static_cast<qsizetype>(campos_.size()))
            errorDeCampo(nombre_, campos_.back().nombre, QStringLiteral("la línea sigue después del último campo"));
        return r;
    }
    int desde = 0;
    for (const CampoDeDiseno& c : campos_) {
        if (desde + c.ancho > linea.size())
            errorDeCampo(nombre_, c.nombre,
                         QStringLiteral("la línea tiene %1 bytes y el campo ocupa las posiciones %2 a %3")
                             .arg(linea.size())
                             .arg(desde + 1)
                             .arg(desde + c.ancho));
        r.campos_.emplace_back(&c, linea.mid(desde, c.ancho));
        r.posiciones_.push_back(desde + 1);
        desde += c.ancho;
    }
    if (linea.size() > largo_)
        errorDeCampo(nombre_, campos_.back().nombre,
                     QStringLiteral("la línea tiene %1 bytes, %2 más que el registro")
                         .arg(linea.size())
                         .arg(linea.size() - largo_));
    return r;
}

QByteArray RegistroLeido::Bytes(const char* campo) const {
    for (const auto& [c, bytes] : campos_)
        if (qstrcmp(c->nombre, campo) == 0) return bytes;
    errorDeCampo(diseno_, campo, QStringLiteral("el registro leído no tiene ese campo"));
}

QString RegistroLeido::Texto(const char* campo) const { return DesdeCp1252(Bytes(campo)); }

int RegistroLeido::Posicion(const char* campo) const {
    for (size_t i = 0; i < campos_.size(); ++i)
        if (qstrcmp(campos_[i].first->nombre, campo) == 0) return posiciones_[i];
    errorDeCampo(diseno_, campo, QStringLiteral("el registro leído no tiene ese campo"));
}

}  // namespace base
