// FrmRmAutoImpr, "Interfaz de Remitos para Autoimpresores": the program's only working
// window. The user types a year, picks a month and chooses a destination folder; the
// window keeps the period's first and last day in two hidden fields, and
// its toolbar starts the remitos information file export, the purchases VAT book export
// of the same month, a field lookup or closing.
// Its load is the program's start-up and its unload the program's end.
#pragma once
#include <QMap>
#include <QString>
#include <QWidget>
#include "app/archivos_en_curso.h"
#include "base/resultado.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace remitos {
struct Pedido;
}  // namespace remitos
namespace ui {
class BarraEstado;
class Ferrobar;
class ListaDesplegable;
}  // namespace ui

class FrmRmAutoImpr : public QWidget {
    Q_OBJECT
  public:
    explicit FrmRmAutoImpr(QWidget* parent = nullptr);

    // Controls (the text-field and label arrays are addressed by index).
    ui::Ferrobar* Ferrobar1;
    QFrame* Frame2;
    QMap<int, QLabel*> Label1;
    QMap<int, QLineEdit*> Txtfields;
    QLabel* Label2;
    ui::ListaDesplegable* cmbCuatrimestre;
    QPushButton* CmdDestino;
    ui::BarraEstado* sbStatusBar;

    // Index of the Txtfields member that last received the focus.
    int IndiceCampoActual = 0;

    // Events and operations.
    void Form_Load();                                   // the start-up sequence
    void LlenarListaDeMeses();                          // the thirteen texts of the month list
    void cmbCuatrimestre_Click();                       // the period computation, with its messages
    void Anio_Change();                                 // the year changed: the period follows it
    void Anio_Confirmado();                             // Enter or leaving the year after typing
    void CmdDestino_Click();                            // the folder choice
    void Ferrobar1_ButtonClick(const QString& nombre);  // the toolbar dispatch
    void CmdConsultar();                                // field lookup on the current field
    void Form_Unload();                                 // the closing sequence (runs once)
    QString BrowseForDirectory(long ventana);

    // The remitos information file export (exportacion_remitos.h), and its outcome.
    base::Resultado ActualizarDatos();
    // Writes one line of the file the export is producing (NoAgrega true: the file's
    // content starts afresh with this line). Returns false when the line could not be
    // written. The lines reach the file itself only when the export completes it.
    bool CrearArchivo(const QString& Ruta, const QString& Dato, bool NoAgrega);

    // The purchases VAT book files of the chosen month (the export lives in purchases/).
    base::Resultado ActualizarDatosCompras();
    // The toolbar's COMPRAS (F4): the remitos file's checks of month, year and folder,
    // then ActualizarDatosCompras.
    base::Resultado Compras();

    // The field whose DataField is `campo` (through IndicePorCampo).
    QLineEdit* Campo(const QString& campo) const;
    QList<QWidget*> MiembrosTxtfields() const;

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // The period from the year field and the month list. With `avisar` a missing or
    // invalid year is told to the operator; the period is emptied either way.
    void CalcularPeriodo(bool avisar);
    bool MesElegido() const;               // a month (not "(Seleccione un Mes)") is chosen
    remitos::Pedido PedidoDelMes() const;  // month, year, period and folder as they stand
    void AjustarEtiquetas();               // labels as wide as their texts in the window's font

    bool descargado_ = false;
    bool anioSinConfirmar_ = false;  // the user typed in the year since it was last confirmed
    ArchivosEnCurso archivos_;       // the files CrearArchivo is writing
};
