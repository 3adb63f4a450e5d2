// The checker of the written files: for each rule a small pair of purchases files (or a
// remitos file) that breaks it, beside the same files that pass; the exact findings
// (file, line, field, refused or doubtful) and the report's wording.
#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <functional>
#include <map>
#include "app/verificacion/campos.h"
#include "app/verificacion/lineas_leidas.h"
#include "app/verificacion/verificacion_compras.h"
#include "app/verificacion/verificador.h"
#include "purchases/registro_alicuota.h"
#include "purchases/registro_comprobante.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/variable_entorno.h"

namespace {

using Campos = std::map<std::string, QString>;

// A voucher of March 2015 that passes every rule: FCC A of ACME, net 100 at 21 %.
Campos comprobanteBueno() {
    // Amounts are fifteen digits with two implied decimals. Total 12100 is 121,00: the net 100,00
    // of the rate line plus its VAT 21,00. Every other amount is zero, so the total adds up
    // exactly.
    return {{"Fecha", "20150302"},
            {"TipoComprobante", "001"},
            {"PuntoDeVenta", "00003"},
            {"Numero", "00000000000000001234"},
            {"DespachoImportacion", ""},
            {"CodigoDocumentoVendedor", "80"},
            {"NumeroVendedor", "00000000030500001093"},
            {"NombreVendedor", "Papelera del Sur S.A."},
            {"Total", "000000000012100"},
            {"NoGravado", "000000000000000"},
            {"Exento", "000000000000000"},
            {"PercepcionesIva", "000000000000000"},
            {"PercepcionesNacionales", "000000000000000"},
            {"PercepcionesIngresosBrutos", "000000000000000"},
            {"PercepcionesMunicipales", "000000000000000"},
            {"ImpuestosInternos", "000000000000000"},
            {"Moneda", "PES"},
            {"TipoDeCambio", "0001000000"},
            {"CantidadAlicuotas", "1"},
            {"CodigoOperacion", "0"},
            {"CreditoFiscal", "000000000000000"},
            {"OtrosTributos", "000000000000000"},
            {"CuitCorredor", "00000000000"},
            {"NombreCorredor", ""},
            {"IvaComision", "000000000000000"},
            {"FinDeLinea", "\r\n"}};
}

Campos alicuotaBuena() {
    // The rate line repeats the voucher's type, point of sale, number, document code and seller
    // number, which tie it to its voucher. Rate code 0005 with net 10000 gives the 2100 of VAT.
    return {{"TipoComprobante", "001"},
            {"PuntoDeVenta", "00003"},
            {"Numero", "00000000000000001234"},
            {"CodigoDocumentoVendedor", "80"},
            {"NumeroVendedor", "00000000030500001093"},
            {"NetoGravado", "000000000010000"},
            {"Alicuota", "0005"},
            {"Iva", "000000000002100"},
            {"FinDeLinea", "\r\n"}};
}

// The record through the layout, field by field in the layout's order.
QByteArray armar(const base::DisenoDeRegistro& diseno, const Campos& valores) {
    // Values are taken in the layout's field order, not the map's alphabetical order. at() throws
    // if the map lacks a field the layout has, so every Campos map must name all of them; keys the
    // layout lacks are ignored.
    std::vector<std::pair<const char*, QString>> enOrden;
    for (const base::CampoDeDiseno& c : diseno.Campos()) enOrden.emplace_back(c.nombre, valores.at(c.nombre));
    return diseno.Armar(enOrden);
}

void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    // Opened with Truncate so a shorter second write leaves no tail of the first; the ASSERT
    // returns only from this helper.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// "C1 TipoComprobante R": voucher (C) or rate (A) file, line, field, refused (R) or
// doubtful (D).
std::vector<std::string> resumen(const verificacion::Verificacion& v) {
    // The Alicuota test comes first because the rate file's name also starts with COMPRAS. Any
    // other file, such as a remitos file, gets no letter.
    std::vector<std::string> r;
    for (const verificacion::Hallazgo& h : v.hallazgos)
        r.push_back((h.archivo.contains(QLatin1String("Alicuota"))    ? "A"
                     : h.archivo.startsWith(QLatin1String("COMPRAS")) ? "C"
                                                                      : "") +
                    std::to_string(h.linea) + " " + h.campo.toStdString() + " " +
                    (h.gravedad == verificacion::Gravedad::Rechaza ? "R" : "D"));
    return r;
}

// Starts as the passing pair; each case changes only what its rule needs.
struct Par {
    Campos comprobante = comprobanteBueno();
    Campos alicuota = alicuotaBuena();
    bool sinCr = false;     // the voucher line ends in a bare LF
    bool repetido = false;  // the voucher line twice
};

// A case names its test, changes the pair, and lists the findings expected in the order the
// checker reports them.
struct CasoCompras {
    const char* nombre;
    std::function<void(Par&)> cambiar;
    std::vector<std::string> hallazgos;
};

// Lets gtest print a case by its name in test names and failure messages instead of its bytes.
void PrintTo(const CasoCompras& c, std::ostream* os) { *os << c.nombre; }

class ParDeCompras : public ::testing::Test {
  protected:
    // Writes the pair as COMPRAS_MAR015.TXT and COMPRAS_MAR015Alicuota.TXT.
    void escribirPar(const Par& p) {
        QByteArray c = armar(compras::DisenoComprobante(), p.comprobante);
        // The LF-only change comes before the doubling, so both flags together would give two
        // bare-LF lines. The rate file is always one line ending in CR LF.
        if (p.sinCr) c.replace("\r\n", "\n");
        if (p.repetido) c += c;
        escribir(comprobantes(), c);
        escribir(alicuotas(), armar(compras::DisenoAlicuota(), p.alicuota));
    }
    QString comprobantes() const { return dir.archivo(QStringLiteral("COMPRAS_MAR015.TXT")); }
    QString alicuotas() const { return dir.archivo(QStringLiteral("COMPRAS_MAR015Alicuota.TXT")); }
    prueba::CarpetaTemporal dir;
};

// The pair fixture, with each case's change applied before the files are written.
class VerificarCompras : public ParDeCompras, public ::testing::WithParamInterface<CasoCompras> {};

TEST_P(VerificarCompras, cada_regla_da_exactamente_sus_hallazgos) {
    Par p;
    GetParam().cambiar(p);
    escribirPar(p);
    // Both paths are given. No file may go unread, the findings must match exactly and in order,
    // and the full report is printed on failure.
    const verificacion::Verificacion v = verificacion::Verificar({comprobantes(), alicuotas()});
    EXPECT_TRUE(v.noLeidos.isEmpty()) << v.noLeidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resumen(v), GetParam().hallazgos) << verificacion::Informe(v).join(QLatin1Char('\n')).toStdString();
}

// Each case keeps the passing pair except for one rule, so its list is exactly what that rule
// produces. Where both files carry a field, both are changed, so the voucher and its rate line
// stay tied.
INSTANTIATE_TEST_SUITE_P(
    Reglas, VerificarCompras,
    ::testing::Values(
        CasoCompras{"todo_en_regla", [](Par&) {}, {}},
        CasoCompras{"tipo_0R_no_es_numerico",
                    [](Par& p) { p.comprobante["TipoComprobante"] = p.alicuota["TipoComprobante"] = "0R "; },
                    {"C1 TipoComprobante R", "A1 TipoComprobante R"}},
        CasoCompras{"tipo_en_blanco",
                    [](Par& p) { p.comprobante["TipoComprobante"] = p.alicuota["TipoComprobante"] = ""; },
                    {"C1 TipoComprobante R", "A1 TipoComprobante R"}},
        CasoCompras{"tipo_fuera_de_la_tabla",
                    [](Par& p) { p.comprobante["TipoComprobante"] = p.alicuota["TipoComprobante"] = "014"; },
                    {"C1 TipoComprobante R", "A1 TipoComprobante R"}},
        CasoCompras{
            "codigo_80_con_cuit_de_digito_errado",
            [](Par& p) { p.comprobante["NumeroVendedor"] = p.alicuota["NumeroVendedor"] = "00000000030500001094"; },
            {"C1 NumeroVendedor R"}},
        CasoCompras{"codigo_99_no_pide_cuit",
                    [](Par& p) {
                        // The same wrong check digit as the case before, but with document code 99
                        // the seller number is not checked, so nothing is found.
                        p.comprobante["NumeroVendedor"] = p.alicuota["NumeroVendedor"] = "00000000030500001094";
                        p.comprobante["CodigoDocumentoVendedor"] = p.alicuota["CodigoDocumentoVendedor"] = "99";
                    },
                    {}},
        CasoCompras{
            "codigo_de_documento_fuera_de_la_tabla",
            [](Par& p) { p.comprobante["CodigoDocumentoVendedor"] = p.alicuota["CodigoDocumentoVendedor"] = "81"; },
            {"C1 CodigoDocumentoVendedor R", "A1 CodigoDocumentoVendedor R"}},
        CasoCompras{"fecha_de_otro_mes", [](Par& p) { p.comprobante["Fecha"] = "20150401"; }, {"C1 Fecha R"}},
        CasoCompras{"fecha_de_otro_anio", [](Par& p) { p.comprobante["Fecha"] = "20140302"; }, {"C1 Fecha R"}},
        CasoCompras{"fecha_imposible", [](Par& p) { p.comprobante["Fecha"] = "20150231"; }, {"C1 Fecha R"}},
        CasoCompras{
            "importe_con_signo", [](Par& p) { p.comprobante["NoGravado"] = "-00000000000001"; }, {"C1 NoGravado R"}},
        CasoCompras{"pesos_con_cambio_distinto_de_1",
                    [](Par& p) { p.comprobante["TipoDeCambio"] = "0002000000"; },
                    {"C1 TipoDeCambio R"}},
        CasoCompras{"moneda_extranjera_sin_cambio",
                    [](Par& p) {
                        // A foreign currency with an exchange rate of zero is refused on the rate,
                        // just as pesos with a rate other than 1 are.
                        p.comprobante["Moneda"] = "DOL";
                        p.comprobante["TipoDeCambio"] = "0000000000";
                    },
                    {"C1 TipoDeCambio R"}},
        CasoCompras{"moneda_en_blanco", [](Par& p) { p.comprobante["Moneda"] = ""; }, {"C1 Moneda R"}},
        CasoCompras{"operacion_fuera_de_la_tabla",
                    [](Par& p) { p.comprobante["CodigoOperacion"] = "X"; },
                    {"C1 CodigoOperacion R"}},
        CasoCompras{"exento_con_iva", [](Par& p) { p.comprobante["CodigoOperacion"] = "E"; }, {"C1 CodigoOperacion R"}},
        CasoCompras{"sin_iva_con_operacion_0",
                    [](Par& p) {
                        // Rate code 0003 with zero net and VAT, and the 121,00 moved to not taxed.
                        // The total still adds up, and operation code 0 is only doubtful, not
                        // refused.
                        p.alicuota["Alicuota"] = "0003";
                        p.alicuota["NetoGravado"] = p.alicuota["Iva"] = "000000000000000";
                        p.comprobante["NoGravado"] = "000000000012100";
                    },
                    {"C1 CodigoOperacion D"}},
        CasoCompras{"alicuota_fuera_de_la_tabla", [](Par& p) { p.alicuota["Alicuota"] = "0007"; }, {"A1 Alicuota R"}},
        // 10 of VAT at 3 %: the net amount 333,33 is written with the code of 27 %.
        CasoCompras{"alicuota_del_3_escrita_como_27",
                    [](Par& p) {
                        // 333,33 at 3 % gives 10,00 of VAT; at 27 % it would give 90,00, so the
                        // VAT is refused. The total 343,33 is net plus VAT, so Total itself
                        // passes.
                        p.alicuota["Alicuota"] = "0006";
                        p.alicuota["NetoGravado"] = "000000000033333";
                        p.alicuota["Iva"] = "000000000001000";
                        p.comprobante["Total"] = "000000000034333";
                    },
                    {"A1 Iva R"}},
        CasoCompras{"iva_a_un_centavo_del_neto_por_la_alicuota",
                    [](Par& p) {
                        // 21,01 against the 21,00 that 100,00 at 21 % gives, with the total raised
                        // to 121,01 to keep the sum. A one-cent gap in VAT passes.
                        p.alicuota["Iva"] = "000000000002101";
                        p.comprobante["Total"] = "000000000012101";
                    },
                    {}},
        CasoCompras{"total_que_no_suma", [](Par& p) { p.comprobante["Total"] = "000000000013000"; }, {"C1 Total R"}},
        CasoCompras{"total_a_un_centavo_de_sus_partes", [](Par& p) { p.comprobante["Total"] = "000000000012101"; }, {}},
        // 12345678901234,00 not taxed and a total of 12345678901355,00: sixteen digits
        // each, cut to fifteen, read ten times too small.
        CasoCompras{"importes_de_14_cifras_cortados",
                    [](Par& p) {
                        // The two values as read differ by 12,10 (123456789013550 minus
                        // 123456789012340 is 1210 cents), not by the 121,00 of net plus VAT, so
                        // only Total is refused.
                        p.comprobante["NoGravado"] = "123456789012340";
                        p.comprobante["Total"] = "123456789013550";
                    },
                    {"C1 Total R"}},
        // VAT of slot 2 dropped (negative, or after a slot at 0): the rate lines no
        // longer add up to the voucher.
        CasoCompras{"iva_de_una_alicuota_que_no_se_escribio",
                    [](Par& p) { p.comprobante["Total"] = "000000000012600"; },
                    {"C1 Total R"}},
        CasoCompras{"cantidad_de_alicuotas_distinta",
                    [](Par& p) { p.comprobante["CantidadAlicuotas"] = "2"; },
                    {"C1 CantidadAlicuotas R"}},
        CasoCompras{"tabulacion_en_el_nombre",
                    [](Par& p) { p.comprobante["NombreVendedor"] = "Papelera\tdel Sur"; },
                    {"C1 NombreVendedor R"}},
        CasoCompras{"salto_de_linea_en_el_nombre",
                    [](Par& p) { p.comprobante["NombreVendedor"] = "Papelera\ndel Sur"; },
                    {"C1 registro R", "C2 registro R", "A1 Numero R"}},
        CasoCompras{"linea_sin_cr", [](Par& p) { p.sinCr = true; }, {"C1 FinDeLinea R"}},
        CasoCompras{"comprobante_repetido", [](Par& p) { p.repetido = true; }, {"C2 Numero D"}},
        CasoCompras{"alicuota_de_otro_comprobante",
                    [](Par& p) { p.alicuota["Numero"] = "00000000000000001235"; },
                    {"C1 CantidadAlicuotas R", "A1 Numero R"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Three lines, with the voucher file before the rate file. Each gives file, line, field and value
// as written, the rule, that the import refuses the line, the voucher's date, type, point of sale
// and number without leading zeros, and what to correct. The tab shows as <TAB>, and the 16 bytes
// of the name are padded with 14 spaces to its 30.
TEST_F(ParDeCompras, el_informe_dice_campo_valor_regla_comprobante_y_que_corregir) {
    Par p;
    p.comprobante["TipoComprobante"] = "0R ";
    p.comprobante["NombreVendedor"] = "Papelera\tdel Sur";
    p.alicuota["TipoComprobante"] = "0R ";
    escribirPar(p);
    // Given the rate file alone: its voucher file beside it is checked with it.
    const QStringList informe = verificacion::Informe(verificacion::Verificar({alicuotas()}));
    EXPECT_EQ(
        informe,
        (QStringList{
            QStringLiteral("COMPRAS_MAR015.TXT, línea 1, campo TipoComprobante, valor \"0R \": el código no está en "
                           "la tabla de comprobantes; la importación rechaza la línea; comprobante del 02/03/2015, "
                           "tipo 0R, punto de venta 3, número 1234; corregir: el tipo y la letra del comprobante (TC, "
                           "Letra) en el libro IVA compras, o el código del talonario (CpteDGI) en V_TA_CPTE"),
            QStringLiteral("COMPRAS_MAR015.TXT, línea 1, campo NombreVendedor, valor \"Papelera<TAB>del Sur") +
                QString(14, QLatin1Char(' ')) +  // the name's 30 bytes, as written
                QStringLiteral("\": el campo tiene caracteres de control (tabulación, salto de línea); la importación "
                               "rechaza la línea; comprobante del 02/03/2015, tipo 0R, punto de venta 3, número 1234; "
                               "corregir: quite los caracteres de control del dato en la suite (nombre del proveedor: "
                               "cabnombre)"),
            QStringLiteral("COMPRAS_MAR015Alicuota.TXT, línea 1, campo TipoComprobante, valor \"0R \": el código no "
                           "está en la tabla de comprobantes; la importación rechaza la línea; comprobante del "
                           "02/03/2015, tipo 0R, punto de venta 3, número 1234; corregir: el tipo y la letra del "
                           "comprobante (TC, Letra) en el libro IVA compras, o el código del talonario (CpteDGI) en "
                           "V_TA_CPTE"),
        }))
        << informe.join(QLatin1Char('\n')).toStdString();
}

// A file is known by the name the program gives it, else by its first lines.
struct CasoReconocer {
    const char* nombre;
    const char* archivo;
    QByteArray contenido;
    verificacion::ClaseDeArchivo clase;
};

void PrintTo(const CasoReconocer& c, std::ostream* os) { *os << c.nombre; }

class Reconocer : public ::testing::TestWithParam<CasoReconocer> {};

// Names are matched regardless of case (compras_mar015.txt) and win even over empty contents. A
// renamed file is judged by its first lines, and unrelated or empty contents give Desconocida.
TEST_P(Reconocer, por_el_nombre_o_por_las_primeras_lineas) {
    prueba::CarpetaTemporal dir;
    const QString ruta = dir.archivo(QString::fromLatin1(GetParam().archivo));
    escribir(ruta, GetParam().contenido);
    EXPECT_EQ(verificacion::Reconocer(ruta), GetParam().clase);
}

// One passing record of each kind, used as the contents of renamed files.
const QByteArray kComprobante = armar(compras::DisenoComprobante(), comprobanteBueno());
const QByteArray kAlicuota = armar(compras::DisenoAlicuota(), alicuotaBuena());

INSTANTIATE_TEST_SUITE_P(
    Archivos, Reconocer,
    ::testing::Values(
        CasoReconocer{"comprobantes_por_el_nombre", "compras_mar015.txt", "",
                      verificacion::ClaseDeArchivo::Comprobantes},
        CasoReconocer{"alicuotas_por_el_nombre", "COMPRAS_MAR015Alicuota.TXT", "",
                      verificacion::ClaseDeArchivo::Alicuotas},
        CasoReconocer{"remitos_por_el_nombre", "REMITOS_MAR_2015.txt", "", verificacion::ClaseDeArchivo::Remitos},
        CasoReconocer{"comprobantes_renombrados", "marzo.txt", kComprobante,
                      verificacion::ClaseDeArchivo::Comprobantes},
        CasoReconocer{"alicuotas_renombradas", "marzo.txt", kAlicuota, verificacion::ClaseDeArchivo::Alicuotas},
        CasoReconocer{"remitos_renombrados", "marzo.txt", "30712345671\r\n03/2015\r\n",
                      verificacion::ClaseDeArchivo::Remitos},
        CasoReconocer{"otro_archivo", "notas.txt", "hola\r\nmundo\r\n", verificacion::ClaseDeArchivo::Desconocida},
        CasoReconocer{"vacio_sin_nombre_conocido", "vacio.txt", "", verificacion::ClaseDeArchivo::Desconocida}),
    [](const auto& i) { return std::string(i.param.nombre); });

struct CasoRemitos {
    const char* nombre;
    std::function<void(QList<QByteArray>&)> cambiar;  // the lines, without CR LF
    std::vector<std::string> hallazgos;
};

void PrintTo(const CasoRemitos& c, std::ostream* os) { *os << c.nombre; }

class VerificarRemitos : public ::testing::TestWithParam<CasoRemitos> {};

TEST_P(VerificarRemitos, cada_regla_da_exactamente_sus_hallazgos) {
    // A passing remitos file: CUIT, then the period as MM/YYYY, then lines of CAI, point of sale,
    // type and last number separated by single spaces. The cases show that the CAI must be 14
    // digits and unique, the point of sale 1 to 99999, the type 91 and the last number 1 to 8
    // digits.
    QList<QByteArray> lineas = {"30712345671", "03/2015", "20150123456789 1 91 118", "20150198765432 2 91 40"};
    GetParam().cambiar(lineas);
    prueba::CarpetaTemporal dir;
    const QString ruta = dir.archivo(QStringLiteral("REMITOS_MAR_2015.txt"));
    QByteArray contenido;
    // A line already ending in \n is written as it stands, so only the linea_sin_cr case has a
    // bare LF; every other line gets CR LF.
    for (const QByteArray& l : lineas) contenido += l.endsWith('\n') ? l : l + "\r\n";
    escribir(ruta, contenido);
    const verificacion::Verificacion v = verificacion::Verificar({ruta});
    EXPECT_TRUE(v.noLeidos.isEmpty());
    std::vector<std::string> r;
    for (const verificacion::Hallazgo& h : v.hallazgos) {
        // Every remitos finding is a refusal, so only line and field are compared.
        EXPECT_EQ(h.gravedad, verificacion::Gravedad::Rechaza);
        r.push_back(std::to_string(h.linea) + " " + h.campo.toStdString());
    }
    EXPECT_EQ(r, GetParam().hallazgos) << verificacion::Informe(v).join(QLatin1Char('\n')).toStdString();
}

// Findings come in line order. A line with a fifth field or a tab is refused as a record, not on
// any one field.
INSTANTIATE_TEST_SUITE_P(
    Reglas, VerificarRemitos,
    ::testing::Values(
        CasoRemitos{"todo_en_regla", [](QList<QByteArray>&) {}, {}},
        CasoRemitos{"cuit_de_digito_errado", [](QList<QByteArray>& l) { l[0] = "30712345679"; }, {"1 Cuit"}},
        CasoRemitos{"cuit_con_letras", [](QList<QByteArray>& l) { l[0] = "3071234567X"; }, {"1 Cuit"}},
        CasoRemitos{"periodo_de_otro_mes", [](QList<QByteArray>& l) { l[1] = "04/2015"; }, {"2 Mes"}},
        CasoRemitos{"periodo_mal_escrito", [](QList<QByteArray>& l) { l[1] = "3/2015"; }, {"2 Mes"}},
        CasoRemitos{"cai_de_13_digitos", [](QList<QByteArray>& l) { l[2] = "2015012345678 1 91 118"; }, {"3 Cai"}},
        CasoRemitos{"cai_repetido", [](QList<QByteArray>& l) { l[3] = "20150123456789 2 91 40"; }, {"4 Cai"}},
        CasoRemitos{
            "punto_de_venta_0", [](QList<QByteArray>& l) { l[2] = "20150123456789 0 91 118"; }, {"3 PuntoDeVenta"}},
        CasoRemitos{"punto_de_venta_de_6_cifras",
                    [](QList<QByteArray>& l) { l[2] = "20150123456789 100000 91 118"; },
                    {"3 PuntoDeVenta"}},
        CasoRemitos{"punto_de_venta_99999", [](QList<QByteArray>& l) { l[2] = "20150123456789 99999 91 118"; }, {}},
        CasoRemitos{"tipo_distinto_de_91",
                    [](QList<QByteArray>& l) { l[2] = "20150123456789 1 92 118"; },
                    {"3 TipoComprobante"}},
        CasoRemitos{
            "ultimo_numero_0", [](QList<QByteArray>& l) { l[2] = "20150123456789 1 91 0"; }, {"3 UltimoNumero"}},
        CasoRemitos{"ultimo_numero_de_9_cifras",
                    [](QList<QByteArray>& l) { l[2] = "20150123456789 1 91 100000000"; },
                    {"3 UltimoNumero"}},
        CasoRemitos{"campo_de_mas", [](QList<QByteArray>& l) { l[2] = "20150123456789 1 91 118 x"; }, {"3 registro"}},
        CasoRemitos{"tabulacion", [](QList<QByteArray>& l) { l[2] = "20150123456789\t1 91 118"; }, {"3 registro"}},
        CasoRemitos{"linea_sin_cr", [](QList<QByteArray>& l) { l[3] += "\n"; }, {"4 FinDeLinea"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The command line: the report on stdout and the exit status of what was found.
struct CasoSalida {
    const char* nombre;
    const char* tipo;  // the voucher's document type
    bool repetido;     // the voucher twice (doubtful)
    bool falta;        // a file that does not exist is given too
    int estado;
    int lineas;  // lines of the report
};

void PrintTo(const CasoSalida& c, std::ostream* os) { *os << c.nombre; }

// Uses the pair fixture, so the files the program is given sit in a temporary folder.
class VerificarPorLinea : public ParDeCompras, public ::testing::WithParamInterface<CasoSalida> {};

// Runs the built program with --verificar and the voucher file only. The exit status grades what
// was found: 0 nothing, 3 only doubtful, 1 something refused, 2 a given file missing. In these
// cases the stdout line count equals the number of findings.
TEST_P(VerificarPorLinea, estado_de_salida_segun_lo_hallado) {
    const CasoSalida& c = GetParam();
    Par p;
    p.comprobante["TipoComprobante"] = p.alicuota["TipoComprobante"] = QString::fromLatin1(c.tipo);
    p.repetido = c.repetido;
    escribirPar(p);
    QStringList argumentos = {QStringLiteral("--verificar"), comprobantes()};
    // REMITOS_ENE_2015.txt is never written, so this names a file that does not exist.
    if (c.falta) argumentos << dir.archivo(QStringLiteral("REMITOS_ENE_2015.txt"));
    QProcess programa;
    // RMAUTOIMPR_EXE names the program's executable at build time; a run longer than 60 seconds
    // fails the test.
    programa.start(QStringLiteral(RMAUTOIMPR_EXE), argumentos);
    ASSERT_TRUE(programa.waitForFinished(60000));
    const QString salida = QString::fromLocal8Bit(programa.readAllStandardOutput());
    EXPECT_EQ(programa.exitCode(), c.estado) << programa.readAllStandardError().toStdString();
    EXPECT_EQ(salida.count(QLatin1Char('\n')), c.lineas) << salida.toStdString();
}

// With a missing file given, the status is 2 and nothing is reported although the pair passes. The
// two lines for 0R come from the voucher file and from its rate file, which is checked with it.
INSTANTIATE_TEST_SUITE_P(Salida, VerificarPorLinea,
                         ::testing::Values(CasoSalida{"nada_hallado", "001", false, false, 0, 0},
                                           CasoSalida{"solo_dudosas", "001", true, false, 3, 1},
                                           CasoSalida{"rechazadas", "0R ", false, false, 1, 2},
                                           CasoSalida{"archivo_que_no_existe", "001", false, true, 2, 0}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Files of several vouchers, read side by side as the export writes them or, in any
// other order, in memory: both readings give the same findings in the same order, and
// the side-by-side one is taken exactly when the rate lines follow their vouchers.
//
// "V3:2" is voucher number 3 declaring two rate lines, "A3" a rate line of voucher 3
// (net 100 at 21 %); a voucher's total is 121 whatever it declares.
struct CasoDeOrden {
    const char* nombre;
    std::vector<const char*> comprobantes, alicuotas;
    // The reading the default call is expected to choose and report.
    verificacion::Lectura lectura;
};

void PrintTo(const CasoDeOrden& c, std::ostream* os) { *os << c.nombre; }

// "V2:1~90" gives voucher 00000000000000000002 declaring one rate line, its record cut to the
// first 90 bytes with CR LF added, 92 bytes in all. The declared count takes one character, so
// only counts 0 to 9 can be written.
QByteArray lineaDeOrden(const char* codigo) {
    const QString texto = QString::fromLatin1(codigo);
    // The number is whatever lies between the leading letter and the first ':' or '~'.
    const QString numero = texto.mid(1).section(QLatin1Char(':'), 0, 0).section(QLatin1Char('~'), 0, 0);
    const QString numeroEscrito = numero.rightJustified(20, QLatin1Char('0'));
    QByteArray linea;
    if (texto.startsWith(QLatin1Char('V'))) {
        Campos c = comprobanteBueno();
        c["Numero"] = numeroEscrito;
        c["CantidadAlicuotas"] = texto.section(QLatin1Char(':'), 1, 1).left(1);
        linea = armar(compras::DisenoComprobante(), c);
    } else {
        Campos a = alicuotaBuena();
        a["Numero"] = numeroEscrito;
        linea = armar(compras::DisenoAlicuota(), a);
    }
    // "~N": the line cut to N bytes, its CR LF kept
    if (texto.contains(QLatin1Char('~'))) linea = linea.left(texto.section(QLatin1Char('~'), 1, 1).toInt()) + "\r\n";
    return linea;
}

class OrdenDeLosArchivos : public ParDeCompras, public ::testing::WithParamInterface<CasoDeOrden> {
  protected:
    // Findings are compared as their report lines, which carry file, line, field and wording.
    static std::vector<std::string> comoTexto(const std::vector<verificacion::Hallazgo>& hallazgos) {
        std::vector<std::string> r;
        for (const verificacion::Hallazgo& h : hallazgos) r.push_back(verificacion::LineaDeInforme(h).toStdString());
        return r;
    }
};

// Each case is checked twice over the same files: once letting the checker choose the reading,
// once forcing the reading in memory.
TEST_P(OrdenDeLosArchivos, lado_a_lado_o_en_memoria_dan_el_mismo_informe) {
    const CasoDeOrden& c = GetParam();
    QByteArray uno, otro;
    for (const char* v : c.comprobantes) uno += lineaDeOrden(v);
    for (const char* a : c.alicuotas) otro += lineaDeOrden(a);
    escribir(comprobantes(), uno);
    escribir(alicuotas(), otro);
    // Two separate lists, so the two readings cannot share findings.
    verificacion::ListaDeHallazgos leida, enMemoria;
    // Without a fourth argument, the checker picks the reading and returns the one it used.
    EXPECT_EQ(verificacion::VerificarCompras(comprobantes(), alicuotas(), leida), c.lectura);
    EXPECT_EQ(verificacion::VerificarCompras(comprobantes(), alicuotas(), enMemoria, verificacion::Lectura::EnMemoria),
              verificacion::Lectura::EnMemoria);
    // Same texts in the same order, so the side-by-side reading may not reorder what the reading
    // in memory finds.
    EXPECT_EQ(comoTexto(leida.hallazgos), comoTexto(enMemoria.hallazgos));
    // the lines counted as the findings pass are the lines counted at the end
    verificacion::ConteoDeLineas conteo;
    // Counting finding by finding, as they are produced, must give the same refused and doubtful
    // lines as summing the full list afterwards.
    for (const verificacion::Hallazgo& h : leida.hallazgos) conteo.Contar(h);
    const verificacion::Resumen alFinal = verificacion::Resumir(enMemoria.hallazgos);
    EXPECT_EQ(conteo.Total().rechazadas, alFinal.rechazadas);
    EXPECT_EQ(conteo.Total().dudosas, alFinal.dudosas);
}

// Without a temporary file for the rate file's findings, the reading in memory serves.
TEST_F(ParDeCompras, sin_archivo_temporal_se_lee_en_memoria) {
    // V1 declares two rate lines but has one, V2 has none, and A9 has no voucher. The rate lines
    // still follow their vouchers, so with a temporary file the reading is in order.
    escribir(comprobantes(), lineaDeOrden("V1:2") + lineaDeOrden("V2:1"));
    escribir(alicuotas(), lineaDeOrden("A1") + lineaDeOrden("A9"));
    verificacion::ListaDeHallazgos conTemporal, sinTemporal;
    EXPECT_EQ(verificacion::VerificarCompras(comprobantes(), alicuotas(), conTemporal), verificacion::Lectura::EnOrden);
    {
        // a file where the temporary folder should be: no file can be made in it
        const prueba::Variable tmpdir{"TMPDIR", comprobantes().toLocal8Bit()};
        EXPECT_EQ(verificacion::VerificarCompras(comprobantes(), alicuotas(), sinTemporal),
                  verificacion::Lectura::EnMemoria);
    }
    // Only the reading changes: three findings either way, each giving the same report line.
    ASSERT_EQ(conTemporal.hallazgos.size(), 3u);
    ASSERT_EQ(sinTemporal.hallazgos.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(verificacion::LineaDeInforme(conTemporal.hallazgos[i]),
                  verificacion::LineaDeInforme(sinTemporal.hallazgos[i]));
}

using verificacion::Lectura;

// A file checked without its pair is read line by line as it stands, with the findings
// the reading in memory gives: repeats, short lines, a line without its CR LF.
TEST_F(ParDeCompras, un_archivo_solo_se_lee_como_esta) {
    struct Solo {
        const char* nombre;
        std::vector<const char*> lineas;
        bool deComprobantes;
    };
    // Repeated vouchers, a voucher cut to 90 bytes and a rate line cut to 40 bytes must each
    // produce findings.
    for (const Solo& c : std::vector<Solo>{
             {"comprobantes_repetidos", {"V1:1", "V2:1", "V1:1", "V3:2", "V2:1", "V1:1"}, true},
             {"comprobante_corto", {"V1:1", "V2:1~90", "V2:1"}, true},
             {"alicuotas", {"A1", "A2", "A2~40", "A1"}, false},
         }) {
        QByteArray contenido;
        for (const char* l : c.lineas) contenido += lineaDeOrden(l);
        contenido.chop(2);  // the last line without its CR LF
        // Only one path is set and the other is an empty string, so the file is checked without
        // its pair.
        const QString ruta = c.deComprobantes ? comprobantes() : alicuotas();
        escribir(ruta, contenido);
        const QString rutaComprobantes = c.deComprobantes ? ruta : QString();
        const QString rutaAlicuotas = c.deComprobantes ? QString() : ruta;
        verificacion::ListaDeHallazgos leida, enMemoria;
        // A file checked alone is read in order, whatever its repeats or short lines.
        EXPECT_EQ(verificacion::VerificarCompras(rutaComprobantes, rutaAlicuotas, leida), Lectura::EnOrden) << c.nombre;
        verificacion::VerificarCompras(rutaComprobantes, rutaAlicuotas, enMemoria, Lectura::EnMemoria);
        // Every case has findings, so two empty lists cannot pass the size check.
        EXPECT_FALSE(enMemoria.hallazgos.empty()) << c.nombre;
        ASSERT_EQ(leida.hallazgos.size(), enMemoria.hallazgos.size()) << c.nombre;
        for (size_t i = 0; i < leida.hallazgos.size(); ++i)
            EXPECT_EQ(verificacion::LineaDeInforme(leida.hallazgos[i]),
                      verificacion::LineaDeInforme(enMemoria.hallazgos[i]))
                << c.nombre;
    }
}

// Missing, extra or unknown rate lines, and repeats before their rate lines, keep the side-by-side
// reading. In the three cases read in memory, a rate line goes back to a voucher earlier in the
// file than one a previous rate line matched.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrdenDeLosArchivos,
    ::testing::Values(
        CasoDeOrden{
            "como_los_escribe_la_exportacion", {"V1:1", "V2:2", "V3:1"}, {"A1", "A2", "A2", "A3"}, Lectura::EnOrden},
        CasoDeOrden{
            "alicuotas_de_menos_y_de_mas", {"V1:2", "V2:1", "V3:1"}, {"A1", "A2", "A2", "A3"}, Lectura::EnOrden},
        CasoDeOrden{"un_comprobante_sin_alicuotas_en_medio_y_al_final",
                    {"V1:1", "V2:1", "V3:1", "V4:1"},
                    {"A1", "A3"},
                    Lectura::EnOrden},
        CasoDeOrden{"alicuotas_sin_comprobante", {"V1:1", "V2:1"}, {"A9", "A1", "A8", "A2", "A7"}, Lectura::EnOrden},
        CasoDeOrden{"sin_alicuotas", {"V1:1", "V2:1"}, {}, Lectura::EnOrden},
        CasoDeOrden{"sin_comprobantes", {}, {"A1", "A2"}, Lectura::EnOrden},
        CasoDeOrden{"repetido_antes_de_sus_alicuotas", {"V1:1", "V1:1", "V2:1"}, {"A1", "A2"}, Lectura::EnOrden},
        CasoDeOrden{"lineas_cortas_y_sus_alicuotas",
                    {"V1:1", "V2:1~200", "V3:1~20", "V4:1"},
                    {"A1", "A2", "A3~60", "A4~40", "A4"},
                    Lectura::EnOrden},
        CasoDeOrden{"alicuotas_en_otro_orden", {"V1:1", "V2:1", "V3:1"}, {"A2", "A1", "A3"}, Lectura::EnMemoria},
        CasoDeOrden{"una_alicuota_vuelve_al_primero", {"V1:2", "V2:1"}, {"A1", "A2", "A1"}, Lectura::EnMemoria},
        CasoDeOrden{"repetido_con_sus_alicuotas", {"V1:1", "V2:1", "V1:1"}, {"A1", "A2", "A1"}, Lectura::EnMemoria}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Dates are read without the date parser: the same dates it reads, none it refuses.
TEST(FechaDeOchoDigitos, la_misma_fecha_que_el_lector_de_fechas) {
    // Years include the four-digit edges and both leap and non-leap years. Months 0 to 13 and days
    // 0 to 32 step one past each valid range, so every invalid combination meets Qt's own parser.
    for (const char* anio : {"0000", "0001", "1582", "1900", "2000", "2015", "2016", "9999"})
        for (int mes = 0; mes <= 13; ++mes)
            for (int dia = 0; dia <= 32; ++dia) {
                // For example "2015", 2 and 31 give "20150231", which Qt refuses, so both
                // functions must refuse it too.
                const QByteArray bytes = QByteArray(anio) + QByteArray::number(mes).rightJustified(2, '0') +
                                         QByteArray::number(dia).rightJustified(2, '0');
                const QDate esperada = QDate::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyyMMdd"));
                EXPECT_EQ(verificacion::FechaDeOchoDigitos(bytes), esperada) << bytes.toStdString();
                int a = -1, m = -1;
                EXPECT_EQ(verificacion::FechaValida(bytes, a, m), esperada.isValid()) << bytes.toStdString();
                if (esperada.isValid()) {
                    // Through FechaValida's out parameters, the year is compared with the parsed
                    // year and the month with the loop's month.
                    EXPECT_EQ(std::make_pair(a, m), std::make_pair(esperada.year(), mes));
                }
            }
    // Seven or nine digits, separators, a leading space or a trailing letter never make a date.
    for (const char* otro : {"", "2015030", "201503021", "2015-3-2", " 2015030", "2015030x"})
        EXPECT_FALSE(verificacion::FechaDeOchoDigitos(otro).isValid()) << otro;
}

// Fields are looked at eight bytes at a time: the answer is the one a byte-by-byte look
// gives, wherever the odd byte falls (in a word or in the rest) and whatever it is.
TEST(ClasesDeBytes, ocho_a_la_vez_como_uno_por_uno) {
    // Byte-by-byte references: an empty field is not all digits, and a control byte is one below
    // 0x20 or equal to 0x7F.
    const auto soloDigitos = [](const QByteArray& b) {
        return !b.isEmpty() && std::all_of(b.begin(), b.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto primerControl = [](const QByteArray& b) {
        for (int i = 0; i < b.size(); ++i)
            if (static_cast<unsigned char>(b[i]) < 0x20 || b[i] == 0x7F) return i;
        return -1;
    };
    // Lengths 0 to 19 cover fields shorter than eight bytes, exactly one or two words, and words
    // with a rest of up to seven bytes; for example, 19 is two words and three bytes.
    for (int largo = 0; largo <= 19; ++largo) {
        const QByteArray digitos(largo, '7');
        EXPECT_EQ(verificacion::SoloDigitos(digitos), largo > 0);
        EXPECT_EQ(verificacion::PrimerControl(digitos), -1);
        for (int lugar = 0; lugar < largo; ++lugar)
            for (const unsigned char b :
                 {0x00, 0x09, 0x1F, 0x20, 0x2F, 0x30, 0x39, 0x3A, 0x7E, 0x7F, 0x80, 0xB0, 0xFF}) {
                QByteArray bytes = digitos;
                bytes[lugar] = static_cast<char>(b);
                EXPECT_EQ(verificacion::SoloDigitos(bytes), soloDigitos(bytes)) << largo << " " << lugar << " " << +b;
                EXPECT_EQ(verificacion::PrimerControl(bytes), primerControl(bytes))
                    << largo << " " << lugar << " " << +b;
                // When lugar is the last byte, this overwrites the odd byte; otherwise a second
                // control follows it, and the first one must still be reported.
                bytes[largo - 1] = '\n';  // a second one after it
                EXPECT_EQ(verificacion::PrimerControl(bytes), primerControl(bytes))
                    << largo << " " << lugar << " " << +b;
            }
    }
}

// A line's digit and amount fields are looked at all at once: the answer is the one
// their fields looked at one by one give, whatever byte falls wherever in the line.
TEST(ClasesDeBytes, los_digitos_de_la_linea_como_campo_por_campo) {
    for (const base::DisenoDeRegistro* diseno : {&compras::DisenoComprobante(), &compras::DisenoAlicuota()}) {
        // DigitosDelDiseno checks every digit and amount field of a line at once. The reference
        // reads the line field by field and checks only those two classes.
        const verificacion::DigitosDelDiseno digitos(*diseno);
        const auto campoPorCampo = [&](const QByteArray& linea) {
            const base::RegistroLeido r = diseno->LeerSinFinDeLinea(linea);
            for (int i = 0; i < r.Cantidad(); ++i) {
                const base::ClaseDeCampo clase = r.Campo(i).clase;
                if ((clase == base::ClaseDeCampo::Digitos || clase == base::ClaseDeCampo::Importe) &&
                    !verificacion::SoloDigitos(r.Vista(i)))
                    return false;
            }
            return true;
        };
        // A line of the layout's length less its CR LF, all '5', passes; one byte more or less
        // fails, so the length is part of the check.
        const QByteArray limpia(diseno->Largo() - 2, '5');
        EXPECT_TRUE(digitos.Todos(limpia)) << diseno->Nombre().toStdString();
        EXPECT_FALSE(digitos.Todos(limpia + "5"));
        EXPECT_FALSE(digitos.Todos(limpia.chopped(1)));
        // Every position gets every byte value, so the first, middle and last byte of each field
        // meets every class.
        for (int lugar = 0; lugar < limpia.size(); ++lugar)
            for (int b = 0; b < 256; ++b) {
                QByteArray linea = limpia;
                linea[lugar] = static_cast<char>(b);
                ASSERT_EQ(digitos.Todos(linea), campoPorCampo(linea))
                    << diseno->Nombre().toStdString() << " " << lugar << " " << b;
            }
    }
}

}  // namespace
