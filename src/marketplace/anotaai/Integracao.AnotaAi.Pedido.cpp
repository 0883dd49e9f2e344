// The Anota AI order document into the order model.
#include "marketplace/anotaai/Integracao.AnotaAi.h"

#include "core/Helper.System.h"
#include "core/uDecimalText.h"
#include "core/uFuncoes.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Helper.StrIntegracao.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/anotaai/Beans.Pedido.AnotaAi.h"
#include "marketplace/uLeituraPedidos.h"

#include <QTime>
#include <QTimeZone>

#include <cmath>

namespace zunfo::Integracao::AnotaAi {

using Beans::Pedido::AnotaAi::TBeansAnotaAi;
using Beans::Pedido::AnotaAi::TItems;
using Beans::Pedido::AnotaAi::TSubItems;
using Campos::TItensPacote;
using Campos::TItensPedido;
using Campos::TTipoPedido;
using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using H = THelperStrIntegracao;

namespace {

// Serves both as the settings section and as the TipoIntegracao stored in each order, so a change
// here moves both.
const QString kSecao = QStringLiteral("ANOTAAI");
const QString kMarca = QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado);

// A quantity of 0 reads as 1, so no share divides by it.
double qtde(int aQuantidade) { return aQuantidade == 0 ? 1.0 : double(aQuantidade); }

double trunc2(double v) { return THelperSystem::doTruncaValores(v, 2); }
// Sums of shares without the binary noise of the subtraction.
double limpa(double v) { return std::round(v * 10000.0) / 10000.0; }

// Reads an ISO 8601 moment and turns it into local time: "2024-05-10T15:00:00Z" becomes 12:00 on a
// machine at UTC-3. Text that fits neither form gives an invalid QDateTime instead of an error, so
// a caller that needs the date has to test isValid().
QDateTime leIso(const QString& aTexto) {
    QDateTime d = QDateTime::fromString(aTexto.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(aTexto.trimmed(), Qt::ISODate);
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

// Tries the formats in turn and returns the first that fits: "9:30" matches "H:mm", while
// "19:30:00" needs the form with seconds. If none fits, the result is an invalid QTime, which
// doLePedido turns into a refusal.
QTime leHora(const QString& aTexto) {
    const QString t = aTexto.trimmed();
    for (const char* f : {"H:mm", "H:mm:ss", "HH:mm", "HH:mm:ss", "H:mm:ss.zzz"}) {
        const QTime h = QTime::fromString(t, QString::fromLatin1(f));
        if (h.isValid()) return h;
    }
    return {};
}

// " *** " + "(code)" or "(N/C)" + a blank: the mark of a code that names nothing known.
QString marcaCodigo(const QString& aCodigo) {
    return kMarca + (aCodigo.trimmed().isEmpty() ? QStringLiteral("(N/C)") : QLatin1Char('(') + aCodigo.trimmed() + QLatin1Char(')')) +
           QLatin1Char(' ');
}

}  // namespace

// ---- questions on the document ----

bool TIntegracaoAnotaAi::IsPedidoAgendado(const TBeansAnotaAi& aJsonPedido) {
    // Any non-blank text counts, even one that is no date. Such an order is still treated as
    // scheduled, and doLePedido then refuses it when the date cannot be read.
    return !aJsonPedido.Info.Schedule_order.Date.trimmed().isEmpty();
}

// Both conditions are needed: a "LOCAL" order with a blank description is no table order, so
// neither the table setting nor tpMesa applies to it.
bool TIntegracaoAnotaAi::IsPedidoNaMesa(const TBeansAnotaAi& aJsonPedido) {
    return aJsonPedido.Info.Type == QLatin1String("LOCAL") && !aJsonPedido.Info.Qr_description.trimmed().isEmpty();
}

// IsItemValido relies on this for templates: it guarantees at least one flavour, and so a divisor
// above 0 when doLeItem splits the price.
bool TIntegracaoAnotaAi::IsTemplatePossuiProduto(const TItems& aItem) {
    for (const TSubItems& s : aItem.SubItems)
        if (H::IsProduto(s.ExternalId)) return true;
    return false;
}

bool TIntegracaoAnotaAi::IsTemplatePossuiTamanhoEProduto(const TItems& aItem) { return IsTemplatePossuiProduto(aItem); }

// Counts entries, not their quantities: a flavour sent once with quantity 2 adds 1. The result is
// the number of shares a template's price is split into.
int TIntegracaoAnotaAi::doQtdeSaboresItem(const TItems& aItem) {
    int n = 0;
    for (const TSubItems& s : aItem.SubItems)
        if (H::IsProduto(s.ExternalId)) ++n;
    return n;
}

// Adds the totals, not the unit prices, of the optionals of the whole line, whichever flavour they
// were sent after.
double TIntegracaoAnotaAi::doSomaOpcionaisItem(const TItems& aItem) {
    double soma = 0;
    for (const TSubItems& s : aItem.SubItems)
        if (H::IsOpcional(s.ExternalId)) soma += s.Total;
    return soma;
}

// Takes in sub-items of every kind; doLeItem uses the sum as the unit price of a product that
// comes with price 0.
double TIntegracaoAnotaAi::doSomaSubItens(const TItems& aItem) {
    double soma = 0;
    for (const TSubItems& s : aItem.SubItems) soma += s.Total;
    return soma;
}

// Counts the flavours that share one parent. doLeItem writes a quantity before a combo flavour
// only when this gives 1, that is, when the flavour has no sibling.
int TIntegracaoAnotaAi::ToQtdeSaboresItemCombo(int aIdParent, const TItems& aItem) {
    int n = 0;
    for (const TSubItems& s : aItem.SubItems)
        if (s.Id_parent == aIdParent && H::IsProduto(s.ExternalId)) ++n;
    return n;
}

// Same sum as doSomaOpcionaisItem, narrowed to the optionals that hang under one parent.
double TIntegracaoAnotaAi::ToTotalOpcionaisItemCombo(int aIdParent, const TItems& aItem) {
    double soma = 0;
    for (const TSubItems& s : aItem.SubItems)
        if (s.Id_parent == aIdParent && H::IsOpcional(s.ExternalId)) soma += s.Total;
    return soma;
}

// Goes from a flavour up to its parent: the sub-item whose Id equals the flavour's Id_parent must
// carry a size in its code. With no such parent, or a parent without a size, the result is empty
// and the caller prints no size.
QString TIntegracaoAnotaAi::ToSiglaTamanhoItemCombo(int aIdParent, const TItems& aItem) {
    for (const TSubItems& s : aItem.SubItems)
        if (s.Id == aIdParent && H::IsPossuiTamanho(s.ExternalId)) return H::ToTamanho(s.ExternalId);
    return {};
}

// One fractional sub-item alone is no split, hence more than 1. The null parent makes the count
// run over the whole line.
bool TIntegracaoAnotaAi::IsPossuiFracionamento(const TItems& aItem) { return contaFracionados(aItem, nullptr) > 1; }

bool TIntegracaoAnotaAi::IsPossuiFracionamentoCombo(int aIdParent, const TItems& aItem) {
    return contaFracionados(aItem, &aIdParent) > 1;
}

// Looks up the digits of each sub-item's code in the database and counts those sold in fractions.
// A null aIdParent means no filter by parent; codes without digits are skipped before the lookup.
int TIntegracaoAnotaAi::contaFracionados(const TItems& aItem, const int* aIdParent) {
    try {
        TIntegracaoCRUD& crud = consultas();
        int n = 0;
        for (const TSubItems& s : aItem.SubItems) {
            if (aIdParent && s.Id_parent != *aIdParent) continue;
            const QString digitos = H::SomenteNumeros(s.ExternalId);
            if (!digitos.isEmpty() && crud.IsItemVendeFracionado(digitos, 0)) ++n;
        }
        // EAbort is caught ahead of the general handler so that it leaves unchanged; any other
        // failure gains a prefix naming this step.
        return n;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EIntegracao(QStringLiteral("[VERIFICAR ITEM FRACIONADO] ") + TextoDaFalha(e));
    }
}

// Decides whether doLeItem may map the line by its own code. One unknown sub-item is enough to
// fail the whole line, which then takes the fallback branch and keeps its amount there.
bool TIntegracaoAnotaAi::IsItemValido(const TItems& aItem) {
    const QString codigo = aItem.ExternalId.trimmed();
    if (codigo.isEmpty()) return false;
    TIntegracaoCRUD& crud = consultas();
    if ((H::IsProduto(codigo) || H::IsTemplateCombo(codigo)) && !crud.IsProdutoExiste(H::SomenteNumeros(codigo), 0))
        return false;
    // Optionals and additionals exist only under another item, so such a code at the head of a
    // line makes it invalid.
    if (H::IsOpcional(codigo) || H::IsAdicional(codigo)) return false;
    for (const TSubItems& s : aItem.SubItems)
        if (!H::IsCodigoValido(s.ExternalId, crud)) return false;
    if (H::IsTemplate(codigo) && !IsTemplatePossuiProduto(aItem)) return false;
    // A combo template admits only products, additionals and size entries below it; any other kind
    // of sub-item fails the line.
    if (H::IsTemplateCombo(codigo))
        for (const TSubItems& s : aItem.SubItems)
            if (!H::IsProduto(s.ExternalId) && !H::IsAdicional(s.ExternalId) && !H::IsPossuiTamanho(s.ExternalId))
                return false;
    return true;
}

// Turns the amount text into a number: "1.234,56" and "1,234.56" both give 1234.56. Blank text
// gives 0, which doLePedido later replaces with the order total; other text that is no number
// raises an error.
double TIntegracaoAnotaAi::ValorPagamento(const QString& aValor) {
    QString t = aValor.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.isEmpty()) return 0;
    // The last mark is the decimal one; any mark before it groups thousands.
    const qsizetype ponto = t.lastIndexOf(QLatin1Char('.'));
    const qsizetype virgula = t.lastIndexOf(QLatin1Char(','));
    const qsizetype decimal = qMax(ponto, virgula);
    if (decimal >= 0) {
        QString inteira = t.left(decimal);
        inteira.remove(QLatin1Char('.'));
        inteira.remove(QLatin1Char(','));
        t = inteira + QLatin1Char('.') + t.mid(decimal + 1);
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw EIntegracao(QStringLiteral("O valor \"%1\" do pagamento não é um número.").arg(aValor.trimmed().left(40)));
    return v;
}

// ---- reading one order ----

iIntegracao& TIntegracaoAnotaAi::doParseJSONPedido(const QString& AJSON) {
    // The previous order is dropped first, so a document that cannot be parsed leaves FPedido null
    // instead of showing the old order.
    FPedido.reset();
    TBeansAnotaAi json;
    try {
        json = LeJson<TBeansAnotaAi>(AJSON);
    } catch (const std::exception& e) {
        throw EIntegracao(QStringLiteral("[PARSE JSON ANOTAAI PEDIDO] ") + TextoDaFalha(e));
    }
    FPedido = Campos::TPedido::New();
    FPedido->Cliente = Campos::TCliente::New();
    // Known before the settings' refusal, so a refused order still names itself.
    FPedido->Referencia = json.Info._id;
    FPedido->ReferenciaCurta = QString::number(json.Info.ShortReference);
    FPedido->Cliente->Nome = H::ToUpperTrim(json.Info.Customer.Name);

    // Both kinds of order are off unless the setting turns them on. The refusal comes before
    // doLePedido, so FPedido then holds just the references and the customer's name.
    if (IsPedidoAgendado(json) && !THelperSystem::LeBoolean(kSecao, QStringLiteral("HABILITA_AGENDAMENTO"), false))
        throw EIntegracao(QStringLiteral("[ANOTAAI] Integração não habilitada para Pedidos Agendados !"));
    if (IsPedidoNaMesa(json) && !THelperSystem::LeBoolean(kSecao, QStringLiteral("HABILITA_PEDIDO_MESA"), false))
        throw EIntegracao(QStringLiteral("[ANOTAAI] Integração não habilitada para Pedidos na MESA !"));

    // A failure in here leaves FPedido partly filled, because doLePedido writes straight into it.
    // EAbort passes through as it is; other errors are rethrown with the parse prefix.
    try {
        const auto crud = novoCrud(FPedido.get());
        doLePedido(AJSON, json, *crud);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EIntegracao(QStringLiteral("[PARSE JSON ANOTAAI PEDIDO] ") + TextoDaFalha(e));
    }
    return *this;
}

// Expects FPedido and its Cliente to exist already, as doParseJSONPedido creates them. The
// payments use the order total and the lines use the counters reset near the end, so the loop over
// the lines comes after that reset.
void TIntegracaoAnotaAi::doLePedido(const QString& AJSON, const TBeansAnotaAi& aJson, TIntegracaoCRUD& aCRUD) {
    const auto& info = aJson.Info;
    Campos::TPedido& p = *FPedido;

    // Header
    p.Json = AJSON;
    p.TipoIntegracao = kSecao;
    // An unreadable creation time does not refuse the order; the field just stays invalid, unlike
    // the schedule date below.
    p.DataHoraPedido = leIso(info.CreatedAt);
    p.SetObservacao(info.Observation);
    // Everything other than "DELIVERY" counts as collected on site, table orders and unknown types
    // included.
    p.RetiradaLocal = info.Type != QLatin1String("DELIVERY");
    p.Tipo = info.Type;
    p.TipoRetirada = info.Type;
    p.SubTotal = info.Total;
    p.TaxaEntrega = info.DeliveryFee;
    p.Total = info.Total;
    p.ContadorPedidos = 0;
    p.Status = info.Check == 0 ? QStringLiteral("PLACED") : QStringLiteral("INTEGRADO ACEITO");
    p.PedidoNumeroMesa = QStringLiteral("ANOTA AI - ") + info.Qr_description;

    // Kind
    const bool agendado = IsPedidoAgendado(aJson);
    // The order of the tests matters, since a schedule outweighs the type: a scheduled "TAKE"
    // becomes tpAgendadoRetirada, and any other scheduled order tpAgendadoEntrega. Without a
    // schedule, "TAKE" is tpRetiradaBalcao, "LOCAL" with a description is tpMesa, and whatever
    // remains is tpEntrega.
    if (info.Type == QLatin1String("DELIVERY") && !agendado) p.TipoPedido = TTipoPedido::tpEntrega;
    else if (agendado && info.Type == QLatin1String("TAKE")) p.TipoPedido = TTipoPedido::tpAgendadoRetirada;
    else if (agendado) p.TipoPedido = TTipoPedido::tpAgendadoEntrega;
    else if (info.Type == QLatin1String("TAKE")) p.TipoPedido = TTipoPedido::tpRetiradaBalcao;
    else if (IsPedidoNaMesa(aJson)) p.TipoPedido = TTipoPedido::tpMesa;
    else p.TipoPedido = TTipoPedido::tpEntrega;

    // Schedule: the day of "date" with "start" and "end" as times of day
    if (agendado) {
        p.DataHoraInicioPreparo = leIso(info.Schedule_order.Date);
        if (!p.DataHoraInicioPreparo.isValid())
            throw EIntegracao(QStringLiteral("Data do agendamento inválida: \"%1\".").arg(info.Schedule_order.Date.left(40)));
        // The day is taken after the change to local time. With "2024-05-10T21:00:00Z" at UTC-3,
        // preparation starts at 18:00 on the 10th, and a window of "19:00" to "19:30" is set on
        // that same day.
        const QDate dia = p.DataHoraInicioPreparo.date();
        const QTime inicio = leHora(info.Schedule_order.Start);
        const QTime fim = leHora(info.Schedule_order.End);
        if (!inicio.isValid() || !fim.isValid())
            throw EIntegracao(QStringLiteral("Horário do agendamento inválido: \"%1\" a \"%2\".")
                                  .arg(info.Schedule_order.Start.left(20), info.Schedule_order.End.left(20)));
        p.DataHoraAgendamentoInicial = QDateTime(dia, inicio);
        p.DataHoraAgendamentoFinal = QDateTime(dia, fim);
    }

    // Customer
    Campos::TCliente& c = *p.Cliente;
    const QString documento = H::SomenteNumeros(info.Customer.TaxPayerIdentificationNumber);
    // More than 11 digits are checked as a CNPJ, otherwise as a CPF. A number that fails is left
    // blank and the order still goes through.
    c.CPF = (documento.size() > 11 ? ValidaCNPJ(documento) : ValidaCPF(documento)) ? documento : QString();
    c.IdDelivery = info.Customer.Id;
    c.Nome = H::ToUpperTrim(info.Customer.Name);
    c.Fone1 = H::SomenteNumeros(info.Customer.Phone);
    const auto& e = info.DeliveryAddress;
    c.CEP = H::SomenteNumeros(e.PostalCode);
    c.Rua = H::ToUpperTrim(e.StreetName);
    c.Bairro = H::ToUpperTrim(e.Neighborhood);
    c.Complemento = H::ToUpperTrim(e.Complement);
    c.Cidade = H::ToUpperTrim(e.City);
    c.PontoReferencia = H::ToUpperTrim(e.Reference);
    c.Numero = e.StreetNumber;
    c.UF = e.State;

    // Fees and discounts
    p.ValorAcrescimo = 0;
    for (const auto& taxa : info.AdditionalFees) {
        p.ValorAcrescimo += taxa.Value;
        p.SetDescricaoBeneficio(QStringLiteral("* TAXA ANOTAAI ") + DecimalText::Grouped(taxa.Value, 2));
    }
    // The text so far is read and written back with the new tag at its end, so every discount
    // stays visible while the amounts add up in ValorDesconto.
    for (const auto& d : info.Discounts) {
        p.TrocaDescricaoBeneficio(p.DescricaoBeneficio() + QStringLiteral(" * ") + d.Tag);
        p.ValorDesconto += d.Amount;
    }

    // Payments
    for (const auto& pg : info.Payments) {
        auto pag = Campos::TPagamento::New();
        pag->Nome = H::ToUpperTrim(pg.Name);
        // The external id counts as a payment-method number only if the whole text is an integer;
        // otherwise IdInterno is 0. Codigo keeps the raw text either way, until a branch below
        // overwrites it.
        bool ok = false;
        const int interno = pg.ExternalId.trimmed().toInt(&ok);
        pag->IdInterno = ok ? interno : 0;
        pag->Codigo = pg.ExternalId;
        pag->Valor = ValorPagamento(pg.Value);
        pag->PrePagamento = pg.Prepaid;
        p.Troco = pg.ChangeFor;
        const QString nome = H::ToUpperTrim(pg.Name);
        // Applies a configured payment method. A number above 0 replaces id and code; 0 or less
        // flags the default method and puts the not-found mark before the name, so the payment
        // stays in the order and shows what arrived.
        const auto porFlag = [&](int aForma) {
            pag->IdInterno = aForma;
            if (aForma > 0) {
                pag->Codigo = QString::number(aForma);
            } else {
                pag->FormaPadrao = true;
                pag->Nome = kMarca + nome;
            }
        };
        // Cash is recognised by name and given fixed values, whatever external id came. The amount
        // handed over is recorded only when it is above 0.
        if (H::ToLowerTrim(pg.Name) == QLatin1String("money")) {
            pag->IdInterno = 1;
            pag->Codigo = QStringLiteral("1");
            pag->Nome = QStringLiteral("DINHEIRO");
            if (p.Troco > 0) pag->ValorPago = pg.ChangeFor;
        } else if (nome.contains(QLatin1String("PIX"))) {
            porFlag(aCRUD.doCapturaPixAnotaAi());
        } else if (nome.contains(QLatin1String("NUPAY"))) {
            porFlag(aCRUD.doCapturaNuPay());
        } else if (nome.contains(QLatin1String("ONLINE-CREDIT-"))) {
            porFlag(aCRUD.doCapturaCreditAnotaAI());
        } else if (aCRUD.IsFormaPagamentoNaoExiste(pg.ExternalId, true)) {
            pag->FormaPadrao = true;
            pag->Nome = kMarca + nome + QLatin1Char('-') + H::ToUpperTrim(pg.CardSelected);
        }
        // Covers a blank or zero amount: the payment then takes the whole order total.
        if (pag->Valor == 0) pag->Valor = info.Total;
        p.ListaPagamentos.push_back(std::move(pag));
    }

    // Lines
    FContadorItem = 0;
    FContadorFracionado = 0;
    FContadorCombo = 0;
    for (const TItems& item : info.Items) doLeItem(item, aCRUD);
}

// Sends the line down one of four branches. Combo template is tested before template and template
// before product, so a code that fits several kinds takes the first; A, B and C return early and D
// is what remains.
void TIntegracaoAnotaAi::doLeItem(const TItems& aItem, TIntegracaoCRUD& aCRUD) {
    Campos::TPedido& p = *FPedido;
    const QString codigo = H::ToUpperTrim(aItem.ExternalId);
    const double qtdeLinha = qtde(aItem.Quantity);
    const bool valido = IsItemValido(aItem);
    const bool modeloCombo = valido && H::IsTemplateCombo(codigo);
    const bool modelo = valido && !modeloCombo && H::IsTemplate(codigo);
    const bool produto = valido && !modeloCombo && !modelo && (H::IsProduto(codigo) || H::IsCombo(codigo));

    // The new line joins the order at once, before it is filled. The list holds pointers, so the
    // returned reference stays good when further lines are added.
    const auto novaLinha = [&]() -> TItensPedido& {
        p.ListaItens.push_back(TItensPedido::New());
        TItensPedido& l = *p.ListaItens.back();
        l.CodigoRecebido = aItem.ExternalId;
        l.DescricaoRecebida = aItem.Name;
        return l;
    };

    // A: a line that cannot be mapped, and a valid code of no kind the rules know (which would
    // otherwise drop the line and its amount).
    if (!modeloCombo && !modelo && !produto) {
        ++FContadorItem;
        TItensPedido& l = novaLinha();
        QString nome = aItem.Name;
        // A line may fail because of its sub-items while its own code is good; it then keeps that
        // code. Templates are left out of this and go to the default product along with unknown
        // codes.
        if (!H::IsTemplate(codigo) && H::IsCodigoValido(codigo, aCRUD)) {
            l.CodigoInterno = H::SomenteNumeros(codigo);
            l.ProdutoPadrao = false;
            l.Descricao = H::ToUpperTrim(nome);
        } else {
            l.CodigoInterno = QString::fromLatin1(TIntegracaoCRUD::kCodigoProdutoPadrao);
            l.ProdutoPadrao = true;
            l.Descricao = marcaCodigo(H::ToUpperTrim(aItem.ExternalId)) + H::ToUpperTrim(nome);
        }
        l.Quantidade = qtdeLinha;
        // Unit price worked back from the total: 30.00 for quantity 3 gives 10.00.
        l.ValorUnitario = aItem.Total / qtdeLinha;
        l.ValorTotal = aItem.Total;
        l.Observacao = H::ToUpperTrim(aItem.Observation);
        l.ItemOpcional = FContadorItem;
        l.Tamanho = QStringLiteral("M");
        for (const TSubItems& s : aItem.SubItems) {
            auto parte = TItensPacote::New();
            parte->ItemPai = l.ItemOpcional;
            parte->CodigoInterno = QStringLiteral("0");
            parte->CodigoRecebido = s.ExternalId;
            parte->DescricaoRecebida = s.Name;
            parte->Tipo = QStringLiteral("A");
            parte->Quantidade = qtde(s.Quantity);
            // The amount is already in the line's total, so the parts carry 0 and nothing is
            // counted twice.
            parte->ValorTotal = 0;
            // Multiplies line by option: 2 units with an option of quantity 3 show "6x ".
            const QString vezes = QString::number(qint64(l.Quantidade * qtde(s.Quantity))) + QStringLiteral("x ");
            if (H::IsCodigoValido(s.ExternalId, aCRUD))
                parte->Descricao = H::IsPossuiTamanho(s.ExternalId) ? H::ToUpperTrim(s.Name) : vezes + H::ToUpperTrim(s.Name);
            else
                parte->Descricao = marcaCodigo(s.ExternalId) + vezes + H::ToUpperTrim(s.Name);
            l.ListaSubItensPacote.push_back(std::move(parte));
        }
        return;
    }

    // B: a combo template and its numbered parts
    if (modeloCombo) {
        ++FContadorItem;
        TItensPedido& l = novaLinha();
        l.CodigoInterno = H::SomenteNumeros(codigo);
        l.Descricao = aItem.Name;
        l.ValorUnitario = aItem.Price != 0 ? aItem.Price : aItem.Total / qtdeLinha;
        l.ValorTotal = aItem.Total;
        l.Observacao = H::ToUpperTrim(aItem.Observation);
        l.ItemOpcional = FContadorItem;
        l.Quantidade = qtdeLinha;
        l.Tamanho = QStringLiteral("M");
        for (const TSubItems& s : aItem.SubItems) {
            const bool ehProduto = H::IsProduto(s.ExternalId);
            // Other kinds of sub-item make no part and use up no number; a size entry still shows
            // through the flavours below it.
            if (!ehProduto && !H::IsOpcional(s.ExternalId) && !H::IsAdicional(s.ExternalId)) continue;
            ++FContadorCombo;
            QString tamanho;
            QString prefixo;
            if (ehProduto) {
                // A single flavour with quantity 2 under a size reads "2x NAME (size)". Two
                // flavours under the same parent both appear without the count, since they share
                // one unit.
                const QString sigla = ToSiglaTamanhoItemCombo(s.Id_parent, aItem);
                if (!sigla.isEmpty())
                    tamanho = QStringLiteral(" (") + aCRUD.doCapturaDescricaoTamanho(sigla) + QLatin1Char(')');
                if (ToQtdeSaboresItemCombo(s.Id_parent, aItem) == 1)
                    prefixo = QString::number(qint64(qtde(s.Quantity))) + QStringLiteral("x ");
            }
            auto parte = TItensPacote::New();
            parte->Ordem = FContadorCombo;
            parte->ItemPai = l.ItemOpcional;
            parte->CodigoInterno = QStringLiteral("0");
            parte->CodigoRecebido = s.ExternalId;
            parte->DescricaoRecebida = s.Name;
            parte->Descricao = prefixo + H::ToUpperTrim(s.Name) + tamanho;
            parte->Tipo = QStringLiteral("A");
            parte->Quantidade = 0;
            parte->ValorTotal = 0;
            l.ListaSubItensPacote.push_back(std::move(parte));
        }
        return;
    }

    // C: a template split into flavours
    if (modelo) {
        const QString tamanho = H::ToTamanho(codigo);
        const double somaOpcionais = doSomaOpcionaisItem(aItem);
        const int n = doQtdeSaboresItem(aItem);
        const bool fracionado = IsPossuiFracionamento(aItem);
        // A split unit is written as fractions of one, so a quantity above 1 cannot sit on its
        // lines. The first unit is built in this loop and copied afterwards for the others.
        const bool repete = fracionado && qtdeLinha > 1;
        int sabor = 0;
        double somaAcrescimo = 0;
        double somaUnitario = 0;
        if (fracionado) ++FContadorFracionado;
        TItensPedido* ultimo = nullptr;
        Campos::TObjectList<TItensPedido> pendentes, saboresCopia, opcionaisCopia;
        for (const TSubItems& s : aItem.SubItems) {
            if (H::IsProduto(s.ExternalId)) {
                ++FContadorItem;
                ++sabor;
                TItensPedido& l = novaLinha();
                l.CodigoRecebido = s.ExternalId;
                l.DescricaoRecebida = s.Name;
                l.CodigoInterno = H::SomenteNumeros(s.ExternalId);
                l.Descricao = s.Name;
                l.ItemOpcional = FContadorItem;
                l.Tamanho = tamanho;
                if (fracionado) {
                    l.Fracionado = FContadorFracionado;
                    l.Quantidade = n == 1 ? qtdeLinha : Leitura::FracaoSabor(n, sabor);
                    l.Acrescimo = trunc2(somaOpcionais / n);
                    // Each flavour gets an equal share cut to cents, and the last one also takes
                    // the difference. With 20.00 for quantity 2 and 3 flavours, one unit costs
                    // 10.00: the shares are 3.33, 3.33 and 3.33 + 10.00 - 9.99 = 3.34. The
                    // optionals are shared out in the same way through Acrescimo.
                    l.ValorUnitario = trunc2(aItem.Total / qtdeLinha / n);
                    somaAcrescimo += l.Acrescimo;
                    somaUnitario += l.ValorUnitario;
                    if (sabor == n) {
                        l.Acrescimo = limpa(l.Acrescimo + somaOpcionais - somaAcrescimo);
                        l.ValorUnitario = limpa(l.ValorUnitario + trunc2(aItem.Total / qtdeLinha) - somaUnitario);
                    }
                    l.ValorTotal = l.ValorUnitario;
                } else {
                    l.Fracionado = 0;
                    // Without a split the quantities multiply: a flavour of quantity 1 at 10.00 on
                    // a line of 3, with optionals of 2.00, gives quantity 3, Acrescimo 6.00 and
                    // total 36.00.
                    l.Quantidade = qtde(s.Quantity) * qtdeLinha;
                    l.Acrescimo = somaOpcionais * l.Quantidade;
                    l.ValorUnitario = s.Price;
                    l.ValorTotal = (s.Price + somaOpcionais) * l.Quantidade;
                }
                ultimo = &l;
                if (repete) {
                    // Copied after the cents are settled, so each repeated unit adds up to the
                    // same amount as the first.
                    auto c = l.CopiaSemFilhos();
                    c->QuantidadeJson = l.Quantidade;
                    saboresCopia.push_back(std::move(c));
                }
            } else if (H::IsOpcional(s.ExternalId)) {
                auto o = TItensPedido::New();
                o->CodigoRecebido = s.ExternalId;
                o->DescricaoRecebida = s.Name;
                o->CodigoInterno = H::SomenteNumeros(s.ExternalId);
                o->Descricao = H::ToUpperTrim(s.Name);
                o->ValorTotal = s.Total;
                o->ItemOpcional = FContadorItem;
                o->Ordem = 0;
                o->Quantidade = qtde(s.Quantity);
                if (repete) opcionaisCopia.push_back(o->CopiaSemFilhos());
                // Held back until the loop ends, because the last flavour, which receives them, is
                // not known before then.
                pendentes.push_back(std::move(o));
            }
        }
        if (!ultimo) return;  // a valid template names a flavour; nothing to hang options on otherwise
        ultimo->Observacao = H::ToUpperTrim(aItem.Observation);
        // The copies were made before the note was set, so the last one needs it separately;
        // otherwise the repeated units would lose it.
        if (!saboresCopia.empty()) saboresCopia.back()->Observacao = ultimo->Observacao;
        for (auto& o : pendentes)
            if (!o->CodigoInterno.isEmpty()) ultimo->ListaSubItens.push_back(std::move(o));
        if (repete) {
            // Starts at 1 because the first unit already exists: quantity 3 adds two more sets of
            // flavours, each under its own group number so that the fractions of different units
            // do not mix.
            for (int r = 1; r < int(qtdeLinha); ++r) {
                ++FContadorFracionado;
                for (const auto& sc : saboresCopia) {
                    ++FContadorItem;
                    p.ListaItens.push_back(sc->CopiaSemFilhos());
                    TItensPedido& l = *p.ListaItens.back();
                    l.ItemOpcional = FContadorItem;
                    l.Fracionado = FContadorFracionado;
                    for (const auto& oc : opcionaisCopia) {
                        if (oc->ItemOpcional != sc->ItemOpcional || oc->CodigoInterno.isEmpty()) continue;
                        auto o = oc->CopiaSemFilhos();
                        // The copied option still points at the first unit's line, so it takes the
                        // number of the new one.
                        o->ItemOpcional = FContadorItem;
                        l.ListaSubItens.push_back(std::move(o));
                    }
                }
            }
        }
        return;
    }

    // D: a product or a combo part, with its optionals, flavours and parts
    ++FContadorItem;
    TItensPedido& l = novaLinha();
    l.CodigoInterno = H::SomenteNumeros(codigo);
    l.Descricao = aItem.Name;
    // A product that comes with price 0 is priced by its sub-items; the line total stays the one
    // the platform sent.
    l.ValorUnitario = aItem.Price != 0 ? aItem.Price : doSomaSubItens(aItem);
    l.ValorTotal = aItem.Total;
    l.Observacao = H::ToUpperTrim(aItem.Observation);
    l.ItemOpcional = FContadorItem;
    l.Quantidade = qtdeLinha;
    l.Tamanho = QStringLiteral("M");
    for (const TSubItems& s : aItem.SubItems) {
        if (H::IsOpcional(s.ExternalId)) {
            auto o = TItensPedido::New();
            o->CodigoRecebido = s.ExternalId;
            o->DescricaoRecebida = s.Name;
            o->CodigoInterno = H::SomenteNumeros(s.ExternalId);
            o->Descricao = s.Name;
            o->ValorTotal = s.Price;
            o->ItemOpcional = l.ItemOpcional;
            o->Quantidade = qtde(s.Quantity);
            l.ListaSubItens.push_back(std::move(o));
        } else if (H::IsAdicional(s.ExternalId)) {
            // An additional whose code carries a size replaces the "M" set above, and the unit
            // price is worked back from the total: 60.00 for quantity 2 gives 30.00.
            if (H::IsPossuiTamanho(s.ExternalId)) {
                l.Tamanho = H::ToTamanho(s.ExternalId);
                l.ValorUnitario = aItem.Total / qtdeLinha;
            }
            // Additionals become text in the note. The separator goes in only when there is
            // something before it, so the note does not begin with a comma.
            if (!l.Observacao.isEmpty()) l.Observacao += QStringLiteral(", ");
            l.Observacao += H::ToUpperTrim(s.Name);
        } else if (H::IsProduto(s.ExternalId)) {
            // Here the part keeps its own product code and price, unlike the parts of branches A
            // and B, which carry code "0" and no amount.
            auto parte = TItensPacote::New();
            parte->ItemPai = l.ItemOpcional;
            parte->CodigoInterno = H::SomenteNumeros(s.ExternalId);
            parte->CodigoRecebido = s.ExternalId;
            parte->DescricaoRecebida = s.Name;
            parte->Descricao = H::ToUpperTrim(s.Name);
            parte->Tipo = QStringLiteral("P");
            parte->Quantidade = qtde(s.Quantity);
            parte->ValorTotal = s.Price;
            l.ListaSubItensPacote.push_back(std::move(parte));
        }
    }
}

}  // namespace zunfo::Integracao::AnotaAi
