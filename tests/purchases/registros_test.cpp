// The rate records (net amount derived from VAT and rate, rate code, slots written by
// position), the voucher record's amount and text fields, and the totals check with
// its error line, under the two regional settings the files must not depend on.
#include <gtest/gtest.h>
#include <QDate>
#include <ostream>
#include "base/error.h"
#include "base/regional.h"
#include "data/ajustes.h"
#include "purchases/clasificacion.h"
#include "purchases/control_totales.h"
#include "purchases/registro_alicuota.h"
#include "purchases/registro_comprobante.h"
#include "tests/purchases/fila_prueba.h"

namespace {

using compras::Col;
using prueba::importe;

// Same program-wide regional switch as in the number-format tests. It takes std::string because
// the parameterized suites carry the locale name that way.
void regional(const std::string& nombre) {
    base::Regional::establecer(base::Regional::desdeLocale(QString::fromStdString(nombre)));
}

// A field of a written record, read by its name with the layout that wrote it.
QByteArray alicuota(const QByteArray& registro, const char* nombre) {
    // Parses the whole record with the rate layout and returns one field's raw bytes, so tests
    // check fields by name rather than by offset.
    return compras::DisenoAlicuota().Leer(registro).Bytes(nombre);
}
QByteArray comprobante(const QByteArray& registro, const char* nombre) {
    // Same lookup for the voucher record's layout.
    return compras::DisenoComprobante().Leer(registro).Bytes(nombre);
}

// Seller classification shared by the tests. The records write the document type "01" widened to
// three digits, and the seller code and the already-written 20-digit number as given.
compras::Clasificacion clasificacion() {
    compras::Clasificacion c;
    c.tipoDocumento = QStringLiteral("01");
    c.codigoVendedor = QStringLiteral("80");
    c.vendedorEscrito = QStringLiteral("00000000030500001093");
    return c;
}

// One rate-record case: the VAT amount and rate put in slot 1, and the three field texts expected.
struct CasoAlicuota {
    const char* nombre;
    double iva;
    double alicuota;
    const char* neto;      // field 6
    const char* codigo;    // field 7
    const char* campoIva;  // field 8
};
void PrintTo(const CasoAlicuota& c, std::ostream* os) { *os << c.nombre; }

// Combine runs every case under both regional settings; the parameter is the pair (case, locale
// name).
class RegistroAlicuota : public ::testing::TestWithParam<std::tuple<CasoAlicuota, std::string>> {};

TEST_P(RegistroAlicuota, deriva_el_neto_del_iva_y_la_alicuota) {
    const auto& [c, nombreRegional] = GetParam();
    regional(nombreRegional);
    // With two configured decimals, the net is rounded to cents before the field writes it.
    gAjustes().CantidadDecimales = QStringLiteral("2");
    const compras::FilaCompra f = prueba::fila({
        {Col::Sucursal, base::Variant(QStringLiteral("0003"))},
        {Col::Numero, base::Variant(QStringLiteral("1234"))},
        {Col::Liva_ImpIva, importe(c.iva)},
        {Col::liva_aliciva, base::Variant(c.alicuota)},
    });
    // Slot 1 reads Liva_ImpIva and liva_aliciva. The record is 86 bytes long, including the
    // trailing CR LF.
    const QByteArray r = compras::RegistroAlicuota(f, clasificacion(), 1);
    ASSERT_EQ(r.size(), 86);
    // The net is VAT × 100 / rate. 21 at 21 gives 100.00. 10 at 3 gives 333.333…, rounded to
    // 333.33. 21 at 27 gives 77.777…, rounded to 77.78. A credit note's -10.5 at 21 is written as
    // the absolute 50.00. Rate 0 gives net 0 and code 0003, and VAT 0 forces 0003 whatever the
    // rate. Rates outside the table give 0006.
    EXPECT_EQ(alicuota(r, "NetoGravado"), QByteArray(c.neto));
    EXPECT_EQ(alicuota(r, "Alicuota"), QByteArray(c.codigo));
    EXPECT_EQ(alicuota(r, "Iva"), QByteArray(c.campoIva));
}

INSTANTIATE_TEST_SUITE_P(
    Alicuotas, RegistroAlicuota,
    ::testing::Combine(
        ::testing::Values(
            CasoAlicuota{"iva_21_al_21", 21, 21, "000000000010000", "0005", "000000000002100"},
            CasoAlicuota{"iva_10_50_al_10_5", 10.5, 10.5, "000000000010000", "0004", "000000000001050"},
            CasoAlicuota{"iva_2_50_al_2_5", 2.5, 2.5, "000000000010000", "0009", "000000000000250"},
            CasoAlicuota{"iva_10_al_3_redondea_333_33", 10, 3, "000000000033333", "0006", "000000000001000"},
            CasoAlicuota{"iva_21_al_27_redondea_77_78", 21, 27, "000000000007778", "0006", "000000000002100"},
            CasoAlicuota{"iva_5_al_5", 5, 5, "000000000010000", "0008", "000000000000500"},
            CasoAlicuota{"iva_cero_es_0003_aunque_la_alicuota_sea_21", 0, 21, "000000000000000", "0003",
                         "000000000000000"},
            CasoAlicuota{"nota_de_credito_negativa_en_absoluto", -10.5, 21, "000000000005000", "0005",
                         "000000000001050"},
            CasoAlicuota{"alicuota_cero_con_iva_deja_neto_cero", 21, 0, "000000000000000", "0003", "000000000002100"}),
        ::testing::Values(std::string("es_AR"), std::string("en_US"))),
    [](const auto& i) { return std::string(std::get<0>(i.param).nombre) + "_" + std::get<1>(i.param); });

// The net amount is rounded half to even to the configured decimals ("CantidadDecimales":
// 0 the regional currency digits, -2 none, 4 or more nothing to round) before the field
// cuts it to two.
TEST(RegistroAlicuota, neto_redondeado_a_los_decimales_configurados) {
    // Each case uses a rate of 10, so the net is ten times the VAT. 0.0125 gives 0.125: at 2
    // decimals that is 0.12, and at 1 it is 0.1, written "10". 0.0135 gives 0.135, which is 0.14
    // at 2 or 0. At -2, 12.5 rounds to 12 and 13.5 to 14. At 1, 0.175 gives 0.2. At 4 or 6 nothing
    // is rounded, so the field cuts 0.135 to 13.
    const struct {
        const char* decimales;
        double iva;
        const char* neto;
    } casos[] = {
        {"2", 0.0125, "000000000000012"}, {"2", 0.0135, "000000000000014"}, {"0", 0.0135, "000000000000014"},
        {"-2", 1.25, "000000000001200"},  {"-2", 1.35, "000000000001400"},  {"1", 0.0125, "000000000000010"},
        {"1", 0.0175, "000000000000020"}, {"4", 0.0135, "000000000000013"}, {"6", 0.0135, "000000000000013"},
    };
    for (const char* region : {"es_AR", "en_US"}) {
        regional(region);
        for (const auto& c : casos) {
            // CantidadDecimales is read at each call, so changing it between cases changes the
            // next record.
            gAjustes().CantidadDecimales = QString::fromLatin1(c.decimales);
            const compras::FilaCompra f = prueba::fila({
                {Col::Liva_ImpIva, importe(c.iva)},
                {Col::liva_aliciva, base::Variant(10.0)},
            });
            EXPECT_EQ(alicuota(compras::RegistroAlicuota(f, clasificacion(), 1), "NetoGravado"), QByteArray(c.neto))
                << region << " decimales " << c.decimales << " iva " << c.iva;
        }
    }
}

TEST(RegistroAlicuota, registro_entero_repite_los_campos_del_comprobante) {
    gAjustes().CantidadDecimales = QStringLiteral("2");
    const compras::FilaCompra f = prueba::fila({
        {Col::Sucursal, base::Variant(QStringLiteral("0003"))},
        {Col::Numero, base::Variant(QStringLiteral("1234"))},
        {Col::Liva_ImpIva, importe(21)},
        {Col::liva_aliciva, base::Variant(21.0)},
    });
    // The widths 3+5+20+2+20+15+4+15+2 add up to 86. The point of sale "0003" is widened to five
    // digits and the number to twenty. The net 100.00 comes from VAT 21 at 21%.
    EXPECT_EQ(compras::RegistroAlicuota(f, clasificacion(), 1),
              QByteArray("001"                   // document type
                         "00003"                 // point of sale
                         "00000000000000001234"  // number
                         "80"                    // seller document code
                         "00000000030500001093"  // seller number
                         "000000000010000"       // net taxable
                         "0005"                  // rate code
                         "000000000002100"       // VAT
                         "\r\n"));
}

TEST(RegistroAlicuota, alicuota_nula_de_una_linea_escrita_es_una_falla) {
    // A row with VAT in slot 1 but no rate. The Null rate is not taken as zero, which would give
    // net 0 as above; it throws base::Error.
    const compras::FilaCompra f = prueba::fila({{Col::Liva_ImpIva, importe(21)}});
    try {
        compras::RegistroAlicuota(f, clasificacion(), 1);
        // Reached only when no exception was thrown.
        FAIL() << "a null rate must fail";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, base::err::UsoNoValidoDeNull);
    }
}

// A voucher's records written with its common fields shared, as the export writes
// them, are the records written one by one; a column the view lacks fails every record
// that needs it, not only the first.
TEST(RegistroAlicuota, campos_comunes_compartidos_por_los_registros_del_comprobante) {
    // Two filled slots and a point of sale of "7", so the shared fields can be compared in a
    // record other than the first.
    gAjustes().CantidadDecimales = QStringLiteral("2");
    const compras::FilaCompra f = prueba::fila({
        {Col::Fecha, base::Variant(QDate(2015, 3, 9))},
        {Col::Sucursal, base::Variant(QStringLiteral("7"))},
        {Col::Numero, base::Variant(QStringLiteral("99"))},
        {Col::Liva_ImpIva, importe(21)},
        {Col::liva_aliciva, base::Variant(21.0)},
        {Col::Liva_ImpIva2, importe(5)},
        {Col::liva_aliciva2, base::Variant(10.5)},
    });
    const compras::Clasificacion c = clasificacion();
    // Built once from the row and the classification, then passed to each record of the voucher.
    // Every result must equal the overload that takes no shared fields.
    compras::CamposDelComprobante comunes(f, c);
    EXPECT_EQ(compras::RegistroComprobante(f, c, comunes, 2), compras::RegistroComprobante(f, c, 2));
    for (int slot : {1, 2})
        EXPECT_EQ(compras::RegistroAlicuota(f, c, comunes, slot), compras::RegistroAlicuota(f, c, slot)) << slot;
    // Slot 2 writes the same widened point of sale as slot 1, so the shared fields do not depend
    // on the slot.
    EXPECT_EQ(alicuota(compras::RegistroAlicuota(f, c, comunes, 2), "PuntoDeVenta"), QByteArray("00007"));

    compras::FilaCompra sinSucursal = f;
    // Removes the column as a view lacking it would. Building fallidos outside the try shows that
    // construction itself does not fail.
    sinSucursal.Ausente(Col::Sucursal);
    compras::CamposDelComprobante fallidos(sinSucursal, c);
    // Two calls in a row must both throw. The missing column is reported on each use, not raised
    // once and then forgotten.
    for (int vez = 1; vez <= 2; ++vez) {
        try {
            compras::RegistroAlicuota(sinSucursal, c, fallidos, 1);
            FAIL() << "vez " << vez << ": the point of sale is missing";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.Number, base::err::ElementoNoEncontrado) << vez;
        }
    }
}

// The same rate text read under other regional marks is another number: "10.5" is
// 105 with "." as the thousands mark and 10.5 with it as the decimal one.
TEST(RegistroAlicuota, la_alicuota_escrita_se_lee_con_las_marcas_vigentes) {
    // Saved so it can be restored at the end, since this test switches the program-wide setting.
    const base::Regional antes = base::Regional::actual();
    gAjustes().CantidadDecimales = QStringLiteral("2");
    const compras::FilaCompra f = prueba::fila({
        {Col::Liva_ImpIva, importe(21)},
        {Col::liva_aliciva, base::Variant(QStringLiteral("10.5"))},
    });
    // Alternating settings twice checks that the rate text is re-read under the marks current at
    // each call, not kept from the first read.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        regional("es_AR");
        // NetoGravado returns ten-thousandths: 200000 is 20.0000 and 2000000 is 200.0000.
        EXPECT_EQ(compras::NetoGravado(f, 1), 200000) << vuelta;  // 100 x 21 / 105
        regional("en_US");
        EXPECT_EQ(compras::NetoGravado(f, 1), 2000000) << vuelta;  // 100 x 21 / 10.5
    }
    base::Regional::establecer(antes);
}

// One count case. When nulos is set, a slot valued 0 is left Null instead of stored as Currency 0.
struct CasoCantidad {
    const char* nombre;
    double iva2, iva3, iva4;
    bool nulos;  // slots valued 0 are stored as Null instead
    int cantidad;
};
void PrintTo(const CasoCantidad& c, std::ostream* os) { *os << c.nombre; }

class CantidadAlicuotas : public ::testing::TestWithParam<CasoCantidad> {};

// Slot 1 holds 21 in every case. The count is 1 plus the slots 2 to 4 whose amount is above zero.
// Null, zero and negative amounts do not count, and a zero slot 2 does not stop slot 3 from
// counting.
TEST_P(CantidadAlicuotas, cuenta_las_casillas_2_a_4_mayores_que_cero) {
    const CasoCantidad& c = GetParam();
    compras::FilaCompra f = prueba::fila({{Col::Liva_ImpIva, importe(21)}});
    const Col cols[] = {Col::Liva_ImpIva2, Col::Liva_ImpIva3, Col::Liva_ImpIva4};
    const double valores[] = {c.iva2, c.iva3, c.iva4};
    for (int i = 0; i < 3; ++i)
        if (!(c.nulos && valores[i] == 0)) f.Fijar(cols[i], importe(valores[i]));
    EXPECT_EQ(compras::CantidadAlicuotas(f), c.cantidad);
}

INSTANTIATE_TEST_SUITE_P(Alicuotas, CantidadAlicuotas,
                         ::testing::Values(CasoCantidad{"solo_la_primera", 0, 0, 0, false, 1},
                                           CasoCantidad{"casillas_nulas", 0, 0, 0, true, 1},
                                           CasoCantidad{"segunda_cero_y_tercera_no", 0, 5, 0, true, 2},
                                           CasoCantidad{"negativas_no_cuentan", -10.5, 0, 0, false, 1},
                                           CasoCantidad{"las_cuatro", 10.5, 2.5, 5, false, 4}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The count is 2 but the positive amount sits in slot 3. Records are asked for by position, so the
// second record carries slot 2's zero VAT, with code 0003 and net 0, rather than slot 3's 5.
TEST(Comprobante, segunda_casilla_cero_y_tercera_no_escribe_las_lineas_1_y_2) {
    gAjustes().CantidadDecimales = QStringLiteral("2");
    const compras::FilaCompra f = prueba::fila({
        {Col::Sucursal, base::Variant(QStringLiteral("5"))},
        {Col::Numero, base::Variant(QStringLiteral("555"))},
        {Col::Liva_ImpIva, importe(21)},
        {Col::liva_aliciva, base::Variant(21.0)},
        {Col::Liva_ImpIva2, importe(0)},
        {Col::liva_aliciva2, base::Variant(10.5)},
        {Col::Liva_ImpIva3, importe(5)},
        {Col::liva_aliciva3, base::Variant(5.0)},
    });
    ASSERT_EQ(compras::CantidadAlicuotas(f), 2);
    const QByteArray segunda = compras::RegistroAlicuota(f, clasificacion(), 2);
    EXPECT_EQ(alicuota(segunda, "NetoGravado"), QByteArray("000000000000000"));
    EXPECT_EQ(alicuota(segunda, "Alicuota"), QByteArray("0003"));
    EXPECT_EQ(alicuota(segunda, "Iva"), QByteArray("000000000000000"));
    const QByteArray primera = compras::RegistroAlicuota(f, clasificacion(), 1);
    // Every rate record of a voucher repeats the same voucher fields.
    for (const char* campo : {"TipoComprobante", "PuntoDeVenta", "Numero", "CodigoDocumentoVendedor", "NumeroVendedor"})
        EXPECT_EQ(alicuota(segunda, campo), alicuota(primera, campo)) << campo;
}

class RegistroComprobante : public ::testing::TestWithParam<std::string> {};

// Amounts are written in absolute value. The total -60.505 rounds half to even to 60.50, since the
// cent digit 0 is even. The non-taxed -1.239 is cut to 1.23, and the exempt 2.5 gives 250. The
// record is 327 bytes. The name is cut to 30 bytes with one byte per accented letter, so ñ, ú and
// í each take one byte. Fecha is written year, month, day.
TEST_P(RegistroComprobante, importes_absolutos_nombre_cortado_y_anchos_en_bytes) {
    regional(GetParam());
    const compras::FilaCompra f = prueba::fila({
        {Col::Fecha, base::Variant(QDate(2015, 3, 9))},
        {Col::Sucursal, base::Variant(QStringLiteral("0001"))},
        {Col::Numero, base::Variant(QStringLiteral("77"))},
        {Col::cabnombre, base::Variant(QStringLiteral("Kiosco El Ñandú y Compañía de Golosinas"))},
        {Col::Liva_Total, importe(-60.505)},
        {Col::LIVA_ImpNetoNGrav, importe(-1.239)},
        {Col::Liva_Exento, importe(2.5)},
        {Col::Liva_ImpIva, importe(-10.5)},
    });
    compras::Clasificacion c = clasificacion();
    c.codigoVendedor = QStringLiteral("99");
    c.vendedorEscrito = QStringLiteral("00000000000000000000");
    const QByteArray r = compras::RegistroComprobante(f, c, 1);
    ASSERT_EQ(r.size(), 327);
    EXPECT_EQ(comprobante(r, "Fecha"), QByteArray("20150309"));
    EXPECT_EQ(comprobante(r, "TipoComprobante"), QByteArray("001"));
    EXPECT_EQ(comprobante(r, "PuntoDeVenta"), QByteArray("00001"));
    EXPECT_EQ(comprobante(r, "Numero"), QByteArray("00000000000000000077"));
    EXPECT_EQ(comprobante(r, "DespachoImportacion"), QByteArray(16, ' '));
    EXPECT_EQ(comprobante(r, "CodigoDocumentoVendedor"), QByteArray("99"));
    EXPECT_EQ(comprobante(r, "NumeroVendedor"), QByteArray("00000000000000000000"));
    EXPECT_EQ(comprobante(r, "NombreVendedor"), QByteArray("Kiosco El \xD1"
                                                           "and\xFA"
                                                           " y Compa\xF1"
                                                           "\xED"
                                                           "a de "));
    // 60.505 is an exact half cent; its cent digit 0 is even, so it stays 60.50.
    EXPECT_EQ(comprobante(r, "Total"), QByteArray("000000000006050"));      // rounded half to even
    EXPECT_EQ(comprobante(r, "NoGravado"), QByteArray("000000000000123"));  // cut, not rounded
    EXPECT_EQ(comprobante(r, "Exento"), QByteArray("000000000000250"));
    EXPECT_EQ(comprobante(r, "Moneda"), QByteArray("PES"));
    EXPECT_EQ(comprobante(r, "TipoDeCambio"), QByteArray("0001000000"));
    // Only slot 1 is filled, so one rate record is declared.
    EXPECT_EQ(comprobante(r, "CantidadAlicuotas"), QByteArray("1"));
    EXPECT_EQ(comprobante(r, "CodigoOperacion"), QByteArray("0"));
    EXPECT_EQ(comprobante(r, "CreditoFiscal"), QByteArray(15, '0'));
    EXPECT_TRUE(r.endsWith("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Comprobante, RegistroComprobante,
                         ::testing::Values(std::string("es_AR"), std::string("en_US")),
                         [](const auto& i) { return i.param; });

// No slot carries VAT, so the operation code is "E" instead of the "0" written above.
TEST(Comprobante, sin_iva_en_ninguna_casilla_es_exento) {
    const compras::FilaCompra f = prueba::fila({{Col::Liva_Total, importe(100)}, {Col::Liva_ImpIva, importe(0)}});
    EXPECT_EQ(comprobante(compras::RegistroComprobante(f, clasificacion(), 1), "CodigoOperacion"), QByteArray("E"));
}

struct CasoTotales {
    const char* nombre;
    double total;
    // Parts sum to this net plus the VAT of 21.
    double neto;  // LIVA_ImpNetoGrav; the rest of the parts are VAT 21 and Nulls
    bool listado;
};
void PrintTo(const CasoTotales& c, std::ostream* os) { *os << c.nombre; }

class ControlTotales : public ::testing::TestWithParam<CasoTotales> {};

// The difference is the total minus the parts, and only a total above its parts by more than one
// cent is listed. 121 against 120.98 is listed. 121 against 120.99, exactly one cent, is not.
// Parts that exceed the total by 0.02 or by 400 are not listed.
TEST_P(ControlTotales, lista_solo_diferencias_mayores_a_un_centavo) {
    const CasoTotales& c = GetParam();
    const compras::FilaCompra f = prueba::fila({
        {Col::Liva_Total, importe(c.total)},
        {Col::LIVA_ImpNetoGrav, importe(c.neto)},
        {Col::Liva_ImpIva, importe(21)},
    });
    // LineaErrorTotales returns empty text when the voucher is not listed.
    EXPECT_EQ(!compras::LineaErrorTotales(f).isEmpty(), c.listado);
}

INSTANTIATE_TEST_SUITE_P(Totales, ControlTotales,
                         ::testing::Values(CasoTotales{"cierra", 121, 100, false},
                                           CasoTotales{"partes_de_mas_por_2_centavos", 121, 100.02, false},
                                           CasoTotales{"total_de_mas_por_2_centavos", 121, 99.98, true},
                                           CasoTotales{"total_de_mas_por_1_centavo_justo", 121, 99.99, false},
                                           CasoTotales{"partes_de_mas_por_mucho", 121, 500, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

class LineaDeError : public ::testing::TestWithParam<std::string> {};

TEST_P(LineaDeError, escribe_los_valores_con_las_marcas_regionales) {
    regional(GetParam());
    const compras::FilaCompra f = prueba::fila({
        {Col::TC, base::Variant(QStringLiteral("FCC"))},
        {Col::Sucursal, base::Variant(QStringLiteral("0003"))},
        {Col::Numero, base::Variant(QStringLiteral("1234"))},
        {Col::Letra, base::Variant(QStringLiteral("A"))},
        {Col::Cuenta, base::Variant(QStringLiteral("2101"))},
        {Col::cabnombre, base::Variant(QStringLiteral("ACME"))},
        {Col::Liva_Total, importe(121.5)},
        {Col::LIVA_ImpNetoNGrav, importe(0)},
        {Col::LIVA_ImpNetoGrav, importe(90)},
        {Col::Liva_Exento, importe(0)},
        {Col::Liva_Ret_Perc, importe(0)},
        {Col::Liva_Ret_IBtos, importe(0)},
        {Col::Liva_Ret_Ganancias, importe(0)},
        {Col::Liva_ImpIva, importe(21)},
        {Col::Liva_ImpIva2, importe(0.25)},
    });
    // The decimal mark is the only thing expected to differ between the two settings; no thousands
    // mark is written.
    const QString m = GetParam() == "es_AR" ? QStringLiteral(",") : QStringLiteral(".");
    // The difference is 121.5 − 90 − 21 − 0.25 = 10.25. Whole amounts are written with no decimal
    // mark, and zeros as "0".
    EXPECT_EQ(compras::LineaErrorTotales(f),
              QStringLiteral("Totales incorrectos: FCC0003-1234 A Cuenta 2101 ACME , 121") + m +
                  QStringLiteral("5 ; 0 ; 90 ; 0 ; 0 ; 0 ;  ; 0 21") + m + QStringLiteral("25 DIFERENCIA 10") + m +
                  QStringLiteral("25"));
}

INSTANTIATE_TEST_SUITE_P(Totales, LineaDeError, ::testing::Values(std::string("es_AR"), std::string("en_US")),
                         [](const auto& i) { return i.param; });

TEST(LineaDeError, ejemplo_del_libro_con_columnas_nulas_que_no_escriben_nada) {
    const compras::FilaCompra f = prueba::fila({
        {Col::TC, base::Variant(QStringLiteral("FCC"))},
        {Col::Sucursal, base::Variant(QStringLiteral("0003"))},
        {Col::Numero, base::Variant(QStringLiteral("1234"))},
        {Col::Letra, base::Variant(QStringLiteral("A"))},
        {Col::Cuenta, base::Variant(QStringLiteral("2101"))},
        {Col::cabnombre, base::Variant(QStringLiteral("ACME"))},
        {Col::Liva_Total, importe(121)},
        {Col::LIVA_ImpNetoGrav, importe(90)},
        {Col::Liva_ImpIva, importe(21)},
    });
    // Null columns write nothing but keep their separators, so each value keeps its position. Here
    // the difference is 121 − 90 − 21 = 10.
    EXPECT_EQ(compras::LineaErrorTotales(f),
              QStringLiteral("Totales incorrectos: FCC0003-1234 A Cuenta 2101 ACME , 121 ;  ; 90 ;  ;  ;  ;  ;  21 "
                             "DIFERENCIA 10"));
}

}  // namespace
