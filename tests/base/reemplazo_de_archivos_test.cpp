// Files replaced as a set: the old set or the new one, whatever fails and wherever a
// kill stops the run; permissions of the replaced files kept.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "base/archivo_completo.h"
#include "base/error.h"
#include "base/reemplazo_de_archivos.h"
#include "tests/common/archivo_inmutable.h"
#include "tests/common/carpeta_temporal.h"
#include "tests/common/contenido_archivo.h"

namespace {

using prueba::Contenido;

const QString kComprobantes = QStringLiteral("COMPRAS_MAR015.TXT");
const QString kAlicuotas = QStringLiteral("COMPRAS_MAR015Alicuota.TXT");

std::string archivosDe(const QString& carpeta) {
    return QDir(carpeta)
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
        .join(QLatin1Char(' '))
        .toStdString();
}

void escribirBytes(const QString& ruta, const QByteArray& b) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

mode_t modo(const QString& ruta) {
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Which of the pair existed before the replacement.
struct CasoPar {
    const char* nombre;
    bool habiaComprobantes;
    bool habiaAlicuotas;
};
void PrintTo(const CasoPar& c, std::ostream* os) { *os << c.nombre; }

class ParDeArchivos : public ::testing::TestWithParam<CasoPar> {
  protected:
    QString ruta(const QString& nombre) const { return tmp.archivo(nombre); }
    void SetUp() override {
        if (GetParam().habiaComprobantes) escribirBytes(ruta(kComprobantes), "comprobantes viejos\r\n");
        if (GetParam().habiaAlicuotas) escribirBytes(ruta(kAlicuotas), "alicuotas viejas\r\n");
        viejos = {Contenido(ruta(kComprobantes)), Contenido(ruta(kAlicuotas))};
    }
    // The folder holds the old pair exactly, and nothing else.
    void esperarViejos() const {
        EXPECT_EQ(Contenido(ruta(kComprobantes)), viejos.first);
        EXPECT_EQ(Contenido(ruta(kAlicuotas)), viejos.second);
        QStringList esperados;
        if (GetParam().habiaComprobantes) esperados << kComprobantes;
        if (GetParam().habiaAlicuotas) esperados << kAlicuotas;
        esperados.sort();
        EXPECT_EQ(archivosDe(tmp.ruta()), esperados.join(QLatin1Char(' ')).toStdString());
    }
    void esperarNuevos() const {
        EXPECT_EQ(Contenido(ruta(kComprobantes)), QByteArray("comprobantes nuevos\r\n"));
        EXPECT_EQ(Contenido(ruta(kAlicuotas)), QByteArray("alicuotas nuevas\r\n"));
        EXPECT_EQ(archivosDe(tmp.ruta()), (kComprobantes + QLatin1Char(' ') + kAlicuotas).toStdString());
    }
    void escribirNuevos(base::ArchivoCompleto& c, base::ArchivoCompleto& a) const {
        c.EscribirLinea(QStringLiteral("comprobantes nuevos"));
        a.EscribirLinea(QStringLiteral("alicuotas nuevas"));
    }
    prueba::CarpetaTemporal tmp;
    std::pair<QByteArray, QByteArray> viejos;
};

TEST_P(ParDeArchivos, se_reemplaza_junto_sin_dejar_restos) {
    base::ArchivoCompleto c(ruta(kComprobantes)), a(ruta(kAlicuotas));
    escribirNuevos(c, a);
    base::ConfirmarJuntos({&c, &a});
    esperarNuevos();
}

// The second rename fails (an old rate file that cannot be replaced): the first file,
// already in place, goes back, and the failure names the file.
class ParConAlicuotasViejas : public ParDeArchivos {};

TEST_P(ParConAlicuotasViejas, segundo_renombre_fallido_devuelve_el_primero) {
    if (!prueba::Inmutable(ruta(kAlicuotas), true)) GTEST_SKIP() << "the immutable flag is not available here";
    try {
        base::ArchivoCompleto c(ruta(kComprobantes)), a(ruta(kAlicuotas));
        escribirNuevos(c, a);
        base::ConfirmarJuntos({&c, &a});
        ADD_FAILURE() << "expected Error 75";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, 75);
        EXPECT_TRUE(e.Description.contains(ruta(kAlicuotas))) << e.Description.toStdString();
    }
    prueba::Inmutable(ruta(kAlicuotas), false);
    esperarViejos();
}

// A kill after any step of the replacement (a child process that runs the first k steps
// and ends without tidying up): the next run in the folder finds the marker and leaves
// the old pair until every rename was recorded, the new pair after.
TEST_P(ParDeArchivos, corrida_matada_en_cualquier_paso_deja_un_par_entero) {
    for (int k = 0;; ++k) {
        SCOPED_TRACE(k);
        int pasos = 0;
        {
            base::ArchivoCompleto c(ruta(kComprobantes)), a(ruta(kAlicuotas));
            escribirNuevos(c, a);
            pasos = base::ReemplazoDeArchivos({&c, &a}).CantidadDePasos();
            const pid_t hijo = ::fork();
            ASSERT_GE(hijo, 0);
            if (hijo == 0) {
                try {
                    base::ReemplazoDeArchivos r({&c, &a});
                    for (int i = 0; i < k; ++i) r.Paso(i);
                } catch (const base::Error& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    ::_exit(1);
                }
                ::_exit(0);
            }
            int estado = 0;
            ::waitpid(hijo, &estado, 0);
            ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
            // The next run: any ArchivoCompleto in the folder.
            base::ArchivoCompleto siguiente(ruta(QStringLiteral("otro.txt")));
            siguiente.Descartar();
        }
        const bool hecho = k >= pasos - 1;  // "every rename done" is the step before the last
        if (hecho)
            esperarNuevos();
        else
            esperarViejos();
        if (k == pasos) break;
        // Back to the old pair for the next k.
        for (const QString& n : QDir(tmp.ruta()).entryList(QDir::Files | QDir::Hidden)) QFile::remove(ruta(n));
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Base, ParDeArchivos,
                         ::testing::Values(CasoPar{"ambos_viejos", true, true}, CasoPar{"ninguno", false, false},
                                           CasoPar{"solo_comprobantes", true, false},
                                           CasoPar{"solo_alicuotas", false, true}),
                         [](const ::testing::TestParamInfo<CasoPar>& i) { return std::string(i.param.nombre); });
// The rate file to lock must exist; without an old voucher file the new one must go.
INSTANTIATE_TEST_SUITE_P(Base, ParConAlicuotasViejas,
                         ::testing::Values(CasoPar{"ambos_viejos", true, true}, CasoPar{"solo_alicuotas", false, true}),
                         [](const ::testing::TestParamInfo<CasoPar>& i) { return std::string(i.param.nombre); });

// The replaced file keeps its mode and, where the process may give it, its group; a new
// file gets the default of the process.
TEST(ReemplazoDeArchivos, reemplazado_conserva_el_modo_y_el_grupo_y_nuevo_toma_el_de_siempre) {
    prueba::CarpetaTemporal tmp;
    const QString viejo = tmp.archivo(QStringLiteral("viejo.txt")), nuevo = tmp.archivo(QStringLiteral("nuevo.txt"));
    escribirBytes(viejo, "x");
    ASSERT_EQ(::chmod(QFile::encodeName(viejo).constData(), 0640), 0);
    // Another group than the process's own: possible for root; otherwise the group stays ours.
    const bool otroGrupo = ::chown(QFile::encodeName(viejo).constData(), static_cast<uid_t>(-1), 65534) == 0;
    base::ReemplazarArchivo(viejo, "y");
    base::ReemplazarArchivo(nuevo, "z");
    EXPECT_EQ(modo(viejo), 0640u);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(viejo).constData(), &st), 0);
    EXPECT_EQ(st.st_gid, otroGrupo ? 65534u : ::getegid());
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    EXPECT_EQ(modo(nuevo), 0666u & ~mascara);
    EXPECT_EQ(Contenido(viejo), QByteArray("y"));
}

}  // namespace
