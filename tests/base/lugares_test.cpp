// The per-user places: which variable names each folder, and the private working
// folder, created for the user alone and refused when someone else could reach it.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include "base/error.h"
#include "base/lugares.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/variable_entorno.h"

namespace {

// Each variable's value: nullptr unset; "<t>" stands for the test's folder.
struct CasoLugar {
    // Case name: gtest uses it for the test's name and PrintTo prints it.
    const char* nombre;
    // Each of the three variable fields is the value for TEMP, TMP or TMPDIR; nullptr removes that
    // variable for the case.
    const char* temp;
    const char* tmp;
    const char* tmpdir;
    const char* trabajo;    // CarpetaTrabajo(), "<privada>" for the private folder
    const char* registros;  // CarpetaRegistros(), "<estado>" for the user's state folder
};

// Lets gtest print a failing case by its name rather than by the struct's raw bytes.
void PrintTo(const CasoLugar& c, std::ostream* os) { *os << c.nombre; }

class Lugares : public ::testing::TestWithParam<CasoLugar> {};

// The cases show the rules. The working folder comes from the first of TEMP, TMP and TMPDIR that
// is not blank, trimmed and with a slash added. The log folder comes from TEMP alone, or else the
// user's state folder. With none of the three set, work goes to the private folder.
TEST_P(Lugares, cada_archivo_va_a_su_carpeta) {
    const CasoLugar& caso = GetParam();
    prueba::CarpetaTemporal t;
    // XDG_RUNTIME_DIR points here, so it gets owner-only permissions. CarpetaPrivada refuses a
    // place that others can reach.
    const QString privada = t.archivo(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(privada));
    QFile::setPermissions(privada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Puts the temporary folder's path in place of "<t>", so "<t>/temp" becomes that path followed
    // by "/temp".
    auto valor = [&](const char* v) { return QString::fromUtf8(v).replace(QStringLiteral("<t>"), t.ruta()); };
    prueba::Variables v;
    v.Fijar("XDG_RUNTIME_DIR", privada);
    v.Fijar("XDG_STATE_HOME", t.archivo(QStringLiteral("estado")));
    // Pairs each variable name with this case's value, in the order TEMP, TMP, TMPDIR.
    const std::pair<const char*, const char*> variables[] = {
        {"TEMP", caso.temp}, {"TMP", caso.tmp}, {"TMPDIR", caso.tmpdir}};
    for (const auto& [nombre, contenido] : variables) {
        // A null value removes the variable, so a value from the environment running the test
        // cannot change the result.
        if (contenido)
            v.Fijar(nombre, valor(contenido));
        else
            v.Quitar(nombre);
    }
    // Expands "<t>" first, then the two markers for the folders the suite creates under the
    // runtime and state folders, each ending in "zorvsuite/".
    auto esperado = [&](const char* e) {
        return valor(e)
            .replace(QStringLiteral("<privada>"), privada + QStringLiteral("/zorvsuite/"))
            .replace(QStringLiteral("<estado>"), t.archivo(QStringLiteral("estado/zorvsuite/")));
    };
    EXPECT_EQ(base::CarpetaTrabajo(), esperado(caso.trabajo));
    EXPECT_EQ(base::CarpetaRegistros(), esperado(caso.registros));
}

INSTANTIATE_TEST_SUITE_P(
    Lugares, Lugares,
    ::testing::Values(
        CasoLugar{"temp_para_todo", "<t>/temp", "<t>/tmp", "<t>/tmpdir", "<t>/temp/", "<t>/temp/"},
        CasoLugar{"temp_con_blancos", "  <t>/temp ", nullptr, nullptr, "<t>/temp/", "<t>/temp/"},
        CasoLugar{"sin_temp_trabajo_en_tmp_registros_del_usuario", nullptr, "<t>/tmp", "<t>/tmpdir", "<t>/tmp/",
                  "<estado>"},
        CasoLugar{"temp_en_blanco_cuenta_como_ninguna", " ", nullptr, "<t>/tmpdir", "<t>/tmpdir/", "<estado>"},
        CasoLugar{"ninguna_variable_carpeta_privada", nullptr, nullptr, nullptr, "<privada>", "<estado>"}),
    [](const ::testing::TestParamInfo<CasoLugar>& i) { return std::string(i.param.nombre); });

// Uses lstat, not stat, so a symlink reports its own mode rather than its target's. Masks to the
// permission and special bits. A failed lstat gives 0, which never equals 0700, so a missing
// folder fails the check.
mode_t modo(const QString& ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The runtime folder is set to 0700, so the parent itself is acceptable. The second call shows
// that an existing folder of the right mode is taken as it is.
TEST(CarpetaPrivada, se_crea_solo_para_el_usuario) {
    prueba::CarpetaTemporal t;
    prueba::Variables v;
    v.Fijar("XDG_RUNTIME_DIR", t.ruta());
    ::chmod(QFile::encodeName(t.ruta()).constData(), 0700);
    const QString carpeta = base::CarpetaPrivada();
    EXPECT_EQ(carpeta, t.archivo(QStringLiteral("zorvsuite/")));
    EXPECT_EQ(modo(carpeta), 0700u);
    EXPECT_EQ(base::CarpetaPrivada(), carpeta);  // found again as it was left
}

// Uses the real /tmp. A relative XDG_RUNTIME_DIR is treated as if it were unset and gives the same
// /tmp path with the effective user number.
TEST(CarpetaPrivada, sin_carpeta_de_sesion_propia_va_a_tmp_con_el_numero_de_usuario) {
    prueba::Variables v;
    v.Quitar("XDG_RUNTIME_DIR");
    const QString esperada = QStringLiteral("/tmp/zorvsuite-%1/").arg(::geteuid());
    EXPECT_EQ(base::CarpetaPrivada(), esperada);
    EXPECT_EQ(modo(esperada), 0700u);
    v.Fijar("XDG_RUNTIME_DIR", QStringLiteral("relativa/run"));
    EXPECT_EQ(base::CarpetaPrivada(), esperada);
}

// What another user could have left under the private folder's name: each refused
// with error 75 naming the folder, never used.
struct CasoAjena {
    const char* nombre;
    // Receives the path the private folder will take and another folder that already exists, and
    // leaves something at that path.
    void (*preparar)(const QString& carpeta, const QString& otra);
    bool comoRoot = false;  // needs root to give a folder away
};

void PrintTo(const CasoAjena& c, std::ostream* os) { *os << c.nombre; }

class CarpetaPrivadaAjena : public ::testing::TestWithParam<CasoAjena> {};

// Builds the hostile entry exactly where CarpetaPrivada will look. The parent is made 0700, so the
// entry alone is at fault. The call must throw error 75 with the path in the text.
TEST_P(CarpetaPrivadaAjena, se_rechaza_nombrandola) {
    // Only root can chown to another owner, so that case is skipped for other users.
    if (GetParam().comoRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    prueba::CarpetaTemporal t;
    const QString otra = t.archivo(QStringLiteral("otra"));
    ASSERT_TRUE(QDir().mkpath(otra));
    const QString carpeta = t.archivo(QStringLiteral("zorvsuite"));
    GetParam().preparar(carpeta, otra);
    prueba::Variables v;
    v.Fijar("XDG_RUNTIME_DIR", t.ruta());
    ::chmod(QFile::encodeName(t.ruta()).constData(), 0700);
    try {
        base::CarpetaPrivada();
        ADD_FAILURE() << "a folder others reach was taken";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, 75);
        EXPECT_TRUE(e.Description.contains(carpeta)) << e.Description.toStdString();
    }
}

// The four cases are a world-writable folder, a symlink to a folder that is otherwise acceptable,
// a plain file, and a 0700 folder owned by someone else.
INSTANTIATE_TEST_SUITE_P(Lugares, CarpetaPrivadaAjena,
                         ::testing::Values(CasoAjena{"abierta_a_otros",
                                                     [](const QString& c, const QString&) {
                                                         QDir().mkpath(c);
                                                         ::chmod(QFile::encodeName(c).constData(), 0777);
                                                     }},
                                           CasoAjena{
                                               "enlace_a_otra_carpeta",
                                               [](const QString& c, const QString& otra) { QFile::link(otra, c); }},
                                           CasoAjena{"un_archivo",
                                                     [](const QString& c, const QString&) {
                                                         // Opening for writing creates an empty file; it
                                                         // closes when the lambda returns.
                                                         QFile f(c);
                                                         f.open(QIODevice::WriteOnly);
                                                     }},
                                           CasoAjena{"de_otro_usuario",
                                                     [](const QString& c, const QString&) {
                                                         QDir().mkpath(c);
                                                         ::chmod(QFile::encodeName(c).constData(), 0700);
                                                         // The result is ignored. This case only runs as
                                                         // root, so uid and gid 65534 are never the running
                                                         // user.
                                                         [[maybe_unused]] int r =
                                                             ::chown(QFile::encodeName(c).constData(), 65534, 65534);
                                                     },
                                                     true}),
                         [](const ::testing::TestParamInfo<CasoAjena>& i) { return std::string(i.param.nombre); });

}  // namespace
