// The main window's period computation, toolbar dispatch and closing sequence, on real
// widgets (offscreen) with the scripted operator.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <QLineEdit>
#include <QPushButton>
#include "app/frm_rm_auto_impr.h"
#include "session/sesion.h"
#include "tests/common/teclado.h"
#include "ui/controles.h"
#include "ui/ferrobar.h"
#include "ui/lista_desplegable.h"
#include "ui/operador_guionado.h"

namespace {

// Casts the installed operator to the scripted one. This is only valid while the scripted operator
// is the one installed.
ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

struct CasoPeriodo {
    const char* nombre;
    const char* anio;
    int mes;
    const char* desde;
    const char* hasta;
    const char* tag;
    // Expected message text; an empty string means the window must show no message.
    const char* mensaje;  // "" when none
};

void PrintTo(const CasoPeriodo& c, std::ostream* os) { *os << c.nombre; }

class Periodo : public ::testing::TestWithParam<CasoPeriodo> {};

TEST_P(Periodo, elegir_un_mes_escribe_las_fechas_y_la_abreviatura) {
    const CasoPeriodo& c = GetParam();
    FrmRmAutoImpr v;
    // The month list is filled before any index is chosen. Index 0 is the prompt and indexes 1 to
    // 12 are the months.
    v.LlenarListaDeMeses();
    // The year is set before the month, because choosing a month is what writes the dates from the
    // year field's text.
    v.Campo(QStringLiteral("AÑO"))->setText(QString::fromUtf8(c.anio));
    v.cmbCuatrimestre->setListIndex(c.mes);
    EXPECT_EQ(v.Campo(QStringLiteral("FECHA_DESDE"))->text(), QString::fromUtf8(c.desde));
    EXPECT_EQ(v.Campo(QStringLiteral("FECHA_HASTA"))->text(), QString::fromUtf8(c.hasta));
    // The combo's tag holds the three-letter abbreviation of the chosen month.
    EXPECT_EQ(ui::Tag(v.cmbCuatrimestre), QString::fromUtf8(c.tag));
    const auto mensajes = guion().mensajes();
    // When the case expects a message, exactly one must be shown, with this title and style.
    if (*c.mensaje) {
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_EQ(mensajes[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(mensajes[0].titulo, QStringLiteral("AVISO AL OPERADOR"));
        EXPECT_EQ(mensajes[0].estilo, 16);
    } else {
        EXPECT_TRUE(mensajes.isEmpty());
    }
}

// Shown when the year field is empty or does not read as a number, as with "" and "abc".
const char* kSinAnio = "Debe seleccionar el Año del cuatrimestre a informar!!! ";
// Shown when the year reads as a number outside 1900 to 2050, or has trailing text after its
// digits.
const char* kAnioInvalido = "Debe informar un AÑO VALIDO!!! ";

// The year is copied into the dates exactly as typed, leading blank included. The limits 1900 and
// 2050 are both accepted, while 1899 and 2051 are not. Index 0, the prompt, writes no dates, no
// tag and no message.
INSTANTIATE_TEST_SUITE_P(
    Meses, Periodo,
    ::testing::Values(CasoPeriodo{"enero", "2015", 1, "01/01/2015", "31/01/2015", "ENE", ""},
                      CasoPeriodo{"febrero", "2015", 2, "01/02/2015", "28/02/2015", "FEB", ""},
                      CasoPeriodo{"febrero_bisiesto_termina_el_29", "2016", 2, "01/02/2016", "29/02/2016", "FEB", ""},
                      CasoPeriodo{"marzo", "2015", 3, "01/03/2015", "31/03/2015", "MAR", ""},
                      CasoPeriodo{"abril", "2015", 4, "01/04/2015", "30/04/2015", "ABR", ""},
                      CasoPeriodo{"septiembre", "2015", 9, "01/09/2015", "30/09/2015", "SEP", ""},
                      CasoPeriodo{"diciembre", "2014", 12, "01/12/2014", "31/12/2014", "DIC", ""},
                      CasoPeriodo{"anio_con_blanco_inicial_se_copia_con_el_blanco", " 2015", 3, "01/03/ 2015",
                                  "31/03/ 2015", "MAR", ""},
                      CasoPeriodo{"anio_1900_se_acepta", "1900", 2, "01/02/1900", "28/02/1900", "FEB", ""},
                      CasoPeriodo{"anio_2050_se_acepta", "2050", 6, "01/06/2050", "30/06/2050", "JUN", ""},
                      CasoPeriodo{"anio_1899_no_es_valido", "1899", 3, "", "", "", kAnioInvalido},
                      CasoPeriodo{"anio_2051_no_es_valido", "2051", 3, "", "", "", kAnioInvalido},
                      CasoPeriodo{"anio_con_sql_no_es_valido", "2015'); DELETE FROM V_MV_CPTE; --", 3, "", "", "",
                                  kAnioInvalido},
                      CasoPeriodo{"anio_vacio_falta", "", 3, "", "", "", kSinAnio},
                      CasoPeriodo{"anio_de_letras_falta", "abc", 3, "", "", "", kSinAnio},
                      CasoPeriodo{"seleccione_un_mes_no_escribe_nada", "2015", 0, "", "", "", ""}),
    [](const ::testing::TestParamInfo<CasoPeriodo>& i) { return std::string(i.param.nombre); });

// The year field takes what a user types or pastes only when it is digits and blanks
// with at most four digits, so no text of another kind reaches the file name or SQL.
struct CasoCampoAnio {
    const char* nombre;
    const char* tecleado;  // typed key by key
    const char* pegado;    // then pasted at the cursor
    const char* queda;
};

void PrintTo(const CasoCampoAnio& c, std::ostream* os) { *os << c.nombre; }

class CampoAnio : public ::testing::TestWithParam<CasoCampoAnio> {};

// The same field is filled twice: first key by key, then by a paste at the cursor. The year
// field's filter has to hold for both.
TEST_P(CampoAnio, solo_admite_digitos_y_blancos) {
    const CasoCampoAnio& c = GetParam();
    FrmRmAutoImpr v;
    QLineEdit* anio = v.Campo(QStringLiteral("AÑO"));
    prueba::Teclear(anio, QString::fromUtf8(c.tecleado));
    anio->insert(QString::fromUtf8(c.pegado));
    EXPECT_EQ(anio->text(), QString::fromUtf8(c.queda));
}

// Typed text is filtered one key at a time, so only the blank of "2015'); DELETE--" gets through
// and the field ends as "2015 ". A paste is refused as a whole when any character is not allowed,
// or when it would make five digits: "20" plus "155" stays "20".
INSTANTIATE_TEST_SUITE_P(
    Periodo, CampoAnio,
    ::testing::Values(CasoCampoAnio{"cuatro_digitos_tecleados", "2015", "", "2015"},
                      CasoCampoAnio{"blancos_alrededor_se_conservan", " 2015 ", "", " 2015 "},
                      CasoCampoAnio{"un_quinto_digito_no_entra", "20155", "", "2015"},
                      CasoCampoAnio{"letras_apostrofos_y_signos_no_entran", "2015'); DELETE--", "", "2015 "},
                      CasoCampoAnio{"pegar_digitos", "", "2015", "2015"},
                      CasoCampoAnio{"pegar_texto_con_sql_no_pega_nada", "", "2015'); DELETE FROM V_MV_CPTE; --", ""},
                      CasoCampoAnio{"pegar_que_pase_de_cuatro_digitos_no_pega_nada", "20", "155", "20"}),
    [](const ::testing::TestParamInfo<CasoCampoAnio>& i) { return std::string(i.param.nombre); });

// Going back to the prompt after May clears both dates, but the tag keeps "MAY" from the earlier
// choice.
TEST(Periodo, seleccione_un_mes_despues_de_un_mes_vacia_las_fechas_y_conserva_el_tag) {
    FrmRmAutoImpr v;
    v.LlenarListaDeMeses();
    v.Campo(QStringLiteral("AÑO"))->setText(QStringLiteral("2015"));
    v.cmbCuatrimestre->setListIndex(5);
    v.cmbCuatrimestre->setListIndex(0);
    EXPECT_EQ(v.Campo(QStringLiteral("FECHA_DESDE"))->text(), QString());
    EXPECT_EQ(v.Campo(QStringLiteral("FECHA_HASTA"))->text(), QString());
    EXPECT_EQ(ui::Tag(v.cmbCuatrimestre), QStringLiteral("MAY"));
}

// Thirteen texts: the prompt followed by the twelve months, so an index equals the month's number
// (9 is September). Filling the list selects nothing, so the index is -1.
TEST(Periodo, la_lista_tiene_los_trece_textos_y_empieza_sin_seleccion) {
    FrmRmAutoImpr v;
    v.LlenarListaDeMeses();
    ASSERT_EQ(v.cmbCuatrimestre->count(), 13);
    EXPECT_EQ(v.cmbCuatrimestre->itemText(0), QStringLiteral("(Seleccione un Mes)"));
    EXPECT_EQ(v.cmbCuatrimestre->itemText(9), QStringLiteral("Septiembre"));
    EXPECT_EQ(v.cmbCuatrimestre->ListIndex(), -1);
}

// CmdDestino takes its folder from the scripted operator's queue. An empty answer, as on cancel,
// leaves the field as it was; a chosen folder is written with a trailing slash added.
TEST(Ventana, carpeta_elegida_se_escribe_con_barra_y_cancelar_no_cambia_nada) {
    FrmRmAutoImpr v;
    v.Txtfields[3]->setText(QStringLiteral("/antes/"));
    guion().textos.enqueue(QString());
    v.CmdDestino->click();
    EXPECT_EQ(v.Txtfields[3]->text(), QStringLiteral("/antes/"));
    guion().textos.enqueue(QStringLiteral("/home/ana/remitos"));
    v.CmdDestino->click();
    EXPECT_EQ(v.Txtfields[3]->text(), QStringLiteral("/home/ana/remitos/"));
    EXPECT_EQ(guion().llamadas.last().titulo, QStringLiteral("Seleccionar Directorio"));
}

// "consultar" empties the field that IndiceCampoActual points to, here index 3.
TEST(Ventana, consultar_vacia_el_campo_actual) {
    FrmRmAutoImpr v;
    v.Txtfields[3]->setText(QStringLiteral("/tmp/"));
    v.IndiceCampoActual = 3;
    v.Ferrobar1_ButtonClick(QStringLiteral("consultar"));
    EXPECT_EQ(v.Txtfields[3]->text(), QString());
}

// The toolbar key matches regardless of case. "grabar" runs the export, which stops at its first
// check because no month is chosen, and shows that single message.
TEST(Ventana, grabar_en_minusculas_corre_la_exportacion) {
    FrmRmAutoImpr v;
    v.LlenarListaDeMeses();
    v.Ferrobar1_ButtonClick(QStringLiteral("grabar"));
    ASSERT_EQ(guion().mensajes().size(), 1);
    EXPECT_EQ(guion().mensajes()[0].texto, QStringLiteral("Debe seleccionar un cuatrimestre a informar!!! "));
}

// Both ways of closing run: CERRAR followed by two close() calls, and two close() calls alone.
// Either way the end-of-program hook must run exactly once.
TEST(Ventana, cerrar_por_la_barra_y_por_el_cuadro_de_cierre_terminan_una_sola_vez) {
    for (bool porBarra : {true, false}) {
        int fines = 0;
        InstalarFinDelPrograma([&](int) { ++fines; });
        FrmRmAutoImpr v;
        v.show();
        if (porBarra) v.Ferrobar1_ButtonClick(QStringLiteral("CERRAR"));
        v.close();
        v.close();
        EXPECT_EQ(fines, 1) << (porBarra ? "CERRAR" : "cuadro de cierre");
    }
}

}  // namespace
