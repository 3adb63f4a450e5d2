#include "session/carpeta_temporal.h"

#include "base/entorno.h"
#include "base/texto.h"
#include "companion/zorvkit.h"

QString CarpetaTemp() {
    QString carpeta = base::Trim(base::Entorno::Variable(QStringLiteral("TEMP")));
    if (carpeta.isEmpty()) carpeta = ZkSesion().CarpetaTemporal();
    carpeta = ZkGeneral().CarpetaConBarra(carpeta);
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta;
}
