// The grid lookup window's "N&uevo" on the article tables opens the article
// quick-create window; the program puts the two together at start.
#pragma once

void InstalarAltaRapidaDeArticulos();
