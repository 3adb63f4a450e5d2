// How a job that produces files ended, as a value: the window shows its messages, the
// headless run maps the value to its exit status. Shared by the remitos and the
// purchases exports.
#pragma once

namespace base {

enum class Resultado {
    Escrito,                  // the files were written (or, as the job says, rightly removed)
    EscritoConObservaciones,  // written, but the job listed records to review (totals check)
    Rechazado,                // a validation refused the run before anything was written
    Fallido,                  // a failure ended the run; the previous files are intact
    Cancelado,                // the operator abandoned the run at an error dialog
};

}  // namespace base
