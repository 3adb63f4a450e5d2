// The temporary folder of the script runner and the database bootstrap: the variable
// TEMP, or the companion library's CarpetaTemporal when TEMP is blank; ends with "/".
#pragma once
#include <QString>

QString CarpetaTemp();
