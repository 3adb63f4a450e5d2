/*
 * Spools findings to a temporary file with QDataStream and later replays them, in order, into
 * another destination. cantidad_ counts the records written and drives how many are read back.
 * After a replay the file is truncated, so the spool can be filled again.
 */
#include "app/verificacion/hallazgos_diferidos.h"
#include <QSysInfo>
#include <QDataStream>
#include "base/error.h"

namespace verificacion {

namespace {
// The texts are written as they are held in memory: the file is read back by the same
// process only.
void enElOrdenDeLaMaquina(QDataStream& s) {
    s.setByteOrder(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QDataStream::LittleEndian : QDataStream::BigEndian);
}

void comprobar(const QDataStream& s, const QTemporaryFile& f) {
    // Any stream error is raised as ErrorRutaArchivo, with the temporary file's name.
    if (s.status() != QDataStream::Ok) base::Lanzar(base::err::ErrorRutaArchivo, f.fileName());
}
}  // namespace

HallazgosDiferidos::HallazgosDiferidos() {
    if (!archivo_.open()) base::Lanzar(base::err::ErrorRutaArchivo, archivo_.fileTemplate());
}

void HallazgosDiferidos::Agregar(const Hallazgo& h) {
    QDataStream s(&archivo_);
    enElOrdenDeLaMaquina(s);
    // The field order here must match the read in Volcar exactly.
    s << h.archivo << qint32(h.linea) << h.campo << h.valor << h.regla << qint32(h.gravedad) << h.comprobante
      << h.corregir;
    comprobar(s, archivo_);
    ++cantidad_;
}

void HallazgosDiferidos::Volcar(DestinoDeHallazgos& destino) {
    // The flush puts buffered writes on disk before reading starts from the beginning.
    if (!archivo_.flush() || !archivo_.seek(0)) base::Lanzar(base::err::ErrorRutaArchivo, archivo_.fileName());
    QDataStream s(&archivo_);
    enElOrdenDeLaMaquina(s);
    // Reading stops by count, not at end of file.
    for (; cantidad_ > 0; --cantidad_) {
        Hallazgo h;
        qint32 linea = 0, gravedad = 0;
        s >> h.archivo >> linea >> h.campo >> h.valor >> h.regla >> gravedad >> h.comprobante >> h.corregir;
        comprobar(s, archivo_);
        h.linea = linea;
        // Gravedad is stored as its integer value and cast back.
        h.gravedad = static_cast<Gravedad>(gravedad);
        destino.Agregar(h);
    }
    archivo_.resize(0);
}

}  // namespace verificacion
