// The "@Admin_" marker and the "SS_" synonyms of the accounting and stock tables
// (DB_Dll::SS_TSinonimos, declared in data/db_dll.h).
#pragma once
#include <QString>

// The text without any "@Admin_" marker (any case).
QString QuitarAdmin(const QString& sql);
