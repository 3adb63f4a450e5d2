// Record layouts declared once: the writer places each named value at its width, the
// reader gives the same fields back by name, and every misuse names the field.
#include <gtest/gtest.h>
#include "base/diseno_registro.h"
#include "base/error.h"
#include <functional>
#include <vector>

namespace {

using base::ClaseDeCampo;

const base::TablaDeCodigos kLetras{"tabla de letras", {"A", "B"}};

// Fixed: 3 + 5 + 1 + CR LF.
const base::DisenoDeRegistro& fijo() {
    static const base::DisenoDeRegistro d("de prueba", {
                                                           {"Nombre", 3, ClaseDeCampo::Texto},
                                                           {"Importe", 5, ClaseDeCampo::Importe, 2},
                                                           {"Letra", 1, ClaseDeCampo::Codigo, 0, &kLetras},
                                                           {"Fin", 2, ClaseDeCampo::FinDeLinea},
                                                       });
    return d;
}

// Fields of their own width joined by a blank.
const base::DisenoDeRegistro& libre() {
    static const base::DisenoDeRegistro d("libre", {{"Uno", 0, ClaseDeCampo::Digitos}, {"Dos", 0, ClaseDeCampo::Texto}},
                                          " ");
    return d;
}

QString descripcion(const std::function<void()>& f) {
    try {
        f();
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, base::err::LlamadaNoValida);
        return e.Description;
    }
    return QStringLiteral("(sin error)");
}

TEST(DisenoDeRegistro, lo_escrito_se_lee_por_nombre_en_su_posicion) {
    const QByteArray r = fijo().Armar({{"Nombre", QStringLiteral("Ñandú")},
                                       {"Importe", QStringLiteral("00125")},
                                       {"Letra", QStringLiteral("A")},
                                       {"Fin", QStringLiteral("\r\n")}});
    EXPECT_EQ(r, QByteArray("\xD1"
                            "an"
                            "00125"
                            "A\r\n"));  // cut on the right, one byte per letter
    EXPECT_EQ(fijo().Largo(), 11);
    const base::RegistroLeido leido = fijo().Leer(r);
    EXPECT_EQ(leido.Texto("Nombre"), QStringLiteral("Ñan"));
    EXPECT_EQ(leido.Bytes("Importe"), QByteArray("00125"));
    EXPECT_EQ(leido.Bytes("Letra"), QByteArray("A"));
    EXPECT_EQ(leido.Posicion("Letra"), 9);
    EXPECT_EQ(fijo().Posicion("Importe"), 4);
    EXPECT_EQ(fijo().Armar({{"Nombre", QStringLiteral("x")},
                            {"Importe", QString()},
                            {"Letra", QString()},
                            {"Fin", QStringLiteral("\r\n")}}),
              QByteArray("x"
                         "  "
                         "     "
                         " "
                         "\r\n"));  // padded with blanks
}

TEST(DisenoDeRegistro, campos_de_ancho_propio_unidos_por_el_separador) {
    const QByteArray r = libre().Armar({{"Uno", QStringLiteral("0012")}, {"Dos", QStringLiteral("abc")}});
    EXPECT_EQ(r, QByteArray("0012 abc"));
    EXPECT_EQ(libre().Largo(), -1);
    EXPECT_EQ(libre().Leer(r).Bytes("Dos"), QByteArray("abc"));
    EXPECT_EQ(libre().Leer(r).Posicion("Dos"), 6);
}

// Each field's bytes and position, read every way the reader offers.
struct LineaLeidaEsperada {
    const char* linea;
    std::vector<std::pair<const char*, QByteArray>> campos;  // name, bytes
    std::vector<int> posiciones;
};

void comparar(const base::DisenoDeRegistro& d, const base::RegistroLeido& r, const LineaLeidaEsperada& e) {
    ASSERT_EQ(r.Cantidad(), static_cast<int>(e.campos.size())) << e.linea;
    for (size_t i = 0; i < e.campos.size(); ++i) {
        const auto& [nombre, bytes] = e.campos[i];
        const int indice = d.Indice(nombre);
        EXPECT_EQ(indice, static_cast<int>(i));
        EXPECT_EQ(r.Bytes(nombre), bytes) << e.linea << " " << nombre;
        EXPECT_EQ(r.Vista(nombre), bytes) << e.linea << " " << nombre;
        EXPECT_EQ(r.Vista(indice), bytes) << e.linea << " " << nombre;
        EXPECT_STREQ(r.Campo(indice).nombre, nombre);
        EXPECT_EQ(r.Posicion(nombre), e.posiciones[i]) << e.linea << " " << nombre;
    }
}

TEST(DisenoDeRegistro, lee_cada_campo_en_su_lugar) {
    // Separated fields: empty ones between two separators, at the start and at the end.
    for (const LineaLeidaEsperada& e : std::vector<LineaLeidaEsperada>{
             {"0012 abc", {{"Uno", "0012"}, {"Dos", "abc"}}, {1, 6}},
             {" abc", {{"Uno", ""}, {"Dos", "abc"}}, {1, 2}},
             {"0012 ", {{"Uno", "0012"}, {"Dos", ""}}, {1, 6}},
             {" ", {{"Uno", ""}, {"Dos", ""}}, {1, 2}},
         })
        comparar(libre(), libre().Leer(e.linea), e);
    // A fixed line read whole, and without the CR LF the line reader took off.
    const LineaLeidaEsperada fija{
        "abc00125A", {{"Nombre", "abc"}, {"Importe", "00125"}, {"Letra", "A"}, {"Fin", "\r\n"}}, {1, 4, 9, 10}};
    comparar(fijo(), fijo().Leer(QByteArray(fija.linea) + "\r\n"), fija);
    comparar(fijo(), fijo().LeerSinFinDeLinea(fija.linea), fija);
    // The fields outlive the line they were read from.
    base::RegistroLeido copia = [] {
        QByteArray linea("xyz00999B");
        return fijo().LeerSinFinDeLinea(linea);
    }();
    EXPECT_EQ(copia.Vista("Nombre"), "xyz");
    EXPECT_EQ(copia.Vista("Fin"), "\r\n");
}

struct CasoError {
    const char* nombre;
    std::function<void()> hacer;
    const char* campoNombrado;  // the field the message must name
};

void PrintTo(const CasoError& c, std::ostream* os) { *os << c.nombre; }

class ErrorDeCampo : public ::testing::TestWithParam<CasoError> {};

TEST_P(ErrorDeCampo, el_error_nombra_el_campo) {
    const QString texto = descripcion(GetParam().hacer);
    EXPECT_TRUE(texto.contains(QStringLiteral("campo ") + QString::fromLatin1(GetParam().campoNombrado)))
        << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    DisenoDeRegistro, ErrorDeCampo,
    ::testing::Values(
        CasoError{
            "valor_fuera_de_lugar",
            [] {
                fijo().Armar({{"Nombre", QString()}, {"Letra", QString()}, {"Importe", QString()}, {"Fin", QString()}});
            },
            "Letra"},
        CasoError{"falta_un_valor",
                  [] {
                      fijo().Armar({{"Nombre", QString()}, {"Importe", QString()}});
                  },
                  "Letra"},
        CasoError{"valor_de_un_campo_que_no_existe",
                  [] {
                      fijo().Armar({{"Nombre", QString()},
                                    {"Importe", QString()},
                                    {"Letra", QString()},
                                    {"Fin", QStringLiteral("\r\n")},
                                    {"Otro", QString()}});
                  },
                  "Otro"},
        CasoError{"linea_corta_en_el_importe", [] { fijo().Leer("abc001"); }, "Importe"},
        CasoError{"linea_larga", [] { fijo().Leer("abc00125A\r\nZZ"); }, "Fin"},
        CasoError{"linea_sin_fin_corta", [] { fijo().LeerSinFinDeLinea("abc001"); }, "Importe"},
        CasoError{"linea_sin_fin_larga", [] { fijo().LeerSinFinDeLinea("abc00125A\r\n"); }, "Fin"},
        CasoError{"indice_de_un_campo_que_no_existe", [] { fijo().Indice("Total"); }, "Total"},
        CasoError{"campo_que_no_existe_al_leer", [] { fijo().Leer("abc00125A\r\n").Bytes("Total"); }, "Total"},
        CasoError{"posicion_de_un_campo_que_no_existe", [] { fijo().Posicion("Total"); }, "Total"},
        CasoError{"linea_libre_sin_el_segundo_campo", [] { libre().Leer("0012"); }, "Dos"},
        CasoError{"linea_libre_con_campos_de_mas", [] { libre().Leer("1 2 3"); }, "Dos"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(TablaDeCodigos, compara_el_codigo_tal_como_esta_escrito) {
    EXPECT_TRUE(kLetras.Contiene(QStringLiteral("A")));
    EXPECT_FALSE(kLetras.Contiene(QStringLiteral("a")));
    EXPECT_FALSE(kLetras.Contiene(QStringLiteral("A ")));
}

}  // namespace
