#pragma once
// The small screens of NFC-e issuing: the fiscal choice at closing, the progress window every
// request to the tax authority updates, the certificate password prompt and the correction of
// an offline document's item codes.
#include "ui/uFrmModelo.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace zunfo {

class TdmNFCeDados;

// "::: Menu Fiscal :::": key 4 (or the right tile) issues an NFC-e, key 2 (or the left tile) a
// plain receipt, Escape leaves without a choice.
class TfrmChamaFiscal : public QDialog {
    Q_OBJECT
public:
    explicit TfrmChamaFiscal(QWidget* parent = nullptr);
    ~TfrmChamaFiscal() override;
    QString forma_selecionada;  // "NFCE" or "IMP"; empty until chosen
    int Tag = 0;                // 1 when a choice was made

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;  // in the middle of the screen, over its background

private:
    void Escolhe(const QString& forma);
    QPointer<QWidget> FFundo;
};

// One progress window for the whole process: created by the first message, reused by the next
// ones, freed by Fechar. While it lives the other windows take no input.
class TfrmStatusEnvioNFCe : public QDialog {
    Q_OBJECT
public:
    static void MensagemStatus(const QString& AAmbiente, const QString& AMensagem);
    static void Fechar();
    // The window while it exists.
    static TfrmStatusEnvioNFCe* Instancia();
    QLabel* lblMensagem;

private:
    TfrmStatusEnvioNFCe();
    QList<QPointer<QWidget>> FDesabilitadas;
};

// "SENHA DO CERTIFICADO DIGITAL": Enter accepts a password that is not blank.
class TfrmSenhaCertificado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSenhaCertificado(QWidget* parent = nullptr);
    QLineEdit* edtSenha;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Confirma();
};

// The item codes of an irregular NFC-e corrected, then the document generated again offline.
class TfrmEdicaoNFCe : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEdicaoNFCe(TdmNFCeDados& aEstacao, QWidget* parent = nullptr);
    int FNumeroVenda = 0;
    int FIdNFCe = 0;

    QLineEdit *edVenda, *edEmissao, *edNumero, *edChave, *edTotal;
    QPlainTextEdit* mmErros;
    QTableWidget* grdItens;
    QPushButton *btGravar, *btSair;

    // Loads the document and its items (the form's show).
    void Carrega();
    // "Gravar NFC-e".
    void Gravar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Writes the edited row back; false when it had nothing pending.
    bool GravaLinha(int aLinha);
    TdmNFCeDados& FEstacao;
    int FLinhaEditada = -1;
    bool FCarregando = false;
};

}  // namespace zunfo
