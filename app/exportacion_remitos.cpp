#include "app/exportacion_remitos.h"

#include <algorithm>
#include <optional>
#include "ado/recordset.h"
#include "app/archivos_en_curso.h"
#include "app/periodo.h"
#include "app/remitos_consultas.h"
#include "app/remitos_lineas.h"
#include "app/remitos_valores.h"
#include "app/textos_frm_rm_auto_impr.h"
#include "base/archivos.h"
#include "base/format.h"
#include "base/pasos.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/global.h"
#include "data/lectura_unica.h"
#include "data/rutina_exportacion.h"
#include "session/cfg.h"
#include "ui/operador.h"

using base::Resultado;
using base::Trim;

namespace remitos {

namespace {

void aviso(const QString& texto, const QString& titulo, int estilo = ui::vbCritical + ui::vbOKOnly) {
    ui::operador().MsgBox(texto, estilo, titulo);
}

QString campo(ado::Recordset& rs, const char* nombre) {
    return Trim(ZkGeneral().ValorSeguro(rs.Fields(QString::fromLatin1(nombre))).toString());
}

}  // namespace

bool Validar(const Pedido& p) {
    if (p.mes < 0) {
        aviso(textos::kSinCuatrimestre, textos::kTituloValidacion);
        return false;
    }
    switch (periodo::ValidarAnio(p.anio)) {
    case periodo::Anio::Falta:
        aviso(textos::kSinAnio, textos::kTituloValidacion);
        return false;
    case periodo::Anio::NoValido:
        aviso(textos::kAnioNoValido, textos::kTituloValidacion);
        return false;
    case periodo::Anio::Valido:
        break;
    }
    if (p.desde.isEmpty() || p.hasta.isEmpty()) {
        aviso(textos::kSinMes, textos::kTituloAviso);
        return false;
    }
    if (Trim(p.carpeta).isEmpty()) {
        aviso(textos::kSinCarpeta, textos::kTituloAviso);
        return false;
    }
    return true;
}

QString RutaDelArchivo(const Pedido& p) {
    return ZkGeneral().CarpetaConBarra(p.carpeta) + QStringLiteral("REMITOS_") + p.abreviatura + QStringLiteral("_") +
           p.anio + QStringLiteral(".txt");
}

Resultado Exportar(const Pedido& p, const EscritorDeLineas& escribirLinea, ArchivosEnCurso& archivos) {
    auto& avance = ZkAvance();
    DB_Dll& db = DBMain();

    QString ruta;
    ado::Recordset talonarios;
    bool encontrado = false;  // some book had a remito in the period
    // On the embedded file the books' statements share one read transaction: the file is
    // locked and its schema checked once for all of them instead of once per book. It
    // ends before any message (so whatever follows a message reads as without it).
    std::optional<LecturaUnica> lectura;
    // Every way out closes the progress indication and drops an unfinished file.
    RutinaDeExportacion rutina(talonarios);
    rutina.AlSalir([&] { archivos.Descartar(ruta); });

    // The run ends here, a message says why.
    auto terminar = [&](Resultado r, const QString& texto, const QString& titulo) {
        if (avance.Abierto()) avance.CierraAvance();
        archivos.Descartar(ruta);
        aviso(texto, titulo);
        rutina.Terminar(r);
    };
    // A line that could not be written ends the run; the old file stays as it was.
    auto escribir = [&](const QString& linea, bool primera) {
        if (!escribirLinea(ruta, linea, primera))
            terminar(Resultado::Fallido, textos::NoSePudoGrabar(ruta), textos::kTituloAviso);
    };

    // One receipt book: its line when it has remitos in the period. A book without a
    // CAI or a point of sale is passed over.
    long libroActual = 0;
    auto libro = [&] {
        QString cai, puntoDeVenta;
        ado::Recordset remitos;
        ++libroActual;
        rutina.Pasos({
            [&] {
                const long total = std::max(talonarios.RecordCount(), libroActual);
                avance.ActualizaAvance(static_cast<int>(libroActual * 100 / total),
                                       textos::AvanceCai(campo(talonarios, "observacionesr"), libroActual, total));
            },
            [&] {
                cai = campo(talonarios, "observacionesr");
                if (cai.isEmpty()) rutina.Saltar();
            },
            [&] {
                puntoDeVenta = campo(talonarios, "R_SUC_DEFAULT");
                if (puntoDeVenta.isEmpty()) rutina.Saltar();
            },
            [&] {
                if (TieneCaracterDeControl(cai))
                    terminar(Resultado::Rechazado,
                             textos::CaiConControl(ControlesVisibles(cai), ControlesVisibles(puntoDeVenta)),
                             textos::kTituloAviso);
            },
            // A point of sale that is not a number would find no remitos and take the
            // book out of the file in silence.
            [&] {
                if (!PuntoDeVentaValido(puntoDeVenta))
                    terminar(Resultado::Rechazado, textos::PuntoDeVentaNoValido(cai, ControlesVisibles(puntoDeVenta)),
                             textos::kTituloAviso);
            },
            [&] {
                puntoDeVenta = base::Format(base::Variant(puntoDeVenta), QStringLiteral("0000"));
                AbrirRemitosDelPeriodo(db, remitos, puntoDeVenta, p.desde, p.hasta);
            },
            [&] {
                if (remitos.EOF_()) return;
                const QString id = campo(remitos, "IdComprobante");
                if (!ComprobanteValido(id)) {
                    // Its reading holds the file's read lock: not while the message waits.
                    db.CierraRecordset(remitos);
                    terminar(Resultado::Rechazado, textos::ComprobanteNoValido(cai, ControlesVisibles(id)),
                             textos::kTituloAviso);
                    return;
                }
                encontrado = true;
                escribir(LineaTalonario(cai, puntoDeVenta, id), false);
            },
            [&] { db.CierraRecordset(remitos); },
        });
    };

    rutina.Pasos({
        [&] { ruta = RutaDelArchivo(p); },
        [&] { avance.MuestraAvance(textos::kAvanceGenerando, 0); },
        [&] { AbrirTalonarios(db, talonarios); },
        [&] {
            if (talonarios.EOF_()) terminar(Resultado::Rechazado, textos::kSinTalonarios, textos::kTituloAviso);
        },
        // The header: the CUIT without separators, then month/year.
        [&] {
            QString aux;
            const QString cuit = Trim(Cfg(QStringLiteral("CUIT"), aux));
            if (cuit.isEmpty())
                terminar(Resultado::Rechazado, textos::kSinCuit, textos::kTituloAviso);
            else if (TieneCaracterDeControl(cuit))
                terminar(Resultado::Rechazado, textos::kCuitConControl, textos::kTituloAviso);
            else if (!CuitEscribible(cuit))
                terminar(Resultado::Rechazado, textos::CuitNoEscribible(cuit), textos::kTituloAviso);
            else
                escribir(LineaCuit(cuit), true);
        },
        [&] { escribir(LineaPeriodo(p.abreviatura, p.anio), false); },
        // One line per book with remitos in the period.
        [&] { lectura.emplace(db.gCnn); },
        [&] { rutina.PorCadaUno([&] { return !talonarios.EOF_(); }, libro, [&] { talonarios.MoveNext(); }); },
        [&] { lectura.reset(); },
        [&] { db.CierraRecordset(talonarios); },
        // Without any book line there is nothing to inform: the old file goes too.
        [&] {
            avance.CierraAvance();
            if (encontrado) return;
            archivos.Descartar(ruta);
            aviso(textos::kSinRegistros, textos::kTituloAviso);
        },
        [&] {
            if (!encontrado && base::ExisteArchivo(ruta)) base::BorrarArchivo(ruta);
        },
        [&] {
            if (!encontrado) {
                rutina.Terminar(Resultado::Rechazado);
                return;
            }
            try {
                archivos.Confirmar(ruta);
            } catch (const base::Error&) {
                terminar(Resultado::Fallido, textos::NoSePudoGrabar(ruta), textos::kTituloAviso);
                return;
            }
            aviso(textos::kGenerados + p.carpeta + QStringLiteral(" "), textos::kTituloTerminado,
                  ui::vbQuestion + ui::vbOKOnly);
            rutina.Terminar(Resultado::Escrito);
        },
    });
    if (const auto desenlace = rutina.Desenlace()) return *desenlace;
    // Left at the error report; or, past a skipped failure, ended without the file.
    return rutina.Abandonada() ? Resultado::Cancelado : Resultado::Fallido;
}

}  // namespace remitos
