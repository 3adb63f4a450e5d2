// FrmArtAlta, "Articulos": the small modal window that creates an article in
// V_MA_ARTICULOS from a barcode, a description and a price. The description can be
// fetched from the maker's master barcode catalogue (F7): the window stays painted while
// it waits and Escape or Cancel abandons the request. F2 creates the article and
// closes, Escape closes without creating. The opener may fill the barcode before showing
// it and reads pAceptar and CodArtNuevo afterwards. The article is created through the
// data-access object the window is given (the program-wide one by default).
#pragma once
#include <QDialog>
#include <QMap>
#include <QString>
#include "articles/base_maestra.h"

class DB_Dll;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmArtAlta : public QDialog {
    Q_OBJECT
  public:
    explicit FrmArtAlta(QWidget* parent = nullptr);  // on DBMain()
    explicit FrmArtAlta(DB_Dll& db, QWidget* parent = nullptr);

    // Controls. Txtfields: 0 "Codigo", 1 "Descripcion", 2 "Precio" (data-field names).
    QMap<int, QLineEdit*> Txtfields;
    QMap<int, QLabel*> LblCampo;  // the fields' labels, by the field's index
    QLabel* LblInexistente;       // "El Articulo informado es inexistente...!"
    QLabel* LblAyuda;             // how to fill the window
    QLabel* LblCerrar;            // "Pulse ESC para cerrar esta pantalla."
    QLabel* LblProceso;           // progress and result line
    QPushButton* CmdMaestro;
    QPushButton* CmdAlta;
    QPushButton* CmdCancelar;

    // Results for the opener.
    bool pAceptar = false;  // closed through CmdAlta (true) or CmdCancelar (false)
    QString CodArtNuevo;    // identifier created (unaligned), empty when none

    // Total waiting time of a catalogue request.
    int EsperaBaseMaestraMs = kEsperaBaseMaestraMs;

    void CmdMaestro_Click();   // F7: the description from the catalogue
    void CmdAlta_Click();      // F2: create (when there is a description) and hide
    void CmdCancelar_Click();  // Escape: hide without creating; during F7, abandon the request
    // The window's keys (Qt key codes): F2, F7 and Escape run their command; true when
    // the key was one of them.
    bool Form_KeyDown(int tecla);

    bool ConsultandoBaseMaestra() const { return consulta_ != nullptr; }
    QLineEdit* Campo(const QString& campo) const;  // through IndicePorCampo
    QList<QWidget*> MiembrosTxtfields() const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;  // the close box: as CmdCancelar

  private:
    void Alta();  // the creation behind CmdAlta
    void mostrarProceso(const QString& texto);
    void esperando(bool espera);  // while F7 waits only Cancel and Escape act

    DB_Dll& db_;
    CancelacionBaseMaestra* consulta_ = nullptr;  // the F7 request being waited for
};
