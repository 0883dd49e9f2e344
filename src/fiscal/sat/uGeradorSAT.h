#pragma once
// GerarCFe: the stored sale of a company through the JSON request builders: its CF-e
// authorised (header, items with their taxes, payments and installments read with bound
// values), cancelled or its session asked, and the answers recorded in the sale.
//
// Recording an authorisation or a cancellation is one transaction; when it fails nothing of
// it stays and the call raises with the step's message (the coupon is kept as the device's
// file). A sale that already has a coupon is not sent again, nor a cancelled one cancelled.
#include "fiscal/sat/uComunicadorServerSAT.h"

#include <QDateTime>
#include <QString>

namespace zunfo {

class TQuery;

class GerarCFe {
public:
    GerarCFe();
    ~GerarCFe();

    bool Autorizar1(int Ven_001, int Emp_001);
    bool Cancelar(int Ven_001, int Emp_001);
    // Shows the return code and the message of the sale's session.
    bool Consultar(int Ven_001, int Emp_001);

    int iVen_001 = 0;
    int iEmp_001 = 0;
    QString mensagem;
    int codigoRet = 0;
    // The print after an authorisation (see AutorizarCFe).
    TImprimirExtratoJson OnImprimirExtrato;
    // The request object of the last authorisation.
    const TNotaFiscal::Json& UltimoPedido() const { return m_pedido; }

private:
    void AtualizarSituacaoCFe(const QString& chave, const QString& chaveCancelamento, const QString& xml,
                              const QDateTime& emissao, int numeroCFe, const QString& tipo, int sessao,
                              const QString& serie);
    void AtualizarDadosVendaCFe(const QString& xml, TQuery& cabecalho, TQuery& pagamentos, TQuery& itens);
    void abreVenda(TQuery& q);
    TNotaFiscal::Json m_pedido;
};

}  // namespace zunfo
