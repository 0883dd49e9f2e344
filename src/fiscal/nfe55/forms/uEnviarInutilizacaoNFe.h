#pragma once
// "Inutilização de Número": voids a range of numbers that will never be used, of NF-e or (the
// fiscal console's call) NFC-e, and lists the ranges already voided of that model.
#include "ui/uFrmModelo.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zunfo {

class TdmNFeDados;

class TfrmEnviarInutilizacaoNFe : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEnviarInutilizacaoNFe(TdmNFeDados& aNFe, QWidget* parent = nullptr);

    // "NF-e" (also when left empty) voids NF-e numbers; any other text NFC-e numbers.
    QString FTipoDocumento;
    // The NFC-e request (justification, year, series, first, last); the program's NFC-e
    // module unless set.
    std::function<void(const QString&, int, int, int, int)> EnviaInutilizacaoNFCe;

    QTabWidget* pgcPrincipal;
    QLineEdit *edtAno, *edtNumInicial, *edtNumFinal, *edtSerie;
    QPlainTextEdit* mmJustificativa;
    QTableWidget* DBGridHistorico;
    QPushButton *btnInutilizar, *btnSair;

    void Inutilizar();
    void MostraHistorico();
    bool IsNFe() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TdmNFeDados& FNFe;
    bool FMostrado = false;
};

}  // namespace zunfo
