// The checker reads a written file line by line as the import does: split at each line
// feed, CR LF told from a bare LF and from the end of the file, lines of any length.
#include <gtest/gtest.h>
#include <QFile>
#include "app/verificacion/lineas_leidas.h"
#include "base/error.h"
#include "tests/common/carpeta_temporal.h"

namespace {

// Each line as "number:bytes:CRLF" or "number:bytes:-".
std::vector<std::string> leidas(const QByteArray& contenido) {
    prueba::CarpetaTemporal carpeta;
    const QString ruta = carpeta.archivo(QStringLiteral("COMPRAS_MAR015.TXT"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    f.close();
    std::vector<std::string> r;
    verificacion::RecorrerLineas(ruta, [&r](const verificacion::LineaLeida& l) {
        r.push_back(std::to_string(l.numero) + ":" + l.bytes.toStdString() + ":" + (l.conFinDeLinea ? "CRLF" : "-"));
    });
    // the whole-file reading gives the same lines
    std::vector<std::string> todas;
    for (const verificacion::LineaLeida& l : verificacion::LeerLineasDelArchivo(ruta))
        todas.push_back(std::to_string(l.numero) + ":" + l.bytes.toStdString() + ":" +
                        (l.conFinDeLinea ? "CRLF" : "-"));
    EXPECT_EQ(todas, r);
    return r;
}

TEST(LineasLeidas, cortadas_en_cada_salto_con_su_fin_de_linea) {
    const std::pair<QByteArray, std::vector<std::string>> casos[] = {
        {"", {}},
        {"a\r\nb\r\n", {"1:a:CRLF", "2:b:CRLF"}},
        {"a\nb\r\n", {"1:a:-", "2:b:CRLF"}},
        {"a\r\nb", {"1:a:CRLF", "2:b:-"}},      // the last line without its end
        {"a\r\nb\r", {"1:a:CRLF", "2:b\r:-"}},  // a CR alone at the end stays in the line
        {"\n\r\n", {"1::-", "2::CRLF"}},
        {"a\rb\r\n", {"1:a\rb:CRLF"}},  // a CR inside the line is the line's
        // CR and LF on either side of where one read of the file ends and the next begins
        {QByteArray(65535, 'x') + "\r\nb", {"1:" + std::string(65535, 'x') + ":CRLF", "2:b:-"}},
    };
    for (const auto& [contenido, esperado] : casos) EXPECT_EQ(leidas(contenido), esperado) << contenido.toStdString();
}

TEST(LineasLeidas, una_linea_mas_larga_que_cualquier_lectura) {
    const QByteArray larga(300000, 'x');
    const auto r = leidas("a\r\n" + larga + "\r\nb");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], "2:" + larga.toStdString() + ":CRLF");
    EXPECT_EQ(r[2], "3:b:-");
}

TEST(LineasLeidas, archivo_que_no_existe_es_el_error_53) {
    prueba::CarpetaTemporal carpeta;
    try {
        verificacion::RecorrerLineas(carpeta.archivo(QStringLiteral("no.TXT")), [](const verificacion::LineaLeida&) {});
        FAIL() << "leyó un archivo que no existe";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.Number, 53);
    }
}

}  // namespace
