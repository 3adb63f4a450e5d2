// The writer pads or cuts with the pieces of ArmarRegistro, the one record writer;
// the reader walks the same table. Every error here is Error 5 and names the field.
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
    return armar(valores.begin(), valores.end());
}

QByteArray DisenoDeRegistro::Armar(std::initializer_list<std::pair<const char*, QStringView>> valores) const {
    return armar(valores.begin(), valores.end());
}

template <typename Valor>
QByteArray DisenoDeRegistro::armar(Valor desde, Valor hasta) const {
    // A fixed layout is written in place: every field takes exactly its width.
    QByteArray r;
    if (largo_ >= 0)
        r.resize(largo_);
    else
        r.reserve(256);
    char* destino = r.data();
    auto valor = desde;
    for (const CampoDeDiseno& c : campos_) {
        if (valor == hasta) errorDeCampo(nombre_, c.nombre, QStringLiteral("falta su valor"));
        // The writers name the fields with the layout's own texts: most often the same.
        if (valor->first != c.nombre && qstrcmp(valor->first, c.nombre) != 0)
            errorDeCampo(nombre_, valor->first,
                         QStringLiteral("fuera de lugar: en su posición va ") + QString::fromLatin1(c.nombre));
        if (largo_ < 0) {
            // Each field at its own width, joined by the separator.
            if (valor != desde) r.append(separador_);
            AgregarCp1252(r, valor->second);
        } else {
            EscribirCampoFijo(destino, c.ancho, valor->second);
            destino += c.ancho;
        }
        ++valor;
    }
    if (valor != hasta) errorDeCampo(nombre_, valor->first, QStringLiteral("el registro no tiene ese campo"));
    ComprobarLargo(r, largo_);
    return r;
}

int DisenoDeRegistro::Indice(const char* nombre) const {
    for (size_t i = 0; i < campos_.size(); ++i)
        if (qstrcmp(campos_[i].nombre, nombre) == 0) return static_cast<int>(i);
    errorDeCampo(nombre_, nombre, QStringLiteral("el registro no tiene ese campo"));
}

RegistroLeido DisenoDeRegistro::Leer(const QByteArray& linea) const { return leer(linea, false); }

RegistroLeido DisenoDeRegistro::LeerSinFinDeLinea(const QByteArray& linea) const { return leer(linea, true); }

RegistroLeido DisenoDeRegistro::leer(const QByteArray& linea, bool finAparte) const {
    static const char kFinDeLinea[] = "\r\n";
    RegistroLeido r;
    r.diseno_ = nombre_;
    r.linea_ = linea;
    r.trozos_.reserve(static_cast<qsizetype>(campos_.size()));
    const QByteArrayView bytes(r.linea_);
    const bool conFinAparte = finAparte && !campos_.empty() && campos_.back().clase == ClaseDeCampo::FinDeLinea;
    const size_t enLaLinea = conFinAparte ? campos_.size() - 1 : campos_.size();
    qsizetype desde = 0;
    if (largo_ < 0) {
        // Each field up to the next separator; the last one to the end of the line.
        const char sep = separador_.isEmpty() ? '\0' : separador_.at(0);
        for (size_t i = 0; i < enLaLinea; ++i) {
            if (desde > bytes.size())
                errorDeCampo(nombre_, campos_[i].nombre, QStringLiteral("la línea termina antes del campo"));
            qsizetype hasta = separador_.isEmpty() ? -1 : bytes.indexOf(sep, desde);
            if (hasta < 0) hasta = bytes.size();
            r.trozos_.push_back({&campos_[i], bytes.sliced(desde, hasta - desde), static_cast<int>(desde + 1)});
            desde = hasta + 1;
        }
        if (desde <= bytes.size() && enLaLinea > 0)
            errorDeCampo(nombre_, campos_[enLaLinea - 1].nombre,
                         QStringLiteral("la línea sigue después del último campo"));
    } else {
        const qsizetype largo = conFinAparte ? largo_ - campos_.back().ancho : largo_;
        for (size_t i = 0; i < enLaLinea; ++i) {
            const CampoDeDiseno& c = campos_[i];
            if (desde + c.ancho > bytes.size())
                errorDeCampo(nombre_, c.nombre,
                             QStringLiteral("la línea tiene %1 bytes y el campo ocupa las posiciones %2 a %3")
                                 .arg(bytes.size())
                                 .arg(desde + 1)
                                 .arg(desde + c.ancho));
            r.trozos_.push_back({&c, bytes.sliced(desde, c.ancho), static_cast<int>(desde + 1)});
            desde += c.ancho;
        }
        if (bytes.size() > largo)
            errorDeCampo(nombre_, campos_.back().nombre,
                         QStringLiteral("la línea tiene %1 bytes, %2 más que el registro")
                             .arg(bytes.size())
                             .arg(bytes.size() - largo));
    }
    if (conFinAparte)
        r.trozos_.push_back({&campos_.back(), QByteArrayView(kFinDeLinea, 2), static_cast<int>(desde + 1)});
    return r;
}

qsizetype RegistroLeido::indice(const char* campo) const {
    for (qsizetype i = 0; i < trozos_.size(); ++i)
        if (qstrcmp(trozos_[i].campo->nombre, campo) == 0) return i;
    errorDeCampo(diseno_, campo, QStringLiteral("el registro leído no tiene ese campo"));
}

QByteArrayView RegistroLeido::Vista(const char* campo) const { return trozos_[indice(campo)].bytes; }

QByteArray RegistroLeido::Bytes(const char* campo) const { return Vista(campo).toByteArray(); }

QString RegistroLeido::Texto(const char* campo) const { return DesdeCp1252(Bytes(campo)); }

int RegistroLeido::Posicion(const char* campo) const { return trozos_[indice(campo)].posicion; }

}  // namespace base
