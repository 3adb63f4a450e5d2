// The settings load: each key's kind, the defaults of an empty configuration table,
// the sales programs' decimals, the user's record and its failures.
#include <gtest/gtest.h>
#include "tests/common/guion.h"
#include "tests/common/impresion.h"
#include "tests/common/nombre_de_caso.h"

#include <functional>
#include "ado/connection.h"
#include "ado/registro_sentencias.h"
#include "base/entorno.h"
#include "data/ajustes.h"
#include "data/global.h"
#include "session/carga_configuracion.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "ui/operador_guionado.h"

// Failures show texts as text.

namespace {

using prueba::Guion;

// Every helper writes into process-wide objects (DBMain(), gSesion(), gAjustes(), the statement
// log), so a test reads whatever its latest Cargar left there; base_ gives each test its own
// database.
class CargaDeAjustes : public ::testing::Test {
  protected:
    // The decimals cases change the executable name; setting it back in SetUp and TearDown keeps
    // one case's name from reaching later tests, and rmautoimpr is a program whose
    // CantidadDecimalesVentas the load ignores.
    void SetUp() override { base::Entorno::FijarNombreEjecutable(QStringLiteral("rmautoimpr")); }
    void TearDown() override { base::Entorno::FijarNombreEjecutable(QStringLiteral("rmautoimpr")); }

    // Adds one TA_CONFIGURACION row; it must be called before Cargar, since the load reads the
    // table only then.
    void Clave(const QString& clave, const QString& valor) {
        QString v = valor;
        // Apostrophes in the value are doubled so a text such as d'x stays one SQL literal; the
        // key is pasted as given and must not contain one.
        v.replace(QLatin1Char('\''), QStringLiteral("''"));
        base_.Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('") + clave +
                       QStringLiteral("', '") + v + QStringLiteral("');"));
    }

    // Connects the main object as `usuario` (what the start-up leaves) and loads.
    void Cargar(const QString& usuario = QStringLiteral("ana")) {
        DB_Dll& db = DBMain();
        // Opens the main connection on this test's database with a client cursor, as the start-up
        // would.
        db.OpenServerADODB(false, ado::adUseClient, base_.cadena(), false, false);
        // ASSERT here only returns from Cargar; the calling test keeps running and fails on its
        // own checks.
        ASSERT_TRUE(db.gOpenFlag);
        // The user's-record query takes this name, as the logged statement in the expected key
        // list shows for 'ana'.
        gSesion().gUsuarioLogeado = usuario;
        // The log is started right before the load so it holds only the load's statements, which
        // lee_las_claves_en_su_orden compares one by one.
        ado::RegistroSentencias::Iniciar();
        // RutaDocumentacionTareas is built from this prefix plus the file name, as the empty-table
        // test checks.
        CargaConfiguracion(QStringLiteral("/opt/zorvsuite/"));
    }

    prueba::BaseDePrueba base_;
};

TEST_F(CargaDeAjustes, tabla_sin_claves_da_los_valores_documentados) {
    // No statement here adds a row for 'nadie', so every value below is the load's default.
    Cargar(QStringLiteral("nadie"));
    const Ajustes& a = gAjustes();
    EXPECT_EQ(a.NombreTablaConfig, QStringLiteral("ta_configuracion"));
    EXPECT_EQ(a.RutaDocumentacionTareas, QStringLiteral("/opt/zorvsuite/QVDOCTareas.qvx"));
    // The default business unit is 1 with three leading blanks, the same text checked when the
    // user's UNegocio is NULL or the users table is gone.
    EXPECT_EQ(a.UNegocio, QStringLiteral("   1"));
    // Flags: all false but ModuloOrdenDeTrabajo.
    for (bool f : {a.MostrarStockenConsultas, a.EXIGECLAVECONSULTALIKEARTICULOS, a.UsaConsultaLike,
                   a.SS_CONFIDENCIALIDAD, a.UsaMultilesMonedas, a.UsaFacturaProforma, a.USACCOSTO, a.USA_STK_STOCK_UDKG,
                   a.RazonSocialPorUneg, a.VALIDACODIGOBARRA, a.V_ModificaCPrecio, a.C_ModificaCPrecio, a.MADERERA,
                   a.PideClave_StockNeg, a.PideClave_MarkUpBase, a.PideClave_LimiteCredito, a.SS_BloqueoActivo,
                   a.UTILIZARFECHADIA, a.AsignacionAutomaticaDeLoteING})
        EXPECT_FALSE(f);
    // ModuloOrdenDeTrabajo is of the NO-T kind: a missing key reads as a text that is not NO, so
    // it comes out true.
    EXPECT_TRUE(a.ModuloOrdenDeTrabajo);
    for (const QString& t : {a.TituloClientes, a.TituloProveedores, a.UNIDADDEMEDIDA_M3, a.UNIDADDEMEDIDA_BL,
                             a.UNIDADDEMEDIDA_KG, a.MAD_TIRAS, a.MAD_P2, a.MAD_ML, a.MAD_M2, a.MAD_HOJAS, a.MAD_ML_P2,
                             a.MAD_M2_P2, a.MAD_ML_M2, a.CuentaCtroDist})
        EXPECT_EQ(t, QString());
    // Unlike the other texts, which default to empty, this key defaults to a single blank.
    EXPECT_EQ(a.CantidadDecimales, QStringLiteral(" "));  // a key without a row reads " "
    EXPECT_EQ(a.Top_Default, QStringLiteral("1000"));
    EXPECT_EQ(a.PERIODO, 0);
    EXPECT_EQ(a.CONDIVAEMPRESA, 1);
    // 0xFFFF00 is 16776960, the value CFondo also gets when its row holds 0.
    EXPECT_EQ(a.CFondo, 0xFFFF00);
    EXPECT_EQ(a.CLetra, 0);
    EXPECT_EQ(a.MaxDto, 0);
    EXPECT_EQ(a.MaxDtoProforma, 0);
    // The scripted operator recorded no message, so nothing in the load complained.
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

// Each key once, in the order of the load, and the user's record between the two groups.
TEST_F(CargaDeAjustes, lee_las_claves_en_su_orden) {
    Cargar();
    QStringList leidas;
    // Each configuration read shares one fixed prefix; it must match byte for byte, including
    // with(nolock) and the double blank before WHERE, or every read lands whole and the comparison
    // fails.
    for (const QString& s : ado::RegistroSentencias::Sentencias()) {
        const QString prefijo =
            QStringLiteral("SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = '");
        // Strips the prefix and the closing quote, so "...CLAVE = 'PERIODO'" becomes PERIODO; any
        // other statement is kept whole.
        if (s.startsWith(prefijo))
            leidas << s.mid(prefijo.size()).chopped(1);
        else
            leidas << s;
    }
    // Eleven keys come before the user's record and the rest after it; CantidadDecimalesVentas is
    // absent because rmautoimpr is not a sales program, and CONDIVA is read right after
    // CONDIVAEMPRESA.
    const QStringList esperadas = {QStringLiteral("MostrarStockenConsultas"),
                                   QStringLiteral("TituloClientes"),
                                   QStringLiteral("TituloProveedores"),
                                   QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS"),
                                   QStringLiteral("UsaConsultaLike"),
                                   QStringLiteral("CantidadDecimales"),
                                   QStringLiteral("SS_CONFIDENCIALIDAD"),
                                   QStringLiteral("UsaMultilesMonedas"),
                                   QStringLiteral("UsaFacturaProforma"),
                                   QStringLiteral("USACCOSTO"),
                                   QStringLiteral("USA_STK_STOCK_UDKG"),
                                   QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = 'ana'"),
                                   QStringLiteral("UNIDADDEMEDIDA_M3"),
                                   QStringLiteral("UNIDADDEMEDIDA_BL"),
                                   QStringLiteral("UNIDADDEMEDIDA_KG"),
                                   QStringLiteral("PERIODO"),
                                   QStringLiteral("RazonSocialPorUneg"),
                                   QStringLiteral("VALIDACODIGOBARRA"),
                                   QStringLiteral("CFondo"),
                                   QStringLiteral("CLetra"),
                                   QStringLiteral("ModuloOrdenDeTrabajo"),
                                   QStringLiteral("V_ModificaCPrecio"),
                                   QStringLiteral("C_ModificaCPrecio"),
                                   QStringLiteral("MADERERA"),
                                   QStringLiteral("MAD_TIRAS"),
                                   QStringLiteral("MAD_P2"),
                                   QStringLiteral("MAD_ML"),
                                   QStringLiteral("MAD_M2"),
                                   QStringLiteral("MAD_HOJAS"),
                                   QStringLiteral("MAD_ML_P2"),
                                   QStringLiteral("MAD_M2_P2"),
                                   QStringLiteral("MAD_ML_M2"),
                                   QStringLiteral("CuentaCtroDist"),
                                   QStringLiteral("MaxDto"),
                                   QStringLiteral("MaxDtoProforma"),
                                   QStringLiteral("PideClave_StockNeg"),
                                   QStringLiteral("PideClave_MarkUpBase"),
                                   QStringLiteral("PideClave_LimiteCredito"),
                                   QStringLiteral("SS_BloqueoActivo"),
                                   QStringLiteral("UTILIZARFECHADIA"),
                                   QStringLiteral("AsignacionAutomaticaDeLoteING"),
                                   QStringLiteral("CONDIVAEMPRESA"),
                                   QStringLiteral("CONDIVA"),
                                   QStringLiteral("Top_Default")};
    // List equality checks count and order together, so a key read twice or an extra statement
    // fails here.
    EXPECT_EQ(leidas, esperadas);
}

// The load reads the embedded file in one read transaction: once it ends, with or
// without a failed read, another connection can write to the file at once.
TEST_F(CargaDeAjustes, al_terminar_el_archivo_queda_libre) {
    // Both passes share base_, so the table dropped in the second pass stays dropped; vbIgnore
    // answers the failure message the load then raises.
    for (const bool sinUsuarios : {false, true}) {
        if (sinUsuarios) {
            base_.Ejecutar(QStringLiteral("DROP TABLE ta_usuarios;"));
            Guion().respuestaPorDefecto = ui::vbIgnore;
        }
        Cargar();
        ado::Connection otra;
        otra.Open(base_.cadena());
        // A short timeout makes a write blocked by a still-open read fail within the test instead
        // of waiting.
        otra.setCommandTimeout(1);
        otra.BeginTrans();
        otra.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('OTRA', 'x')"));
        // The commit is where a lock the load still held on the file would surface as an error.
        EXPECT_NO_THROW(otra.CommitTrans()) << (sinUsuarios ? "sin tabla de usuarios" : "con usuarios");
        // Removes the extra row so the second pass loads from the same table contents as the
        // first.
        otra.Execute(QStringLiteral("DELETE TA_CONFIGURACION WHERE Clave = 'OTRA'"));
        // Closes the main connection so the next pass's Cargar opens it afresh; gOpenFlag is
        // cleared alongside, since Cargar asserts it after opening.
        DBMain().gCnn.Close();
        DBMain().gOpenFlag = false;
    }
}

// ---- the kinds of value ------------------------------------------------------------

struct CasoFlag {
    const char* nombre;
    const char* clave;
    const char* valor;
    bool esperado;
};
void PrintTo(const CasoFlag& c, std::ostream* os) { *os << c.nombre; }

// Maps a key to the field the load fills for it; the trailing comments name the kind each key
// stands for. An unknown key records a failure and reads false.
bool Flag(const char* clave) {
    const Ajustes& a = gAjustes();
    const QString c = QString::fromUtf8(clave);
    if (c == QLatin1String("UsaConsultaLike")) return a.UsaConsultaLike;                  // SI
    if (c == QLatin1String("VALIDACODIGOBARRA")) return a.VALIDACODIGOBARRA;              // SI-T
    if (c == QLatin1String("MostrarStockenConsultas")) return a.MostrarStockenConsultas;  // SI-V
    if (c == QLatin1String("MADERERA")) return a.MADERERA;                                // NO-E
    if (c == QLatin1String("ModuloOrdenDeTrabajo")) return a.ModuloOrdenDeTrabajo;        // NO-T
    ADD_FAILURE() << clave;
    return false;
}

// Each flag case runs with the fixture, so it gets a fresh database and the default executable
// name.
class Flags : public CargaDeAjustes, public ::testing::WithParamInterface<CasoFlag> {};

TEST_P(Flags, valor_de_la_clave) {
    const CasoFlag& c = GetParam();
    // The row is stored before the load, which reads the table only once.
    Clave(QString::fromUtf8(c.clave), QString::fromUtf8(c.valor));
    Cargar();
    EXPECT_EQ(Flag(c.clave), c.esperado) << c.clave << " = '" << c.valor << "'";
}

// The cases sit on each kind's edges: " SI" is false for SI but true for SI-T, and " NO" is true
// for NO-E, which does not trim, while " no " is false for NO-T, which does.
INSTANTIATE_TEST_SUITE_P(
    Clases, Flags,
    ::testing::Values(
        // SI: equal to "SI" in any case, not trimmed.
        CasoFlag{"si_SI", "UsaConsultaLike", "SI", true}, CasoFlag{"si_minusculas", "UsaConsultaLike", "si", true},
        CasoFlag{"si_mezcla", "UsaConsultaLike", "Si", true},
        CasoFlag{"si_con_blanco_no_cuenta", "UsaConsultaLike", " SI", false},
        CasoFlag{"si_NO", "UsaConsultaLike", "NO", false},
        // SI-T: trimmed first.
        CasoFlag{"si_t_blanco_delante", "VALIDACODIGOBARRA", " SI", true},
        CasoFlag{"si_t_blanco_detras", "VALIDACODIGOBARRA", "si ", true},
        CasoFlag{"si_t_S_no_cuenta", "VALIDACODIGOBARRA", "S", false},
        // SI-V: through ValorSeguro, not trimmed.
        CasoFlag{"si_v_mezcla", "MostrarStockenConsultas", "Si", true},
        CasoFlag{"si_v_con_blanco_no_cuenta", "MostrarStockenConsultas", " SI", false},
        // NO-E: false for "NO" (any case, not trimmed) or blank; true otherwise.
        CasoFlag{"no_e_NO", "MADERERA", "NO", false}, CasoFlag{"no_e_minusculas", "MADERERA", "no", false},
        CasoFlag{"no_e_N", "MADERERA", "N", true}, CasoFlag{"no_e_blancos", "MADERERA", "   ", false},
        CasoFlag{"no_e_vacio", "MADERERA", "", false}, CasoFlag{"no_e_NO_con_blanco", "MADERERA", " NO", true},
        CasoFlag{"no_e_SI", "MADERERA", "SI", true},
        // NO-T: true unless the trimmed text is "NO".
        CasoFlag{"no_t_no_con_blancos", "ModuloOrdenDeTrabajo", " no ", false},
        CasoFlag{"no_t_vacio", "ModuloOrdenDeTrabajo", "", true},
        CasoFlag{"no_t_N", "ModuloOrdenDeTrabajo", "N", true}),
    prueba::PorNombre());

struct CasoValor {
    const char* nombre;
    const char* clave;
    const char* valor;
    // Reads the loaded field as text, so integers, colors and strings compare through one check.
    std::function<QString()> leido;
    const char* esperado;
};
void PrintTo(const CasoValor& c, std::ostream* os) { *os << c.nombre; }

class Valores : public CargaDeAjustes, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(Valores, valor_de_la_clave) {
    const CasoValor& c = GetParam();
    Clave(QString::fromUtf8(c.clave), QString::fromUtf8(c.valor));
    Cargar();
    EXPECT_EQ(c.leido(), QString::fromUtf8(c.esperado)) << c.clave << " = '" << c.valor << "'";
    // A value of the right kind must load without any message to the operator.
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

// These helpers are passed as leido, each turning one loaded field into text.
QString Periodo() { return QString::number(gAjustes().PERIODO); }
QString Fondo() { return QString::number(gAjustes().CFondo); }
QString Letra() { return QString::number(gAjustes().CLetra); }
QString MaxDto() { return QString::number(gAjustes().MaxDto); }
QString Titulo() { return gAjustes().TituloClientes; }
QString Decimales() { return gAjustes().CantidadDecimales; }
QString Top() { return gAjustes().Top_Default; }

// Worked cases: 12.5 gives 12 and 13.5 gives 14 (halves to even); " 7 meses" gives 7; 40000 leaves
// PERIODO at its default 0; " 12,5 " gives 12.5 stored as 125000 ten-thousandths; CFondo 0 becomes
// 16776960.
INSTANTIATE_TEST_SUITE_P(Clases, Valores,
                         ::testing::Values(
                             // INT: the leading number, halves to even; out of range leaves the value as it was.
                             CasoValor{"entero_media_baja_a_par", "PERIODO", "12.5", Periodo, "12"},
                             CasoValor{"entero_media_sube_a_par", "PERIODO", "13.5", Periodo, "14"},
                             CasoValor{"entero_numero_inicial", "PERIODO", " 7 meses", Periodo, "7"},
                             CasoValor{"entero_sin_numero", "PERIODO", "abc", Periodo, "0"},
                             CasoValor{"entero_fuera_de_rango", "PERIODO", "40000", Periodo, "0"},
                             // CLR: 0 is cyan for the background only.
                             CasoValor{"color_fondo", "CFondo", "255", Fondo, "255"},
                             CasoValor{"color_fondo_cero_es_celeste", "CFondo", "0", Fondo, "16776960"},
                             CasoValor{"color_letra_cero", "CLetra", "0", Letra, "0"},
                             CasoValor{"color_letra", "CLetra", "65280", Letra, "65280"},
                             // AMT: regional number text, four decimals.
                             CasoValor{"importe_regional", "MaxDto", " 12,5 ", MaxDto, "125000"},
                             CasoValor{"texto_recortado", "TituloClientes", "  Clientes  ", Titulo, "Clientes"},
                             CasoValor{"texto_sin_recortar", "CantidadDecimales", " 3 ", Decimales, " 3 "},
                             CasoValor{"top_en_blanco_es_1000", "Top_Default", "  ", Top, "1000"},
                             CasoValor{"top_dado", "Top_Default", " 50", Top, " 50"}),
                         prueba::PorNombre());

TEST_F(CargaDeAjustes, condicion_de_iva_de_respaldo) {
    // With no CONDIVAEMPRESA row, the company's condition falls back to CONDIVA.
    Clave(QStringLiteral("CONDIVA"), QStringLiteral("3"));
    Cargar();
    EXPECT_EQ(gAjustes().CONDIVAEMPRESA, 3);
}

TEST_F(CargaDeAjustes, condicion_de_iva_de_la_empresa_manda) {
    // With both rows present, CONDIVAEMPRESA wins over CONDIVA.
    Clave(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("2"));
    Clave(QStringLiteral("CONDIVA"), QStringLiteral("3"));
    Cargar();
    EXPECT_EQ(gAjustes().CONDIVAEMPRESA, 2);
}

// ---- the sales programs' decimals ----------------------------------------------------

struct CasoDecimales {
    const char* nombre;
    const char* ejecutable;
    const char* ventas;
    const char* esperado;
};
void PrintTo(const CasoDecimales& c, std::ostream* os) { *os << c.nombre; }

class DecimalesDeVentas : public CargaDeAjustes, public ::testing::WithParamInterface<CasoDecimales> {};

TEST_P(DecimalesDeVentas, cantidad_de_decimales) {
    const CasoDecimales& c = GetParam();
    // Set before Cargar, since the load picks the sales decimals by the executable name; TearDown
    // restores it.
    base::Entorno::FijarNombreEjecutable(QString::fromUtf8(c.ejecutable));
    // The general decimals are 2, so any case that leaves them shows 2.
    Clave(QStringLiteral("CantidadDecimales"), QStringLiteral("2"));
    Clave(QStringLiteral("CantidadDecimalesVentas"), QString::fromUtf8(c.ventas));
    Cargar();
    EXPECT_EQ(gAjustes().CantidadDecimales, QString::fromUtf8(c.esperado));
}

// Both upper and lower case names take the sales decimals; a value of 0 or another program keeps
// 2, and RP_DIFERIDA keeps " 3" with its blank.
INSTANTIATE_TEST_SUITE_P(Ejecutables, DecimalesDeVentas,
                         ::testing::Values(CasoDecimales{"ventas", "V_MV_VENTAS", "3", "3"},
                                           CasoDecimales{"comanda", "fs_v_mv_comandah", "4", "4"},
                                           CasoDecimales{"diferida_sin_recortar", "RP_DIFERIDA", " 3", " 3"},
                                           CasoDecimales{"ventas_cero_deja_las_generales", "V_MV_VENTAS", "0", "2"},
                                           CasoDecimales{"otro_programa_deja_las_generales", "rmautoimpr", "3", "2"}),
                         prueba::PorNombre());

// ---- the user's record -----------------------------------------------------------------

struct CasoProforma {
    const char* nombre;
    const char* configuracion;
    int verproforma;
    bool esperado;
};
void PrintTo(const CasoProforma& c, std::ostream* os) { *os << c.nombre; }

class Proforma : public CargaDeAjustes, public ::testing::WithParamInterface<CasoProforma> {};

TEST_P(Proforma, el_usuario_puede_apagarla) {
    const CasoProforma& c = GetParam();
    Clave(QStringLiteral("UsaFacturaProforma"), QString::fromUtf8(c.configuracion));
    // Gives 'ana' a row; verproforma comes from the case, and UNegocio is stored with two leading
    // blanks.
    base_.Ejecutar(QStringLiteral("INSERT INTO ta_usuarios (Nombre, UNegocio, verproforma) VALUES ('ana', '  7', %1);")
                       .arg(c.verproforma));
    Cargar();
    // The proforma flag ends true only when the configuration says SI and the user's verproforma
    // is nonzero, as the three cases show.
    EXPECT_EQ(gAjustes().UsaFacturaProforma, c.esperado);
    // The business unit comes from the user's row exactly as stored, blanks included.
    EXPECT_EQ(gAjustes().UNegocio, QStringLiteral("  7"));
}

INSTANTIATE_TEST_SUITE_P(Usuario, Proforma,
                         ::testing::Values(CasoProforma{"usuario_la_apaga", "SI", 0, false},
                                           CasoProforma{"usuario_la_ve", "SI", 1, true},
                                           CasoProforma{"apagada_en_la_configuracion", "NO", 1, false}),
                         prueba::PorNombre());

TEST_F(CargaDeAjustes, unidad_de_negocio_nula_es_la_uno) {
    // A NULL business unit in the user's row leaves the default of three blanks and 1.
    base_.Ejecutar(QStringLiteral("INSERT INTO ta_usuarios (Nombre, UNegocio) VALUES ('ana', NULL);"));
    Cargar();
    EXPECT_EQ(gAjustes().UNegocio, QStringLiteral("   1"));
}

// The name's apostrophe is doubled, so such a user gets their record like any other.
TEST_F(CargaDeAjustes, usuario_con_apostrofo_encuentra_su_registro) {
    // The SQL literal doubles the apostrophe, so the stored name is o'neill.
    base_.Ejecutar(QStringLiteral("INSERT INTO ta_usuarios (Nombre, UNegocio) VALUES ('o''neill', '  9');"));
    Cargar(QStringLiteral("o'neill"));
    // The logged query shows the load doubling the apostrophe too, so the name matches the stored
    // row.
    EXPECT_TRUE(ado::RegistroSentencias::Sentencias().contains(
        QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = 'o''neill'")));
    EXPECT_EQ(gAjustes().UNegocio, QStringLiteral("  9"));
    EXPECT_TRUE(Guion().mensajes().isEmpty());
}

// Without the users table the data-access object reports the failed query; the load
// goes on with the next keys and the business unit keeps its default.
TEST_F(CargaDeAjustes, sin_tabla_de_usuarios_sigue_con_las_demas_claves) {
    Clave(QStringLiteral("Top_Default"), QStringLiteral("50"));
    Clave(QStringLiteral("UsaFacturaProforma"), QStringLiteral("SI"));
    base_.Ejecutar(QStringLiteral("DROP TABLE ta_usuarios;"));
    // The failed users query raises a message; vbIgnore answers it so the load carries on.
    Guion().respuestaPorDefecto = ui::vbIgnore;
    Cargar();
    // With no user row, UNegocio keeps its default and nothing switches the proforma flag off.
    EXPECT_EQ(gAjustes().UNegocio, QStringLiteral("   1"));
    EXPECT_TRUE(gAjustes().UsaFacturaProforma);
    // Top_Default is read after the user's record, so its value proves the load went on past the
    // failure.
    EXPECT_EQ(gAjustes().Top_Default, QStringLiteral("50"));
    ASSERT_FALSE(Guion().mensajes().isEmpty());
    // The first message comes from the failed query, and its title names AbrirRecordset.
    EXPECT_TRUE(Guion().mensajes()[0].titulo.contains(QStringLiteral("AbrirRecordset")));
}

}  // namespace
