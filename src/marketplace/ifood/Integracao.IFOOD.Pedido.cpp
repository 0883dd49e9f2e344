// The iFood order document into the platform-neutral order: header, kind, notes, customer,
// fees, benefits and payments, then the lines (products, templates split into flavours,
// optionals and package parts).
#include "marketplace/ifood/Integracao.IFOOD.h"

#include "core/Helper.System.h"
#include "core/uDecimalText.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Helper.StrIntegracao.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/ifood/Beans.Pedido.Ifood.Distribuido.h"
#include "marketplace/uLeituraPedidos.h"

#include <algorithm>
#include <cmath>

namespace zunfo::Integracao::IFOOD {
namespace {

using namespace Beans::Pedido::Ifood::Distribuido;
using Campos::TCliente;
using Campos::TObjectList;
using Campos::TItensPacote;
using Campos::TItensPedido;
using Campos::TPagamento;
using Campos::TPedido;
using Campos::TTipoPedido;
using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using S = THelperStrIntegracao;

// Ends each entry in the order's list of errors, so every unknown optional stands on its own line.
const QString kCrLf = QStringLiteral("\r\n");

// ISO 8601 with its offset (or "Z") into the station's local time; never through the locale.
QDateTime dataHoraLocal(const QString& aIso, const char* aCampo) {
    // "15:00:00Z" becomes 12:00 on a station three hours behind UTC; a text without an offset is
    // taken as local time already. Empty or malformed text throws with the field's name, so a
    // required time that is absent stops the order.
    const QString texto = aIso.trimmed();
    QDateTime d = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(texto, Qt::ISODate);
    if (!d.isValid())
        throw EIntegracao(QStringLiteral("'%1' não é uma data e hora válida (%2)").arg(texto, QLatin1String(aCampo)));
    return d.toLocalTime();
}

// "##,##0.00" in the program's number format.
QString valor(double v) { return DecimalText::Grouped(v, 2); }

QString upper(const QString& s) { return S::ToUpperTrim(s); }

// The tag of a builder around its work.
template <class F>
auto comTag(const char* aTag, F&& f) {
    // Tags the message of an Exception with the builder's name and passes the result through. The
    // tag is decoded as UTF-8 because it arrives as a plain char pointer.
    try {
        return f();
    } catch (const Exception& e) {
        throw EIntegracao(QString::fromUtf8(aTag) + e.message());
    }
}

// The default product's line text: " *** " + "(code)" or "(N/C)" + " " + the name.
QString textoPadrao(const QString& aCodigo, const QString& aNome) {
    return QStringLiteral(" *** ") + (aCodigo.trimmed().isEmpty() ? QStringLiteral("(N/C)") : QLatin1Char('(') + aCodigo + QLatin1Char(')')) +
           QLatin1Char(' ') + aNome;
}

}  // namespace

bool TIntegracaoIFOOD::IsEqualDouble(double aValor1, double aValor2) {
    // Compares at 15 significant digits, which hides binary rounding: 0.1 + 0.2 and 0.3 both read
    // "0.3" and count as equal, while 10.00 and 10.01 stay different.
    return QString::number(aValor1, 'g', 15) == QString::number(aValor2, 'g', 15);
}

// Rebuilds FPedido from one order document, in the order header, customer, payments, benefits,
// lines. On success FCliente points at the customer that FPedido owns. After an exception the
// order may be half filled, so the caller must not go on to store it;
// doProcessaDeliverysPollingPedidos skips the storing in that case.
iIntegracao& TIntegracaoIFOOD::doParseJSONPedido(const QString& AJSON) {
    FPedido.reset();
    FCliente = nullptr;
    // The catalogue may change between orders; within one a code is looked up once.
    doLimpaCatalogo();
    try {
        const JsonMapa::Json j = JsonMapa::Analisa(AJSON);
        const TBeansIfoodDistribuido doc = LeJson<TBeansIfoodDistribuido>(j);
        // Asks the JSON whether a block was really sent, which the data classes cannot tell. A
        // null or a plain value under the key counts as absent.
        const auto presente = [&](const char* chave) { return j.is_object() && j.contains(chave) && j[chave].is_object(); };
        FPedido = TPedido::New();
        TPedido& p = *FPedido;
        auto cliente = TCliente::New();
        // Remains valid after the customer is moved into the order below, since moving the owner
        // does not move the object.
        FCliente = cliente.get();

        // header
        p.TipoIntegracao = QStringLiteral("IFOOD");
        p.DataHoraPedido = dataHoraLocal(doc.CreatedAt, "createdAt");
        p.DataHoraInicioPreparo = dataHoraLocal(doc.PreparationStartDateTime, "preparationStartDateTime");
        p.IdEvento = doc.Id;
        p.Referencia = doc.Id;
        p.ReferenciaCurta = doc.DisplayId;
        p.SubTotal = doc.Total.SubTotal;
        p.Total = doc.Total.OrderAmount;
        p.TaxaEntrega = doc.Total.DeliveryFee;
        p.SetObservacao(upper(doc.Delivery.Observations));
        p.SetObservacao(upper(doc.ExtraInfo));
        p.TipoRetirada = doc.OrderType;
        p.Logistica = doc.Delivery.DeliveredBy;
        // The count received covers the earlier orders, so this one is added: 0 or an absent value
        // gives 1, the customer's first order.
        p.ContadorPedidos = doc.Customer.OrdersCountOnMerchant + 1;
        // A starting value; the polling step overwrites it with the code of the event that brought
        // the order.
        p.Status = QStringLiteral("PLACED");
        // An INDOOR order counts as collected on site just when its table is exactly "BALCAO",
        // without the cedilla and tilde that the text shown for the counter has.
        p.RetiradaLocal = doc.OrderType == QLatin1String("TAKEOUT") ||
                          (doc.OrderType == QLatin1String("INDOOR") && doc.Indoor.Table == QLatin1String("BALCAO"));

        // fees
        p.ValorAcrescimo = 0;
        for (const TAdditionalFeesDTO& f : doc.AdditionalFees) {
            // Fees add up while each keeps its own line of text: 0.99 and 2.00 give a surcharge of
            // 2.99 and two descriptions.
            p.ValorAcrescimo += f.Value;
            p.SetDescricaoBeneficio(QStringLiteral(" * ") + f.Description + QStringLiteral(" +") + valor(f.Value));
        }

        // kind
        const QString& tipo = doc.OrderType;
        const QString& momento = doc.OrderTiming;
        // Type and timing decide together, and a scheduled kind also needs the schedule block,
        // because its two times are read below. INDOOR orders go by their mode and ignore the
        // timing. A combination not listed leaves TipoPedido as TPedido::New set it.
        if (tipo == QLatin1String("TAKEOUT") && momento == QLatin1String("IMMEDIATE")) p.TipoPedido = TTipoPedido::tpRetiradaBalcao;
        else if (tipo == QLatin1String("DELIVERY") && momento == QLatin1String("IMMEDIATE")) p.TipoPedido = TTipoPedido::tpEntrega;
        else if (tipo == QLatin1String("DELIVERY") && momento == QLatin1String("SCHEDULED") && presente("schedule"))
            p.TipoPedido = TTipoPedido::tpAgendadoEntrega;
        else if (tipo == QLatin1String("TAKEOUT") && momento == QLatin1String("SCHEDULED") && presente("schedule"))
            p.TipoPedido = TTipoPedido::tpAgendadoRetirada;
        else if (tipo == QLatin1String("INDOOR") && doc.Indoor.Mode == QLatin1String("TABLE")) p.TipoPedido = TTipoPedido::tpMesa;
        else if (tipo == QLatin1String("INDOOR") && doc.Indoor.Mode == QLatin1String("DEFAULT"))
            p.TipoPedido = TTipoPedido::tpRetiradaSalao;

        // Reads just the times that belong to the kind found above. Reading them all would throw
        // for times that are rightly absent, such as the delivery time of an order for collection.
        switch (p.TipoPedido) {
        case TTipoPedido::tpEntrega:
            p.DataHoraPrevisaoEntrega = dataHoraLocal(doc.Delivery.DeliveryDateTime, "delivery.deliveryDateTime");
            p.SetObservacao(QStringLiteral("Previsão de Entrega: ") + p.DataHoraPrevisaoEntrega.toString(QStringLiteral("hh:mm")));
            break;
        case TTipoPedido::tpRetiradaBalcao:
            p.DataHoraPrevisaoRetirada = dataHoraLocal(doc.Takeout.TakeoutDateTime, "takeout.takeoutDateTime");
            p.SetObservacao(QStringLiteral("Previsão de Retirada: ") + p.DataHoraPrevisaoRetirada.toString(QStringLiteral("hh:mm")));
            break;
        case TTipoPedido::tpRetiradaSalao: p.PedidoNumeroMesa = QStringLiteral("BALCÃO"); break;
        case TTipoPedido::tpMesa:
            p.PedidoNumeroMesa = upper(doc.Indoor.Table);
            if (!doc.Indoor.Observations.trimmed().isEmpty()) p.SetObservacao(upper(doc.Indoor.Observations));
            break;
        case TTipoPedido::tpAgendadoEntrega:
        case TTipoPedido::tpAgendadoRetirada:
            p.DataHoraAgendamentoInicial = dataHoraLocal(doc.Schedule.DeliveryDateTimeStart, "schedule.deliveryDateTimeStart");
            p.DataHoraAgendamentoFinal = dataHoraLocal(doc.Schedule.DeliveryDateTimeEnd, "schedule.deliveryDateTimeEnd");
            break;
        }
        // The pickup code is noted just for orders that iFood's own couriers deliver.
        if (p.Logistica == QLatin1String("IFOOD")) p.SetObservacao(QStringLiteral("Pickup Code: ") + doc.Delivery.PickupCode);

        // customer
        const TCustomerDTO& c = doc.Customer;
        const TDeliveryAddressDTO& e = doc.Delivery.DeliveryAddress;
        cliente->IdDelivery = c.Id;
        cliente->Nome = upper(c.Name);
        if (!c.DocumentNumber.isEmpty()) cliente->CPF = THelperSystem::doLimparString(c.DocumentNumber);
        // Cut to 19 characters after cleaning, so separators do not use up the room.
        if (!c.Phone.Number.isEmpty()) cliente->Fone1 = THelperSystem::doLimparString(c.Phone.Number).left(19);
        if (!c.Phone.Localizer.isEmpty()) cliente->Fone2 = QStringLiteral("ID: ") + c.Phone.Localizer;
        cliente->CEP = THelperSystem::doLimparString(e.PostalCode);
        cliente->Rua = upper(e.StreetName);
        cliente->Bairro = upper(e.Neighborhood);
        cliente->Cidade = upper(e.City);
        cliente->UF = upper(e.State);
        cliente->PontoReferencia = upper(e.Reference);
        cliente->Complemento = upper(e.Complement);
        cliente->Numero = e.StreetNumber;

        // The document is kept with the order exactly as received.
        p.Json = AJSON;
        // From here on the local variable is empty; the customer is reached through the order or
        // FCliente.
        p.Cliente = std::move(cliente);
        // The order's writer, made only when a card payment needs the platform's methods.
        std::unique_ptr<TIntegracaoCRUD> crud;
        // m_crud merely borrows the writer that the local variable owns. This guard is declared
        // after that variable and so runs before it is destroyed, also on an exception, and m_crud
        // never outlives the writer.
        struct TLimpa {
            TIntegracaoCRUD*& crud;
            ~TLimpa() { crud = nullptr; }
        } limpa{m_crud};
        // Creates the writer at the first call and returns the same one for the later payments of
        // this order.
        const auto escritor = [&]() -> TIntegracaoCRUD& {
            if (!crud) {
                crud = novoCrud(&p);
                m_crud = crud.get();
            }
            return *crud;
        };

        // payments
        for (const TMethodsDTO& m : doc.Payments.Methods) {
            auto pg = TPagamento::New();
            pg->FormaPadrao = false;
            pg->IdInterno = 0;
            pg->Nome = m.Method;
            pg->Codigo = m.Method;
            pg->Valor = m.Value;
            // Decides between three cases: paid online, cash, and everything else paid on
            // delivery, which is checked against the platform's own payment methods.
            pg->PrePagamento = m.Type == QLatin1String("ONLINE");
            if (pg->PrePagamento) {
                // All online payments share one code whatever the method; the name still shows the
                // method received.
                pg->Codigo = QStringLiteral("IFOOD_ONLINE");
            } else if (m.Method == QLatin1String("CASH")) {
                pg->Nome = QStringLiteral("DINHEIRO");
                pg->Codigo = QStringLiteral("DIN");
                // ValorPago is what the customer hands over: a payment of 42 with 50 here needs 8
                // in change. It is left alone when no change was asked for.
                if (m.Cash.ChangeFor > 0) pg->ValorPago = m.Cash.ChangeFor;
            } else {
                // With a brand the code reads "brand - method", so each brand can be its own
                // payment method on the platform. Without one, the bare method stays as the code.
                if (!m.Card.Brand.isEmpty()) pg->Codigo = m.Card.Brand + QStringLiteral(" - ") + m.Method;
                // An unknown code does not stop the order: the payment is marked as default and
                // its name starts with " *** " so that it stands out. With a brand, the code is
                // also registered, so that it can be known to later orders.
                if (escritor().IsFormaPagamentoNaoExiste(pg->Codigo, false)) {
                    pg->FormaPadrao = true;
                    pg->Nome = QStringLiteral(" *** ") + m.Method;
                    if (!m.Card.Brand.isEmpty()) pg->Nome += QStringLiteral(" - ") + m.Card.Brand;
                    else if (!m.Wallet.Name.isEmpty()) pg->Nome += QStringLiteral(" - ") + m.Wallet.Name;
                    if (!m.Card.Brand.isEmpty()) escritor().doAdicionaFormaPagamento(QStringLiteral("IFOOD"), pg->Codigo, pg->Codigo);
                }
            }
            p.ListaPagamentos.push_back(std::move(pg));
        }

        // benefits
        const bool cupomComoPagamento =
            THelperSystem::LeBoolean(QStringLiteral("IFOOD"), QStringLiteral("CUPOM_FORMA_PAGAMENTO"), false);
        // Books a coupon as a payment instead of a discount. ValorDesconto is then left alone, so
        // the same amount is not counted twice.
        const auto pagamentoCupom = [&](double v) {
            auto pg = TPagamento::New();
            pg->Nome = QStringLiteral("CUPOM IFOOD");
            pg->Codigo = QStringLiteral("CUPOM_IFOOD");
            pg->Valor = v;
            p.ListaPagamentos.push_back(std::move(pg));
        };
        for (const TBenefitsDTO& b : doc.Benefits) {
            for (const TSponsorshipValuesDTO& s : b.SponsorshipValues) {
                // Written as a negation so that a value that is not a number is skipped along with
                // zero and negative ones.
                if (!(s.Value > 0)) continue;
                const QString patrocinador = upper(s.Name);
                const QString texto = QStringLiteral(" * ") + s.Description + QLatin1Char(' ') + valor(s.Value);
                // Target and sponsor choose the booking. With an iFood coupon of 10 on the cart,
                // the setting switched on adds a payment of 10; switched off, it raises
                // ValorDesconto by 10. Sponsors or targets not named here change nothing.
                if (b.Target == QLatin1String("CART") || b.Target == QLatin1String("ITEM")) {
                    if (patrocinador == QLatin1String("IFOOD")) {
                        if (cupomComoPagamento) {
                            pagamentoCupom(s.Value);
                        } else {
                            p.CupomDesconto = QStringLiteral("#CUPOM_IFOOD");
                            p.SetDescricaoBeneficio(texto);
                            p.ValorDesconto += s.Value;
                        }
                    } else if (patrocinador == QLatin1String("MERCHANT") || patrocinador == QLatin1String("EXTERNAL")) {
                        // Amounts add up over several coupons, but CupomDesconto holds one label,
                        // that of the last coupon handled.
                        p.CupomDesconto = patrocinador == QLatin1String("MERCHANT") ? QStringLiteral("#CUPOM_INTERNO")
                                                                                    : QStringLiteral("#CUPOM_OUTROS");
                        p.SetDescricaoBeneficio(texto);
                        p.ValorDesconto += s.Value;
                    }
                } else if (b.Target == QLatin1String("DELIVERY_FEE")) {
                    if (patrocinador == QLatin1String("IFOOD")) {
                        // Becomes a payment just when iFood also makes the delivery. Otherwise the
                        // fee itself drops: a fee of 8 with a benefit of 5 leaves 3.
                        if (cupomComoPagamento && doc.Delivery.DeliveredBy == QLatin1String("IFOOD")) {
                            pagamentoCupom(s.Value);
                        } else {
                            p.TaxaEntrega -= s.Value;
                            p.SetDescricaoBeneficio(texto);
                        }
                    } else if (patrocinador == QLatin1String("MERCHANT") || patrocinador == QLatin1String("EXTERNAL")) {
                        p.SetDescricaoBeneficio(texto);
                        // A merchant or external sponsor leaves the fee at 8 and raises the
                        // discount by 5 instead, so the fee still shows in full.
                        p.ValorDesconto += s.Value;
                    }
                }
            }
        }

        // Every code of the order asked of the catalogue in one query.
        QStringList digitos;
        QList<int> opcionais;
        // Collects the digits of a code for the common query; a code without digits has nothing to
        // look up and is passed over. Optionals are noted in a second list as numbers, since
        // doOpcionalExiste asks by number.
        const auto anota = [&](const QString& aCodigo) {
            const QString c = upper(aCodigo);
            const QString d = S::SomenteNumeros(c);
            if (d.isEmpty()) return;
            digitos << d;
            if (S::IsOpcional(c)) opcionais << d.toInt();
        };
        for (const TItemsDTO& i : doc.Items) {
            anota(i.ExternalCode);
            for (const TOptionsDTO& o : i.Options) anota(o.ExternalCode);
        }
        // Must run before doLeItens, whose existence checks ask for these same codes; otherwise
        // they would not be covered by the single query.
        doConsultaCatalogo(digitos, opcionais);
        doLeItens(doc.Items);
    } catch (const Exception& e) {
        throw EIntegracao(QStringLiteral("[PARSE JSON IFOOD PEDIDO] ") + e.message());
    }
    return *this;
}

// ---- order lines ----

bool TIntegracaoIFOOD::IsItensSubGrupoValido(const std::vector<TOptionsDTO>& aJsonSub) {
    // No options means false. A product sold on its own therefore takes the main-line path in
    // doLeItens, where doCriaProdutoPrincipal still finds its catalogue code.
    if (aJsonSub.empty()) return false;
    for (const TOptionsDTO& o : aJsonSub) {
        const QString codigo = upper(o.ExternalCode);
        const QString digitos = S::SomenteNumeros(codigo);
        // An option passes as a known product, a known optional, a free extra or an extra that
        // carries a size. A single one that fails sends the whole item down the main-line path,
        // because a partly understood item could not be priced piece by piece.
        const bool passa = (S::IsProduto(codigo) && doProdutoExiste(digitos, 0)) ||
                           (S::IsOpcional(codigo) && doOpcionalExiste(digitos.toInt())) ||
                           (S::IsAdicional(codigo) && o.Price == 0) || (S::IsAdicional(codigo) && S::IsAdicionalComTamanho(codigo));
        if (!passa) return false;
    }
    return true;
}

// A template gets its lines from its product options; without one, doLeItens would create no line
// for it.
bool TIntegracaoIFOOD::IsTemplatePossuiProduto(const std::vector<TOptionsDTO>& aJsonSub) {
    for (const TOptionsDTO& o : aJsonSub)
        if (S::IsProduto(upper(o.ExternalCode))) return true;
    return false;
}

// One option that is sold in fractions is enough. Codes without digits are skipped, and the kind
// of the code is not checked here.
bool TIntegracaoIFOOD::IsPossuiItemFracionado(const std::vector<TOptionsDTO>& aGrupo) {
    return comTag("[VERIFICAR ITEM FRACIONADO] ", [&] {
        for (const TOptionsDTO& o : aGrupo) {
            const QString digitos = S::SomenteNumeros(upper(o.ExternalCode));
            if (!digitos.isEmpty() && doVendeFracionado(digitos, 0)) return true;
        }
        return false;
    });
}

// Counts option rows and not their quantities. The result is the number of flavours among which
// doLeItens splits the surcharge.
int TIntegracaoIFOOD::doQtdeProdutos(const std::vector<TOptionsDTO>& aGrupo) {
    int n = 0;
    for (const TOptionsDTO& o : aGrupo)
        if (S::IsProduto(upper(o.ExternalCode))) ++n;
    return n;
}

// Adds the prices of optionals and of priced options without a code. A product of 30 with an
// optional of 5 and an uncoded option of 2 gives 7.
double TIntegracaoIFOOD::doSomaOpcionais(const std::vector<TOptionsDTO>& aGrupo) {
    double soma = 0;
    for (const TOptionsDTO& o : aGrupo) {
        const QString codigo = upper(o.ExternalCode);
        if (S::IsOpcional(codigo)) soma += o.Price;
        else if (codigo.isEmpty() && o.Price > 0) soma += o.Price;
    }
    return soma;
}

// Sum for one unit of the item; doCriaProdutoSubItem compares it with the item's options price to
// see where the price comes from.
double TIntegracaoIFOOD::doSomaProdutos(const std::vector<TOptionsDTO>& aGrupo) {
    double soma = 0;
    for (const TOptionsDTO& o : aGrupo)
        if (S::IsProduto(upper(o.ExternalCode))) soma += o.Price;
    return soma;
}

// False does not reject an item, it chooses the path that books it as one main line. An optional
// or an extra sold as an item of its own is sent there too, since these codes describe parts and
// not lines.
bool TIntegracaoIFOOD::IsItemValido(const TItemsDTO& aJsonProduto) {
    const QString codigo = upper(aJsonProduto.ExternalCode);
    if (codigo.isEmpty()) return false;
    if (S::IsProduto(codigo) && !doProdutoExiste(S::SomenteNumeros(codigo), 0)) return false;
    if (S::IsOpcional(codigo) || S::IsAdicional(codigo)) return false;
    if (!IsItensSubGrupoValido(aJsonProduto.Options)) return false;
    return !S::IsTemplate(codigo) || IsTemplatePossuiProduto(aJsonProduto.Options);
}

// Fills the main line for the simple products and for the items that could not be taken apart. An
// unknown code falls back to the default product, so that the item and its money stay on the
// order.
void TIntegracaoIFOOD::doCriaProdutoPrincipal(int aIndice, const TItemsDTO& aJsonProduto, TItensPedido& aItemPedido) {
    comTag("[ERRO AO CRIAR PRODUTO] ", [&] {
        const QString codigo = upper(aJsonProduto.ExternalCode);
        const QString digitos = S::SomenteNumeros(codigo);
        // A quantity of 0 never divides: the line then takes the total as its unit price.
        const double qtde = aJsonProduto.Quantity != 0 ? aJsonProduto.Quantity : 1;
        if (!codigo.isEmpty() && doProdutoExiste(digitos, 0)) {
            aItemPedido.CodigoInterno = digitos;
            aItemPedido.Descricao = codigo + QLatin1Char(' ') + upper(aJsonProduto.Name);
            // Takes the optionals out of the unit price, since they are lines of their own below a
            // simple product. With a total of 64, a quantity of 2 and an optional of 5, this gives
            // 64 / 2 - 5 = 27.
            aItemPedido.ValorUnitario = aJsonProduto.TotalPrice / qtde - doSomaOpcionais(aJsonProduto.Options);
        } else {
            aItemPedido.ProdutoPadrao = true;
            aItemPedido.CodigoInterno = QStringLiteral("9991999");
            aItemPedido.Descricao = textoPadrao(codigo, upper(aJsonProduto.Name));
            // The unit price received is preferred; without one it is derived from the total, as
            // 50 / 2 = 25.
            aItemPedido.ValorUnitario = aJsonProduto.UnitPrice > 0 ? aJsonProduto.UnitPrice : aJsonProduto.TotalPrice / qtde;
        }
        aItemPedido.CodigoRecebido = aJsonProduto.ExternalCode;
        aItemPedido.DescricaoRecebida = aJsonProduto.Name;
        aItemPedido.Observacao = upper(aJsonProduto.Observations);
        aItemPedido.Quantidade = aJsonProduto.Quantity;
        aItemPedido.ValorTotal = aJsonProduto.TotalPrice;
        // The line number ties the line to its sub-items, which get the same number.
        aItemPedido.ItemOpcional = aIndice;
        // Starting size; doAddProdutoSimples replaces it when an extra carries a size.
        aItemPedido.Tamanho = QStringLiteral("M");
        aItemPedido.ValorOpcionais = aJsonProduto.UnitPrice > 0 ? aJsonProduto.OptionsPrice : 0;
    });
}

void TIntegracaoIFOOD::doCriaOpcional(int aIndice, const TOptionsDTO& aJsonGrupo, TItensPedido& aItemOpcional) {
    comTag("[ERRO AO CRIAR OPCIONAL] ", [&] {
        const QString digitos = S::SomenteNumeros(upper(aJsonGrupo.ExternalCode));
        // An unknown optional is recorded in the order's error text and the work goes on, so that
        // the operator sees all the missing ones together.
        if (!doOpcionalExiste(digitos.toInt())) {
            FPedido->ContemErro = true;
            FPedido->DescricaoErro += QStringLiteral("- ") + upper(aJsonGrupo.Name) + kCrLf;
            return;
        }
        aItemOpcional.CodigoInterno = digitos;
        aItemOpcional.CodigoRecebido = aJsonGrupo.ExternalCode;
        aItemOpcional.Descricao = upper(aJsonGrupo.Name);
        // Simple products pass a quantity already multiplied by the item's: 2 items with 1
        // optional at 3 each arrive as 2 and give 6.
        aItemOpcional.ValorTotal = aJsonGrupo.Quantity * aJsonGrupo.Price;
        aItemOpcional.ItemOpcional = aIndice;
        aItemOpcional.Quantidade = aJsonGrupo.Quantity != 0 ? aJsonGrupo.Quantity : 1;
    });
}

// A recognised part of a package, entered with its real catalogue digits. A quantity of 0 is taken
// as 1, so the part does not vanish from the line.
void TIntegracaoIFOOD::doCriaSubItemPacote(int aIndice, const QString& aTipo, const TOptionsDTO& aJsonGrupo,
                                           TItensPacote& aItemPacote) {
    comTag("[ERRO AO CRIAR ITEM PACOTE] ", [&] {
        aItemPacote.ItemPai = aIndice;
        aItemPacote.CodigoInterno = S::SomenteNumeros(upper(aJsonGrupo.ExternalCode));
        aItemPacote.CodigoRecebido = aJsonGrupo.ExternalCode;
        aItemPacote.Descricao = upper(aJsonGrupo.Name);
        aItemPacote.Tipo = aTipo;
        aItemPacote.Quantidade = aJsonGrupo.Quantity != 0 ? aJsonGrupo.Quantity : 1;
        aItemPacote.ValorTotal = aJsonGrupo.Price;
    });
}

// Keeps an option that could not be matched visible by its text. Its value is 0 because the main
// line already carries the item's full total, and a price here would count it twice.
void TIntegracaoIFOOD::doCriaItemPacotePadrao(int aIndice, const QString& aCodigo, const QString& aDescricao,
                                              TItensPacote& aItemPacote) {
    comTag("[ERRO AO CRIAR ITEM PACOTE] ", [&] {
        aItemPacote.ItemPai = aIndice;
        aItemPacote.CodigoInterno = QStringLiteral("0");
        aItemPacote.CodigoRecebido = aCodigo;
        aItemPacote.Descricao = textoPadrao(aCodigo, upper(aDescricao)) + QStringLiteral(" *** ");
        aItemPacote.Tipo = QStringLiteral("A");
        aItemPacote.Quantidade = 1;
        aItemPacote.ValorTotal = 0;
    });
}

// Builds one line and sorts the options by kind: optionals become sub-lines, products become
// package parts and extras become notes. IsItemValido has already ensured that each option is one
// of these three, so it must have been asked first.
void TIntegracaoIFOOD::doAddProdutoSimples(int aIndice, const TItemsDTO& aJsonProduto) {
    comTag("[ERRO AO ADICIONAR PRODUTO SIMPLES] ", [&] {
        auto linha = TItensPedido::New();
        doCriaProdutoPrincipal(aIndice, aJsonProduto, *linha);
        for (const TOptionsDTO& original : aJsonProduto.Options) {
            // Works on a copy, because the quantity is multiplied below and the document read must
            // stay as it was.
            TOptionsDTO o = original;
            const QString codigo = upper(o.ExternalCode);
            if (S::IsOpcional(codigo)) {
                // Option quantities count per unit of the item: 3 items with 2 of an optional need
                // 6.
                o.Quantity *= aJsonProduto.Quantity;
                auto sub = TItensPedido::New();
                doCriaOpcional(aIndice, o, *sub);
                linha->ListaSubItens.push_back(std::move(sub));
            } else if (S::IsProduto(codigo)) {
                o.Quantity *= aJsonProduto.Quantity;
                auto parte = TItensPacote::New();
                doCriaSubItemPacote(aIndice, QStringLiteral("P"), o, *parte);
                linha->ListaSubItensPacote.push_back(std::move(parte));
            } else if (S::IsAdicional(codigo)) {
                // A size carried by an extra sets the line's size, and the unit price becomes the
                // whole total per unit, such as 40 / 2 = 20, replacing the one reduced by the
                // optionals.
                if (S::IsPossuiTamanho(codigo)) {
                    linha->Tamanho = S::ToTamanho(codigo);
                    if (aJsonProduto.Quantity != 0) linha->ValorUnitario = aJsonProduto.TotalPrice / aJsonProduto.Quantity;
                }
                const QString nome = upper(o.Name);
                linha->Observacao = linha->Observacao.isEmpty() ? nome : linha->Observacao + QStringLiteral(", ") + nome;
            }
        }
        FPedido->ListaItens.push_back(std::move(linha));
    });
}

// Prices one product of an undivided template. It first checks whether the item's price is made up
// of its products alone; if so, the product gets its own price, otherwise the line takes over the
// item's total.
void TIntegracaoIFOOD::doCriaProdutoSubItem(int aIndice, const TOptionsDTO& aJsonSub, const TItemsDTO& aJsonProdutoPai,
                                            const QString& aTamanho, TItensPedido& aItemPedido) {
    comTag("[ERRO AO CRIAR SUB-PRODUTO] ", [&] {
        const TItemsDTO& i = aJsonProdutoPai;
        if (i.UnitPrice == 0 && IsEqualDouble(i.OptionsPrice, doSomaProdutos(i.Options) * i.Quantity) &&
            IsEqualDouble(i.TotalPrice, i.OptionsPrice)) {
            // Example with 2 items holding products at 10 and 15: the options price and total are
            // both 2 * 25 = 50, so the product at 10 gets a quantity of 2, a total of 20 and a
            // unit price of 10.
            aItemPedido.Quantidade = i.Quantity * aJsonSub.Quantity;
            aItemPedido.ValorTotal = aJsonSub.Price * i.Quantity;
            aItemPedido.ValorUnitario = aItemPedido.Quantidade != 0 ? aItemPedido.ValorTotal / aItemPedido.Quantidade : 0;
            aItemPedido.Acrescimo = 0;
        } else {
            // The price is not the products' alone. An item with a unit price of 30, options of 5
            // and a total of 35 gives a unit price of 35, with the 5 shown as surcharge.
            aItemPedido.Quantidade = i.Quantity;
            aItemPedido.ValorUnitario = i.Quantity != 0 ? i.TotalPrice / i.Quantity : i.TotalPrice;
            aItemPedido.Acrescimo = i.OptionsPrice;
            aItemPedido.ValorTotal = i.TotalPrice;
        }
        // 0 marks a line that belongs to no split group; real groups start at 1.
        aItemPedido.Fracionado = 0;
        aItemPedido.CodigoInterno = S::SomenteNumeros(upper(aJsonSub.ExternalCode));
        aItemPedido.CodigoRecebido = aJsonSub.ExternalCode;
        aItemPedido.Descricao = upper(aJsonSub.Name);
        aItemPedido.Observacao = upper(i.Observations);
        aItemPedido.ItemOpcional = aIndice;
        aItemPedido.Tamanho = aTamanho;
    });
}

// Turns the items into lines by one of three paths: a main line with default parts, a simple
// product, or a template split into its products. FPedido must be set and the catalogue loaded
// before. The line number runs on over all the items and links sub-items to their line.
void TIntegracaoIFOOD::doLeItens(const std::vector<TItemsDTO>& aItens) {
    TPedido& p = *FPedido;
    p.ListaItens.clear();
    int n = 0;  // line number
    int g = 0;  // split group
    for (const TItemsDTO& item : aItens) {
        const QString codigo = upper(item.ExternalCode);
        // A valid code of no kind that builds a line (a combo part, a code of unknown letters)
        // takes the main-line path too: the item is never left out.
        if (!IsItemValido(item) || (!S::IsProduto(codigo) && !S::IsTemplate(codigo))) {
            ++n;
            auto linha = TItensPedido::New();
            doCriaProdutoPrincipal(n, item, *linha);
            // The options are kept as default parts, so their names still reach the order although
            // their codes were not all understood.
            for (const TOptionsDTO& o : item.Options) {
                auto parte = TItensPacote::New();
                doCriaItemPacotePadrao(n, o.ExternalCode, o.Name, *parte);
                linha->ListaSubItensPacote.push_back(std::move(parte));
            }
            p.ListaItens.push_back(std::move(linha));
            continue;
        }
        if (S::IsProduto(codigo)) {
            ++n;
            doAddProdutoSimples(n, item);
            continue;
        }

        // The size stands in the template's code and applies to all the products chosen in it.
        const QString tamanho = S::ToTamanho(codigo);
        const double s = doSomaOpcionais(item.Options);
        const int k = doQtdeProdutos(item.Options);
        // More than one product is not enough for a split: a combo of whole products has several
        // too. At least one must be sold in fractions.
        const bool dividido = k > 1 && IsPossuiItemFracionado(item.Options);
        // Whole pizzas one by one; less than one is made once, its flavours sharing what was sold.
        const int unidades = std::max(1, int(std::trunc(item.Quantity)));
        // A quantity of 3 makes 3 passes with 1 each; 0.5 makes a single pass with 0.5 to share.
        const double porUnidade = item.Quantity > 0 && item.Quantity < 1 ? item.Quantity : 1;
        for (int u = 1; u <= unidades; ++u) {
            // An undivided item needs one pass, because doCriaProdutoSubItem already works with
            // the item's whole quantity.
            if (!dividido && u > 1) break;
            if (dividido) ++g;
            TObjectList<TItensPedido> opcionais;
            // The notes start again for every unit (they repeated once per unit).
            QString observacao = upper(item.Observations);
            double acumulado = 0;
            int sabor = 0;
            for (const TOptionsDTO& o : item.Options) {
                const QString c = upper(o.ExternalCode);
                if (S::IsProduto(c)) {
                    ++n;
                    ++sabor;
                    auto linha = TItensPedido::New();
                    if (dividido) {
                        // Shares the optionals' price in whole cents. For 10 over 3 flavours each
                        // part is 3.33 and the running sum reaches 9.99, so the last one takes the
                        // missing 0.01 and gets 3.34, making 10 again.
                        double parte = THelperSystem::doTruncaValores(s / k, 2);
                        acumulado = THelperSystem::doTruncaValores(acumulado + parte, 2);
                        if (sabor == k) parte += s - acumulado;  // the remainder on the last flavour
                        linha->ValorUnitario = o.Price;
                        linha->Fracionado = g;
                        linha->Acrescimo = parte;
                        linha->ValorTotal = o.Price + parte;
                        linha->Quantidade = Leitura::FracaoSabor(k, sabor, porUnidade);
                        linha->CodigoInterno = S::SomenteNumeros(c);
                        linha->CodigoRecebido = o.ExternalCode;
                        linha->Descricao = o.Name;
                        linha->ItemOpcional = n;
                        linha->Tamanho = tamanho;
                    } else {
                        doCriaProdutoSubItem(n, o, item, tamanho, *linha);
                    }
                    p.ListaItens.push_back(std::move(linha));
                } else if (S::IsOpcional(c)) {
                    auto sub = TItensPedido::New();
                    // The line number is provisional here, since another flavour may still follow;
                    // it is corrected after the loop.
                    doCriaOpcional(n, o, *sub);
                    opcionais.push_back(std::move(sub));
                } else if (S::IsAdicional(c)) {
                    const QString nome = upper(o.Name);
                    observacao = observacao.isEmpty() ? nome : observacao + QStringLiteral(", ") + nome;
                }
            }
            if (p.ListaItens.empty()) continue;
            // The optionals hang on the last line of the unit and must carry its number. With the
            // options in the order product, optional, product, the optional was made with 1 and
            // becomes 2.
            for (auto& sub : opcionais) sub->ItemOpcional = n;
            TItensPedido& ultima = *p.ListaItens.back();
            // Notes and optionals go to the last line of the unit, so they are not repeated on
            // each flavour. This replaces the note that doCriaProdutoSubItem had set on that line.
            ultima.Observacao = observacao;
            // Hands over ownership; the next unit starts with a new list and builds its optionals
            // again.
            ultima.ListaSubItens = std::move(opcionais);
        }
    }
}

}  // namespace zunfo::Integracao::IFOOD
