// The order side of the Delivery Much connector: the polling cycle, storing with the receipt
// confirmation, and the reading of the order document into the order model.
#include "marketplace/deliverymuch/Integracao.DeliveryMuch.h"

#include "core/Helper.System.h"
#include "core/uArredondamento.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Helper.StrIntegracao.h"
#include "marketplace/deliverymuch/Beans.Pedido.DeliveryMuch.h"
#include "marketplace/uLeituraPedidos.h"

#include <QUrl>
#include <QTimeZone>

namespace zunfo::Integracao::DeliveryMuch {
namespace {

using namespace Beans::Pedido::DeliveryMuch;
using Campos::TItensPacote;
using Campos::TItensPedido;
using Campos::TPagamento;
using Campos::TPedido;
using H = THelperStrIntegracao;
using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;

const QString kCRLF = QStringLiteral("\r\n");

using Leitura::AcrescentaLinha;

// Also protects a division in leItens, so a quantity used as a divisor has to go through here
// first.
double qtde(double q) { return Leitura::QuantidadeOuUm(q); }
QString inteiroDe(double v) { return Leitura::ParteInteira(v); }
void acrescentaLinha(QString& texto, const QString& linha) { AcrescentaLinha(texto, linha); }

double trunc2(double v) { return THelperSystem::doTruncaValores(v, 2); }

// A text with an offset is converted to the machine's zone: 12:00Z becomes 09:00 at UTC-3. A text
// without one is taken as local time already. Empty or unreadable text gives an invalid QDateTime
// and no exception, so a bad date does not cost the order.
QDateTime dataLocal(const QString& aIso) {
    QDateTime d = QDateTime::fromString(aIso.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(aIso.trimmed(), Qt::ISODate);
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

// Visits the options in document order. It cannot be stopped early: a return inside the callback
// ends only the current option, so callers that want to stop keep a flag, as IsItensSubGrupoValido
// does.
template <class F>
void paraCadaOpcao(const std::vector<TGroupsDTO>& aGrupos, F&& f) {
    for (const TGroupsDTO& g : aGrupos)
        for (const TSubgroupsDTO& s : g.Subgroups)
            for (const TItemsDTO& i : s.Items) f(i);
}

// Turns an option into a sub line. aLinha is the number of the line it belongs to, stored in
// ItemOpcional, and leItens later matches copies by it. ValorTotal is the option's price, not
// multiplied by its quantity.
std::unique_ptr<TItensPedido> subLinha(const TItemsDTO& aOpcao, int aLinha) {
    auto s = TItensPedido::New();
    s->CodigoInterno = H::SomenteNumeros(aOpcao.Id_Erp);
    s->CodigoRecebido = aOpcao.Id_Erp;
    s->Descricao = aOpcao.Name;
    s->ValorTotal = aOpcao.Price;
    s->ItemOpcional = aLinha;
    s->Quantidade = qtde(aOpcao.Quantity);
    return s;
}

// Builds a package part under line aLinha. The caller chooses the internal code, "0" where the
// option stands for no product, while CodigoRecebido keeps what the platform sent.
std::unique_ptr<TItensPacote> parte(const QString& aCodigo, const QString& aDescricao, const char* aTipo,
                                    const TItemsDTO& aOpcao, int aLinha) {
    auto p = TItensPacote::New();
    p->CodigoInterno = aCodigo;
    p->CodigoRecebido = aOpcao.Id_Erp;
    p->ItemPai = aLinha;
    p->Tipo = QString::fromLatin1(aTipo);
    p->Descricao = aDescricao;
    p->DescricaoRecebida = aOpcao.Name;
    p->Quantidade = qtde(aOpcao.Quantity);
    p->ValorTotal = aOpcao.Price;
    return p;
}

}  // namespace

// ---- the cycle and storing ----

iIntegracao& TIntegracaoDeliveryMuch::doIniciaMonitoramento() {
    // Scope guard: its destructor empties the order list on every way out, an exception included,
    // so the orders of one cycle cannot be processed again in the next.
    struct TLibera {
        TIntegracaoDeliveryMuch& c;
        ~TLibera() {
            c.FListaPedidos.clear();
            c.FTemListaPedidos = false;
        }
    } libera{*this};
    return doCicloMonitoramento(
        [this] {
            doProcessaLoopAceiteOuRejeicaoIntegracao();
            doProcessaLoopDeliveryPronto();
            QString resposta;
            // Only a 200 answer is parsed. After any other status the list is still as the guard
            // of the previous cycle left it, empty, and doProcessaDelivery finds nothing to store.
            if (doCapturaPollingPedidosR4D(resposta) == 200) doParseJSONPedido(resposta);
            doProcessaDelivery();
        },
        true);
}

// Returns the HTTP status and leaves the body in aResponse. The filter asks only for open orders
// that still wait for the store. The store id is percent-encoded, since a character such as "&" in
// it would otherwise start a new parameter.
int TIntegracaoDeliveryMuch::doCapturaPollingPedidosR4D(QString& aResponse) {
    garanteEmpresa();
    const QString url = doCapturaUrlApiDeliveryMuch() + QStringLiteral("/orders?company.id=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(FMerchantId)) +
                        QStringLiteral("&stage=WAITING_COMPANY&status=OPENED");
    return doEnviaRequestR4D(url, TRESTRequestMethod::rmGET, {}, QString(), aResponse);
}

// Only 204 counts as confirmed. A failure is logged and not raised, because the order is already
// stored; if the platform lists it again, doProcessaDelivery finds the reference and confirms it
// once more.
void TIntegracaoDeliveryMuch::confirmaRecebimento(const QString& aReferencia, const QString& aCurta) {
    if (doConfirmaDeliveryIntegracaoR4D(aReferencia) == 204)
        doEnviaLog(QStringLiteral("Integração realizada com sucesso DELIVERYMUCH [ #") + aCurta + QStringLiteral(" ]"));
    else
        doEnviaLog(QStringLiteral("Erro ao atualizar status integração DELIVERYMUCH [ #") + aCurta + QStringLiteral(" ]"));
}

iIntegracao& TIntegracaoDeliveryMuch::doProcessaDelivery() {
    // Both tests are needed: FTemListaPedidos says that the answer held orders, yet the list can
    // still be empty when none of them could be read.
    if (!FTemListaPedidos || FListaPedidos.empty()) {
        doEnviaLog(QStringLiteral("[200] Não existem Pedidos pendentes"));
        return *this;
    }
    for (const auto& pedido : FListaPedidos) {
        try {
            // The writer gets a plain pointer; the order stays owned by FListaPedidos, so the list
            // must not change inside this loop.
            const auto crud = novoCrud(pedido.get());
            if (crud->IsReferenciaExiste()) {
                doEnviaLog(QStringLiteral("DELIVERY já integrado [ #") + pedido->ReferenciaCurta + QStringLiteral(" ]"));
                // Stored before, but its receipt never reached the platform (a stop between
                // storing and confirming): confirmed now, still one sale.
                if (!m_jaRecebidos.contains(pedido->Referencia)) confirmaRecebimento(pedido->Referencia, pedido->ReferenciaCurta);
                continue;
            }
            doEnviaLog(QStringLiteral("Processando DELIVERY [ #") + pedido->ReferenciaCurta + QStringLiteral(" ]"));
            // The receipt goes out only after the order is stored. The other way round, a stop in
            // between would leave the platform with a confirmed order that was never saved.
            if (crud->IsPedidoGravado()) confirmaRecebimento(pedido->Referencia, pedido->ReferenciaCurta);
        } catch (const EAbort&) {
            // EAbort ends the whole loop, whereas other standard exceptions cost only the current
            // order. This handler has to stay ahead of the general one.
            throw;
        } catch (const std::exception& e) {
            doEnviaLog(QStringLiteral("[ERRO AO PROCESSAR DELIVERY #") + pedido->Referencia + QStringLiteral("] ") + kCRLF +
                       QStringLiteral(" -> ") + TextoDaFalha(e));
        }
    }
    return *this;
}

// ---- reading ----

iIntegracao& TIntegracaoDeliveryMuch::doParseJSONPedido(const QString& AJSON) {
    // The state is cleared before anything can fail, so a broken answer leaves an empty list and
    // not the orders of the one before.
    FListaPedidos.clear();
    FTemListaPedidos = false;
    m_jaRecebidos.clear();
    // The catalogue may change between readings; within one answer a code is looked up once.
    doLimpaCatalogo();
    const JsonMapa::Json j = JsonMapa::Analisa(AJSON);
    // An answer that is no object fails as a whole, unlike a single bad order, which is caught
    // inside the loop below.
    if (!j.is_object()) throw EIntegracao(QStringLiteral("A resposta de pedidos da Delivery Much não é um objeto JSON."));
    const JsonMapa::Json* docs = TUtilJson::Chave(j, QStringLiteral("docs"));
    if (!docs || !docs->is_array() || docs->empty()) return *this;
    // Set before any order has been read, so it means that the answer had orders, not that the
    // list has entries.
    FTemListaPedidos = true;
    for (const JsonMapa::Json& elemento : *docs) {
        // Declared outside the try so that the handler can report what was known before the
        // failure. Both are still empty when LeDocumento itself failed.
        QString referencia, curta;
        try {
            if (!elemento.is_object()) throw EIntegracao(QStringLiteral("o pedido não é um objeto JSON"));
            const TDocsDTO doc = LeDocumento(elemento);
            referencia = doc.Id.trimmed();
            curta = doc.Code;
            if (referencia.isEmpty()) throw EIntegracao(QStringLiteral("o pedido não tem \"id\""));
            auto pedido = TPedido::New();
            // An order enters the list only once it is filled completely. If this call throws, the
            // half-filled object is destroyed with its unique_ptr and the reference is not marked
            // as received.
            leDocumento(doc, AJSON, *pedido);
            if (doc.Integrated) m_jaRecebidos.insert(referencia);
            FListaPedidos.push_back(std::move(pedido));
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // One order that cannot be read holds back no other.
            doRegistraPedidoIlegivel(referencia, curta, QString::fromStdString(elemento.dump()), TextoDaFalha(e));
        }
    }
    return *this;
}

// Fills an order that was just created. aJson is the text of the whole answer, so all orders of
// one poll hold the same text. An exception from here makes the caller drop the order and register
// it as unreadable.
void TIntegracaoDeliveryMuch::leDocumento(const TDocsDTO& d, const QString& aJson, TPedido& p) {
    p.Json = aJson;
    p.Referencia = d.Id;
    p.ReferenciaCurta = d.Code;
    p.TipoIntegracao = DadosPlataforma().Nome;
    p.DataHoraPedido = dataLocal(d.Created_At);
    p.SetObservacao(QString());
    // Only the exact text "DELIVERY" is a delivery. A missing or unknown method therefore counts
    // as pickup.
    p.RetiradaLocal = d.Delivery_Form.Method != QLatin1String("DELIVERY");
    p.Tipo = d.Delivery_Form.Method;
    p.SubTotal = d.Payment.Subtotal;
    p.TaxaEntrega = d.Payment.Delivery;
    p.Total = d.Payment.Total;
    p.Troco = d.Payment.Change;
    p.ContadorPedidos = d.Consumer.Orders_Company;
    // A fixed starting status; the status and stage sent by the platform are not copied.
    p.Status = QStringLiteral("PLACED");
    p.TipoPedido = Campos::TTipoPedido::tpEntrega;

    auto cliente = Campos::TCliente::New();
    QString documento = H::SomenteNumeros(d.Invoice_Document_Number);
    // The length picks the check: a CPF has 11 digits and a CNPJ 14, so anything above 11 is
    // tested as a CNPJ. A number that fails is dropped and the field stays empty. Either kind
    // lands in the CPF field.
    const bool valido = documento.size() > 11 ? ValidaCNPJ(documento) : ValidaCPF(documento);
    cliente->CPF = valido ? documento : QString();
    cliente->IdDelivery = d.Consumer.Id;
    cliente->Nome = H::ToUpperTrim(d.Consumer.Name);
    cliente->Fone1 = THelperSystem::doLimparString(d.Consumer.Phone);
    const TAddressDTO& e = d.Delivery_Form.Address;
    cliente->CEP = THelperSystem::doLimparString(e.Postal_Code);
    cliente->Rua = H::ToUpperTrim(e.Street);
    cliente->Bairro = H::ToUpperTrim(e.District);
    cliente->Complemento = H::ToUpperTrim(e.Complement);
    cliente->Cidade = H::ToUpperTrim(e.City);
    cliente->UF = H::ToUpperTrim(e.State_Acronym);
    cliente->PontoReferencia = H::ToUpperTrim(e.Reference);
    cliente->Numero = e.Number;
    p.Cliente = std::move(cliente);

    if (d.Fees.Service_Fee > 0) {
        p.ValorAcrescimo = d.Fees.Service_Fee;
        p.SetDescricaoBeneficio(QStringLiteral("** TAXA DELIVERY MUCH ") + FormataValor(d.Fees.Service_Fee));
    }
    // Tests the presence flag and not the discount, so a coupon worth 0 is still recorded with its
    // code.
    if (d.Payment.TemCoupon) {
        p.ValorDesconto = d.Payment.Coupon.Discount;
        p.CupomDesconto = d.Payment.Coupon.Code;
        p.SetDescricaoBeneficio(QStringLiteral("** CUPOM DE DESCONTO R$ ") + FormataValor(d.Payment.Coupon.Discount));
    }

    // One writer for every lookup of this order.
    const auto crud = novoCrud(&p);

    auto pagamento = TPagamento::New();
    // The paid value starts equal to the total; only a cash order with a change amount replaces it
    // further down.
    pagamento->Valor = d.Payment.Total;
    pagamento->ValorPago = d.Payment.Total;
    const TPayment_FormDTO& f = d.Payment.Payment_Form;
    // Shared by PIX and ONLINE. The query asks whether the method is missing, so the negated test
    // means that it is known. For an unknown one the payment falls back to the default method, its
    // name gets the not-found mark, and the code is handed to doAdicionaFormaPagamento.
    const auto mapeado = [&](const QString& codigo, const QString& nome, const QString& registro) {
        if (!crud->IsFormaPagamentoNaoExiste(codigo, false)) {
            pagamento->Codigo = codigo;
            pagamento->Nome = nome;
            return;
        }
        pagamento->FormaPadrao = true;
        pagamento->Nome = QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado) + nome;
        crud->doAdicionaFormaPagamento(p.TipoIntegracao, codigo, registro);
    };
    if (f.Method == QLatin1String("MONEY")) {
        // "1" is this system's own cash method, not a code of the platform.
        pagamento->Codigo = QStringLiteral("1");
        pagamento->IdInterno = 1;
        pagamento->Nome = QStringLiteral("DINHEIRO");
        // For a total of 42.50 and a note of 50, ValorPago becomes 50. With change 0 it keeps
        // 42.50.
        if (f.Change > 0) pagamento->ValorPago = f.Change;
    } else if (f.Method == QLatin1String("PIX")) {
        mapeado(QStringLiteral("999998"), QStringLiteral("PIX"), QStringLiteral("PIX"));
    } else if (f.Method == QLatin1String("ONLINE")) {
        // Tested before the card, so an online payment that also carries card data is booked under
        // this code and not under the card's id.
        mapeado(QStringLiteral("999997"), QStringLiteral("ONLINE"), QStringLiteral("ONLINE"));
    } else if (f.TemCard) {
        // Any remaining method with a card object uses the platform's card id as the code.
        const QString codigo = QString::number(f.Card.Id);
        if (!crud->IsFormaPagamentoNaoExiste(codigo, false)) {
            pagamento->Codigo = codigo;
            pagamento->Nome = f.Card.Name;
        } else {
            // Unlike mapeado, this keeps the code on the payment even when it is unknown, and
            // registers it under the marked name.
            pagamento->Codigo = codigo;
            pagamento->FormaPadrao = true;
            pagamento->Nome = QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado) + f.Card.Name;
            crud->doAdicionaFormaPagamento(p.TipoIntegracao, codigo, pagamento->Nome);
        }
    } else {
        // Neither a known method nor a card: there is no code to register, so only the marked text
        // of the method is kept.
        pagamento->FormaPadrao = true;
        pagamento->Nome = QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado) + f.Method;
    }
    p.ListaPagamentos.push_back(std::move(pagamento));

    // Both counters run through the whole order and are passed by reference, so line and fraction
    // numbers stay unique across products.
    int linha = 0, fracao = 0;
    for (const TProductsDTO& produto : d.Products) leItens(produto, p, linha, fracao);
}

// ---- the option sums ----

int TIntegracaoDeliveryMuch::doQtdeSaboresItem(const TGrupos& aGrupos) const {
    // Counts entries and not quantities: a flavour sent once with quantity 2 adds 1.
    int n = 0;
    paraCadaOpcao(aGrupos, [&](const TItemsDTO& i) { n += H::IsProduto(i.Id_Erp) ? 1 : 0; });
    return n;
}

double TIntegracaoDeliveryMuch::doMediaValorItem(const TGrupos& aGrupos) const {
    double soma = 0;
    int n = 0;
    paraCadaOpcao(aGrupos, [&](const TItemsDTO& i) {
        if (!H::IsProduto(i.Id_Erp)) return;
        soma += i.Price;
        ++n;
    });
    // Flavours at 40.00 and 45.50 give 85.50 / 2 = 42.75. Without a flavour the result is 0
    // instead of a division by zero.
    return n == 0 ? 0 : RoundABNT(soma / n, 2);
}

double TIntegracaoDeliveryMuch::doMaiorValorItem(const TGrupos& aGrupos) const {
    double maior = 0;
    bool algum = false;
    paraCadaOpcao(aGrupos, [&](const TItemsDTO& i) {
        if (!H::IsProduto(i.Id_Erp)) return;
        // The first flavour sets the starting value, so the initial 0 never competes with real
        // prices.
        maior = algum ? qMax(maior, i.Price) : i.Price;
        algum = true;
    });
    return maior;
}

double TIntegracaoDeliveryMuch::doSomaOpcionais(const TGrupos& aGrupos) const {
    // Adds only the entries classed as IsOpcional, each at its price without its quantity.
    double soma = 0;
    paraCadaOpcao(aGrupos, [&](const TItemsDTO& i) { soma += H::IsOpcional(i.Id_Erp) ? i.Price : 0; });
    return soma;
}

double TIntegracaoDeliveryMuch::doSomaOpcionaisGeral(const TGrupos& aGrupos) const {
    // Adds every entry, flavours and additions included; this is what the SUM rule works with.
    double soma = 0;
    paraCadaOpcao(aGrupos, [&](const TItemsDTO& i) { soma += i.Price; });
    return soma;
}

// ---- validity ----

bool TIntegracaoDeliveryMuch::IsCodigoExternoValido(const QString& aCodigoExterno) {
    if (aCodigoExterno.trimmed().isEmpty()) return false;
    // A template is accepted by its form alone, because its flavours are checked one by one as
    // options. Products and combos must exist in the store's own records, while additions at the
    // end again need only the right form.
    if (H::IsTemplate(aCodigoExterno)) return true;
    const QString digitos = H::SomenteNumeros(aCodigoExterno);
    if (H::IsProduto(aCodigoExterno) || H::IsCombo(aCodigoExterno))
        return doProdutoExiste(digitos, 0);
    if (H::IsOpcional(aCodigoExterno)) {
        bool ok = false;
        // toInt fails for an empty text and for a number beyond int, and then the code counts as
        // invalid without a lookup.
        const int id = digitos.toInt(&ok);
        return ok && doOpcionalExiste(id);
    }
    return H::IsAdicional(aCodigoExterno) || H::IsAdicionalComTamanho(aCodigoExterno);
}

bool TIntegracaoDeliveryMuch::IsItensSubGrupoValido(const TGrupos& aGrupos) {
    bool valido = true;
    paraCadaOpcao(aGrupos, [&](const TItemsDTO& i) {
        // Once one code has failed, the flag skips the remaining checks, and with them their
        // lookups. Without any option the result is true.
        if (valido && !IsCodigoExternoValido(H::ToUpperTrim(i.Id_Erp))) valido = false;
    });
    return valido;
}

// leItens makes its lines out of flavours, so a template without one would put nothing on the
// order.
bool TIntegracaoDeliveryMuch::IsTemplatePossuiProduto(const TGrupos& aGrupos) const { return doQtdeSaboresItem(aGrupos) > 0; }

bool TIntegracaoDeliveryMuch::IsItemValido(const TProductsDTO& aJsonProduto) {
    const QString codigo = H::ToUpperTrim(aJsonProduto.Id_Erp);
    // The tests on the text come first, so a line without a usable code costs no lookup.
    if (codigo.isEmpty() || !H::IsPossuiTipoCodigo(codigo)) return false;
    if (H::IsProduto(codigo) && !IsCodigoExternoValido(codigo)) return false;
    // These kinds may only hang under a product. As the code of a line of their own they make the
    // line invalid.
    if (H::IsOpcional(codigo) || H::IsAdicional(codigo) || H::IsAdicionalComTamanho(codigo)) return false;
    if (!IsItensSubGrupoValido(aJsonProduto.Groups)) return false;
    // Only a template must bring a flavour; for the other kinds this is true at once.
    return !H::IsTemplate(codigo) || IsTemplatePossuiProduto(aJsonProduto.Groups);
}

// ---- lines ----

void TIntegracaoDeliveryMuch::leItens(const TProductsDTO& aProduto, TPedido& p, int& aLinha, int& aFracao) {
    // Adds the lines of one product by one of four paths, marked A to D below. An invalid line is
    // never dropped: it goes through A and stays readable for the store.
    const QString codigo = H::ToUpperTrim(aProduto.Id_Erp);
    const QString digitos = H::SomenteNumeros(codigo);
    // Not const, because the template path appends its additions to it before it reaches a line.
    QString nota = H::ToUpperTrim(aProduto.Comment);
    const double quantidade = aProduto.Quantity;
    // Starts the main line for paths A, C and D. Each call uses up the next line number, so it
    // must run once per line. It copies nota as it stands at the time of the call.
    const auto principal = [&] {
        auto item = TItensPedido::New();
        item->ItemOpcional = ++aLinha;
        item->CodigoRecebido = aProduto.Id_Erp;
        item->DescricaoRecebida = aProduto.Name;
        item->Quantidade = quantidade;
        item->ValorTotal = quantidade * aProduto.Total_Price;
        item->Observacao = nota;
        item->Tamanho = QStringLiteral("M");
        return item;
    };
    // An empty code is shown as "(N/C)", any other in brackets, such as "(P12)" for P12.
    const auto naoEncontrado = [](const QString& c) {
        return c.trimmed().isEmpty() ? QStringLiteral("(N/C)") : QLatin1Char('(') + c + QLatin1Char(')');
    };

    // A: a line that cannot be mapped keeps its text on the default product.
    if (!IsItemValido(aProduto)) {
        auto item = principal();
        // A quantity of 0 would divide by zero.
        item->ValorUnitario = aProduto.Total_Price / qtde(quantidade);
        if (!aProduto.Size_Options.Size.Name.isEmpty())
            acrescentaLinha(item->Observacao, QStringLiteral("Tamanho ") + H::ToUpperTrim(aProduto.Size_Options.Size.Name));
        // A line may be invalid only because of one of its options. If the digits still name an
        // existing product, that product is kept and only the options are turned into text.
        if (doProdutoExiste(digitos, 0)) {
            item->ProdutoPadrao = false;
            item->CodigoInterno = digitos;
            item->Descricao = aProduto.Name;
        } else {
            item->ProdutoPadrao = true;
            item->CodigoInterno = QString::fromLatin1(TIntegracaoCRUD::kCodigoProdutoPadrao);
            item->Descricao = QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado) + naoEncontrado(codigo) +
                              QLatin1Char(' ') + aProduto.Name;
        }
        // Each option becomes a descriptive part with code "0". The count in its text covers the
        // whole line: an option with quantity 2 on a line of 3 reads "6x".
        paraCadaOpcao(aProduto.Groups, [&](const TItemsDTO& o) {
            auto pt = parte(QStringLiteral("0"),
                            QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado) + naoEncontrado(o.Id_Erp.trimmed()) +
                                QLatin1Char(' ') + inteiroDe(qtde(o.Quantity) * quantidade) + QStringLiteral("x ") +
                                H::ToUpperTrim(o.Name) + QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado),
                            "A", o, item->ItemOpcional);
            // The part is only text, so it must not bring a price beside the line's own total.
            pt->ValorTotal = 0;
            item->ListaSubItensPacote.push_back(std::move(pt));
        });
        p.ListaItens.push_back(std::move(item));
        return;
    }

    // B: a split product (a pizza of flavours sharing the price).
    if (H::IsTemplate(codigo)) {
        const double precoTamanho = aProduto.Size_Options.Size.Price;
        double base = precoTamanho;
        double resultado = 0;
        double unitarioSoma = 0;
        const double somaOpcionais = doSomaOpcionais(aProduto.Groups);
        // Number of the current flavour, from 1, running across all groups because n was counted
        // over all of them too. The last share is found by comparing the two.
        int sabor = 0;
        const int n = doQtdeSaboresItem(aProduto.Groups);
        const bool fracionado = n > 1;
        // Several units of a split product cannot share one set of fractions, so every further
        // unit is written out as lines of its own after the loops.
        const bool repete = fracionado && quantidade > 1;
        double acumOpcionais = 0, acumBase = 0;
        const QString tamanho = H::ToTamanho(codigo);
        // The copies are patterns for those further units. pendentes holds the options back until
        // the last flavour is known.
        std::vector<std::unique_ptr<TItensPedido>> copiasSabor, copiasOpcionais, pendentes;
        TItensPedido* ultimo = nullptr;
        TItensPedido* ultimaCopia = nullptr;

        for (const TGroupsDTO& g : aProduto.Groups) {
            // The rule sets the price from the flavours plus the size price. With a size price of
            // 10 and flavours at 40 and 50, a single AVG group gives 45 + 10 = 55, and a single
            // MAX_VALUE group 50 + 10 = 60.
            if (g.Rule == QLatin1String("AVG") || g.Rule == QLatin1String("AVERAGE"))
                resultado = doMediaValorItem(aProduto.Groups) + (precoTamanho != 0 ? base : 0);
            else if (g.Rule == QLatin1String("MAX_VALUE"))
                resultado = doMaiorValorItem(aProduto.Groups) + (precoTamanho != 0 ? base : 0);
            else if (g.Rule == QLatin1String("SUM")) {
                resultado = (doSomaOpcionaisGeral(aProduto.Groups) + base) * quantidade;
                // Kept without the quantity that resultado carries, because ValorUnitario below
                // has to be the price of one unit.
                unitarioSoma = doSomaOpcionaisGeral(aProduto.Groups) + base;
            }
            if (resultado > 0) base = resultado;
            if (fracionado) ++aFracao;

            for (const TSubgroupsDTO& sg : g.Subgroups) {
                for (const TItemsDTO& o : sg.Items) {
                    const QString oc = H::ToUpperTrim(o.Id_Erp);
                    if (H::IsProduto(oc)) {
                        ++sabor;
                        auto item = TItensPedido::New();
                        item->ItemOpcional = ++aLinha;
                        if (fracionado) {
                            // Each share is cut to cents and the running sum is kept. A base of
                            // 100 over 3 flavours gives 33.33 each and a sum of 99.99, so the last
                            // one becomes 33.33 + 0.01 = 33.34.
                            double parteOpcionais = trunc2(somaOpcionais / n);
                            acumOpcionais = trunc2(acumOpcionais + parteOpcionais);
                            double parteBase = trunc2(base / n);
                            acumBase = trunc2(acumBase + parteBase);
                            // The last flavour takes what the cuts left, so the shares add up.
                            if (sabor == n) {
                                // The running sum already includes this flavour's own share, so
                                // the difference is just the remainder.
                                parteOpcionais = RoundABNT(parteOpcionais + (somaOpcionais - acumOpcionais), 2);
                                parteBase = RoundABNT(parteBase + (base - acumBase), 2);
                            }
                            item->Fracionado = aFracao;
                            item->Acrescimo = parteOpcionais;
                            item->ValorTotal = parteBase + parteOpcionais;
                            item->QuantidadeJson = o.Quantity;
                            item->Quantidade = Leitura::FracaoSabor(n, sabor);
                        } else {
                            // A single flavour carries the whole price: base 40 with options of 5
                            // and quantity 2 gives (40 + 5) * 2 = 90.
                            item->Acrescimo = somaOpcionais;
                            item->Fracionado = 0;
                            item->Quantidade = qtde(quantidade);
                            item->QuantidadeJson = qtde(quantidade);
                            item->ValorTotal = (base + somaOpcionais) * item->Quantidade;
                        }
                        item->CodigoInterno = H::SomenteNumeros(oc);
                        item->CodigoRecebido = o.Id_Erp;
                        item->Descricao = o.Name;
                        item->DescricaoRecebida = o.Name;
                        item->Tamanho = tamanho;
                        item->ValorUnitario = g.Rule == QLatin1String("SUM") ? unitarioSoma : base;
                        // The plain pointer stays valid after the move below: the unique_ptr
                        // changes hands, but the object stays where it is.
                        ultimo = item.get();
                        if (repete) {
                            // Copied before the note and the sub lines are attached, so the
                            // pattern holds neither; both are added to the copies separately.
                            copiasSabor.push_back(item->CopiaSemFilhos());
                            ultimaCopia = copiasSabor.back().get();
                        }
                        p.ListaItens.push_back(std::move(item));
                    } else if (H::IsOpcional(oc)) {
                        auto s = subLinha(o, aLinha);
                        if (repete) copiasOpcionais.push_back(s->CopiaSemFilhos());
                        // The options go to the last flavour line, which is not known while the
                        // loops still run.
                        pendentes.push_back(std::move(s));
                    } else if (H::IsAdicional(oc) || H::IsAdicionalComTamanho(oc)) {
                        // An addition to a split product becomes a line of the note and not a sub
                        // line.
                        acrescentaLinha(nota, H::ToUpperTrim(o.Name));
                    }
                }
            }
        }
        if (ultimo) {
            ultimo->Observacao = nota;
            // The pattern of the last flavour gets the note too, so each further unit shows it.
            if (ultimaCopia) ultimaCopia->Observacao = nota;
            // Options whose code had no digits have an empty internal code and are left out here,
            // as in the copies below.
            for (auto& s : pendentes)
                if (!s->CodigoInterno.isEmpty()) ultimo->ListaSubItens.push_back(std::move(s));
        }
        if (repete) {
            // Starts at 1 because the first unit is already on the order: quantity 3 adds two
            // units, and 2.5 is cut to 2 and adds one.
            for (qint64 r = 1; r < qint64(std::trunc(quantidade)); ++r) {
                // A new fraction number for each unit keeps its flavours together and apart from
                // those of the other units.
                ++aFracao;
                for (const auto& c : copiasSabor) {
                    // Copied again for each unit, since every line needs its own object and number
                    // while the pattern stays unchanged.
                    auto item = c->CopiaSemFilhos();
                    item->ItemOpcional = ++aLinha;
                    item->Fracionado = aFracao;
                    for (const auto& co : copiasOpcionais) {
                        // c still has the line number of the first unit, which is also the number
                        // its options got in subLinha. The match has to use that old number; the
                        // new one is set only on the fresh copy.
                        if (co->ItemOpcional != c->ItemOpcional || co->CodigoInterno.isEmpty()) continue;
                        auto s = co->CopiaSemFilhos();
                        s->ItemOpcional = aLinha;
                        item->ListaSubItens.push_back(std::move(s));
                    }
                    p.ListaItens.push_back(std::move(item));
                }
            }
        }
        return;
    }

    const bool combo = H::IsCombo(codigo);
    auto item = principal();
    item->CodigoInterno = digitos;
    item->Descricao = aProduto.Name;
    double somaOpcionais = 0;
    if (!combo) {
        // C: a product, with its size where it is sold by size.
        item->ValorUnitario = aProduto.Size_Options.Size.Price;
        if (consultas().IsVendePorTamanho(digitos)) {
            const QString nomeTamanho = H::ToUpperTrim(aProduto.Size_Options.Size.Name);
            // A known size replaces the "M" that principal set. An unknown one leaves "M" in place
            // and is written into the note, so the store still sees it.
            if (H::IsTamanho(nomeTamanho)) item->Tamanho = nomeTamanho;
            else acrescentaLinha(item->Observacao, QStringLiteral("Tamanho ") + nomeTamanho);
        }
    } else {
        // D: a part of a combo.
        item->ValorUnitario = aProduto.Total_Price;
    }
    paraCadaOpcao(aProduto.Groups, [&](const TItemsDTO& o) {
        const QString oc = H::ToUpperTrim(o.Id_Erp);
        // Only the digits are compared below, so the marker works whatever letters stand before
        // it.
        const QString od = H::SomenteNumeros(oc);
        // "9999" marks an option that stands for nothing.
        if (od == QLatin1String("9999")) return;
        if (H::IsOpcional(oc)) {
            // The option becomes a sub line with its own price, and that price also goes into the
            // sum for ValorOpcionais.
            item->ListaSubItens.push_back(subLinha(o, item->ItemOpcional));
            somaOpcionais += o.Price;
        } else if (H::IsAdicional(oc) || H::IsAdicionalComTamanho(oc)) {
            // In a combo an addition is only text in the note; under a plain product it is a part
            // with code "0".
            if (combo) acrescentaLinha(item->Observacao, H::ToUpperTrim(o.Name));
            else item->ListaSubItensPacote.push_back(parte(QStringLiteral("0"), H::ToUpperTrim(o.Name), "A", o, item->ItemOpcional));
        } else if (H::IsProduto(oc)) {
            // A product chosen as an option keeps its own digits as the internal code and gets
            // type "P" instead of "A".
            item->ListaSubItensPacote.push_back(parte(od, H::ToUpperTrim(o.Name), "P", o, item->ItemOpcional));
        } else if (!combo) {
            // Reached by codes that IsCodigoExternoValido accepts but that are none of the kinds
            // above, such as a template or combo code used as an option.
            item->ListaSubItensPacote.push_back(parte(QStringLiteral("0"),
                                                      inteiroDe(qtde(o.Quantity) * quantidade) + QStringLiteral("x ") +
                                                          H::ToUpperTrim(o.Name),
                                                      "A", o, item->ItemOpcional));
        }
    });
    // A combo lists its options as sub lines as well, but leaves ValorOpcionais at its default.
    if (!combo) item->ValorOpcionais = somaOpcionais;
    // The walk above uses item by reference, so it can be moved into the order only after it.
    p.ListaItens.push_back(std::move(item));
}

}  // namespace zunfo::Integracao::DeliveryMuch
