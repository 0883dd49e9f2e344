#pragma once
// TZOReDFeDANFeReport: the base of the NF-e and NFC-e print layouts. It holds the two-way link
// to the invoice engine, the run-time data of one print, the options that decide how item and
// additional-information texts are composed, the print entry points the engine and its
// document collection call (a layout overrides those it prints; the others raise naming the
// operation) and the text helpers every layout composes its fields with.
#include "core/uCurrency.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReDFeReport.h"
#include "fiscal/nfe/pcnConversaoNFe.h"

#include <QString>

class QIODevice;

namespace zunfo {

class TNFe;
class TZOReNFe;
class TpagCollectionItem;

class EZOReNFeException : public EZOReDFeException {
public:
    using EZOReDFeException::EZOReDFeException;
};

enum class TpcnTributos : std::uint8_t { trbNenhum, trbNormal, trbSeparadamente };
using enum TpcnTributos;
enum class TinfAdcProd : std::uint8_t { infNenhum, infDescricao, infSeparadamente };
using enum TinfAdcProd;
enum class TValorLiquido : std::uint8_t { TVLFrete, TVLDesconto, TVLOutros, TVLSeguros };
struct TValorLiquidoFlag {
    bool Frete = false, Desconto = false, Outros = false, Seguros = false;
    static TValorLiquidoFlag Todos() { return {true, true, true, true}; }
};

class TZOReDFeDANFeReport : public TZOReDFeReport {
public:
    TZOReDFeDANFeReport() = default;
    ~TZOReDFeDANFeReport() override;

    TZOReNFe* ZOReNFe() const { return FZOReNFe; }
    // Must be a TZOReNFe ("ZOReDANFE.NFE deve ser do tipo TZOReNFe"); the old link is
    // released on both sides and the engine links back.
    void SetZOReNFe(TZOReComponent* Value);

    TZOReTipoImpressao TipoDANFE() const { return FTipoDANFE; }
    virtual void SetTipoDANFE(TZOReTipoImpressao Value) { FTipoDANFE = Value; }
    // The class name the engine reads to number the single document it prints.
    virtual QString NomeClasse() const { return QStringLiteral("TZOReDFeDANFeReport"); }

    bool QuebraLinhaEmDetalhamentos() const { return FQuebraLinhaEmDetalhamentos; }
    void SetQuebraLinhaEmDetalhamentos(bool v) { FQuebraLinhaEmDetalhamentos = v; }
    bool ImprimeTotalLiquido() const { return FImprimeTotalLiquido; }
    void SetImprimeTotalLiquido(bool v) { FImprimeTotalLiquido = v; }
    TpcnTributos ImprimeTributos() const { return FImprimeTributos; }
    void SetImprimeTributos(TpcnTributos v) { FImprimeTributos = v; }
    bool ExibeICMSDesoneradoComoDesconto() const { return FExibeICMSDesoneradoComoDesconto; }
    void SetExibeICMSDesoneradoComoDesconto(bool v) { FExibeICMSDesoneradoComoDesconto = v; }
    bool ExibeTotalTributosItem() const { return FExibeTotalTributosItem; }
    void SetExibeTotalTributosItem(bool v) { FExibeTotalTributosItem = v; }
    TinfAdcProd ExibeInforAdicProduto() const { return FExibeInforAdicProduto; }
    void SetExibeInforAdicProduto(TinfAdcProd v) { FExibeInforAdicProduto = v; }
    bool ImprimeCodigoEan() const { return FImprimeCodigoEan; }
    void SetImprimeCodigoEan(bool v) { FImprimeCodigoEan = v; }
    bool ImprimeInfContr() const { return FImprimeInfContr; }
    void SetImprimeInfContr(bool v) { FImprimeInfContr = v; }
    bool ImprimeNomeFantasia() const { return FImprimeNomeFantasia; }
    void SetImprimeNomeFantasia(bool v) { FImprimeNomeFantasia = v; }
    bool ImprimeXPedNItemPed() const { return FImprimeXPedNItemPed; }
    void SetImprimeXPedNItemPed(bool v) { FImprimeXPedNItemPed = v; }

    // Run-time data of one print, set by the caller.
    QString Protocolo;
    bool Cancelada = false;
    // Printed across the DANFE when not empty (a cancelled note's view); the NF-e module clears
    // it at every configuration.
    QString MarcaDaguaMSG;
    Currency vTribFed, vTribEst, vTribMun;
    QString FonteTributos, ChaveTributos;

    // ---- print entry points (null: every document of the linked engine) ----
    virtual void ImprimirDANFE(TNFe* ANFe = nullptr);
    // Cancelada is set for the print and cleared afterwards, also when it fails.
    virtual void ImprimirDANFECancelado(TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEResumido(TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEPDF(TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEPDF(QIODevice& AStream, TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEResumidoPDF(TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEResumidoPDF(QIODevice& AStream, TNFe* ANFe = nullptr);
    virtual void ImprimirEVENTO(TNFe* ANFe = nullptr);
    virtual void ImprimirEVENTOPDF(TNFe* ANFe = nullptr);
    virtual void ImprimirEVENTOPDF(QIODevice& AStream, TNFe* ANFe = nullptr);
    virtual void ImprimirINUTILIZACAO(TNFe* ANFe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(TNFe* ANFe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(QIODevice& AStream, TNFe* ANFe = nullptr);
    virtual void ImprimirCupomVerde(const QString& QRCode, const QString& MsgRodape, TNFe* ANFe = nullptr);

    // ---- text helpers (items are 0-based positions) ----
    virtual QString SeparadorDetalhamentos();
    virtual QString ManterCodigo(const QString& scEAN, const QString& scProd);
    virtual QString ManterNomeImpresso(const QString& sXNome, const QString& sXFant);
    virtual QString ManterUnidades(const QString& sUCom, const QString& sUTrib);
    virtual QString ManterQuantidades(double dQCom, double dQTrib = 0);
    virtual QString ManterValoresUnitarios(double dVCom, double dVTrib = 0);
    virtual QString ManterInfAdFisco(const TNFe& ANFe);
    virtual QString TrataDocumento(const QString& sCNPJCPF);
    virtual QString ManterinfAdProd(const TNFe& aNFE, int inItem);
    virtual QString ManterXPedNItemPed(const TNFe& aNFE, int inItem);
    virtual QString ManterInfCompl(const TNFe& ANFe);
    virtual QString ManterInfContr(const TNFe& ANFe);
    virtual QString ManterObsFisco(const TNFe& ANFe);
    virtual QString ManterProcreferenciado(const TNFe& ANFe);
    virtual QString ManterVprod(double dVProd, double dvDesc);
    virtual QString ManterCst(TpcnCRT dCRT, TCSOSNIcms dCSOSN, TCSTIcms dCST);
    virtual QString ManterdvTotTrib(double dvTotTrib);

    QString MontarPathPDF(const QString& APath) override;

    // The engine's line-break character of texts, "|" without an engine.
    QString CaractereQuebraDeLinha() const;
    QString ManterXProd(const TNFe& aNFE, int inItem);
    double CalcularValorLiquidoItem(const TNFe& ANFE, int ANItem, TValorLiquidoFlag ATipoCalculo);
    double CalcularValorLiquidoItem(const TNFe& ANFE, int ANItem);
    double CalcularValorDescontoItem(const TNFe& ANFE, int ANItem);
    double CalcularValorDescontoTotal(const TNFe& ANFE);

protected:
    void Notification(TZOReComponent* AComponent, TOperation Operation) override;
    // "<operação> não implementado em: <classe>".
    [[noreturn]] void NaoImplementado(const QString& AOperacao) const;
    // Runs the print with the flag set to the value and gives the old value back, also when
    // the print fails.
    template <typename F>
    static void ComValor(bool& flag, bool valor, F&& imprimir) {
        struct Devolver {
            bool& f;
            bool antes;
            ~Devolver() { f = antes; }
        } devolver{flag, flag};
        flag = valor;
        imprimir();
    }
    // The document to print: the given one, else the engine's first; none raises
    // "Componente ZOReNFe não atribuído" (no engine) or returns null (engine without documents).
    TNFe* DocumentoOuPrimeiro(TNFe* ANFe) const;

private:
    friend class TZOReNFe;
    TZOReNFe* FZOReNFe = nullptr;
    TZOReTipoImpressao FTipoDANFE = tiRetrato;
    bool FQuebraLinhaEmDetalhamentos = true;
    bool FImprimeTotalLiquido = false;
    TpcnTributos FImprimeTributos = trbNormal;
    bool FExibeICMSDesoneradoComoDesconto = false;
    bool FExibeTotalTributosItem = false;
    TinfAdcProd FExibeInforAdicProduto = infDescricao;
    bool FImprimeCodigoEan = false;
    bool FImprimeInfContr = true;
    bool FImprimeNomeFantasia = false;
    bool FImprimeXPedNItemPed = false;
};

}  // namespace zunfo
