#pragma once
// TZOReSATExtratoFortes: the SAT receipt as a report form of the program's report engine (our
// own templates SATVenda.xml, also for the short receipt, and SATCancelamento.xml), shown in
// the preview, printed on a named printer, or written as PDF or HTML, to a file or, as PDF,
// into a stream.
#include "fiscal/cfe/uZOReSATExtrato.h"

#include <functional>
#include <memory>

class QIODevice;

namespace zunfo {

namespace Relatorio {
class TRelatorio;
}

class TZOReSATExtratoFortes : public TZOReSATExtratoReportClass {
public:
    TZOReSATExtratoFortes() = default;

    // The modal preview; the program installs its preview window here.
    static std::function<void(Relatorio::TRelatorio&)>& Visualizador();

    void ImprimirExtrato(CFe::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoResumido(CFe::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoCancelamento(CFe::TCFe* ACFe = nullptr, CFeCanc::TCFeCanc* ACFeCanc = nullptr) override;
    // PDF into the stream; Filtro is given back afterwards, also on failure.
    void ImprimirExtrato(QIODevice& AStream, CFe::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoResumido(QIODevice& AStream, CFe::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoCancelamento(QIODevice& AStream, CFe::TCFe* ACFe = nullptr,
                                     CFeCanc::TCFeCanc* ACFeCanc = nullptr) override;

    // The paper width in millimetres: the roll width over the pixels per millimetre at
    // `dpi`, rounded.
    static int LarguraPapelMm(int ALarguraBobina, double dpi = 96);
    // The report of the current documents and variant as it would print.
    std::unique_ptr<Relatorio::TRelatorio> MontarRelatorio();
    // "CFe-<key in groups of four joined by _>" or "CFeCan-..." for a cancellation.
    QString Titulo() const;
    // The font size (pixels) the registration line of the last report took.
    int TamanhoFonteRegistro() const { return FTamanhoRegistro; }

private:
    void Imprimir();
    void ImprimirStream(QIODevice& AStream, const std::function<void()>& base);
    void PreencherVenda(Relatorio::TRelatorio& r, bool resumido);
    void PreencherCancelamento(Relatorio::TRelatorio& r);
    void Emitente(Relatorio::TRelatorio& r);
    void Variavel(Relatorio::TRelatorio& r, const QString& nome, const QString& valor);
    QString ArquivoSaida(const QString& extensao);

    QStringList FOcultaveis;
    int FTamanhoRegistro = 11;
    double FLarguraMm = 76;
};

}  // namespace zunfo
